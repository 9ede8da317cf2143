/*
 * Drives a real OnlineAccount against a scripted test service and checks what the replies do to
 * the global account variables, the OnlineState and the window. The window is replaced by a host
 * that turns calls into strings, so content and order can be compared in one list. A test sets a
 * fixture for a path, calls a slot and spins the event loop until the account's request pointer is
 * null again, which marks the reply as handled. The service is shared, while folder, host, state
 * and account are built anew for each test and data row; the account variables are globals and are
 * cleared around them.
 */
#include "app/core/accountrecord.h"
#include "app/core/logmessage.h"
#include "app/core/myapp.h"
#include "mainwindow/core/resultline.h"
#include "online/core/httpapi.h"
#include "online/core/loginreply.h"
#include "online/core/onlineaccount.h"
#include "online/core/webservice.h"
#include "platform/core/credentials.h"
#include "tests/support/fakehttpservice.h"
#include "tests/support/recordstore.h"
#include "tests/support/sealedhome.h"
#include "tests/support/testfolder.h"

#include <QtCore/QUuid>
#include <QtTest/QtTest>

#include <memory>

namespace
{

// Signs the requests and is also searched for in the log by nothingSecretInTheLog(), so it has to
// be a text that would not appear there by chance.
const QString secret = QStringLiteral("account test secret");
// The paths serve both as fixture keys and for comparison with a recorded request, so they hold no
// host and keep their leading slash.
const QByteArray infoPath = "/index.php/Api/System/getBaseInfo";
const QByteArray signPath = "/index.php/Api/Sign/sign";

// The main window as the account sees it: every call is written down.
class FakeHost : public OnlineAccountHost
{
public:
    // While this is false the daily sync is held back; the account asks again until it turns true.
    bool ready = true;
    // What askQuestion() returns; false plays the user who declines.
    bool answer = true;
    // Entries stand in call order. windowReady() adds none, because how often it is asked depends
    // on timing.
    QStringList calls;

    bool windowReady() const override { return ready; }
    void showTitleNotice(const QString &markup, int ms) override
    {
        // A markup x shown for 1500 ms reads notice:x:1500. A lone % in the markup, as in 75.00%,
        // is no place marker, so the second arg still fills %2.
        calls << QStringLiteral("notice:%1:%2").arg(markup).arg(ms);
    }
    void setLoginActionText(const QString &text) override { calls << QStringLiteral("login:") + text; }
    void setRegisterActionText(const QString &text) override { calls << QStringLiteral("register:") + text; }
    void setSignActionText(const QString &text) override { calls << QStringLiteral("sign:") + text; }
    void setSignActionVisible(bool visible) override { calls << QStringLiteral("signVisible:%1").arg(visible ? 1 : 0); }
    bool askQuestion(const QString &text) override
    {
        calls << QStringLiteral("question:") + text;
        return answer;
    }
    void showInfo(const QString &text) override { calls << QStringLiteral("info:") + text; }
    void openUrl(const QUrl &url) override { calls << QStringLiteral("open:") + url.toString(); }
    void closeProgram() override { calls << QStringLiteral("close"); }
    void showRecords(int recordDays) override { calls << QStringLiteral("records:%1").arg(recordDays); }
    void fillCloudMenus(const QList<MenuEntry> &groups, const QList<MenuEntry> &maps) override
    {
        // Only the sizes are kept, so 5 groups and 3 maps read menus:5|3 and the entries
        // themselves are not compared.
        calls << QStringLiteral("menus:%1|%2").arg(groups.size()).arg(maps.size());
    }
    void showUpdateNotice() override { calls << QStringLiteral("update"); }
    void startVoiceTyping() override { calls << QStringLiteral("voice"); }
    void openLoginWindow() override { calls << QStringLiteral("loginWindow"); }

