/*
 * Drives Uploads against a local HTTP service and checks both ends of each exchange: the signed
 * fields that arrive, and what the reply does to the session and the host's notices. init builds a
 * fresh folder, session, host, opener and Uploads per test and leaves a finished text with an
 * accepting reply, so a test changes just what it is about. Most upload tests go through
 * uploadAndWait, which sends by hand and returns once a notice has come. Data functions supply
 * rows to the slot of the same name without _data. The service is shared by the whole run, so init
 * clears its request list before each test counts requests.
 */
#include "app/core/myapp.h"
#include "mainwindow/core/typingsession.h"
#include "online/core/httpapi.h"
#include "online/core/uploadlinks.h"
#include "online/core/uploads.h"
#include "online/core/webservice.h"
#include "platform/core/credentials.h"
#include "tests/support/fakehttpservice.h"
#include "tests/support/sealedhome.h"
#include "tests/support/testfolder.h"
#include "tests/support/uploadfixture.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrlQuery>
#include <QtTest/QtTest>

#include <memory>

using namespace UploadFixture;

namespace
{

// The ranking link's address as the label would hand it to the browser.
QString hrefOf(const QString &markup)
{
    // The capture ends at the first single quote, which works because a quote inside the address
    // is written as &#39; in the markup.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("<a href='([^']*)'>")).match(markup);
    if (!match.hasMatch())
        return QString();
    QString href = match.captured(1);
    // The ampersand is decoded last. Done first, an escaped "&amp;lt;" would turn into "&lt;" and
    // then wrongly into "<".
    return href.replace(QStringLiteral("&#39;"), QStringLiteral("'"))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

} // namespace

// The ranked result against the test service: the fields each kind of text sends, the reply's
// link and notice, the state the reply changes or leaves, failures of every kind; the site-group
// post and the pages of the typing records.
class TestUploads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void resultFieldSets_data();
    void resultFieldSets();
    void firstSubmitFollowsTheReplies();
    void rankingAddress_data();
    void rankingAddress();
    void outsideTextsNeitherBreakTheLinkNorAddMarkup();
    void correctionNoteLeadsTheReplyNotice();
    void replyEndsTheChallenge_data();
    void replyEndsTheChallenge();
    void failedRequestKeepsTheStateForARetry_data();
    void failedRequestKeepsTheStateForARetry();
    void overlappingUploadsKeepToTheirText();
    void refusalsAreShownAsPlainText();
    void siteGroup_data();
    void siteGroup();
    void signedPages_data();
    void signedPages();
    void textUploadsAreNotOpen();

private:
    // Runs the manual upload and waits for its reply to be handled.
    void uploadAndWait();
    // Started once for the run; the pointers below are rebuilt by init. Uploads is constructed
    // over *session, *host and *opener, so it is declared last: members are destroyed in reverse
    // order and it goes before what it was built on.
    FakeHttpService service;
    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<TypingSession> session;
    std::unique_ptr<RecordingUploadsHost> host;
    std::unique_ptr<RecordingUrlOpener> opener;
    std::unique_ptr<Uploads> uploads;
};

void TestUploads::initTestCase()
{
    Credentials::setSecretServiceAllowed(false);
    QVERIFY(service.start());
}

void TestUploads::init()
{
    folder = std::make_unique<TestFolder>();
    myApp::ResetConfigToDefaults();
    // The service is given the same secret that the tests later pass to checkSignature.
    service.serveAsWebService(secret());
    // Tests compare exact request counts, so nothing from the previous test may remain in the
    // list.
    service.clearRequests();
    logIn();
    // Both clocks are fixed, the counter at 0 and the date at 1 May 2026, so no figure depends on
    // when the test runs.
    session = std::make_unique<TypingSession>([] { return qint64(0); }, [] { return QDate(2026, 5, 1).startOfDay(); });
    host = std::make_unique<RecordingUploadsHost>();
    opener = std::make_unique<RecordingUrlOpener>();
    // The ledger lives in the test folder and therefore does not carry over from one test to the
    // next.
    uploads = std::make_unique<Uploads>(*session, *host, *opener, folder->filePath(QStringLiteral("ledger.json")));
    // Short enough that the time-out row ends quickly: 2 seconds here, against the 60 that
    // uploadAndWait allows and the 120 that the late reply is delayed.
    uploads->transferTimeoutMs = 2000;
    finishServiceText(*session);
    // Code 0 is the accepting reply; a test that needs another one replaces the fixture for this
    // path before it uploads.
    service.setFixture(path(resultPath), reply(0, QStringLiteral("上传成功")));
}

