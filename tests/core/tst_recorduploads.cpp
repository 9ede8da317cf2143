/*
 * Runs the program's uploads against a fake HTTP service and checks what goes out, what stays
 * behind when a reply does not confirm it, and what the user is told. A test adds typing figures
 * to the session, sets the reply for an endpoint, starts an upload and waits with settled() until
 * the request's HttpAPI pointer is null again. Only then does it compare the captured requests,
 * the host's notices, the opened pages and the files on disk. Session and uploads can be rebuilt
 * in mid-test over the same ledger file, which stands for a program restart. The service lives for
 * the whole run, so init() has to clear its requests and set its replies again.
 */
#include "app/core/myapp.h"
#include "mainwindow/core/typingsession.h"
#include "online/core/httpapi.h"
#include "online/core/uploads.h"
#include "platform/core/credentials.h"
#include "tests/support/fakehttpservice.h"
#include "tests/support/sealedhome.h"
#include "tests/support/testfolder.h"
#include "tests/support/uploadfixture.h"

#include <QtCore/QFile>
#include <QtTest/QtTest>

#include <memory>

using namespace UploadFixture;

namespace
{

// A relative path: tests write it through the test folder but look for it with plain
// QFile::exists(), so the working directory has to be that folder.
const QString logFile = QStringLiteral("CONFIG/log.txt");

// What was typed, summed as the service is sent it.
struct Totals {
    qint64 dailyChars = 0;
    qint64 keystrokes = 0;
    // Travels as text with three decimals, so sums of it are compared with a tolerance and not for
    // equality.
    double seconds = 0;
    qint64 wordNum = 0;
};

// Adds the increments of all the requests it is given, whichever endpoint they went to. Text that
// is no number counts as 0 in Qt's conversions, so a malformed field shows up as a total that is
// too small.
Totals sumOf(const QList<FakeHttpService::Request> &requests)
{
    Totals t;
    for (const FakeHttpService::Request &r : requests) {
        t.dailyChars += r.field(QStringLiteral("incrDailyRecord")).toLongLong();
        t.keystrokes += r.field(QStringLiteral("incrTotalKeystrokes")).toLongLong();
        t.seconds += r.field(QStringLiteral("incrTotalTime")).toDouble();
        t.wordNum += r.field(QStringLiteral("incrTotalWordNum")).toLongLong();
    }
    return t;
}

} // namespace

// What leaves the program besides the ranked result: the record after each text with the
// increments of the typing records, the increments at closing, the heat map and the log. The
// rule: nothing the service has not confirmed is thrown away.
class TestRecordUploads : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once, and init() and cleanup() around each test and each of its
    // data rows. A slot ending in _data supplies the rows for the slot of the same name without
    // that ending.
    void initTestCase();
    void init();
    void cleanup();

    void recordFields_data();
    void recordFields();
    void loggedOutSendsTheHeatMapOnly();
    void incrementsReachTheServiceOnceConfirmed();
    void unconfirmedIncrementsBelongToTheirAccount();
    void onlyASuccessEnvelopeConfirms_data();
    void onlyASuccessEnvelopeConfirms();
    void eachUploadGoesOutOnce_data();
    void eachUploadGoesOutOnce();
    void uploadRecordsReportsTheReply_data();
    void uploadRecordsReportsTheReply();
    void heatMapReplies_data();
    void heatMapReplies();
    void failedHeatMapRequestOpensNothingLater();
    void logUpload_data();
    void logUpload();
    void logLinesWrittenAfterTheReadStay();
    void hostileLogs_data();
    void hostileLogs();

private:
    // A fresh program: a new session and uploads over the same ledger file.
    void restart();
    // A text typed and finished: its figures join the pending record counters.
    void typeText(int keys, int chars, double seconds);
    // Waits until the request in flight of `member` has been handled.
    bool settled(HttpAPI *const &member, int timeoutMs = 8000);

    // Members are destroyed in reverse order of declaration. The uploads are built on the session,
    // host and opener, so they have to stay declared after them to be destroyed first.
    FakeHttpService service;
    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<TypingSession> session;
    std::unique_ptr<RecordingUploadsHost> host;
    std::unique_ptr<RecordingUrlOpener> opener;
    std::unique_ptr<Uploads> uploads;
    // The expected sums, fed by typeText(). Only init() resets them, restart() does not, so they
    // cover everything typed in a test even when the program restarts in the middle.
    Totals typed;
};

