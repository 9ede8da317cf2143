#include "online/core/httpapi.h"
#include "online/core/ownedrequest.h"
#include "online/core/webservice.h"
#include "tests/support/fakehttpservice.h"
#include "tests/support/logcapture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QTcpServer>
#include <QtTest/QtTest>

namespace
{

const QString secret = QStringLiteral("client test secret");
const QByteArray infoPath = "/index.php/Api/System/getBaseInfo";

RequestSigner testSigner()
{
    return RequestSigner(RequestSigner::systemClock, [] { return std::optional<QString>(secret); });
}

// What one callback received.
struct Outcome {
    int calls = 0;
    bool ok = false;
    QList<ApiResult> results;
};

ApiCallback recordInto(Outcome *outcome)
{
    return [outcome](bool ok, QList<ApiResult> results) {
        ++outcome->calls;
        outcome->ok = ok;
        outcome->results = results;
    };
}

bool waitForCalls(const Outcome &outcome, int calls = 1, int timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (outcome.calls < calls && clock.elapsed() < timeoutMs)
        QTest::qWait(5);
    return outcome.calls >= calls;
}

} // namespace

// The web client against the local test service: the reply envelope, failures of the network,
// time-out and size cap, the addresses it refuses, and who disposes of the request objects.
class TestWebClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void envelope_data();
    void envelope();
    void redirectIsNotFollowed();
    void refusedConnection();
    void certificateErrorsEndTheRequest();
    void timeOut();
    void replySizeCap_data();
    void replySizeCap();
    void addressPolicy_data();
    void addressPolicy();
    void refusedAddressSendsNothingAndFailsLater_data();
    void refusedAddressSendsNothingAndFailsLater();
    void missingSignatureSendsNothing();
    void overlappingRequestsOnOneMember_data();
    void overlappingRequestsOnOneMember();
    void replyAfterTheOwnerIsGone();

private:
    FakeHttpService service;
};

void TestWebClient::initTestCase()
{
    QVERIFY(service.start());
}

void TestWebClient::init()
{
    service.serveAsWebService(secret);
    service.clearRequests();
}

void TestWebClient::envelope_data()
{
    QTest::addColumn<FakeHttpService::Fixture>("fixture");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    const auto reply = [](int status, const QByteArray &body) {
        FakeHttpService::Fixture f;
        f.status = status;
        f.body = body;
        return f;
    };
    QTest::newRow("success") << reply(200, "{\"error\":0,\"msg\":\"{\\\"a\\\":1}\"}") << true << 0
                             << QStringLiteral("{\"a\":1}");
    QTest::newRow("refusal in utf-8") << reply(200, "{\"error\":1,\"msg\":\"密码错误\"}") << true << 1
                                      << QStringLiteral("密码错误");
    QTest::newRow("network error code") << reply(200, "{\"error\":-1,\"msg\":\"x\"}") << true << -1
                                        << QStringLiteral("x");
    QTest::newRow("top-level array") << reply(200, "[1,2]") << true << 0 << QString();
    QTest::newRow("error as a text") << reply(200, "{\"error\":\"1\",\"msg\":\"m\"}") << true << 0
                                     << QStringLiteral("m");
    QTest::newRow("error not integral") << reply(200, "{\"error\":1.5}") << true << 0 << QString();
    QTest::newRow("msg an object") << reply(200, "{\"error\":0,\"msg\":{\"a\":1}}") << true << 0 << QString();
    QTest::newRow("empty object") << reply(200, "{}") << true << 0 << QString();
    QTest::newRow("status 500 with envelope") << reply(500, "{\"error\":0,\"msg\":\"m\"}") << false << 0 << QString();
    QTest::newRow("status 404") << reply(404, "{\"error\":0}") << false << 0 << QString();
    QTest::newRow("empty body") << reply(200, QByteArray()) << false << 0 << QString();
    QTest::newRow("not json") << reply(200, "<html>busy</html>") << false << 0 << QString();
    QTest::newRow("truncated json") << reply(200, "{\"error\":0,\"msg\":\"a") << false << 0 << QString();
    FakeHttpService::Fixture dropped;
    dropped.dropConnection = true;
    QTest::newRow("dropped connection") << dropped << false << 0 << QString();
}