void TestUploads::cleanup()
{
    // Uploads goes first because it was built over the session. Host and opener may stay, as init
    // replaces them when no Uploads is left.
    uploads.reset();
    session.reset();
    logOut();
    folder.reset();
}

void TestUploads::uploadAndWait()
{
    // Counted before the upload, so that notices from an earlier upload in the same test do not
    // end the wait.
    const int before = host->notices.size();
    uploads->uploadcjSlot();
    // A failed check returns from this helper and not from the calling test, which runs on to its
    // own comparisons with the test already marked as failed.
    QTRY_VERIFY_WITH_TIMEOUT(host->notices.size() > before, 60000);
    // By the time the notice is out, the finished request must no longer be held as the current
    // one.
    QVERIFY(!uploads->uploadResultApi);
}

void TestUploads::resultFieldSets_data()
{
    QTest::addColumn<QString>("kind");
    // The expected figures fit together: jianShu=25 over wordNum=10 gives maChang=2.50, 25 in 5
    // seconds gives keystrokes=5.00, and 10 in 5 seconds gives speed=120.00 a minute.
    QTest::addColumn<QStringList>("expected");
    // The figures every result carries.
    const QStringList figures { QStringLiteral("backspace=0"), QStringLiteral("daCi=0.00%"), QStringLiteral("huiChe=0"),
        QStringLiteral("huiGai=0"), QStringLiteral("isFirstSubmit=1"), QStringLiteral("jianShu=25"),
        QStringLiteral("jianZhun=100.00%"), QStringLiteral("keyMethod=150.00%"), QStringLiteral("keystrokes=5.00"),
        QStringLiteral("maChang=2.50"), QStringLiteral("rawResult=第1段 速度120.00 校检:abc123"),
        QStringLiteral("repeatNum=0"), QStringLiteral("skillHitNum=0"), QStringLiteral("speed=120.00"),
        QStringLiteral("textTitle=春晓"), QStringLiteral("typingOverTime=1777600000"),
        QStringLiteral("typingPattern=0"), QStringLiteral("typingTime=00:05.000"), QStringLiteral("wordNum=10"),
        QStringLiteral("wrongNum=0"), QStringLiteral("xuanChong=0") };
    // No winner, detail key, input method or group: those keys are absent.
    QTest::newRow("plain service text") << QStringLiteral("plain")
                                        << figures
            + QStringList { QStringLiteral("airdropId=-1"), QStringLiteral("challengeFlag=0"),
                  QStringLiteral("isGroupText=0") };
    // Seven keys appear in this row alone, from challengeFailContent to isGameMapChallenge.
    // Because whole lists are compared, a key that leaks into another kind of text fails that row
    // too.
    QTest::newRow("challenge text") << QStringLiteral("challenge")
                                    << figures
            + QStringList { QStringLiteral("airdropId=-1"), QStringLiteral("challengeFailContent=是在下输了！"),
                  QStringLiteral("challengeFlag=2"), QStringLiteral("challengeSuccessContent=承让了！"),
                  QStringLiteral("challengeUserId=4242"), QStringLiteral("challengeWinner=老王"),
                  QStringLiteral("heatMapToken=0123456789abcdef"), QStringLiteral("inputMethod=五笔86"),
                  QStringLiteral("isGameMapChallenge=1"), QStringLiteral("isGroupText=0") };
    // groupNumber and segmentNumber are expected here alone, together with isGroupText=1; the flag
    // itself is sent as 0 in the other rows.
    QTest::newRow("cloud-group text") << QStringLiteral("group")
                                      << figures
            + QStringList { QStringLiteral("airdropId=-1"), QStringLiteral("challengeFlag=0"),
                  QStringLiteral("groupNumber=123456"), QStringLiteral("isGroupText=1"),
                  QStringLiteral("segmentNumber=7") };
}