void TestRecordUploads::initTestCase()
{
    // Set before the first init() logs in, so it holds for the login of each test.
    Credentials::setSecretServiceAllowed(false);
    QVERIFY(service.start());
}

void TestRecordUploads::init()
{
    // The folder comes first: the CONFIG path below is relative, and restart() places the ledger
    // file in this folder.
    folder = std::make_unique<TestFolder>();
    QVERIFY(QDir().mkpath(QStringLiteral("CONFIG")));
    myApp::ResetConfigToDefaults();
    service.serveAsWebService(secret());
    service.clearRequests();
    logIn();
    typed = Totals();
    // Both have to exist before restart(), which hands them to the uploads. They are not replaced
    // by a later restart(), so notices and opened pages add up over a whole test.
    host = std::make_unique<RecordingUploadsHost>();
    opener = std::make_unique<RecordingUrlOpener>();
    restart();
    // By default each of the four endpoints confirms with error 0 and an empty message. A test
    // replaces only the replies it cares about and can rely on this default for the others.
    for (const char *p : { recordPath, incrementPath, heatMapPath, logPath })
        service.setFixture(path(p), reply(0, QString()));
}

void TestRecordUploads::cleanup()
{
    // The uploads go before the session they were built on, and the folder goes last, when nothing
    // that uses its files is left.
    uploads.reset();
    session.reset();
    logOut();
    folder.reset();
}

void TestRecordUploads::restart()
{
    // The next line destroys the old session, so the uploads built on it have to be gone by then.
    // This also abandons a request still in flight, as the end of the program would.
    uploads.reset();
    // Both clocks return constants, so the session's figures do not depend on the day or the speed
    // of the test run.
    session = std::make_unique<TypingSession>([] { return qint64(0); }, [] { return QDate(2026, 5, 1).startOfDay(); });
    finishServiceText(*session);
    uploads = std::make_unique<Uploads>(*session, *host, *opener, folder->filePath(QStringLiteral("ledger.json")));
    // Well below the 8000 ms that settled() waits, so a request left without an answer ends by its
    // own timeout before the test gives up on it.
    uploads->transferTimeoutMs = 2000;
}

// Puts the same figures into the session's pending counters and into the expected sums, so the two
// can be compared later. For example, typeText(25, 10, 5.0) adds 25 keystrokes, 5 seconds, and 10
// to both the daily characters and the word count.
void TestRecordUploads::typeText(int keys, int chars, double seconds)
{
    // A copy is handed to addTyped(), so chars keeps its value for the calls and sums below
    // whatever happens to the argument.
    int lastInput = chars;
    session->typingRecords.addTyped(lastInput, true);
    session->typingRecords.addFinishedText(keys, chars, seconds);
    typed.dailyChars += chars;
    typed.keystrokes += keys;
    typed.seconds += seconds;
    typed.wordNum += chars;
}

// Takes the pointer member by reference, because the loop has to see the member itself become
// null; a copy would never change. QTest::qWait() keeps the event loop running, without which no
// reply would be handled. A member that is already null gives true at once, so true does not prove
// that a request was made. False means the time ran out.
bool TestRecordUploads::settled(HttpAPI *const &member, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (member && clock.elapsed() < timeoutMs)
        QTest::qWait(5);
    return !member;
}

void TestRecordUploads::recordFields_data()
{
    QTest::addColumn<QString>("speed");
    QTest::addColumn<bool>("systemText");
    QTest::addColumn<bool>("histories");
    QTest::newRow("whole service text") << QStringLiteral("120.00") << true << true;
    // Sent as the figures read, also a speed the penalty made negative or zero.
    QTest::newRow("negative penalised speed") << QStringLiteral("-1.00") << false << true;
    QTest::newRow("zero, no histories") << QStringLiteral("0.00") << false << false;
}