    // Counts by prefix, so the colon matters: "login:" does not match "loginWindow", and "sign:"
    // does not match "signVisible:1".
    int count(const QString &prefix) const
    {
        int n = 0;
        for (const QString &call : calls)
            n += call.startsWith(prefix) ? 1 : 0;
        return n;
    }
};

// Sets only status and body; the other fixture fields keep their defaults. A row that needs one of
// those, such as a dropped connection, fills a Fixture by hand.
FakeHttpService::Fixture reply(int status, const QByteArray &body)
{
    FakeHttpService::Fixture f;
    f.status = status;
    f.body = body;
    return f;
}

// The message is itself JSON text carried inside the envelope's msg string. Rows that need an
// error code or a message that is no JSON write the envelope out instead.
QByteArray success(const QByteArray &message)
{
    return FakeHttpService::successEnvelope(message);
}

// The account lives in globals, so without this a token or a listen mode left by one test would
// change the requests and calls of the next.
void clearAccount()
{
    RecordStoreFixture::clearAccountVariables();
    myApp::Pattern = 0;
}

} // namespace

// The account and the daily sync against the test service: what each reply does to the login,
// the records and the window.
class TestOnlineAccount : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs these slots in declaration order, puts init() and cleanup() around each test and
    // each data row, and takes the rows of a test from the slot with the same name plus _data.
    void initTestCase();
    void init();
    void cleanup();

    void baseInfoReplies_data();
    void baseInfoReplies();
    void refusalIsNotRememberedPastItsReply();
    void refreshShowsTheStanding();
    void replyBeforeTheWindowIsReadyIsAppliedAfter();
    void recordsByTheServiceOrTheLocalCalendar();
    void menusAreFilledOnce();
    void resultLineNamesOfTheService_data();
    void resultLineNamesOfTheService();
    void forcedUpdate();
    void listenAndTypeAfterTheReply_data();
    void listenAndTypeAfterTheReply();
    void signReplies_data();
    void signReplies();
    void loginReceived();
    void registerOrLogout();
    void afterLogoutNoTokenIsSent();
    void installationIdentifier();
    void nothingSecretInTheLog();

private:
    void runBaseInfo();
    // Members are destroyed in reverse order, so the account declared last goes before the state
    // and host it was given by reference.
    FakeHttpService service;
    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<OnlineState> state;
    std::unique_ptr<OnlineAccount> account;
};

void TestOnlineAccount::initTestCase()
{
    // Comes before any test touches an account record, so passwords and tokens stored by the tests
    // do not go to the secret service of the desktop.
    Credentials::setSecretServiceAllowed(false);
    // A failure here makes QtTest skip the tests, which could not get a reply anyway.
    QVERIFY(service.start());
}

// Replaces host and state only after cleanup() has dropped the account that referred to them. The
// folder comes first, so that it exists before anything is stored.
void TestOnlineAccount::init()
{
    folder = std::make_unique<TestFolder>();
    // Repeated for each test because nothingSecretInTheLog() points WebService at another address;
    // setting it up once in initTestCase() would not undo that.
    service.serveAsWebService(secret);
    service.clearRequests();
    clearAccount();
    host = std::make_unique<FakeHost>();
    state = std::make_unique<OnlineState>();
    account = std::make_unique<OnlineAccount>(*state, *host);
    // A fixed day makes the record day count repeatable: from 2025-03-01 it gives 10, whatever the
    // clock of the machine says.
    account->today = [] { return QDate(2025, 3, 10); };
    // Short enough that a wait of 100 ms spans several attempts of a sync that finds the window
    // not ready.
    account->syncRetryMs = 30;
}

void TestOnlineAccount::cleanup()
{
    // The account goes first, while the variables and the folder it may still use are there.
    account.reset();
    clearAccount();
    folder.reset();
}

// Runs one base information request from start to handled reply. A failed check in here returns
// from this helper only, and the calling test goes on to its own checks.
void TestOnlineAccount::runBaseInfo()
{
    // Counting from the present number lets a test call this twice: with one request already
    // recorded, it waits for the second.
    const int before = service.requests().size();
    account->getBaseInfo();
    QVERIFY(service.waitForRequests(before + 1));
    // The request reaching the service is not enough, since the reply is still on its way. The
    // pointer turns null once the account is done with it.
    QTRY_VERIFY_WITH_TIMEOUT(account->baseInfoApi == nullptr, 10000);
}