void TestWebClient::envelope()
{
    QFETCH(FakeHttpService::Fixture, fixture);
    QFETCH(bool, ok);
    QFETCH(int, code);
    QFETCH(QString, message);
    service.setFixture(infoPath, fixture);
    Outcome outcome;
    QPointer<HttpAPI> api(new HttpAPI);
    api->getBaseInfo(recordInto(&outcome));
    QVERIFY(waitForCalls(outcome));
    QTest::qWait(20);
    QCOMPARE(outcome.calls, 1);
    QCOMPARE(outcome.ok, ok);
    QCOMPARE(outcome.results.size(), ok ? 1 : 0);
    if (ok)
        QCOMPARE(outcome.results.first(), ApiResult(code, message));
    // Once, also when the connection ends before any answer: the network stack does not send
    // it again on its own.
    QCOMPARE(service.requestsTo(infoPath).size(), 1);
    QCOMPARE(service.requests().first().headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(api->findChildren<QNetworkAccessManager *>().size(), 1);
    delete api;
}

void TestWebClient::redirectIsNotFollowed()
{
    FakeHttpService::Fixture redirect;
    redirect.status = 302;
    redirect.location = service.baseUrl().toLatin1() + "/elsewhere";
    redirect.body = "{\"error\":0}";
    service.setFixture(infoPath, redirect);
    service.setReply("/elsewhere", "{\"error\":0,\"msg\":\"followed\"}");
    Outcome outcome;
    auto *api = new HttpAPI;
    api->getBaseInfo(recordInto(&outcome));
    QVERIFY(waitForCalls(outcome));
    QVERIFY(!outcome.ok);
    QTest::qWait(100);
    QCOMPARE(service.requestsTo("/elsewhere").size(), 0);
    delete api;
}

void TestWebClient::refusedConnection()
{
    // A port that was just free: nothing listens there.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    WebService::configure(QStringLiteral("http://127.0.0.1:%1").arg(port), testSigner());
    Outcome outcome;
    auto *api = new HttpAPI;
    api->getBaseInfo(recordInto(&outcome));
    QVERIFY(waitForCalls(outcome));
    QVERIFY(!outcome.ok);
    QVERIFY(outcome.results.isEmpty());
    delete api;
}

void TestWebClient::certificateErrorsEndTheRequest()
{
    FakeHttpService tls;
    QVERIFY(tls.startTls());
    tls.setReply(infoPath, "{\"error\":0,\"msg\":\"accepted\"}");
    tls.serveAsWebService(secret);
    QVERIFY(tls.baseUrl().startsWith(QStringLiteral("https://")));
    Outcome outcome;
    auto *api = new HttpAPI;
    api->getBaseInfo(recordInto(&outcome));
    QVERIFY(waitForCalls(outcome));
    QVERIFY(!outcome.ok);
    QCOMPARE(tls.requests().size(), 0);
    delete api;
}

void TestWebClient::timeOut()
{
    // The service would answer long after the program's limit, however slow the machine: the
    // request ends by the limit, as a failure, before the answer could come.
    FakeHttpService::Fixture slow;
    slow.delayMs = 120000;
    slow.body = "{\"error\":0}";
    service.setFixture(infoPath, slow);
    Outcome outcome;
    auto *api = new HttpAPI;
    QCOMPARE(api->transferTimeout(), 30000);
    api->setTransferTimeout(200);
    api->getBaseInfo(recordInto(&outcome));
    QVERIFY(waitForCalls(outcome, 1, 60000));
    QVERIFY(!outcome.ok);
    delete api;
}

void TestWebClient::replySizeCap_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::newRow("one MiB") << qint64(1024 * 1024) << true;
    QTest::newRow("past the cap") << BaseAPI::maxReplyBytes + 1024 << false;
}

void TestWebClient::replySizeCap()
{
    QFETCH(qint64, bytes);
    QFETCH(bool, ok);
    FakeHttpService::Fixture huge;
    huge.hugeBodyBytes = bytes;
    service.setFixture(infoPath, huge);
    Outcome outcome;
    auto *api = new HttpAPI;
    api->getBaseInfo(recordInto(&outcome));
    QVERIFY(waitForCalls(outcome, 1, 20000));
    QCOMPARE(outcome.ok, ok);
    if (ok)
        QCOMPARE(outcome.results.first().second.size(), int(bytes) - 20);
    delete api;
}

void TestWebClient::addressPolicy_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https") << QStringLiteral("https://typing.example/index.php/Api/Sign/sign") << true;
    QTest::newRow("http loopback v4") << QStringLiteral("http://127.0.0.1:8080/index.php") << true;
    QTest::newRow("http loopback range") << QStringLiteral("http://127.1.2.3/") << true;
    QTest::newRow("http localhost") << QStringLiteral("http://localhost/") << true;
    QTest::newRow("http loopback v6") << QStringLiteral("http://[::1]:99/") << true;
    QTest::newRow("http elsewhere") << QStringLiteral("http://typing.example/") << false;
    QTest::newRow("http private network") << QStringLiteral("http://192.168.1.1/") << false;
    QTest::newRow("http looks loopback") << QStringLiteral("http://127.0.0.1.typing.example/") << false;
    QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/") << false;
    QTest::newRow("no scheme") << QStringLiteral("typing.example/index.php") << false;
    QTest::newRow("no site root") << QStringLiteral("/index.php/Api/Sign/sign") << false;
}

void TestWebClient::addressPolicy()
{
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    QCOMPARE(WebService::refusalReason(QUrl(url)).isEmpty(), allowed);
}

void TestWebClient::refusedAddressSendsNothingAndFailsLater_data()
{
    QTest::addColumn<QString>("siteRoot");
    QTest::addColumn<QString>("why");
    QTest::newRow("no site root") << QString() << QStringLiteral("names no site root");
    QTest::newRow("plain http elsewhere") << QStringLiteral("http://typing.invalid") << QStringLiteral("not https");
}