void TestUploads::resultFieldSets()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, expected);
    if (kind == QStringLiteral("challenge")) {
        session->text.challengeFlag = QStringLiteral("2");
        session->text.isGameMapChallenge = 1;
        session->competition.challengeUserId = QStringLiteral("4242");
        // The winner's name is kept in Uploads, unlike the rest of the challenge, which is in the
        // session.
        uploads->challenge.challengeWinnerName = QStringLiteral("老王");
        session->progress.detailKey = QStringLiteral("0123456789abcdef");
        // This is a global setting. The group row runs next and expects no inputMethod, so it
        // depends on init putting the configuration back to defaults.
        myApp::ShuRuFa = QStringLiteral("五笔86");
    } else if (kind == QStringLiteral("group")) {
        session->text.systemText = false;
        session->sending.wholeTextSent = false;
        // The upload by hand is still expected to send one request, although automatic uploading
        // is not allowed for this text.
        session->resultUploadAllowed = false;
        session->text.isGroupText = 1;
        session->text.segmentNumber = 7;
        session->origin.currentGroupNumber = QStringLiteral("123456");
    } else {
        // The challenge's own fields go only with a challenge text.
        session->competition.challengeUserId = QStringLiteral("4242");
        session->text.isGameMapChallenge = 1;
    }
    uploadAndWait();
    const QList<FakeHttpService::Request> sent = service.requestsTo(path(resultPath));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().signature, FakeHttpService::Signature::Valid);
    // The kind's own fields were appended after the shared figures, while ownFields yields them in
    // sorted order, so the list is sorted before comparing.
    expected.sort();
    QCOMPARE(ownFields(sent.first()), expected);
    // The token is not part of the expected lists, so it is compared on its own.
    QCOMPARE(sent.first().field(QStringLiteral("token")), myApp::Token);
}