// Compares the complete sorted list of fields, so an extra, missing or renamed field fails the
// test just as a wrong value does.
void TestRecordUploads::recordFields()
{
    QFETCH(QString, speed);
    QFETCH(bool, systemText);
    QFETCH(bool, histories);
    session->resultFields.resultSpeed = speed;
    session->recordIsSystemText = systemText;
    // With empty histories the three Collection fields have to be left out altogether, not sent
    // with empty values.
    if (!histories)
        session->progress.histories = ResultHistories();
    myApp::ShuRuFa = QStringLiteral("小鹤");
    // Source of the four incr fields expected below: 25 keystrokes, 5.000 seconds, and 10 for both
    // incrDailyRecord and incrTotalWordNum.
    typeText(25, 10, 5.0);
    uploads->uploadRecord();
    QVERIFY(settled(uploads->uploadRecordApi));
    const QList<FakeHttpService::Request> sent = service.requestsTo(path(recordPath));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().signature, FakeHttpService::Signature::Valid);
    QStringList expected { QStringLiteral("backspace=0"), QStringLiteral("content=春眠不觉晓处处闻啼鸟"),
        QStringLiteral("daCi=0.00%"), QStringLiteral("heatMapCode=chun mian"), QStringLiteral("huiChe=0"),
        QStringLiteral("huiGai=0"), QStringLiteral("incrDailyRecord=10"), QStringLiteral("incrTotalKeystrokes=25"),
        QStringLiteral("incrTotalTime=5.000"), QStringLiteral("incrTotalWordNum=10"),
        QStringLiteral("inputMethod=小鹤"), QStringLiteral("isSystemText=") + QLatin1String(systemText ? "1" : "0"),
        QStringLiteral("jianShu=25"), QStringLiteral("jianZhun=100.00%"), QStringLiteral("keyMethod=150.00%"),
        QStringLiteral("keystrokes=5.00"), QStringLiteral("maChang=2.50"),
        QStringLiteral("rawResult=第1段 速度120.00 校检:abc123"), QStringLiteral("repeatNum=0"),
        QStringLiteral("speed=") + speed, QStringLiteral("textTitle=春晓"), QStringLiteral("typingOverTime=1777600000"),
        QStringLiteral("typingTime=00:05.000"), QStringLiteral("wordNum=10"), QStringLiteral("wrongNum=0"),
        QStringLiteral("xuanChong=0") };
    if (histories)
        expected << QStringLiteral("codeLengthCollection=2.40 2.50 ")
                 << QStringLiteral("keystrokesCollection=4.00 5.00 ")
                 << QStringLiteral("speedCollection=100.00 120.00 ");
    // The optional fields were appended at the end; sorting moves them to their places among the
    // others.
    expected.sort();
    QCOMPARE(ownFields(sent.first()), expected);
    // Logged in, the heat map code travels inside the record as heatMapCode and no separate heat
    // map request is made. Logged out it is the other way round, as the next test shows.
    QVERIFY(service.requestsTo(path(heatMapPath)).isEmpty());
}

void TestRecordUploads::loggedOutSendsTheHeatMapOnly()
{
    logOut();
    typeText(25, 10, 5.0);
    uploads->uploadRecord();
    QVERIFY(settled(uploads->heatMapApi));
    // Counts the requests to all endpoints, so this also proves that no record was sent without a
    // login.
    QCOMPARE(service.requests().size(), 1);
    // With value(0) an empty list gives a default request and a failed comparison, where first()
    // on an empty list would be undefined.
    const FakeHttpService::Request heatMap = service.requestsTo(path(heatMapPath)).value(0);
    QCOMPARE(heatMap.signature, FakeHttpService::Signature::Valid);
    QCOMPARE(heatMap.field(QStringLiteral("rawResult")), session->resultLine);
    QVERIFY(!heatMap.hasField(QStringLiteral("token")));
    // The counters were still moved: nothing is pending in the window any more.
    QCOMPARE(session->typingRecords.pendingKeystrokes, 0);
    QCOMPARE(session->typingRecords.pendingWordNum, 0);
    // An automatic heat map opens nothing and says nothing.
    QVERIFY(opener->opened.isEmpty());
    QVERIFY(host->notices.isEmpty());
}