// Only an explicit isLogin 0 may end a login; a reply that failed or cannot be read says nothing
// about the token. The notice column holds one whole recorded call, which need not be a notice, as
// "update" and "sign:已签到" show.
void TestOnlineAccount::baseInfoReplies_data()
{
    QTest::addColumn<FakeHttpService::Fixture>("fixture");
    QTest::addColumn<bool>("keepsToken");
    QTest::addColumn<QString>("notice");

    FakeHttpService::Fixture dropped;
    dropped.dropConnection = true;
    QTest::newRow("isLogin 0 with a token logs out")
        << reply(200, success("{\"isLogin\":0}")) << false << QStringLiteral("notice:退出成功！:1000");
    QTest::newRow("failed reply keeps the token")
        << reply(500, "{}") << true << QStringLiteral("notice:网络错误！:1500");
    QTest::newRow("dropped connection keeps the token") << dropped << true << QStringLiteral("notice:网络错误！:1500");
    QTest::newRow("error -1 keeps the token")
        << reply(200, "{\"error\":-1,\"msg\":\"x\"}") << true << QStringLiteral("notice:网络错误！:1500");
    // The service's words are shown as markup, so <b> has to arrive as &lt;b&gt;. Here the time is
    // -1, where the fixed network error text gets 1500 ms.
    QTest::newRow("error 1 shows the service's words")
        << reply(200, "{\"error\":1,\"msg\":\"维护中<b>\"}") << true << QStringLiteral("notice:维护中&lt;b&gt;:-1");
    QTest::newRow("message that is no json keeps the token")
        << reply(200, "{\"error\":0,\"msg\":\"oops\"}") << true << QStringLiteral("update");
    QTest::newRow("recognised user keeps the token")
        << reply(200, success("{\"isLogin\":1,\"isSign\":1}")) << true << QStringLiteral("sign:已签到");
}

// The starting point is a logged-in user; each row then decides whether that login survives its
// reply.
void TestOnlineAccount::baseInfoReplies()
{
    QFETCH(FakeHttpService::Fixture, fixture);
    QFETCH(bool, keepsToken);
    QFETCH(QString, notice);
    service.setFixture(infoPath, fixture);
    myApp::Token = QStringLiteral("tok-1");
    myApp::CurrentUserName = QStringLiteral("小梭");
    // Sets the texts for a logged-in user without calling the host, so a later "login:登录" can only
    // come from the logout.
    account->initActionTexts();
    runBaseInfo();
    QCOMPARE(myApp::Token.isEmpty(), !keepsToken);
    // On failure the whole call list is printed, one call per line, because a missing entry alone
    // would not tell what happened instead.
    QVERIFY2(host->calls.contains(notice), qPrintable(host->calls.join(QLatin1Char('\n'))));
    // The daily sync runs after every reply, failed or not.
    QCOMPARE(host->count(QStringLiteral("records:")), 1);
    QCOMPARE(host->count(QStringLiteral("update")), 1);
    QCOMPARE(host->calls.contains(QStringLiteral("login:登录")), !keepsToken);
    // The request carries the token even in the row that ends logged out, since the logout follows
    // from the reply.
    QCOMPARE(service.requests().first().field(QStringLiteral("token")), QStringLiteral("tok-1"));
}

// tokenRefused belongs to a single reply. If it stayed set, the failed second reply would log out
// tok-new, a token the service has not judged yet.
void TestOnlineAccount::refusalIsNotRememberedPastItsReply()
{
    // Logged out, the service says so; then a login, and a reply that fails.
    service.setFixture(infoPath, reply(200, success("{\"isLogin\":0}")));
    // No token is set here, so the refusal has nothing to log out and only leaves its mark in the
    // state.
    runBaseInfo();
    QVERIFY(state->tokenRefused);
    myApp::Token = QStringLiteral("tok-new");
    service.setFixture(infoPath, reply(503, QByteArray()));
    runBaseInfo();
    QCOMPARE(myApp::Token, QStringLiteral("tok-new"));
}

