#include "app/core/accountrecord.h"
#include "app/core/myapp.h"
#include "platform/core/credentials.h"
#include "tests/support/logcapture.h"
#include "tests/support/sealedhome.h"
#include "tests/support/recordstore.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

// The statistics and account record in the native store: what a first start reads, a round trip,
// and the protected fields as they lie in the store.
class TestStatisticsRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstStartHasEmptyRecord();
    void accountRecordRoundTrip();
    void protectedFieldsAreNotPlainInTheStore();
    void plainStoredValuesAreProtectedOnNextWrite();
    void valueThatCannotBeUnprotectedReadsEmptyAndIsLogged();

private:
    std::unique_ptr<RecordStoreFixture> m_store;
};

void TestStatisticsRecord::initTestCase()
{
    // The native store of this test lives in the sealed home (XDG_CONFIG_HOME), never in ~/.config.
    QVERIFY(RecordStoreFixture::filePath().startsWith(SealedHome::path()));
}

void TestStatisticsRecord::init()
{
    m_store = std::make_unique<RecordStoreFixture>();
}

void TestStatisticsRecord::cleanup()
{
    m_store.reset();
}

void TestStatisticsRecord::firstStartHasEmptyRecord()
{
    myApp::Jilu = 7;
    myApp::Day = QStringLiteral("x");
    myApp::ReadAccountRecord();
    QCOMPARE(myApp::Jilu, 0);
    QCOMPARE(myApp::Totalti, 0.0);
    QVERIFY(myApp::Day.isEmpty());
    QVERIFY(myApp::Day2.isEmpty());
    QVERIFY(myApp::Token.isEmpty());
    QVERIFY(!QFile::exists(RecordStoreFixture::filePath()));
}

void TestStatisticsRecord::accountRecordRoundTrip()
{
    myApp::Jilu = 123456;
    myApp::TempJilu = 789;
    myApp::Totaljs = 654321;
    myApp::Totalti = 3725.5;
    myApp::Totalco = 250000;
    myApp::Day = AccountRecord::dateText(QDate(2024, 2, 29));
    myApp::Day2 = AccountRecord::dateText(QDate(2025, 1, 1));
    myApp::CurrentUserId = QStringLiteral("42");
    myApp::CurrentUserName = QStringLiteral("星梭用户");
    myApp::CurrentUserPwd = QStringLiteral("S3cret-密码-987");
    myApp::Token = QStringLiteral("tok-0123456789abcdef");
    myApp::Uuid = QStringLiteral("{5f0c3a52-8d41-4b8e-9d6a-0c1e2f3a4b5c}");
    QVERIFY(myApp::WriteAccountRecord());

    RecordStoreFixture::clearAccountVariables();
    myApp::ReadAccountRecord();
    QCOMPARE(myApp::Jilu, 123456);
    QCOMPARE(myApp::TempJilu, 789);
    QCOMPARE(myApp::Totaljs, 654321);
    QCOMPARE(myApp::Totalti, 3725.5);
    QCOMPARE(myApp::Totalco, 250000);
    QCOMPARE(myApp::Day, AccountRecord::dateText(QDate(2024, 2, 29)));
    QCOMPARE(myApp::Day2, AccountRecord::dateText(QDate(2025, 1, 1)));
    QCOMPARE(myApp::CurrentUserId, QStringLiteral("42"));
    QCOMPARE(myApp::CurrentUserName, QStringLiteral("星梭用户"));
    QCOMPARE(myApp::CurrentUserPwd, QStringLiteral("S3cret-密码-987"));
    QCOMPARE(myApp::Token, QStringLiteral("tok-0123456789abcdef"));
    QCOMPARE(myApp::Uuid, QStringLiteral("{5f0c3a52-8d41-4b8e-9d6a-0c1e2f3a4b5c}"));

    // Logging out empties the token in the store as well.
    myApp::Token.clear();
    QVERIFY(myApp::WriteAccountRecord());
    myApp::Token = QStringLiteral("stale");
    myApp::ReadAccountRecord();
    QVERIFY(myApp::Token.isEmpty());
    QCOMPARE(myApp::CurrentUserPwd, QStringLiteral("S3cret-密码-987"));
}