void TestRecordUploads::incrementsReachTheServiceOnceConfirmed()
{
    // The service fails, drops the connection, is too slow for the program's end; after a
    // restart it confirms. What it confirmed is what was typed.
    service.setFixture(path(recordPath), status(500));
    typeText(120, 50, 30.25);
    uploads->uploadRecord();
    QVERIFY(settled(uploads->uploadRecordApi));

    service.setFixture(path(incrementPath), dropped());
    typeText(80, 33, 17.5);
    uploads->incrUserRecord();
    QVERIFY(settled(uploads->incrUserRecordApi));

    FakeHttpService::Fixture unanswered = reply(0, QString());
    // A held reply lets the request arrive but leaves it unanswered. The wait for its arrival
    // below makes sure that the restart interrupts a request the service has already received.
    unanswered.held = true;
    service.setFixture(path(incrementPath), unanswered);
    typeText(7, 3, 1.125);
    const int arrived = service.requests().size();
    uploads->incrUserRecord();
    QTRY_COMPARE(service.requests().size(), arrived + 1);
    // The program ends before the reply.
    restart();

    // Counted after the restart, so the three requests that were never confirmed stay out of the
    // sum below, although the service did receive them.
    const int before = service.requests().size();
    service.setFixture(path(recordPath), reply(0, QString()));
    service.setFixture(path(incrementPath), reply(0, QString()));
    typeText(200, 90, 60.5);
    uploads->uploadRecord();
    QVERIFY(settled(uploads->uploadRecordApi));
    // Nothing is left to send: a further upload carries nothing.
    uploads->incrUserRecord();
    QVERIFY(settled(uploads->incrUserRecordApi));

    // Only requests answered with success are summed here, and they have to carry all four texts:
    // 120 + 80 + 7 + 200 = 407 keystrokes, 50 + 33 + 3 + 90 = 176 characters and 30.25 + 17.5 +
    // 1.125 + 60.5 = 109.375 seconds. A lost increment makes the sum too small, one confirmed
    // twice makes it too large.
    const Totals confirmed = sumOf(service.requests().mid(before));
    QCOMPARE(confirmed.keystrokes, typed.keystrokes);
    QCOMPARE(confirmed.wordNum, typed.wordNum);
    QCOMPARE(confirmed.dailyChars, typed.dailyChars);
    QVERIFY2(qAbs(confirmed.seconds - typed.seconds) < 0.002, qPrintable(QString::number(confirmed.seconds)));
    const FakeHttpService::Request last = service.requests().last();
    QCOMPARE(last.field(QStringLiteral("incrTotalKeystrokes")), QStringLiteral("0"));
    // Once everything is confirmed the ledger is not left behind as an empty file, it is gone.
    QVERIFY(!QFile::exists(folder->filePath(QStringLiteral("ledger.json"))));
}

void TestRecordUploads::unconfirmedIncrementsBelongToTheirAccount()
{
    service.setFixture(path(incrementPath), status(503));
    typeText(40, 20, 10);
    uploads->incrUserRecord();
    QVERIFY(settled(uploads->incrUserRecordApi));

    // Another account's upload does not carry them.
    logIn(QStringLiteral("77"));
    // The new uploads know the first account's increments only from the ledger file, so that file
    // has to record whose they are. Without the restart the test would cover only what is kept in
    // memory.
    restart();
    service.setFixture(path(incrementPath), reply(0, QString()));
    uploads->incrUserRecord();
    QVERIFY(settled(uploads->incrUserRecordApi));
    QCOMPARE(service.requests().last().field(QStringLiteral("incrTotalKeystrokes")), QStringLiteral("0"));

    // Back at the first account, they go out.
    logIn(QStringLiteral("42"));
    // No restart this time: the running uploads have to pick up the waiting increments of the
    // account that is logged in now.
    uploads->incrUserRecord();
    QVERIFY(settled(uploads->incrUserRecordApi));
    const FakeHttpService::Request last = service.requests().last();
    QCOMPARE(last.field(QStringLiteral("token")), QStringLiteral("token-42"));
    QCOMPARE(last.field(QStringLiteral("incrTotalKeystrokes")), QStringLiteral("40"));
    QCOMPARE(last.field(QStringLiteral("incrTotalTime")), QStringLiteral("10.000"));
}

