#include "app/core/deployconfig.h"
#include "app/core/myapp.h"
#include "online/core/requestsigner.h"
#include "online/core/webservice.h"
#include "tests/support/fakehttpservice.h"
#include "tests/support/logcapture.h"
#include "tests/support/testfolder.h"

#include <QtTest/QtTest>

using Params = QMap<QString, QString>;
Q_DECLARE_METATYPE(Params)

namespace
{

const QString secret = QStringLiteral("StandInSecret-For-Tests");
const qint64 timestamp = 1700000000;
const QString uuid = QStringLiteral("{00000000-0000-0000-0000-000000000001}");

// The stored form of the secret above.
const QString signText1 = QStringLiteral(
    "5a70a54c9d41f88e03665953834ac3b1c278526fbdcbd39b27dbc221ef68c5023a64963895d859822a29e4de67b4a9e7e345da92b49143"
    "aaf0d66dfe3d8ef4ec");
const QString signPhrase1 = QStringLiteral("passphrase12");
const QString signText2 = QStringLiteral("b7080627e4de2166c0357f1f83f902bdb8a4bb9be99b816a929811e902743c54");
const QString signPhrase2 = QStringLiteral("phrase009");

RequestSigner fixedSigner()
{
    return RequestSigner([] { return timestamp; }, [] { return std::optional<QString>(secret); });
}

} // namespace

// The signed form bodies of the web service's requests, the stored form of their secret and
// where the deployment file keeps it.
class TestSigning : public QObject
{
    Q_OBJECT

private slots:
    void knownBodies_data();
    void knownBodies();
    void fieldRules_data();
    void fieldRules();
    void sameSecondSameBody();
    void secretIsFetchedForEachBodyAndNeededForOne();
    void storedSecret_data();
    void storedSecret();
    void queriesOfTheStore();
    void deploymentFileHoldsTheService();
    void writtenSigningMaterialSigns();
    void missingDeploymentFileIsReportedOnce();
};

void TestSigning::knownBodies_data()
{
    QTest::addColumn<Params>("params");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<QString>("signingText");
    QTest::addColumn<QString>("body");

    QTest::newRow("common fields alone") << Params() << QString() << QString()
                                         << QStringLiteral(
                                                "from=pc&subVersion=1664612550&timestamp=1700000000&version=v1.82")
                                         << QStringLiteral(
                                                "from=pc&subVersion=1664612550&timestamp=1700000000&version=v1.82"
                                                "&sign=9ab03906f804c7d774386a1f40c9330c");
    QTest::newRow("title, token and uuid")
        << Params { { QStringLiteral("textTitle"), QStringLiteral("a+b&c") } } << QStringLiteral("tok123") << uuid
        << QStringLiteral("from=pc&subVersion=1664612550&textTitle=a+b&c&timestamp=1700000000&token=tok123"
                          "&uuid={00000000-0000-0000-0000-000000000001}&version=v1.82")
        << QStringLiteral("from=pc&subVersion=1664612550&textTitle=a%2Bb%26c&timestamp=1700000000&token=tok123"
                          "&uuid=%7B00000000-0000-0000-0000-000000000001%7D&version=v1.82"
                          "&sign=b751f0abaef562b923fa0cc4e3fcc615");
}

void TestSigning::knownBodies()
{
    QFETCH(Params, params);
    QFETCH(QString, token);
    QFETCH(QString, uuid);
    QFETCH(QString, signingText);
    QFETCH(QString, body);
    QCOMPARE(RequestSigner::signingText(RequestSigner::withCommonFields(params, timestamp, token, uuid)), signingText);
    QCOMPARE(fixedSigner().signedBody(params, token, uuid).value_or(QString()), body);
}

void TestSigning::fieldRules_data()
{
    QTest::addColumn<Params>("params");
    // The fields as the service decodes them, in the order sent, without the common ones.
    QTest::addColumn<QStringList>("received");

    QTest::newRow("empty value left out") << Params { { QStringLiteral("textTitle"), QString() } } << QStringList();
    QTest::newRow("plus sign") << Params { { QStringLiteral("word"), QStringLiteral("1+1") } }
                               << QStringList { QStringLiteral("word=1+1") };
    QTest::newRow("ampersand and equals") << Params { { QStringLiteral("title"), QStringLiteral("x&y=z") } }
                                          << QStringList { QStringLiteral("title=x&y=z") };
    QTest::newRow("blanks, percent, line break")
        << Params { { QStringLiteral("content"), QStringLiteral("50 % of\r\nit") } }
        << QStringList { QStringLiteral("content=50 % of\r\nit") };
    QTest::newRow("chinese") << Params { { QStringLiteral("textTitle"), QStringLiteral("跟打 文本") } }
                             << QStringList { QStringLiteral("textTitle=跟打 文本") };
    QTest::newRow("upper-case initial first")
        << Params { { QStringLiteral("Zeta"), QStringLiteral("1") }, { QStringLiteral("alpha"), QStringLiteral("2") } }
        << QStringList { QStringLiteral("Zeta=1"), QStringLiteral("alpha=2") };
    QTest::newRow("common field replaces a parameter")
        << Params { { QStringLiteral("version"), QStringLiteral("86") } } << QStringList();
}