void TestStatisticsRecord::protectedFieldsAreNotPlainInTheStore()
{
    myApp::CurrentUserName = QStringLiteral("reader");
    myApp::CurrentUserPwd = QStringLiteral("hunter2-unique-password");
    myApp::Token = QStringLiteral("token-unique-value-31337");
    QVERIFY(myApp::WriteAccountRecord());
    QCOMPARE(Credentials::activeBackend(), Credentials::Backend::AesGcm);

    const QByteArray bytes = RecordStoreFixture::fileBytes();
    QVERIFY(bytes.contains("reader"));
    QVERIFY(!bytes.contains("hunter2"));
    QVERIFY(!bytes.contains("token-unique"));
    QVERIFY(!bytes.contains(QByteArray("hunter2-unique-password").toBase64()));

    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("XS Helper"), QStringLiteral("XS"));
    const QString pwd = store.value(QStringLiteral("XsConfig/CurrentUserPwd")).toString();
    const QString token = store.value(QStringLiteral("XsConfig/Token")).toString();
    QVERIFY(pwd.startsWith(QLatin1String("xsprot:gcm1:")));
    QVERIFY(token.startsWith(QLatin1String("xsprot:gcm1:")));
    QVERIFY(Credentials::isProtected(pwd));
    QVERIFY(!Credentials::isProtected(QStringLiteral("hunter2-unique-password")));
    // Twelve keys, in the group XsConfig.
    QCOMPARE(store.childGroups(), QStringList { QStringLiteral("XsConfig") });
    store.beginGroup(QStringLiteral("XsConfig"));
    QCOMPARE(store.childKeys().size(), 12);
}

void TestStatisticsRecord::plainStoredValuesAreProtectedOnNextWrite()
{
    {
        QSettings store(
            QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("XS Helper"), QStringLiteral("XS"));
        store.setValue(QStringLiteral("XsConfig/CurrentUserName"), QStringLiteral("old"));
        store.setValue(QStringLiteral("XsConfig/CurrentUserPwd"), QStringLiteral("plain-old-password"));
        store.setValue(QStringLiteral("XsConfig/Token"), QStringLiteral("plain-old-token"));
        store.setValue(QStringLiteral("XsConfig/Jilu"), 10);
    }
    QVERIFY(RecordStoreFixture::fileBytes().contains("plain-old-password"));

    myApp::ReadAccountRecord();
    QCOMPARE(myApp::CurrentUserPwd, QStringLiteral("plain-old-password"));
    QCOMPARE(myApp::Token, QStringLiteral("plain-old-token"));
    QCOMPARE(myApp::Jilu, 10);

    QVERIFY(myApp::WriteAccountRecord());
    const QByteArray bytes = RecordStoreFixture::fileBytes();
    QVERIFY(!bytes.contains("plain-old-password"));
    QVERIFY(!bytes.contains("plain-old-token"));

    RecordStoreFixture::clearAccountVariables();
    myApp::ReadAccountRecord();
    QCOMPARE(myApp::CurrentUserPwd, QStringLiteral("plain-old-password"));
    QCOMPARE(myApp::Token, QStringLiteral("plain-old-token"));
}

void TestStatisticsRecord::valueThatCannotBeUnprotectedReadsEmptyAndIsLogged()
{
    myApp::CurrentUserPwd = QStringLiteral("secret-of-another-key");
    myApp::Token = QStringLiteral("token-of-another-key");
    myApp::CurrentUserName = QStringLiteral("kept");
    QVERIFY(myApp::WriteAccountRecord());

    // Another user or machine: another key.
    QTemporaryDir otherKeys;
    Credentials::setKeyFilePath(otherKeys.filePath(QStringLiteral("credential.key")));
    {
        // Make that other key exist, as another user's would.
        QString stored;
        QVERIFY(Credentials::protect(QStringLiteral("probe"), QStringLiteral("x"), &stored));
    }
    LogCapture log;
    myApp::ReadAccountRecord();
    QVERIFY(myApp::CurrentUserPwd.isEmpty());
    QVERIFY(myApp::Token.isEmpty());
    QCOMPARE(myApp::CurrentUserName, QStringLiteral("kept"));
    const QString all = log.all();
    QVERIFY2(all.contains(QLatin1String("CurrentUserPwd")), qPrintable(all));
    QVERIFY(all.contains(QLatin1String("Token")));
    QVERIFY(!all.contains(QLatin1String("secret-of-another-key")));
    QVERIFY(!all.contains(QLatin1String("token-of-another-key")));

    // A missing key file and damaged data read as empty too.
    Credentials::setKeyFilePath(otherKeys.filePath(QStringLiteral("missing.key")));
    QString plain = QStringLiteral("x");
    QVERIFY(!Credentials::unprotect(QStringLiteral("Token"), QStringLiteral("xsprot:gcm1:AAAA"), &plain));
    QVERIFY(plain.isEmpty());
    QVERIFY(!Credentials::unprotect(QStringLiteral("Token"), QStringLiteral("xsprot:gcm1:!!not base64!!"), &plain));
    QVERIFY(!Credentials::unprotect(QStringLiteral("Token"), QStringLiteral("xsprot:other:x"), &plain));
    // A Secret Service reference without a Secret Service.
    QVERIFY(!Credentials::unprotect(QStringLiteral("Token"), QStringLiteral("xsprot:ss1:Token"), &plain));
}

XS_SEALED_CORE_TEST_MAIN(TestStatisticsRecord)
#include "tst_statisticsrecord.moc"