void TestRecordUploads::onlyASuccessEnvelopeConfirms_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("confirms");
    // Only a JSON object whose error is the number 0 confirms; msg may be missing.
    QTest::newRow("success") << QByteArray(R"({"error":0,"msg":""})") << true;
    QTest::newRow("success without a message") << QByteArray(R"({"error":0})") << true;
    QTest::newRow("error in an array") << QByteArray(R"({"error":[0],"msg":123})") << false;
    QTest::newRow("bare array") << QByteArray("[1,2,3]") << false;
    QTest::newRow("no error") << QByteArray(R"({"msg":"ok"})") << false;
    // This row and the three after it guard against a loose conversion: QJsonValue::toInt()
    // returns its default of 0 for a text, a fraction, null and false, which would then look like
    // success.
    QTest::newRow("error as a text") << QByteArray(R"({"error":"0","msg":""})") << false;
    QTest::newRow("fractional error") << QByteArray(R"({"error":0.5,"msg":""})") << false;
    QTest::newRow("null error") << QByteArray(R"({"error":null})") << false;
    QTest::newRow("false error") << QByteArray(R"({"error":false})") << false;
    QTest::newRow("a text") << QByteArray(R"("ok")") << false;
    // The error of 0 is readable here, but the document is incomplete, so it must not count.
    QTest::newRow("cut short") << QByteArray(R"({"error":0,"msg":)") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestRecordUploads::onlyASuccessEnvelopeConfirms()
{
    // A reply that is no success envelope leaves the increments it answered waiting: the next
    // upload carries them again, and the log stays in its file.
    QFETCH(QByteArray, body);
    QFETCH(bool, confirms);
    FakeHttpService::Fixture answer;
    answer.body = body;
    service.setFixture(path(recordPath), answer);
    service.setFixture(path(logPath), answer);
    typeText(120, 50, 30.25);
    uploads->uploadRecord();
    QVERIFY(settled(uploads->uploadRecordApi));
    // The increment endpoint still has the confirming reply from init(), so this request shows
    // exactly what the first reply left waiting: 120 keystrokes if it did not confirm, 0 if it
    // did.
    uploads->incrUserRecord();
    QVERIFY(settled(uploads->incrUserRecordApi));
    QCOMPARE(service.requests().size(), 2);
    const FakeHttpService::Request next = service.requestsTo(path(incrementPath)).value(0);
    QCOMPARE(next.field(QStringLiteral("incrTotalKeystrokes")), confirms ? QStringLiteral("0") : QStringLiteral("120"));
    QCOMPARE(next.field(QStringLiteral("incrDailyRecord")), confirms ? QStringLiteral("0") : QStringLiteral("50"));
    QCOMPARE(
        next.field(QStringLiteral("incrTotalTime")), confirms ? QStringLiteral("0.000") : QStringLiteral("30.250"));

    logOut();
    QVERIFY(folder->writeFile(logFile, "a line\r\n"));
    uploads->uploadLog();
    QVERIFY(settled(uploads->uploadLogApi));
    QCOMPARE(service.requestsTo(path(logPath)).size(), 1);
    QCOMPARE(QFile::exists(logFile), !confirms);
}

void TestRecordUploads::eachUploadGoesOutOnce_data()
{
    QTest::addColumn<QByteArray>("endpoint");
    QTest::addColumn<FakeHttpService::Fixture>("fixture");
    FakeHttpService::Fixture closed;
    closed.closeConnection = true;
    // Both upload paths carry increments, so each is tried with both ways of losing the
    // connection.
    for (const char *endpoint : { recordPath, incrementPath }) {
        QTest::addRow("%s, reset", endpoint) << path(endpoint) << dropped();
        QTest::addRow("%s, closed", endpoint) << path(endpoint) << closed;
    }
}

void TestRecordUploads::eachUploadGoesOutOnce()
{
    // The service takes the request and the connection ends without a reply: it may have
    // counted the increments already, so the request is not sent again on that attempt. The
    // increments wait for the next one, which the service confirms.
    QFETCH(QByteArray, endpoint);
    QFETCH(FakeHttpService::Fixture, fixture);
    service.setFixture(endpoint, fixture);
    typeText(120, 50, 30.25);
    if (endpoint == path(recordPath)) {
        uploads->uploadRecord();
        QVERIFY(settled(uploads->uploadRecordApi));
    } else {
        uploads->incrUserRecord();
        QVERIFY(settled(uploads->incrUserRecordApi));
    }
    // The total is checked as well as the endpoint's own count, so a repeat sent to another
    // address would be noticed too.
    QCOMPARE(service.requests().size(), 1);
    QCOMPARE(service.requestsTo(endpoint).size(), 1);

    service.setFixture(endpoint, reply(0, QString()));
    // The second attempt goes through incrUserRecord() for the record rows as well: increments
    // that a record upload failed to deliver have to go out with a plain increment upload.
    uploads->incrUserRecord();
    QVERIFY(settled(uploads->incrUserRecordApi));
    QCOMPARE(service.requests().size(), 2);
    QCOMPARE(service.requests().last().field(QStringLiteral("incrTotalKeystrokes")), QStringLiteral("120"));
}