void TestSigning::fieldRules()
{
    QFETCH(Params, params);
    QFETCH(QStringList, received);
    const QString body = fixedSigner().signedBody(params, QString(), QString()).value();
    // Only letters, digits, - . _ ~ and the form's own = & % go out unencoded.
    for (QChar c : body)
        QVERIFY2(c.isLetterOrNumber() || QStringLiteral("-._~=&%").contains(c), qPrintable(body));
    QVERIFY(body.contains(QStringLiteral("&sign=")));
    const auto fields = FakeHttpService::parseForm(body.toUtf8());
    QCOMPARE(FakeHttpService::checkSignature(fields, secret), FakeHttpService::Signature::Valid);
    QStringList names;
    QStringList own;
    const QStringList common { QStringLiteral("from"), QStringLiteral("subVersion"), QStringLiteral("timestamp"),
        QStringLiteral("version"), QStringLiteral("sign") };
    for (const auto &field : fields) {
        names << field.first;
        if (!common.contains(field.first))
            own << field.first + QLatin1Char('=') + field.second;
    }
    QCOMPARE(own, received);
    // Ascending UTF-16 order, sign last.
    QCOMPARE(names.takeLast(), QStringLiteral("sign"));
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(names, sorted);
    QVERIFY(fields.contains({ QStringLiteral("version"), QStringLiteral("v1.82") }));
}

void TestSigning::sameSecondSameBody()
{
    qint64 now = timestamp;
    const RequestSigner signer([&now] { return now; }, [] { return std::optional<QString>(secret); });
    const Params params { { QStringLiteral("word"), QStringLiteral("好") } };
    const QString first = signer.signedBody(params, QString(), QString()).value();
    QCOMPARE(signer.signedBody(params, QString(), QString()).value(), first);
    now += 1;
    const QString later = signer.signedBody(params, QString(), QString()).value();
    QVERIFY(later != first);
    QVERIFY(later.contains(QStringLiteral("timestamp=1700000001")));
}

void TestSigning::secretIsFetchedForEachBodyAndNeededForOne()
{
    int asked = 0;
    bool available = true;
    const RequestSigner signer([] { return timestamp; },
        [&]() -> std::optional<QString> {
            ++asked;
            return available ? std::optional<QString>(secret) : std::nullopt;
        });
    QVERIFY(signer.signedBody(Params(), QString(), QString()));
    QVERIFY(signer.signedBody(Params(), QString(), QString()));
    QCOMPARE(asked, 2);
    available = false;
    QVERIFY(!signer.signedBody(Params(), QString(), QString()));
}

void TestSigning::storedSecret_data()
{
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("phrase1");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QString>("phrase2");
    QTest::addColumn<QString>("expected");

    QTest::newRow("stand-in material") << signText1 << signPhrase1 << signText2 << signPhrase2 << secret;
    QTest::newRow("first phrase wrong") << signText1 << QStringLiteral("passphrase13") << signText2 << signPhrase2
                                        << QString();
    QTest::newRow("second phrase wrong") << signText1 << signPhrase1 << signText2 << QStringLiteral("phrase008")
                                         << QString();
    QTest::newRow("texts swapped") << signText2 << signPhrase1 << signText1 << signPhrase2 << QString();
    QTest::newRow("truncated text") << signText1.left(30) << signPhrase1 << signText2 << signPhrase2 << QString();
    QTest::newRow("nothing stored") << QString() << QString() << QString() << QString() << QString();
}

void TestSigning::storedSecret()
{
    QFETCH(QString, text1);
    QFETCH(QString, phrase1);
    QFETCH(QString, text2);
    QFETCH(QString, phrase2);
    QFETCH(QString, expected);
    if (!expected.isEmpty())
        QCOMPARE(DeployConfig::storedSecret(text1, phrase1, text2, phrase2), expected);
    // What a wrong phrase deciphers to is never taken for a secret.
    const std::optional<QString> fromSource = RequestSigner::storedSecret(text1, phrase1, text2, phrase2)();
    QCOMPARE(fromSource.has_value(), !expected.isEmpty());
    if (fromSource)
        QCOMPARE(*fromSource, expected);
}