void TestUploads::firstSubmitFollowsTheReplies()
{
    // A refused result leaves the text's first submission open; an accepted one closes it.
    service.setFixture(path(resultPath), reply(1, QStringLiteral("成绩不合格")));
    uploadAndWait();
    uploadAndWait();
    service.setFixture(path(resultPath), reply(0, QStringLiteral("上传成功")));
    // This third upload is accepted but still carries 1, since the flag changes when the reply
    // arrives. The fourth is the first to carry 0, which gives 1, 1, 1, 0.
    uploadAndWait();
    uploadAndWait();
    QStringList sent;
    for (const FakeHttpService::Request &request : service.requestsTo(path(resultPath)))
        sent << request.field(QStringLiteral("isFirstSubmit"));
    QCOMPARE(
        sent, (QStringList { QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0") }));
    // A new attempt at the text is a first submission again.
    session->resetProgress();
    QCOMPARE(session->progress.isFirstSubmit, QStringLiteral("1"));
}

void TestUploads::rankingAddress_data()
{
    QTest::addColumn<int>("segment");
    QTest::addColumn<QString>("address");
    const QString site = QStringLiteral("https://site.example/index.php");
    const QString query = QStringLiteral("?from=pc&sign=00ff");
    const QString period = QStringLiteral("&type=pc&swnum=42");
    // Segments without a page of their own rank by text: the title 春晓 and the word 速度 go in as
    // percent-encoded UTF-8, and neither the period nor the group number is added.
    const QString text = QStringLiteral("/Home/Rank/resultSearch") + query
        + QStringLiteral("&ranktext=%E6%98%A5%E6%99%93&phbj=%E9%80%9F%E5%BA%A6&type=pc");
    QTest::newRow("999") << 999
                         << site + QStringLiteral("/Rank/groupCompetitionRank") + query
            + QStringLiteral("&groupNumber=123456");
    QTest::newRow("100004") << 100004
                            << site + QStringLiteral("/Rank/groupCompetitionRank") + query
            + QStringLiteral("&groupNumber=123456");
    // The numbers from 99999 to 100005 do not form one range. Each competition has its own page,
    // and 100002 and 100005 fall through to the text search although their neighbours do not.
    QTest::newRow("99999") << 99999 << site + QStringLiteral("/Rank/swSearch") + query + period;
    QTest::newRow("100000") << 100000 << site + QStringLiteral("/Rank/jbswSearch") + query + period;
    QTest::newRow("100001") << 100001 << site + QStringLiteral("/Rank/voiceCompetition") + query + period;
    QTest::newRow("100003") << 100003 << site + QStringLiteral("/Rank/keyGodCompetitionRank") + query + period;
    QTest::newRow("100005: the master competition ranks by text") << 100005 << site + text;
    QTest::newRow("100002") << 100002 << site + text;
    QTest::newRow("9999") << 9999 << site + text;
    QTest::newRow("ordinary") << 3 << site + text;
}

void TestUploads::rankingAddress()
{
    QFETCH(int, segment);
    QFETCH(QString, address);
    RankingInputs in;
    // The segment alone changes from row to row. Every other input is filled in each time, so an
    // address that picks up a value it should not use shows up as a difference.
    in.segmentNumber = segment;
    in.textTitle = QStringLiteral("春晓");
    in.cloudGroupNumber = QStringLiteral("123456");
    in.competitionPeriod = QStringLiteral("42");
    in.webBase = QStringLiteral("https://site.example/index.php");
    in.signedQuery = QStringLiteral("from=pc&sign=00ff");
    // The leading :: is needed because the test slot of the same name hides the free function
    // inside this class.
    QCOMPARE(::rankingAddress(in), address);
}

void TestUploads::outsideTextsNeitherBreakTheLinkNorAddMarkup()
{
    // Each character could do harm in its own place: & splits the query, ' ends the href, < and >
    // open markup, and # starts a fragment.
    const QString title = QStringLiteral("a&b'<c>#");
    session->text.textTitle = title;
    service.setFixture(path(resultPath), reply(0, QStringLiteral("<b>第1名</b> & 'x'")));
    uploadAndWait();
    const QString notice = host->lastNotice();
    // The reply's tags and ampersand come out escaped. Its single quotes stay as they are, because
    // this text stands outside any attribute.
    QVERIFY2(notice.startsWith(QStringLiteral("&lt;b&gt;第1名&lt;/b&gt; &amp; 'x'<a href='")), qPrintable(notice));
    QVERIFY(notice.endsWith(QStringLiteral(">查看排行</a> ")));
    // Exactly one link: neither the reply nor the title has added another.
    QCOMPARE(notice.count(QStringLiteral("<a ")), 1);
    // The link takes the whole address; the title comes back whole from its query, the
    // signature of the common fields is intact.
    const QUrl link(hrefOf(notice));
    QVERIFY2(link.isValid(), qPrintable(hrefOf(notice)));
    // An unescaped # in the title would cut the address short and push the rest into the fragment.
    QVERIFY(!link.hasFragment());
    QCOMPARE(link.path(), QStringLiteral("/index.php/Home/Rank/resultSearch"));
    const QUrlQuery query(link);
    QCOMPARE(query.queryItemValue(QStringLiteral("ranktext"), QUrl::FullyDecoded), title);
    QCOMPARE(query.queryItemValue(QStringLiteral("type")), QStringLiteral("pc"));
    const QList<QPair<QString, QString>> fields = FakeHttpService::parseForm(link.query(QUrl::FullyEncoded).toUtf8());
    int sign = 0;
    // The signed common fields lead the query and end with sign; ranktext and the others follow.
    // If there were no sign, the loop would stop at the end of the list.
    while (sign < fields.size() && fields.at(sign).first != QStringLiteral("sign"))
        ++sign;
    // Taking sign + 1 fields includes the signature itself and leaves out the ranking fields added
    // after it, which it does not cover.
    QCOMPARE(FakeHttpService::checkSignature(fields.mid(0, sign + 1), secret()), FakeHttpService::Signature::Valid);
}

void TestUploads::correctionNoteLeadsTheReplyNotice()
{
    myApp::Pattern = 3;
    // With 100 typed and 3 wrong the accuracy is 97.00, so the values set by hand below agree with
    // one another. The notice is expected to repeat them as they stand.
    session->textLength = session->progress.typedCount = 100;
    session->progress.wrongCount = 3;
    session->resultFields.resultAccuracy = QStringLiteral("97.00");
    session->resultFields.resultSpeed = QStringLiteral("85.20");
    uploadAndWait();
    // The bracketed note comes before the reply text, with nothing between them, and the ranking
    // link still follows.
    QVERIFY2(host->lastNotice().startsWith(
                 QStringLiteral("【成绩已进行错位校正，错字3 准确率97.00% 校正速度85.20】上传成功<a href='")),
        qPrintable(host->lastNotice()));
}

void TestUploads::replyEndsTheChallenge_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("autoChange");
    // Whether a level request is expected at all. It follows autoChange in these rows and does not
    // depend on the error code.
    QTest::addColumn<bool>("nextLevel");
    QTest::newRow("accepted, next level") << 0 << true << true;
    QTest::newRow("accepted, levels by hand") << 0 << false << false;
    // A reply that arrived ends the challenge also when the service refused the result; the
    // service tells which level comes next.
    QTest::newRow("refused") << 5 << true << true;
}

void TestUploads::replyEndsTheChallenge()
{
    QFETCH(int, error);
    QFETCH(bool, autoChange);
    QFETCH(bool, nextLevel);
    myApp::AutoChangeAnce = autoChange;
    session->text.challengeFlag = QStringLiteral("2");
    session->text.isGameMapChallenge = 1;
    uploads->challenge.challengeWinnerName = QStringLiteral("老王");
    service.setFixture(path(resultPath), reply(error, QStringLiteral("挑战结束")));
    uploadAndWait();
    // The next four checks hold for all rows, refused or not: the challenge is marked as uploaded,
    // its flag and winner are cleared, and the sending mode is reset once.
    QCOMPARE(session->origin.challengeUploaded, true);
    QCOMPARE(session->text.challengeFlag, QStringLiteral("0"));
    QCOMPARE(uploads->challenge.challengeWinnerName, QString());
    QCOMPARE(host->sendingModeResets, 1);
    QCOMPARE(host->gameLevelRequests, nextLevel ? QStringList { QStringLiteral("-1") } : QStringList());
    // The first submission is judged apart from the challenge: error 5 ends the challenge but
    // leaves isFirstSubmit at 1.
    QCOMPARE(session->progress.isFirstSubmit, error == 0 ? QStringLiteral("0") : QStringLiteral("1"));
}

void TestUploads::failedRequestKeepsTheStateForARetry_data()
{
    QTest::addColumn<FakeHttpService::Fixture>("fixture");
    QTest::newRow("status 500") << status(500);
    QTest::newRow("status 404") << status(404);
    FakeHttpService::Fixture malformed;
    // The connection works here, but a body that cannot be read as JSON must be handled like a
    // network failure and change no state.
    malformed.body = "<html>busy</html>";
    QTest::newRow("no JSON") << malformed;
    QTest::newRow("dropped connection") << dropped();
    // An answer long after the program's limit, however slow the machine.
    QTest::newRow("time-out") << reply(0, QStringLiteral("太晚了"), 120000);
}

void TestUploads::failedRequestKeepsTheStateForARetry()
{
    QFETCH(FakeHttpService::Fixture, fixture);
    session->text.challengeFlag = QStringLiteral("2");
    session->competition.challengeUserId = QStringLiteral("4242");
    uploads->challenge.challengeWinnerName = QStringLiteral("老王");
    service.setFixture(path(resultPath), fixture);
    uploadAndWait();
    QCOMPARE(host->notices.size(), 1);
    // All kinds of failure give the same short notice, so the user is not shown the service's
    // status or body.
    QCOMPARE(host->notices.last().markup, QStringLiteral("网络错误！"));
    QCOMPARE(host->notices.last().ms, 1500);
    // No reply was understood, so the challenge is still open. Clearing it here would make the
    // retry below go out without its challenge fields.
    QCOMPARE(session->text.challengeFlag, QStringLiteral("2"));
    QCOMPARE(session->origin.challengeUploaded, false);
    QCOMPARE(host->sendingModeResets, 0);
    QCOMPARE(session->progress.isFirstSubmit, QStringLiteral("1"));

    // 手动上传成绩 sends the same result again, challenge and all. (The network stack may have
    // tried a dropped request twice.)
    const int failed = service.requestsTo(path(resultPath)).size();
    service.setFixture(path(resultPath), reply(0, QStringLiteral("上传成功")));
    uploadAndWait();
    const QList<FakeHttpService::Request> sent = service.requestsTo(path(resultPath));
    QCOMPARE(sent.size(), failed + 1);
    // Equal field lists also mean that isFirstSubmit is still 1 in the retry.
    QCOMPARE(ownFields(sent.last()), ownFields(sent.first()));
    // Checked by name, because two equal lists could both lack the challenge.
    QVERIFY(sent.last().hasField(QStringLiteral("challengeUserId")));
    QCOMPARE(session->text.challengeFlag, QStringLiteral("0"));
}

void TestUploads::overlappingUploadsKeepToTheirText()
{
    // The first text (a game-map level) is uploaded slowly; a second text ends and goes out
    // before its reply. The service answers them in their order when the test says so.
    myApp::AutoChangeAnce = true;
    session->text.isGameMapChallenge = 1;
    FakeHttpService::Fixture first = reply(0, QStringLiteral("第一篇"));
    // A held reply waits for answerHeld, which lets the test change the session while the request
    // is under way.
    first.held = true;
    service.setFixture(path(resultPath), first);
    uploads->uploadcjSlot();
    // Both uploads use the same path, so the first request must have arrived before the fixture
    // for that path is replaced.
    QTRY_COMPARE(service.requestsTo(path(resultPath)).size(), 1);
    // Kept for comparing addresses later; it is never dereferenced.
    HttpAPI *firstApi = uploads->uploadResultApi;
    QVERIFY(firstApi);

    session->resetProgress();
    finishServiceText(*session, QStringLiteral("第1段 速度99.00 校检:def456"));
    session->text.textTitle = QStringLiteral("静夜思");
    session->text.challengeFlag = QStringLiteral("2");
    // The first text was a game-map level and this one is not, so a level request after the first
    // reply could only come from mixing up the two.
    session->text.isGameMapChallenge = 0;
    FakeHttpService::Fixture second = reply(0, QStringLiteral("第二篇"));
    second.held = true;
    service.setFixture(path(resultPath), second);
    uploads->uploadcjSlot();
    QVERIFY(uploads->uploadResultApi != firstApi);
    QTRY_COMPARE(service.requestsTo(path(resultPath)).size(), 2);

    // Each call releases one held reply, the oldest first.
    QVERIFY(service.answerHeld());
    QTRY_COMPARE_WITH_TIMEOUT(host->notices.size(), 1, 30000);
    // The first reply links to its own text and leaves the second text's challenge alone.
    QVERIFY(host->notices.at(0).markup.startsWith(QStringLiteral("第一篇")));
    // The session already holds 静夜思, yet the link names 春晓. The upload therefore has to use the
    // title it was sent with and not read it from the session when the reply comes.
    QVERIFY(hrefOf(host->notices.at(0).markup).contains(QStringLiteral("ranktext=%E6%98%A5%E6%99%93")));
    QCOMPARE(session->text.challengeFlag, QStringLiteral("2"));
    // The accepted first reply must not close the second text's first submission.
    QCOMPARE(session->progress.isFirstSubmit, QStringLiteral("1"));
    // Nor does it load the next level over the text being typed.
    QCOMPARE(host->gameLevelRequests, QStringList());
    // The first reply must not clear the pointer, which by now belongs to the second upload.
    QVERIFY(uploads->uploadResultApi);

    QVERIFY(service.answerHeld());
    QTRY_COMPARE_WITH_TIMEOUT(host->notices.size(), 2, 30000);
    QVERIFY(host->notices.at(1).markup.startsWith(QStringLiteral("第二篇")));
    QVERIFY(hrefOf(host->notices.at(1).markup).contains(QStringLiteral("ranktext=%E9%9D%99%E5%A4%9C%E6%80%9D")));
    // The second reply belongs to the current text, so it does end the challenge and close the
    // first submission.
    QCOMPARE(session->text.challengeFlag, QStringLiteral("0"));
    QCOMPARE(session->origin.challengeUploaded, true);
    QCOMPARE(session->progress.isFirstSubmit, QStringLiteral("0"));
    QVERIFY(!uploads->uploadResultApi);
}

void TestUploads::refusalsAreShownAsPlainText()
{
    // The end notice names the retype shortcut, which the user typed into the settings.
    myApp::Kjcd = QStringLiteral("<F3>");
    session->text.systemText = false;
    session->sending.wholeTextSent = false;
    // With both flags false the automatic path sends nothing and shows just the end notice, in
    // which the shortcut's angle brackets are escaped.
    uploads->autoUploadResult();
    QCOMPARE(host->lastNotice(), QStringLiteral("跟打结束，&lt;F3&gt;重打"));
    QCOMPARE(host->notices.last().ms, -1);

    // A group competition segment is allowed by what it is, even when a later check refuses.
    session->text.segmentNumber = 999;
    // Five wrong out of the ten words of the fixture's text is 50%, well above the 10% named in
    // the notice.
    session->progress.wrongCount = 5;
    uploads->autoUploadResult();
    QCOMPARE(host->lastNotice(), QStringLiteral("成绩错误率超过10%，上传失败！请继续加油哦！"));
    // The permission is set before the error rate refuses the upload, so it stays true although no
    // request was made.
    QVERIFY(session->resultUploadAllowed);
    QVERIFY(service.requestsTo(path(resultPath)).isEmpty());
}

void TestUploads::siteGroup_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<FakeHttpService::Fixture>("fixture");
    // An empty notice means that none may appear; ms is not compared in that case.
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("ms");
    QTest::newRow("logged out") << false << reply(0, QString()) << QStringLiteral("请先登录") << -1;
    QTest::newRow("posted") << true << reply(0, QStringLiteral("<i>已发送</i>"))
                            << QStringLiteral("&lt;i&gt;已发送&lt;/i&gt;") << -1;
    // The reply's own text "x" is dropped here: code -1 is shown exactly like a failed connection.
    QTest::newRow("service error") << true << reply(-1, QStringLiteral("x")) << QStringLiteral("网络错误！") << 1500;
    QTest::newRow("network error") << true << status(502) << QStringLiteral("网络错误！") << 1500;
    QTest::newRow("other code: nothing") << true << reply(3, QStringLiteral("重复")) << QString() << 0;
}

void TestUploads::siteGroup()
{
    QFETCH(bool, loggedIn);
    QFETCH(FakeHttpService::Fixture, fixture);
    QFETCH(QString, notice);
    QFETCH(int, ms);
    if (!loggedIn)
        logOut();
    service.setFixture(path(webGroupPath), fixture);
    uploads->sendToWebGroup();
    if (!loggedIn) {
        // There is no event to wait for when nothing should happen, so a stray request gets 100 ms
        // to show up.
        QTest::qWait(100);
        QVERIFY(service.requests().isEmpty());
    } else {
        // The cleared pointer marks the end of the request. A notice would not do, since one row
        // expects none.
        QTRY_VERIFY(!uploads->webGroupApi);
        const QList<FakeHttpService::Request> sent = service.requestsTo(path(webGroupPath));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().signature, FakeHttpService::Signature::Valid);
        QCOMPARE(ownFields(sent.first()),
            (QStringList { QStringLiteral("resultText=第1段 速度120.00 校检:abc123"), QStringLiteral("title=春晓") }));
    }
    if (notice.isEmpty()) {
        QVERIFY(host->notices.isEmpty());
        return;
    }
    QCOMPARE(host->notices.size(), 1);
    QCOMPARE(host->lastNotice(), notice);
    QCOMPARE(host->notices.last().ms, ms);
}