void TestRecordUploads::uploadRecordsReportsTheReply_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<FakeHttpService::Fixture>("fixture");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("ms");
    QTest::newRow("confirmed") << true << reply(0, QString()) << QStringLiteral("上传成功！") << 1000;
    // The service's own message is not shown; a refusal reads the same as a lost connection.
    QTest::newRow("refused") << true << reply(1, QStringLiteral("稍后再试")) << QStringLiteral("网络错误！") << 1500;
    QTest::newRow("no reply") << true << dropped() << QStringLiteral("网络错误！") << 1500;
    // The notice and time of this row are not used, since the test returns after checking the
    // error box.
    QTest::newRow("logged out") << false << reply(0, QString()) << QString() << 0;
}

void TestRecordUploads::uploadRecordsReportsTheReply()
{
    QFETCH(bool, loggedIn);
    QFETCH(FakeHttpService::Fixture, fixture);
    QFETCH(QString, notice);
    QFETCH(int, ms);
    if (!loggedIn)
        logOut();
    service.setFixture(path(incrementPath), fixture);
    uploads->uploadjlSlot();
    if (!loggedIn) {
        QCOMPARE(
            host->errorBoxes, QStringList { QStringLiteral("请先登录！（软件最大化后点击顶部菜单右侧登录按钮）") });
        // Gives a request started by mistake time to arrive; without the wait the check for no
        // requests would pass too early.
        QTest::qWait(50);
        QVERIFY(service.requests().isEmpty());
        return;
    }
    // Nothing is said before the reply.
    QVERIFY(host->notices.isEmpty());
    QVERIFY(settled(uploads->incrUserRecordApi));
    QCOMPARE(host->notices.size(), 1);
    QCOMPARE(host->lastNotice(), notice);
    QCOMPARE(host->notices.last().ms, ms);
}

void TestRecordUploads::heatMapReplies_data()
{
    QTest::addColumn<bool>("requested");
    QTest::addColumn<FakeHttpService::Fixture>("fixture");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("notice");
    const QString page = QStringLiteral("https://site.example/detail/0123456789abcdef");
    QTest::newRow("automatic reply opens nothing") << false << reply(0, page) << QString() << QString();
    QTest::newRow("requested reply opens its page") << true << reply(0, page) << page << QString();
    QTest::newRow("http page") << true << reply(0, QStringLiteral("http://site.example/d"))
                               << QStringLiteral("http://site.example/d") << QString();
    QTest::newRow("page with a Chinese path") << true << reply(0, QStringLiteral("https://site.example/详情/1"))
                                              << QStringLiteral("https://site.example/详情/1") << QString();
    // Only http and https replies are opened. Any other text is shown as a notice instead, even
    // when it has the form of an address.
    QTest::newRow("file: is not opened") << true << reply(0, QStringLiteral("file:///etc/passwd")) << QString()
                                         << QStringLiteral("file:///etc/passwd");
    // Reply text is escaped before it reaches the host, so markup in it shows as plain characters:
    // <x> becomes &lt;x&gt;.
    QTest::newRow("javascript: is not opened") << true << reply(0, QStringLiteral("javascript:alert('<x>')"))
                                               << QString() << QStringLiteral("javascript:alert('&lt;x&gt;')");
    QTest::newRow("a text is shown") << true << reply(0, QStringLiteral("稍后")) << QString() << QStringLiteral("稍后");
    // Error -1 is reported even for an automatic upload, and with the general network notice in
    // place of the service's message. Other errors show their message, as the next row does.
    QTest::newRow("service error -1") << false << reply(-1, QStringLiteral("x")) << QString()
                                      << QStringLiteral("网络异常！");
    QTest::newRow("service error") << true << reply(4, QStringLiteral("<b>无记录</b>")) << QString()
                                   << QStringLiteral("&lt;b&gt;无记录&lt;/b&gt;");
    QTest::newRow("requested, failed") << true << status(500) << QString() << QStringLiteral("网络异常！");
    // A failed request is reported only if the user asked for the heat map; the same failure of an
    // automatic upload stays silent.
    QTest::newRow("automatic, failed") << false << status(500) << QString() << QString();
}