// With a token, loginSlot() asks for the standing alone: the reply ends in a notice and the daily
// sync stays out. The rate comes from the two challenge numbers, 3 / (3 + 1) = 75.00%.
void TestOnlineAccount::refreshShowsTheStanding()
{
    service.setFixture(infoPath,
        reply(200,
            success("{\"isLogin\":1,\"score\":120,\"diamond\":3,\"force\":45,\"title\":\"侠客\","
                    "\"challengeSuccessNum\":3,\"challengeFailNum\":1}")));
    myApp::Token = QStringLiteral("tok-1");
    account->loginSlot();
    // The flag is set before the request is answered and has to be back at 0 afterwards, or the
    // next ordinary request would skip its sync too.
    QCOMPARE(state->baseInfoRefreshOnly, 1);
    QVERIFY(service.waitForRequests(1));
    QTRY_VERIFY_WITH_TIMEOUT(account->baseInfoApi == nullptr, 10000);
    QVERIFY(host->calls.contains(
        QStringLiteral("notice:积分：120 云钻：3 武力值：45 头衔：侠客 挑战成功：3次 挑战失败：1次 胜率：75.00%:-1")));
    QCOMPARE(host->count(QStringLiteral("records:")), 0);
    QCOMPARE(state->baseInfoRefreshOnly, 0);
    QVERIFY(!host->calls.contains(QStringLiteral("loginWindow")));

    // Logged out, the same action opens the login window.
    myApp::Token.clear();
    account->loginSlot();
    QVERIFY(host->calls.contains(QStringLiteral("loginWindow")));
    // Still the one request from above: opening the login window sends nothing.
    QCOMPARE(service.requests().size(), 1);
}

// The reply has two parts. Its values go into the state at once, while the part that needs the
// window is tried again every syncRetryMs until windowReady() is true.
void TestOnlineAccount::replyBeforeTheWindowIsReadyIsAppliedAfter()
{
    service.setFixture(infoPath, reply(200, success("{\"isLogin\":0,\"voiceTypingNum\":1200}")));
    host->ready = false;
    runBaseInfo();
    QCOMPARE(state->voiceTypingNum, 1200);
    // At 30 ms per attempt about three fall into this wait, and none of them may reach the
    // records.
    QTest::qWait(100);
    QCOMPARE(host->count(QStringLiteral("records:")), 0);
    host->ready = true;
    QTRY_COMPARE_WITH_TIMEOUT(host->count(QStringLiteral("records:")), 1, 30000);
    // A retry still pending after the successful one would show up here as a second records call.
    QTest::qWait(100);
    QCOMPARE(host->count(QStringLiteral("records:")), 1);
}

// Two sources for the day count. The first reply names 42 for a recognised user; the second fails,
// so the count comes from the stored first day.
void TestOnlineAccount::recordsByTheServiceOrTheLocalCalendar()
{
    // The service names the record days of a recognised user and may restart today's count.
    service.setFixture(infoPath, reply(200, success("{\"isLogin\":1,\"day\":42,\"isClear\":1,\"dailyRecord\":9}")));
    myApp::Token = QStringLiteral("tok-1");
    runBaseInfo();
    QVERIFY(host->calls.contains(QStringLiteral("records:42")));
    // isClear 1 wins over the dailyRecord 9 sent along with it.
    QCOMPARE(myApp::TempJilu, 0);

    // Otherwise the local calendar counts, from the stored first record day.
    host->calls.clear();
    // Both ends count: 1 March to 10 March is 9 days apart and gives records:10.
    myApp::Day = AccountRecord::dateText(QDate(2025, 3, 1));
    myApp::Jilu = 100;
    service.setFixture(infoPath, reply(500, QByteArray()));
    // The earlier reply recognised the user. Without putting this back, the day named by the
    // service could still count after the failed reply.
    state->isLogin = 0;
    runBaseInfo();
    QVERIFY(host->calls.contains(QStringLiteral("records:10")));
    QCOMPARE(myApp::Day2, AccountRecord::dateText(QDate(2025, 3, 10)));
    QCOMPARE(myApp::Token, QStringLiteral("tok-1"));
}

// One group and no maps arrive as 5 and 3 entries, so the menus hold more than the service's
// lists. The second reply brings another group but must not fill the menus again.
void TestOnlineAccount::menusAreFilledOnce()
{
    service.setFixture(infoPath,
        reply(200, success("{\"groupList\":[{\"group_name\":\"甲\",\"group_number\":\"2001\"}],\"gameMapList\":[]}")));
    runBaseInfo();
    service.setFixture(infoPath,
        reply(200,
            success("{\"groupList\":[{\"group_name\":\"甲\",\"group_number\":\"2001\"},{\"group_name\":\"乙\","
                    "\"group_number\":\"2002\"}]}")));
    runBaseInfo();
    // Comparing the whole filtered list checks the sizes and that there was a single call.
    QCOMPARE(host->calls.filter(QStringLiteral("menus:")), QStringList { QStringLiteral("menus:5|3") });
    // The later reply still reaches the groups.
    QCOMPARE(state->cloudGroupNames, (QStringList { QStringLiteral("甲"), QStringLiteral("乙") }));
}