void TestSigning::queriesOfTheStore()
{
    WebService::configure(QStringLiteral("https://site.invalid"), fixedSigner());
    myApp::Token.clear();
    myApp::Uuid.clear();
    QCOMPARE(myApp::BuildBaseSignedQuery(),
        QStringLiteral("from=pc&subVersion=1664612550&timestamp=1700000000&version=v1.82"
                       "&sign=9ab03906f804c7d774386a1f40c9330c"));
    myApp::Token = QStringLiteral("tok123");
    myApp::Uuid = uuid;
    const Params params { { QStringLiteral("textTitle"), QStringLiteral("a+b&c") } };
    QVERIFY(myApp::BuildSignedQuery(params).endsWith(QStringLiteral("&sign=b751f0abaef562b923fa0cc4e3fcc615")));
    QCOMPARE(params.size(), 1);
    // Without a secret there is no query at all, rather than an unsigned one.
    WebService::configure(QStringLiteral("https://site.invalid"),
        RequestSigner([] { return timestamp; }, [] { return std::optional<QString>(); }));
    QCOMPARE(myApp::BuildBaseSignedQuery(), QString());
    myApp::Token.clear();
    myApp::Uuid.clear();
}

void TestSigning::deploymentFileHoldsTheService()
{
    TestFolder folder;
    const QByteArray ini = "[Deployment]\nSiteRoot=https://typing.example/\nSignText1=" + signText1.toLatin1()
        + "\nSignPhrase1=" + signPhrase1.toLatin1() + "\nSignText2=" + signText2.toLatin1()
        + "\nSignPhrase2=" + signPhrase2.toLatin1() + "\n";
    QVERIFY(folder.writeFile(QStringLiteral("CONFIG/deploy.ini"), ini));
    const ServiceDeployment d = DeployConfig::serviceDeployment();
    QCOMPARE(d.siteRoot, QStringLiteral("https://typing.example"));
    QCOMPARE(DeployConfig::storedSecret(d.signText1, d.signPhrase1, d.signText2, d.signPhrase2), secret);

    WebService::configureFromDeployment(DeployConfig::defaultPath());
    QCOMPARE(WebService::siteRoot(), QStringLiteral("https://typing.example"));
    QCOMPARE(WebService::webBase(), QStringLiteral("https://typing.example/index.php"));
    const QString body = WebService::signer().signedBody(Params(), QString(), QString()).value();
    QCOMPARE(FakeHttpService::checkSignature(FakeHttpService::parseForm(body.toUtf8()), secret),
        FakeHttpService::Signature::Valid);
}

void TestSigning::writtenSigningMaterialSigns()
{
    TestFolder folder;
    QVERIFY(folder.writeFile(QStringLiteral("CONFIG/deploy.ini"), "[Deployment]\nResultHashKey=1\n[Other]\nKeep=1\n"));
    DeployConfig::Material m;
    m.checkSecret = QStringLiteral("check");
    m.innerKey = QStringLiteral("inner");
    m.phrase1 = QStringLiteral("p1");
    m.phrase2 = QStringLiteral("p2");
    m.resultHashKey = QStringLiteral("1234567890");
    m.detailHashKey = QStringLiteral("0987654321");
    m.siteRoot = QStringLiteral("https://typing.example");
    m.signSecret = QStringLiteral("签名-secret");
    m.signInnerKey = QStringLiteral("sign inner");
    m.signPhrase1 = QStringLiteral("sign one");
    m.signPhrase2 = QStringLiteral("sign two");
    QVERIFY(DeployConfig::write(DeployConfig::defaultPath(), m));
    const ServiceDeployment d = DeployConfig::serviceDeployment();
    QCOMPARE(d.siteRoot, m.siteRoot);
    QCOMPARE(DeployConfig::storedSecret(d.signText1, d.signPhrase1, d.signText2, d.signPhrase2), m.signSecret);
    QCOMPARE(DeployConfig::resultSecrets().checkSecret, m.checkSecret);
    const QByteArray file = folder.readFile(QStringLiteral("CONFIG/deploy.ini"));
    QVERIFY(file.contains("Keep=1"));
    QVERIFY(!file.contains("secret"));

    // Writing the result-line material again keeps the service's keys.
    m.signSecret.clear();
    m.siteRoot.clear();
    QVERIFY(DeployConfig::write(DeployConfig::defaultPath(), m));
    const ServiceDeployment again = DeployConfig::serviceDeployment();
    QCOMPARE(again.siteRoot, QStringLiteral("https://typing.example"));
    QCOMPARE(again.signText1, d.signText1);
}

void TestSigning::missingDeploymentFileIsReportedOnce()
{
    TestFolder folder;
    LogCapture log;
    WebService::configureFromDeployment(DeployConfig::defaultPath());
    WebService::configureFromDeployment(DeployConfig::defaultPath());
    QCOMPARE(WebService::siteRoot(), QString());
    QVERIFY(!WebService::signer().signedBody(Params(), QString(), QString()));
    QCOMPARE(log.lines.filter(QStringLiteral("nothing is sent")).size(), 1);
}

QTEST_GUILESS_MAIN(TestSigning)
#include "tst_signing.moc"