void TestRecordUploads::heatMapReplies()
{
    QFETCH(bool, requested);
    QFETCH(FakeHttpService::Fixture, fixture);
    QFETCH(QString, opened);
    QFETCH(QString, notice);
    service.setFixture(path(heatMapPath), fixture);
    if (requested)
        uploads->showHeatMap();
    else
        uploads->addHeatMapInfo();
    QVERIFY(settled(uploads->heatMapApi));
    // The value when no page is waiting to be opened. It has to return after failures too, or a
    // later automatic reply could open a page nobody asked for.
    QCOMPARE(uploads->heatMapOpenRequested, -1);
    QCOMPARE(opener->opened.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(opener->opened.first().toString(), opened);
    QCOMPARE(host->lastNotice(), notice);
    if (!notice.isEmpty())
        QCOMPARE(host->notices.last().ms, -1);
}

void TestRecordUploads::failedHeatMapRequestOpensNothingLater()
{
    service.setFixture(path(heatMapPath), dropped());
    uploads->showHeatMap();
    QVERIFY(settled(uploads->heatMapApi));
    QCOMPARE(host->lastNotice(), QStringLiteral("网络异常！"));
    QCOMPARE(uploads->heatMapOpenRequested, -1);

    // The next text's automatic upload gets a page: nobody asked for it.
    service.setFixture(path(heatMapPath), reply(0, QStringLiteral("https://site.example/d")));
    // Logged out, uploadRecord() sends the heat map, which makes it the automatic upload needed
    // here.
    logOut();
    uploads->uploadRecord();
    QVERIFY(settled(uploads->heatMapApi));
    QVERIFY(opener->opened.isEmpty());

    // A request made while an automatic one is in flight opens its own page, once, whichever
    // reply is handled first.
    FakeHttpService::Fixture page = reply(0, QStringLiteral("https://site.example/d"));
    page.held = true;
    service.setFixture(path(heatMapPath), page);
    const int before = service.requests().size();
    uploads->addHeatMapInfo();
    uploads->showHeatMap();
    // Both requests have to be at the service before the first answer goes out, otherwise they
    // would not overlap.
    QTRY_COMPARE(service.requests().size(), before + 2);
    QVERIFY(service.answerHeld());
    QVERIFY(service.answerHeld());
    QVERIFY(settled(uploads->heatMapApi));
    // Both replies name the same page, so the count tells the cases apart: 0 means the user's
    // request was lost, 2 means the automatic reply opened a page as well.
    QCOMPARE(opener->opened.size(), 1);
}

void TestRecordUploads::logUpload_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<FakeHttpService::Fixture>("fixture");
    QTest::addColumn<QString>("sent"); // empty: nothing sent
    QTest::addColumn<QByteArray>("left"); // the file afterwards; empty: gone
    const QByteArray lines = "Debug: File:(a.cpp) Line:(1) one (2026-05-01 10:00:00 周五)\r\n"
                             "Warning: File:() Line:(0) two (2026-05-01 10:00:01 周五)\r\n";
    // The same two lines as in the file, but with each \r\n sent as \n.
    const QString text = QStringLiteral("Debug: File:(a.cpp) Line:(1) one (2026-05-01 10:00:00 周五)\n"
                                        "Warning: File:() Line:(0) two (2026-05-01 10:00:01 周五)\n");
    QTest::newRow("missing") << false << QByteArray() << reply(0, QString()) << QString() << QByteArray();
    // An empty log has nothing to send, so it is removed without a request and without any
    // confirmation.
    QTest::newRow("empty is removed") << true << QByteArray() << reply(0, QString()) << QString() << QByteArray();
    QTest::newRow("confirmed is removed") << true << lines << reply(0, QString()) << text << QByteArray();
    QTest::newRow("refused stays whole") << true << lines << reply(1, QString()) << text << lines;
    QTest::newRow("failed stays whole") << true << lines << status(500) << text << lines;
    QTest::newRow("dropped stays whole") << true << lines << dropped() << text << lines;
}

void TestRecordUploads::logUpload()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, log);
    QFETCH(FakeHttpService::Fixture, fixture);
    QFETCH(QString, sent);
    QFETCH(QByteArray, left);
    // The log needs no login.
    logOut();
    if (exists)
        QVERIFY(folder->writeFile(logFile, log));
    service.setFixture(path(logPath), fixture);
    uploads->uploadLog();
    QVERIFY(settled(uploads->uploadLogApi));
    // For a missing or empty log settled() returns at once, so this wait is what would let an
    // unwanted request show up.
    QTest::qWait(50);
    const QList<FakeHttpService::Request> requests = service.requestsTo(path(logPath));
    if (sent.isEmpty()) {
        QVERIFY(requests.isEmpty());
    } else {
        QVERIFY(!requests.isEmpty());
        QCOMPARE(requests.first().signature, FakeHttpService::Signature::Valid);
        QCOMPARE(ownFields(requests.first()), QStringList { QStringLiteral("content=") + sent });
    }
    QCOMPARE(QFile::exists(logFile), !left.isEmpty());
    if (!left.isEmpty())
        QCOMPARE(folder->readFile(logFile), left);
}