void TestOnlineAccount::resultLineNamesOfTheService_data()
{
    QTest::addColumn<FakeHttpService::Fixture>("fixture");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("details");

    QTest::newRow("recognised user") << reply(
        200, success("{\"isLogin\":1,\"versionSuffix\":\"(会员)\",\"shortUrl\":\"https://d.example/t\"}"))
                                     << QStringLiteral("(会员)") << QStringLiteral("https://d.example/t");
    QTest::newRow("suffix only while logged in")
        << reply(200, success("{\"isLogin\":0,\"versionSuffix\":\"(会员)\",\"shortUrl\":\"https://d.example/t\"}"))
        << QStringLiteral("old") << QStringLiteral("https://d.example/t");
    QTest::newRow("failed reply keeps both")
        << reply(500, "{}") << QStringLiteral("old") << QStringLiteral("https://old");
    QTest::newRow("missing members keep both")
        << reply(200, success("{\"isLogin\":1}")) << QStringLiteral("old") << QStringLiteral("https://old");
}

void TestOnlineAccount::resultLineNamesOfTheService()
{
    QFETCH(FakeHttpService::Fixture, fixture);
    QFETCH(QString, suffix);
    QFETCH(QString, details);
    // State and result line start with the same values, so it makes no difference to the rows that
    // keep them whether the account leaves the globals alone or writes them again from the state.
    state->versionSuffix = ::versionSuffix = QStringLiteral("old");
    state->detailsBaseUrl = ::detailsBaseUrl = QStringLiteral("https://old");
    service.setFixture(infoPath, fixture);
    runBaseInfo();
    QCOMPARE(::versionSuffix, suffix);
    QCOMPARE(::detailsBaseUrl, details);
}

// Declining the question does not avoid the update: the information, the download address and the
// closing follow all the same. The fake closeProgram() only writes the call down, so the test can
// look at what came after.
void TestOnlineAccount::forcedUpdate()
{
    service.setFixture(infoPath, reply(200, success("{\"currentVersionStatus\":1}")));
    host->answer = false;
    runBaseInfo();
    const QStringList expected { QStringLiteral("question:版本更新啦！是否下载最新版本？"),
        QStringLiteral("info:旧版本已不再推荐使用，请下载最新版本"),
        QStringLiteral("open:") + service.baseUrl() + QStringLiteral("/xs.7z"), QStringLiteral("close") };
    // Finds the question first, because the sync makes other calls around it; from there the four
    // calls have to follow each other without a gap.
    const int at = host->calls.indexOf(expected.first());
    QVERIFY(at >= 0);
    QCOMPARE(host->calls.mid(at, 4), expected);
    // The rest of the sync still runs before the program ends.
    QCOMPARE(host->count(QStringLiteral("records:")), 1);
}

// Listening starts after a full reply only: pattern 3 alone is not enough when the request was a
// mere refresh.
void TestOnlineAccount::listenAndTypeAfterTheReply_data()
{
    QTest::addColumn<int>("pattern");
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<bool>("voice");
    QTest::newRow("listen mode") << 3 << false << true;
    QTest::newRow("listen mode, refresh") << 3 << true << false;
    QTest::newRow("typing mode") << 0 << false << false;
}

void TestOnlineAccount::listenAndTypeAfterTheReply()
{
    QFETCH(int, pattern);
    QFETCH(bool, refresh);
    QFETCH(bool, voice);
    myApp::Pattern = pattern;
    // Set directly instead of through loginSlot(), which would open the login window here, as no
    // token is set.
    state->baseInfoRefreshOnly = refresh ? 1 : 0;
    service.setFixture(infoPath, reply(200, success("{\"voiceToken\":\"vt\"}")));
    runBaseInfo();
    QCOMPARE(host->calls.contains(QStringLiteral("voice")), voice);
}

