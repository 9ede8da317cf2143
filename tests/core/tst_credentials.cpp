#include "app/core/myapp.h"
#include "platform/core/credentials.h"
#include "tests/support/logcapture.h"
#include "tests/support/sealedhome.h"
#include "tests/support/recordstore.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <sys/stat.h>
#include <memory>

// The credential protection: its key file, the binding of a value to its field, and the fallback
// when no Secret Service answers.
class TestCredentials : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keyFileIsOnlyForTheUser();
    void keyFileOpenToOthersIsNarrowed();
    void protectedValueIsBoundToItsField();
    void fallbackWithoutSessionBus();
    void fallbackWithSessionBusButNoSecretService();

private:
    std::unique_ptr<RecordStoreFixture> m_store;
};

void TestCredentials::initTestCase()
{
    // The native store of this test lives in the sealed home (XDG_CONFIG_HOME), never in ~/.config.
    QVERIFY(RecordStoreFixture::filePath().startsWith(SealedHome::path()));
}

void TestCredentials::init()
{
    m_store = std::make_unique<RecordStoreFixture>();
}

void TestCredentials::cleanup()
{
    m_store.reset();
}

void TestCredentials::keyFileIsOnlyForTheUser()
{
    const QString keyPath = Credentials::keyFilePath();
    QVERIFY(!QFile::exists(keyPath));
    myApp::CurrentUserPwd = QStringLiteral("pw");
    QVERIFY(myApp::WriteAccountRecord());
    QVERIFY(QFile::exists(keyPath));
    QCOMPARE(QFileInfo(keyPath).size(), qint64(32));
    struct stat info {
    };
    QCOMPARE(stat(QFile::encodeName(keyPath).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0600));
    QCOMPARE(stat(QFile::encodeName(QFileInfo(keyPath).path()).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0700));

    // The key stays: a second write and a fresh process (forgotten key) still read the value.
    const QByteArray key = [&] {
        QFile f(keyPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QVERIFY(myApp::WriteAccountRecord());
    Credentials::resetForTests();
    myApp::CurrentUserPwd.clear();
    myApp::ReadAccountRecord();
    QCOMPARE(myApp::CurrentUserPwd, QStringLiteral("pw"));
    QFile f(keyPath);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), key);

    // The default place is the user's data folder, and the environment can move it.
    Credentials::setKeyFilePath(QString());
    QVERIFY(Credentials::keyFilePath().startsWith(SealedHome::path()));
    QVERIFY(Credentials::keyFilePath().endsWith(QLatin1String("/XS Helper/credential.key")));
    qputenv("XS_CREDENTIAL_KEY_FILE", "/tmp/elsewhere.key");
    QCOMPARE(Credentials::keyFilePath(), QStringLiteral("/tmp/elsewhere.key"));
    qunsetenv("XS_CREDENTIAL_KEY_FILE");
}