void TestRecordUploads::logLinesWrittenAfterTheReadStay()
{
    QVERIFY(folder->writeFile(logFile, "old line\r\n"));
    service.setFixture(path(logPath), reply(0, QString(), 300));
    uploads->uploadLog();
    // Once the request has arrived the file has been read, so the line appended below cannot be
    // part of what was sent.
    QTRY_COMPARE(service.requestsTo(path(logPath)).size(), 1);
    // The program keeps logging while the upload is on its way.
    QFile file(logFile);
    QVERIFY(file.open(QIODevice::Append));
    file.write("new line\r\n");
    file.close();
    QVERIFY(settled(uploads->uploadLogApi));
    // Only the bytes that were read may go. The old line takes 10 bytes in the file but 9
    // characters as sent, because \r\n became \n; cutting by the sent length would leave a stray
    // \n in front of the new line.
    QCOMPARE(folder->readFile(logFile), QByteArray("new line\r\n"));
    QCOMPARE(uploads->pendingLogText, QStringLiteral("old line\n"));
}

void TestRecordUploads::hostileLogs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("unreadable") << QStringLiteral("unreadable");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("many megabytes") << QStringLiteral("huge");
}

void TestRecordUploads::hostileLogs()
{
    QFETCH(QString, kind);
    // Lowered to 65536 bytes so that a log of 327680 bytes is enough to exceed the bound five
    // times.
    uploads->maxLogBytes = 64 * 1024;
    QByteArray huge;
    if (kind == QStringLiteral("unreadable")) {
        QVERIFY(folder->writeFile(logFile, "secret-free line\r\n"));
        QFile::setPermissions(logFile, QFileDevice::WriteOwner);
        // Some accounts, such as root, can read the file despite its permissions; the case cannot
        // be set up there, so it is skipped.
        if (QFile(logFile).open(QIODevice::ReadOnly))
            QSKIP("running with rights that read any file");
    } else if (kind == QStringLiteral("fifo")) {
        // Nothing writes to this FIFO, and opening a FIFO for reading normally blocks until a
        // writer appears, so an upload that simply opened the log would hang the program.
        QVERIFY(folder->makeFifo(logFile));
    } else if (kind == QStringLiteral("folder")) {
        QVERIFY(QDir().mkpath(logFile));
    } else {
        // Five times the bound, in numbered lines: the newest lines go, cut at a line start.
        for (int i = 0; huge.size() < 5 * uploads->maxLogBytes; ++i)
            huge += "Debug: line " + QByteArray::number(i) + " of the log\r\n";
        QVERIFY(folder->writeFile(logFile, huge));
    }
    uploads->uploadLog();
    QVERIFY(settled(uploads->uploadLogApi));
    QTest::qWait(50);
    const QList<FakeHttpService::Request> requests = service.requestsTo(path(logPath));
    // The other three kinds offer no readable log, so the upload has to end without sending
    // anything.
    if (kind != QStringLiteral("huge")) {
        QVERIFY(requests.isEmpty());
        return;
    }
    QCOMPARE(requests.size(), 1);
    const QString content = requests.first().field(QStringLiteral("content"));
    QVERIFY(content.size() <= uploads->maxLogBytes);
    // The lower limit, 32768 characters, makes sure the cut keeps most of the allowed amount and
    // does not pass with a few lines only.
    QVERIFY(content.size() > uploads->maxLogBytes / 2);
    QVERIFY(content.startsWith(QStringLiteral("Debug: line ")));
    // Ending exactly like the whole log proves that the newest lines were sent, in order and
    // without gaps; only the line endings differ.
    QVERIFY(QString::fromLatin1(huge).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).endsWith(content));
    // Confirmed: the file is gone.
    QVERIFY(!QFile::exists(logFile));
}

// The Q_OBJECT class is defined in this .cpp file, so the moc output has to be included after it,
// at the end.
XS_SEALED_CORE_TEST_MAIN(TestRecordUploads)
#include "tst_recorduploads.moc"