// A list in this table is the complete set of host calls, so a row also proves what does not
// happen: the sign text changes in the "signed in" row alone.
void TestOnlineAccount::signReplies_data()
{
    QTest::addColumn<FakeHttpService::Fixture>("fixture");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("network failure") << reply(502, QByteArray())
                                     << QStringList { QStringLiteral("notice:网络错误！:1500") };
    QTest::newRow("error -1") << reply(200, "{\"error\":-1,\"msg\":\"x\"}")
                              << QStringList { QStringLiteral("notice:网络错误！:1500") };
    QTest::newRow("signed in") << reply(200, "{\"error\":0,\"msg\":\"签到成功，积分+5\"}")
                               << QStringList { QStringLiteral("sign:已签到"),
                                      QStringLiteral("notice:签到成功，积分+5:1500") };
    // Any <br> in the service's words is escaped, as in the base information notice, but this
    // notice has a time of 1500 ms.
    QTest::newRow("refused") << reply(200, "{\"error\":1,\"msg\":\"今日已签到<br>\"}")
                             << QStringList { QStringLiteral("notice:今日已签到&lt;br&gt;:1500") };
}

// Signing has a request pointer of its own, signApi, so runBaseInfo() cannot be used to wait for
// it.
void TestOnlineAccount::signReplies()
{
    QFETCH(FakeHttpService::Fixture, fixture);
    QFETCH(QStringList, calls);
    service.setFixture(signPath, fixture);
    account->signSlot();
    QVERIFY(service.waitForRequests(1));
    QTRY_VERIFY_WITH_TIMEOUT(account->signApi == nullptr, 10000);
    QCOMPARE(host->calls, calls);
}

// The login window reports its result as text: "0" changes nothing, "1" updates the texts and then
// asks for the base information.
void TestOnlineAccount::loginReceived()
{
    service.setFixture(infoPath, reply(200, success("{\"isLogin\":1}")));
    myApp::CurrentUserName = QStringLiteral("服务名");
    account->loginRecv(QStringLiteral("0"));
    QVERIFY(host->calls.isEmpty());
    account->loginRecv(QStringLiteral("1"));
    // Only the first four calls are compared, since the reply to the following request adds more.
    QCOMPARE(host->calls.mid(0, 4),
        (QStringList { QStringLiteral("login:欢迎您，服务名"), QStringLiteral("register:退出"),
            QStringLiteral("signVisible:1"), QStringLiteral("notice:登录成功！:1000") }));
    QCOMPARE(state->registerActionText, QStringLiteral("退出"));
    QVERIFY(service.waitForRequests(1));
    QCOMPARE(service.requests().first().path, infoPath);
    // Waits for the reply although nothing is checked after it, so that the request does not
    // outlive the test that started it.
    QTRY_VERIFY_WITH_TIMEOUT(account->baseInfoApi == nullptr, 10000);
}

// One slot with two meanings: without a login it opens the site root, with one it logs out.
void TestOnlineAccount::registerOrLogout()
{
    account->regSlot();
    QCOMPARE(host->calls, QStringList { QStringLiteral("open:") + service.baseUrl() });
    host->calls.clear();
    myApp::Token = QStringLiteral("tok-1");
    account->initActionTexts();
    QCOMPARE(state->registerActionText, QStringLiteral("退出"));
    account->regSlot();
    // The comparison covers the complete list since the clear(), so it also shows that
    // initActionTexts() writes its texts to the state and not to the host.
    QCOMPARE(host->calls,
        (QStringList { QStringLiteral("login:登录"), QStringLiteral("register:注册"), QStringLiteral("signVisible:0"),
            QStringLiteral("notice:退出成功！:1000") }));
}

// A logout has to clear the stored record as well as the variables, or the next start would bring
// the login back.
void TestOnlineAccount::afterLogoutNoTokenIsSent()
{
    service.setFixture(infoPath, reply(200, success("{\"isLogin\":1}")));
    myApp::CurrentUserId = QStringLiteral("17");
    myApp::CurrentUserName = QStringLiteral("小梭");
    myApp::CurrentUserPwd = QStringLiteral("pw");
    myApp::Token = QStringLiteral("tok-1");
    account->logout();
    QVERIFY(myApp::CurrentUserId.isEmpty() && myApp::CurrentUserName.isEmpty() && myApp::CurrentUserPwd.isEmpty());
    // Reads the record from storage again; a token or password left there would return to the
    // variables at this point.
    myApp::ReadAccountRecord();
    QVERIFY(myApp::Token.isEmpty() && myApp::CurrentUserPwd.isEmpty());
    runBaseInfo();
    // The field has to be absent, not sent empty, and the signature still has to match the shorter
    // set of fields.
    QVERIFY(!service.requests().last().hasField(QStringLiteral("token")));
    QCOMPARE(service.requests().last().signature, FakeHttpService::Signature::Valid);
}