void TestCredentials::keyFileOpenToOthersIsNarrowed()
{
    QString stored;
    QVERIFY(Credentials::protect(QStringLiteral("Token"), QStringLiteral("abc"), &stored));
    const QString keyPath = Credentials::keyFilePath();
    QVERIFY(QFile::setPermissions(keyPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    Credentials::resetForTests();
    LogCapture log;
    QString plain;
    QVERIFY(Credentials::unprotect(QStringLiteral("Token"), stored, &plain));
    QCOMPARE(plain, QStringLiteral("abc"));
    struct stat info {
    };
    QCOMPARE(stat(QFile::encodeName(keyPath).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0600));
    QVERIFY(log.all().contains(QLatin1String("readable by others")));
}

void TestCredentials::protectedValueIsBoundToItsField()
{
    QString stored;
    QVERIFY(Credentials::protect(QStringLiteral("Token"), QStringLiteral("abc"), &stored));
    QString plain;
    LogCapture log;
    QVERIFY(!Credentials::unprotect(QStringLiteral("CurrentUserPwd"), stored, &plain));
    QVERIFY(plain.isEmpty());
    QVERIFY(Credentials::unprotect(QStringLiteral("Token"), stored, &plain));
    QCOMPARE(plain, QStringLiteral("abc"));
    // Each protection uses a fresh nonce: the same value protected anew looks different.
    Credentials::resetForTests();
    QString again;
    QVERIFY(Credentials::protect(QStringLiteral("Token"), QStringLiteral("abc"), &again));
    QVERIFY(again != stored);
    // The empty text stays empty.
    QVERIFY(Credentials::protect(QStringLiteral("Token"), QString(), &again));
    QVERIFY(again.isEmpty());
    // A value comes back whole: a NUL inside it, byte-order marks at its start included.
    const QStringList wholes = { QString(QStringLiteral("to") + QChar(0) + QStringLiteral("ken")),
        QString(QString(QChar(0xfeff)) + QChar(0xfeff) + QStringLiteral("pw")) };
    for (const QString &whole : wholes) {
        QVERIFY(Credentials::protect(QStringLiteral("Token"), whole, &stored));
        QVERIFY(Credentials::unprotect(QStringLiteral("Token"), stored, &plain));
        QCOMPARE(plain, whole);
    }
}

void TestCredentials::fallbackWithoutSessionBus()
{
    Credentials::setSecretServiceAllowed(true);
    const QByteArray savedAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    struct Restore {
        QByteArray address;
        ~Restore()
        {
            if (address.isEmpty())
                qunsetenv("DBUS_SESSION_BUS_ADDRESS");
            else
                qputenv("DBUS_SESSION_BUS_ADDRESS", address);
            Credentials::resetForTests();
        }
    } restore { savedAddress };

    // No address at all (and no bus socket in the runtime folder): no connection is tried.
    // (Measured against D-Bus's own time-out of 25 s, which a call without the program's limit
    // would wait for; a busy machine takes nowhere near that.)
    const qint64 busTimeOutMs = 25000;
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    Credentials::resetForTests();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!Credentials::secretServiceAvailable());
    QCOMPARE(Credentials::activeBackend(), Credentials::Backend::AesGcm);
    QVERIFY(clock.elapsed() < busTimeOutMs);

    // An address where no bus listens fails at once as well.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(m_store->keyFolder()) + "/no-bus-here");
    Credentials::resetForTests();
    clock.restart();
    QVERIFY(!Credentials::secretServiceAvailable());
    QVERIFY(clock.elapsed() < busTimeOutMs);

    // The record is written through the fallback.
    myApp::Token = QStringLiteral("through-the-fallback");
    QVERIFY(myApp::WriteAccountRecord());
    QVERIFY(clock.elapsed() < busTimeOutMs);
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("XS Helper"), QStringLiteral("XS"));
    QVERIFY(store.value(QStringLiteral("XsConfig/Token")).toString().startsWith(QLatin1String("xsprot:gcm1:")));
    myApp::Token.clear();
    myApp::ReadAccountRecord();
    QCOMPARE(myApp::Token, QStringLiteral("through-the-fallback"));
}

void TestCredentials::fallbackWithSessionBusButNoSecretService()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        QSKIP("dbus-daemon is not installed");
    // A private bus of our own, with no service folders: nothing owns or can start
    // org.freedesktop.secrets on it.
    QTemporaryDir busDir;
    const QString config = busDir.filePath(QStringLiteral("bus.conf"));
    {
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                   " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig><type>session</type><listen>unix:path="
            + QFile::encodeName(busDir.filePath(QStringLiteral("bus")))
            + "</listen><auth>EXTERNAL</auth>"
              "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
              "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    }
    QProcess bus;
    bus.start(daemon,
        { QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"), QStringLiteral("--print-address") });
    QVERIFY(bus.waitForStarted(5000));
    struct Stop {
        QProcess &process;
        ~Stop()
        {
            process.kill();
            process.waitForFinished(5000);
        }
    } stop { bus };
    QByteArray address;
    for (int i = 0; i < 50 && !address.contains('\n'); ++i) {
        bus.waitForReadyRead(100);
        address += bus.readAllStandardOutput();
    }
    address = address.trimmed();
    QVERIFY2(!address.isEmpty(), bus.readAllStandardError().constData());

    const QByteArray savedAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    Credentials::setSecretServiceAllowed(true);
    QElapsedTimer clock;
    clock.start();
    const bool available = Credentials::secretServiceAvailable();
    const qint64 elapsed = clock.elapsed();
    if (savedAddress.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", savedAddress);
    QVERIFY(!available);
    QCOMPARE(Credentials::activeBackend(), Credentials::Backend::AesGcm);
    // Both questions within their limit of a second each, far from D-Bus's own 25 s.
    QVERIFY2(elapsed < 25000, qPrintable(QString::number(elapsed)));
    Credentials::resetForTests();
}

XS_SEALED_CORE_TEST_MAIN(TestCredentials)
#include "tst_credentials.moc"