void TestUploads::signedPages_data()
{
    QTest::addColumn<bool>("download");
    QTest::addColumn<QString>("path");
    QTest::newRow("我的打字记录") << false << QStringLiteral("/index.php/Home/Index/mydzjl");
    QTest::newRow("下载我的打字记录") << true << QStringLiteral("/index.php/Index/download");
}

void TestUploads::signedPages()
{
    QFETCH(bool, download);
    QFETCH(QString, path);
    // One lambda serves both pages, so each row goes through the same steps: logged out, logged
    // in, then a site that is refused.
    const auto open = [this, download]() { download ? uploads->excelSlot() : uploads->myrecordSlot(); };

    logOut();
    open();
    QCOMPARE(host->errorBoxes, QStringList { QStringLiteral("请先登录！（软件最大化后点击顶部菜单右侧登录按钮）") });
    QVERIFY(opener->opened.isEmpty());

    logIn();
    open();
    QCOMPARE(opener->opened.size(), 1);
    const QUrl page = opener->opened.first();
    // The address must start at the configured site root; scheme and authority are compared apart
    // from the path.
    QCOMPARE(page.scheme() + QStringLiteral("://") + page.authority(), WebService::siteRoot());
    QCOMPARE(page.path(), path);
    const QList<QPair<QString, QString>> fields = FakeHttpService::parseForm(page.query(QUrl::FullyEncoded).toUtf8());
    // Here the whole query is signed, so all fields are checked, unlike the ranking link, which
    // has more fields after sign.
    QCOMPARE(FakeHttpService::checkSignature(fields, secret()), FakeHttpService::Signature::Valid);
    QVERIFY(fields.contains({ QStringLiteral("token"), myApp::Token }));
    // Still the one box from the logged-out attempt.
    QCOMPARE(host->errorBoxes.size(), 1);

    // A site that is neither https nor this machine gets no signed address.
    WebService::configure(QStringLiteral("http://site.example"),
        RequestSigner(RequestSigner::systemClock, [] { return std::optional<QString>(secret()); }));
    open();
    // The count stays at the one page opened while logged in, so the refused address never reached
    // the opener.
    QCOMPARE(opener->opened.size(), 1);
}

void TestUploads::textUploadsAreNotOpen()
{
    uploads->uploadtxtSlot();
    uploads->uploadctxtSlot();
    QCOMPARE(
        host->errorBoxes, (QStringList { QStringLiteral("该版本暂未开放！"), QStringLiteral("该版本暂未开放！") }));
    // Gives a request that should not exist a moment to arrive before the list is checked.
    QTest::qWait(50);
    QVERIFY(service.requests().isEmpty());
}

XS_SEALED_CORE_TEST_MAIN(TestUploads)
#include "tst_uploads.moc"