// The identifier is made once, stored, and then kept for good. Its 38 characters are 32 hex
// digits, 4 hyphens and 2 braces.
void TestOnlineAccount::installationIdentifier()
{
    account->initUuid();
    const QString made = myApp::Uuid;
    QCOMPARE(made.size(), 38);
    QVERIFY(made.startsWith(QLatin1Char('{')) && made.endsWith(QLatin1Char('}')));
    QCOMPARE(made, made.toLower());
    QVERIFY(!QUuid(made).isNull());
    // Emptying the variable first shows that the value read back comes from storage.
    myApp::Uuid.clear();
    myApp::ReadAccountRecord();
    QCOMPARE(myApp::Uuid, made);
    // With an identifier present this must not make a new one, since the service would then see
    // another installation.
    account->initUuid();
    QCOMPARE(myApp::Uuid, made);
    runBaseInfo();
    QCOMPARE(service.requests().last().field(QStringLiteral("uuid")), made);
}

// Collects the log of a base information request, a login, a stored record and a refused request,
// then searches it for the password, the token, the signing secret and a whole request body.
void TestOnlineAccount::nothingSecretInTheLog()
{
    // From here on Qt messages go to the program's own log file instead of the test output.
    qInstallMessageHandler(logMessageHandler);
    const QString password = QStringLiteral("pw-secret-77");
    const QString token = QStringLiteral("tok-secret-88");
    myApp::CurrentUserName = QStringLiteral("小梭");
    myApp::CurrentUserPwd = password;
    myApp::Token = token;
    // A message that is no JSON is logged by its length; a login reply that is none, holding a token, is not.
    service.setFixture(infoPath, reply(200, "{\"error\":0,\"msg\":\"not json\"}"));
    // The message begins like JSON but is none, so reading it fails while it holds a token.
    service.setReply("/index.php/Api/User/login", "{\"error\":0,\"msg\":\"{" + token.toUtf8() + "\"}");
    runBaseInfo();
    bool called = false;
    auto *api = new HttpAPI;
    // The login dialog's reading of the reply.
    LoginOutcome outcome;
    api->login(
        [&](bool ok, QList<ApiResult> results) {
            outcome = LoginOutcome::fromReply(ok, results);
            called = true;
        },
        EndpointSources::fromStore());
    QTRY_VERIFY_WITH_TIMEOUT(called, 5000);
    QCOMPARE(outcome.kind, LoginOutcome::NetworkError);
    // Deleted only after the callback has returned, because the callback runs while the object is
    // handling its reply.
    delete api;
    myApp::WriteAccountRecord();
    // And one request that is refused, which the log explains.
    WebService::configure(QStringLiteral("http://typing.invalid"), WebService::signer());
    // Called directly and not through runBaseInfo(), which would wait for a request that never
    // reaches the service.
    account->getBaseInfo();
    QTRY_VERIFY_WITH_TIMEOUT(account->baseInfoApi == nullptr, 5000);
    // Puts Qt's default handler back before the log is read, so the checks below add nothing to
    // it.
    qInstallMessageHandler(nullptr);

    const QByteArray log = folder->readFile(logFilePath());
    QVERIFY(log.contains("not https"));
    // "not json" has 8 characters: the log names the length of the message and not its text.
    QVERIFY(log.contains("String NULL, 8 characters"));
    QVERIFY(!log.contains("not json"));
    // Index 1 is the login, after the base information at 0. If there were no such request,
    // value() would give an empty one and the next check would fail.
    const QByteArray body = service.requests().value(1).body;
    QVERIFY(body.contains("sign="));
    for (const QString &value : { password, token, secret, QString::fromLatin1(body) })
        QVERIFY2(!log.contains(value.toUtf8()), qPrintable(value));
    QVERIFY(!log.contains("sign="));
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// here, after the complete class.
XS_SEALED_CORE_TEST_MAIN(TestOnlineAccount)
#include "tst_onlineaccount.moc"