void TestWebClient::refusedAddressSendsNothingAndFailsLater()
{
    QFETCH(QString, siteRoot);
    QFETCH(QString, why);
    WebService::configure(siteRoot, testSigner());
    LogCapture log;
    Outcome first;
    Outcome second;
    auto *api1 = new HttpAPI;
    auto *api2 = new HttpAPI;
    api1->getBaseInfo(recordInto(&first));
    api2->sign(recordInto(&second));
    // The failure comes through the event loop, like a refused connection, never inside the call.
    QCOMPARE(first.calls, 0);
    QVERIFY(waitForCalls(first) && waitForCalls(second));
    QVERIFY(!first.ok && !second.ok);
    QCOMPARE(service.requests().size(), 0);
    QCOMPARE(log.lines.filter(why).size(), 1);
    // Nothing of the network stack is made for a request that does not go out: a start
    // without a site root loads none of its plugins.
    QVERIFY(api1->findChildren<QNetworkAccessManager *>().isEmpty());
    QVERIFY(api2->findChildren<QNetworkAccessManager *>().isEmpty());
    delete api1;
    delete api2;
}

void TestWebClient::missingSignatureSendsNothing()
{
    WebService::configure(
        service.baseUrl(), RequestSigner(RequestSigner::systemClock, [] { return std::optional<QString>(); }));
    LogCapture log;
    Outcome outcome;
    auto *api = new HttpAPI;
    api->getBaseInfo(recordInto(&outcome));
    QCOMPARE(outcome.calls, 0);
    QVERIFY(waitForCalls(outcome));
    QVERIFY(!outcome.ok);
    QTest::qWait(50);
    QCOMPARE(service.requests().size(), 0);
    QCOMPARE(log.lines.filter(QStringLiteral("signing material")).size(), 1);
    delete api;
}

void TestWebClient::overlappingRequestsOnOneMember_data()
{
    QTest::addColumn<int>("firstDelay");
    QTest::addColumn<int>("secondDelay");
    QTest::newRow("second answers first") << 300 << 0;
    QTest::newRow("first answers first") << 0 << 300;
}

void TestWebClient::overlappingRequestsOnOneMember()
{
    QFETCH(int, firstDelay);
    QFETCH(int, secondDelay);
    const QByteArray signPath = "/index.php/Api/Sign/sign";
    FakeHttpService::Fixture a;
    a.body = "{\"error\":0,\"msg\":\"first\"}";
    a.delayMs = firstDelay;
    FakeHttpService::Fixture b;
    b.body = "{\"error\":0,\"msg\":\"second\"}";
    b.delayMs = secondDelay;
    service.setFixture(infoPath, a);
    service.setFixture(signPath, b);

    QObject owner;
    HttpAPI *member = nullptr;
    Outcome firstOutcome;
    Outcome secondOutcome;
    QPointer<HttpAPI> first(startOwnedRequest(&owner, member, &HttpAPI::getBaseInfo, recordInto(&firstOutcome)));
    QCOMPARE(member, first.data());
    // A second click before the first reply.
    QPointer<HttpAPI> second(startOwnedRequest(&owner, member, &HttpAPI::sign, recordInto(&secondOutcome)));
    QCOMPARE(member, second.data());
    // While the later request is pending, the member holds it, whichever answered first.
    QElapsedTimer clock;
    clock.start();
    while ((firstOutcome.calls == 0) == (secondOutcome.calls == 0) && clock.elapsed() < 10000)
        QTest::qWait(5);
    if (firstOutcome.calls == 1 && secondOutcome.calls == 0) {
        QCOMPARE(member, second.data());
        QTRY_VERIFY(first.isNull());
        QVERIFY(!second.isNull());
    }
    QVERIFY(waitForCalls(firstOutcome) && waitForCalls(secondOutcome));
    QTest::qWait(20);
    QCOMPARE(firstOutcome.calls, 1);
    QCOMPARE(secondOutcome.calls, 1);
    QCOMPARE(firstOutcome.results.value(0).second, QStringLiteral("first"));
    QCOMPARE(secondOutcome.results.value(0).second, QStringLiteral("second"));
    QVERIFY(first.isNull());
    QVERIFY(second.isNull());
    QCOMPARE(member, static_cast<HttpAPI *>(nullptr));
}

void TestWebClient::replyAfterTheOwnerIsGone()
{
    FakeHttpService::Fixture slow;
    slow.body = "{\"error\":0}";
    slow.delayMs = 100;
    service.setFixture(infoPath, slow);
    auto *owner = new QObject;
    HttpAPI *member = nullptr;
    Outcome outcome;
    QPointer<HttpAPI> api(startOwnedRequest(owner, member, &HttpAPI::getBaseInfo, recordInto(&outcome)));
    delete owner;
    QVERIFY(service.waitForRequests(1));
    QTRY_VERIFY_WITH_TIMEOUT(api.isNull(), 5000);
    QCOMPARE(outcome.calls, 0);
}

QTEST_GUILESS_MAIN(TestWebClient)
#include "tst_webclient.moc"
