/*
 * Gives one local HTTP service its replies, opens a new main window for each test or row, and
 * compares menus, labels and account variables with what the replies should cause. A reply has to
 * be set before openWindow, because showing the window leads to the first base-information
 * request; waitForReply then waits until that request is finished and applied. The service, the
 * browser recorder and the static account variables outlive a window, so init empties them between
 * tests. Helper objects act for the desktop and the user: one records opened addresses, one
 * presses message-box buttons, and one runs code in the middle of the window's construction.
 */
#include "app/core/logmessage.h"
#include "app/core/myapp.h"
#include "app/frmmessagebox.h"
#include "mainwindow/context.h"
#include "mainwindow/core/resultline.h"
#include "mainwindow/core/typingsession.h"
#include "mainwindow/frmmain.h"
#include "online/core/cloudmenus.h"
#include "online/core/httpapi.h"
#include "online/frmlogin.h"
#include "online/onlinefeature.h"
#include "platform/core/credentials.h"
#include "tests/support/fakehttpservice.h"
#include "tests/support/recordstore.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/windowtest.h"

#include <QtCore/QTimer>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace
{

// Handed to the service at start-up; the log check in loginSignRefreshAndLogout searches for this
// very value.
const QString secret = QStringLiteral("window account secret");
const QByteArray infoPath = "/index.php/Api/System/getBaseInfo";
const QByteArray signPath = "/index.php/Api/Sign/sign";
const QByteArray loginPath = "/index.php/Api/User/login";

QByteArray success(const QByteArray &message)
{
    return FakeHttpService::successEnvelope(message);
}

void clearAccount()
{
    RecordStoreFixture::clearAccountVariables();
}

// The texts of a menu's entries, "-" for a separator.
QStringList entryTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Where the window sends the browser: written down instead of opened.
class Browser : public QObject
{
    Q_OBJECT

public slots:
    // QDesktopServices calls this by its name through the meta-object system, so it must stay a
    // slot, take one QUrl and keep the name passed to setUrlHandler.
    void openUrl(const QUrl &url) { opened << url.toString(); }

public:
    QStringList opened;
};

// Answers every message box while it lives (是 or 否 for a question) and writes down each text.
class BoxAnswers
{
public:
    explicit BoxAnswers(bool yes)
    {
        timer.setInterval(5);
        // A timer can still fire while a modal box keeps its caller inside a nested event loop, so
        // the box is answered even though the test code is waiting.
        QObject::connect(&timer, &QTimer::timeout, [this, yes] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<frmMessageBox *>(widget);
                // An answered box may stay among the top-level widgets until it is destroyed; the
                // visibility test keeps its text from being recorded twice.
                if (!box || !box->isVisible())
                    continue;
                // A box counts as a question only by its title. Any other box gets btnOk, whatever
                // `yes` says.
                const bool question
                    = box->findChild<QLabel *>(QStringLiteral("lab_Title"))->text() == QStringLiteral("询问");
                texts << box->findChild<QLabel *>(QStringLiteral("labInfo"))->text();
                const char *button = question && !yes ? "btnCancel" : "btnOk";
                box->findChild<QPushButton *>(QLatin1String(button))->click();
            }
        });
        timer.start();
    }
    QStringList texts;

private:
    // As a member the timer dies with the object, which ends the connection and with it the
    // lambda's use of `this`.
    QTimer timer;
};

// Runs `check` on the window's title change that ends its construction, while the window is
// not ready yet.
class BeforeReady : public QObject
{
public:
    std::function<void(frmMain *)> check;
    bool ran = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter sits on the application and so sees the events of many objects; the cast
        // picks out the main window.
        auto *window = qobject_cast<frmMain *>(watched);
        if (!ran && window && event->type() == QEvent::WindowTitleChange
            && window->windowTitle().endsWith(QLatin1Char(' '))) {
            // Set before the call, because check may run an event loop in which another title
            // change arrives; it would otherwise start the check again inside itself.
            ran = true;
            check(window);
        }
        // The event is only watched; returning false passes it on to the window.
        return false;
    }
};

} // namespace

// The online account in the real main window against the test service: the base information
// at start, the login dialog, the sign-in, the refresh and the logout, through the commands of
// the menu bar. Where the menu bar's entries are not there, small stand-ins take their place.
class TestOnlineFeature : public MainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void baseInfoAtStart_data();
    void baseInfoAtStart();
    void serviceMenusTellTheirEntriesByData();
    void replyBeforeTheWindowIsReadyIsAppliedAfter();
    void loginSignRefreshAndLogout();
    void registerOpensTheSite();
    void forcedUpdate_data();
    void forcedUpdate();
    void requestInFlightEndsWithTheWindow();

private:
    // A window whose first request reaches the service; stand-ins for the menus it fills.
    void openWindow();
    // The base-information request of the window's construction has been answered.
    void waitForReply();
    // Gives a null pointer for a command without an entry; openWindow makes sure that Login,
    // Register and SignIn have one.
    QAction *action(Command command) const { return context().commandActions.value(command); }
    QList<FakeHttpService::Request> requestsTo(const QByteArray &path) const { return service.requestsTo(path); }

    FakeHttpService service;
    Browser browser;
    // Valid from openWindow until cleanup, where it is reset because the window it came with is
    // gone.
    OnlineFeature *online = nullptr;
};

void TestOnlineFeature::initTestCase()
{
    Credentials::setSecretServiceAllowed(false);
    // The start request is the subject here, so the fixture must leave it in place. This is set
    // before the first window is made.
    MainWindowFixture::withdrawStartRequest = false;
    QVERIFY(service.start());
    service.serveAsWebService(secret);
    // Addresses with the http scheme go to the recorder for the whole run, so no real browser is
    // started and the tests can compare what was opened.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "openUrl");
}

void TestOnlineFeature::init()
{
    // Request counts such as waitForRequests(1) refer to the current test or row, so the requests
    // of earlier ones have to go first.
    service.clearRequests();
    browser.opened.clear();
    clearAccount();
}

// QtTest calls this after a failed check too, so a test that returned early leaves neither a
// window nor an account to the next one.
void TestOnlineFeature::cleanup()
{
    dropWindow();
    online = nullptr;
    clearAccount();
}

void TestOnlineFeature::openWindow()
{
    makeWindow(false);
    online = m_fixture->feature<OnlineFeature>();
    QVERIFY(online);
    // A short retry interval keeps the waits brief; it is set before the event loop can deliver a
    // reply.
    online->account().syncRetryMs = 30;
    // Only entries that are absent are added, so real ones are kept. The added ones have the
    // window as parent and are deleted with it.
    for (Command command : { Command::Login, Command::Register, Command::SignIn }) {
        if (!context().commandActions.contains(command))
            context().commandActions.insert(command, new QAction(&window()));
    }
    if (!context().cloudMenu)
        context().cloudMenu = new QMenu(&window());
    if (!context().mapMenu)
        context().mapMenu = new QMenu(&window());
    // What the Tray stage did to the real entries.
    online->attach(FeatureStage::Tray);
    // The start request waits for the first paint of the shown window.
    window().show();
}

// The order of the three waits matters. baseInfoApi is also null before the request has been sent,
// so waiting for null first would succeed at once. When it is null again after a request, the
// reply has been handled, and baseMenusBuilt then tells that it has reached the menus.
void TestOnlineFeature::waitForReply()
{
    QVERIFY(service.waitForRequests(1));
    QTRY_VERIFY_WITH_TIMEOUT(online->account().baseInfoApi == nullptr, 10000);
    QTRY_VERIFY(online->state().baseMenusBuilt);
}

void TestOnlineFeature::baseInfoAtStart_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("keepsToken");
    QTest::addColumn<QString>("signText");
    QTest::addColumn<int>("voiceTypingNum");
    QTest::addColumn<int>("recordDays");
    QTest::addColumn<QStringList>("cloudMenu");

    // The program's own entries, which every row expects after whatever the service adds.
    const QStringList fixed = { QStringLiteral("-"), QStringLiteral("查看云跟打排行"), QStringLiteral("云跟打规则"),
        QStringLiteral("打字俱乐部") };
    // Only a reply that says isLogin 0 ends the login. It has no voiceTypingNum and no day, so the
    // values stay at 900 and 1.
    QTest::newRow("isLogin 0 with a token logs out")
        << 200 << success("{\"isLogin\":0}") << false << QStringLiteral("签到") << 900 << 1 << fixed;
    // A server error tells nothing about the login, so the stored token has to survive it, unlike
    // in the row above.
    QTest::newRow("failed reply keeps the token")
        << 500 << QByteArray("{}") << true << QStringLiteral("签到") << 900 << 1 << fixed;
    QTest::newRow("no voiceTypingNum keeps 900") << 200 << success("{\"isLogin\":1,\"isSign\":1,\"day\":12}") << true
                                                 << QStringLiteral("已签到") << 900 << 12 << fixed;
    QTest::newRow("voiceTypingNum is read") << 200 << success("{\"isLogin\":1,\"day\":3,\"voiceTypingNum\":450}")
                                            << true << QStringLiteral("签到") << 450 << 3 << fixed;
    // A day of 0 is taken as sent, whereas a reply without a day leaves 1. With totalRecord 50, an
    // average per day would divide by zero.
    QTest::newRow("a service day of 0 is shown, never divided by")
        << 200 << success("{\"isLogin\":1,\"day\":0,\"totalRecord\":50}") << true << QStringLiteral("签到") << 900 << 0
        << fixed;
    // A group is listed only if its number is a string above 1000: the bare 123456 and the string
    // "1000" are left out, "1001" stays.
    QTest::newRow("numeric or small group numbers are skipped")
        << 200
        << success("{\"isLogin\":1,\"day\":2,\"groupList\":[{\"group_name\":\"数\",\"group_number\":123456},"
                   "{\"group_name\":\"小\",\"group_number\":\"1000\"},{\"group_name\":\"云群\",\"group_number\":"
                   "\"1001\"}]}")
        << true << QStringLiteral("签到") << 900 << 2 << QStringList { QStringLiteral("云群") } + fixed;
}

void TestOnlineFeature::baseInfoAtStart()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, keepsToken);
    QFETCH(QString, signText);
    QFETCH(int, voiceTypingNum);
    QFETCH(int, recordDays);
    QFETCH(QStringList, cloudMenu);
    service.setReply(infoPath, body, status);
    // The account is in place before the window is built, because the greeting checked below must
    // appear before any reply.
    myApp::Token = QStringLiteral("tok-1");
    myApp::CurrentUserName = QStringLiteral("小梭");
    openWindow();
    // The window is built and shown without the network: the request waits for its first paint.
    QVERIFY(!online->account().baseInfoApi);
    // No event loop has run since show(), so the first paint is still pending and nothing has been
    // sent.
    QVERIFY(!online->startRequest.isActive());
    QVERIFY(service.requests().isEmpty());
    QCOMPARE(action(Command::Login)->text(), QStringLiteral("欢迎您，小梭"));
    QVERIFY(action(Command::SignIn)->isVisible());
    waitForReply();
    // A failing check inside a helper returns from the helper only, so the caller has to ask and
    // stop by itself.
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(service.requests().first().field(QStringLiteral("token")), QStringLiteral("tok-1"));
    QCOMPARE(service.requests().first().signature, FakeHttpService::Signature::Valid);
    QCOMPARE(myApp::Token.isEmpty(), !keepsToken);
    QCOMPARE(action(Command::Login)->text(), keepsToken ? QStringLiteral("欢迎您，小梭") : QStringLiteral("登录"));
    // One entry has two roles: it registers while nobody is logged in and logs out while somebody
    // is.
    QCOMPARE(action(Command::Register)->text(), keepsToken ? QStringLiteral("退出") : QStringLiteral("注册"));
    QCOMPARE(action(Command::SignIn)->isVisible(), keepsToken);
    QCOMPARE(action(Command::SignIn)->text(), signText);
    QCOMPARE(online->state().voiceTypingNum, voiceTypingNum);
    // The addresses are compared: the context has to point at the feature's own state, not at a
    // copy that later replies would miss.
    QCOMPARE(context().onlineState, &online->state());
    QCOMPARE(session().recordDays, recordDays);
    QVERIFY2(window().recordsLabel->text().endsWith(QString::number(recordDays) + QStringLiteral("天")),
        qPrintable(window().recordsLabel->text()));
    QCOMPARE(entryTexts(context().cloudMenu), cloudMenu);
}

void TestOnlineFeature::serviceMenusTellTheirEntriesByData()
{
    // The service may name a group or a map as the program names its own entries.
    service.setReply(infoPath,
        success("{\"groupList\":[{\"group_name\":\"云跟打规则\",\"group_number\":\"5001\"}],"
                "\"gameMapList\":[{\"map_name\":\"跳过关卡\",\"id\":\"7\"},{\"map_name\":\"第二关\",\"id\":\"8\"}]}"));
    // Set before the window is opened, because the map menu is built once and offers the
    // switch-off entry for this setting.
    myApp::AutoChangeAnce = true;
    openWindow();
    waitForReply();
    if (QTest::currentTestFailed())
        return;
    // The service's group comes first, then the separator and the program's entries, so the same
    // text stands at index 0 and at index 3.
    QCOMPARE(entryTexts(context().cloudMenu),
        QStringList({ QStringLiteral("云跟打规则"), QStringLiteral("-"), QStringLiteral("查看云跟打排行"),
            QStringLiteral("云跟打规则"), QStringLiteral("打字俱乐部") }));
    QCOMPARE(entryTexts(context().mapMenu),
        QStringList({ QStringLiteral("跳过关卡"), QStringLiteral("第二关"), QStringLiteral("关闭自动切换关卡"),
            QStringLiteral("玩法介绍"), QStringLiteral("跳过关卡") }));
    const QList<QAction *> groups = context().cloudMenu->actions();
    // Two entries with one text can be told apart only by their data, so code that reacts to a
    // click has to go by the data.
    QCOMPARE(groups.at(0)->data().toInt(), int(MenuEntry::ServiceName));
    QCOMPARE(groups.at(3)->data().toInt(), int(MenuEntry::CloudRules));
    const QList<QAction *> maps = context().mapMenu->actions();
    QCOMPARE(maps.at(0)->data().toInt(), int(MenuEntry::ServiceName));
    QCOMPARE(maps.at(2)->data().toInt(), int(MenuEntry::AutoSwitchOff));
    QCOMPARE(maps.at(4)->data().toInt(), int(MenuEntry::SkipLevel));
    // The id is kept as a string under the map's name, since the menu entry shows only the name.
    QCOMPARE(online->state().gameMapIds.value(QStringLiteral("第二关")), QStringLiteral("8"));

    // A later reply reaches the state, not the menus.
    service.setReply(infoPath, success("{\"groupList\":[{\"group_name\":\"新群\",\"group_number\":\"5002\"}]}"));
    // Asks for the base information a second time while the menus are already built.
    online->getBaseInfo();
    QVERIFY(service.waitForRequests(2));
    QTRY_VERIFY_WITH_TIMEOUT(online->account().baseInfoApi == nullptr, 10000);
    // The new names replace the old ones rather than being added to them.
    QCOMPARE(online->state().cloudGroupNames, QStringList { QStringLiteral("新群") });
    QCOMPARE(context().cloudMenu->actions().size(), 5);
}

void TestOnlineFeature::replyBeforeTheWindowIsReadyIsAppliedAfter()
{
    service.setReply(infoPath, success("{\"isLogin\":0,\"voiceTypingNum\":300}"));
    BeforeReady watch;
    // Each flag starts with the value that fails its check below, so a callback that never ran
    // cannot pass for a success.
    bool appliedBeforeReady = false;
    bool syncedBeforeReady = true;
    bool replyArrived = false;
    watch.check = [&](frmMain *window) {
        // makeWindow has not returned yet, so the feature is looked up among the window's direct
        // children instead of through the fixture.
        auto *feature = window->findChild<OnlineFeature *>(QString(), Qt::FindDirectChildrenOnly);
        feature->account().syncRetryMs = 30;
        // The request is asked and its reply arrives while the window is still being built (as
        // when a dialog's event loop runs in the middle of it).
        feature->getBaseInfo();
        // This wait runs an event loop inside the constructor, which lets the reply come in early.
        // The request must have been seen first, because baseInfoApi is null before it as well.
        replyArrived = QTest::qWaitFor(
            [this, feature]() { return !service.requests().isEmpty() && feature->account().baseInfoApi == nullptr; },
            10000);
        appliedBeforeReady = feature->state().voiceTypingNum == 300;
        syncedBeforeReady = feature->state().baseMenusBuilt;
    };
    // The filter goes on the application because the window to be watched does not exist yet.
    qApp->installEventFilter(&watch);
    makeWindow(false);
    qApp->removeEventFilter(&watch);
    online = m_fixture->feature<OnlineFeature>();
    QVERIFY(watch.ran);
    QVERIFY(replyArrived);
    QVERIFY(appliedBeforeReady);
    QVERIFY(!syncedBeforeReady);
    // Construction is over but no events have run since, so the menus are still unbuilt; the loop
    // inside the next check gives the delayed step its chance.
    QVERIFY(!online->state().baseMenusBuilt);
    QTRY_VERIFY(online->state().baseMenusBuilt);
    // The reply carried no day, so the default of 1 remains.
    QCOMPARE(session().recordDays, 1);
}

void TestOnlineFeature::loginSignRefreshAndLogout()
{
    // The program's own handler takes over here, so that messages go to the log file which is read
    // at the end; the test's handler is put back before that.
    const QtMessageHandler testHandler = qInstallMessageHandler(logMessageHandler);
    const QString password = QStringLiteral("pw-secret-77");
    const QString token = QStringLiteral("tok-secret-88");
    service.setReply(infoPath, success("{\"isLogin\":0}"));
    openWindow();
    waitForReply();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(action(Command::Login)->text(), QStringLiteral("登录"));
    QVERIFY(!action(Command::SignIn)->isVisible());

    // 登录 without a token opens the dialog; the service names the account.
    QVERIFY(context().commands().run(Command::Login));
    // The dialog deletes itself after a successful login, so it is held by a QPointer, whose
    // turning null is the signal awaited below.
    QPointer<frmLogin> dialog = online->loginWindow;
    QVERIFY(dialog && dialog->isVisible());
    // This differs from the name in the service's reply, so the later greeting proves which of the
    // two is used.
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(QStringLiteral("typed"));
    dialog->findChild<QLineEdit *>(QStringLiteral("txtUserPwd"))->setText(password);
    service.setReply(
        loginPath, success("{\"userId\":\"17\",\"username\":\"服务名\",\"token\":\"" + token.toUtf8() + "\"}"));
    // Set before the click, because a successful login asks for the base information by itself;
    // that is the second request counted below.
    service.setReply(infoPath, success("{\"isLogin\":1,\"isSign\":0,\"day\":4}"));
    dialog->findChild<QPushButton *>(QStringLiteral("btnLogin"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo(infoPath).size(), 2, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(online->account().baseInfoApi == nullptr, 10000);
    QCOMPARE(requestsTo(loginPath).first().field(QStringLiteral("password")), password);
    QCOMPARE(requestsTo(infoPath).last().field(QStringLiteral("token")), token);
    QCOMPARE(action(Command::Login)->text(), QStringLiteral("欢迎您，服务名"));
    QCOMPARE(action(Command::Register)->text(), QStringLiteral("退出"));
    QVERIFY(action(Command::SignIn)->isVisible());
    QCOMPARE(session().recordDays, 4);

    // 签到.
    service.setReply(signPath, "{\"error\":0,\"msg\":\"签到成功\"}");
    QVERIFY(context().commands().run(Command::SignIn));
    QTRY_COMPARE_WITH_TIMEOUT(action(Command::SignIn)->text(), QStringLiteral("已签到"), 10000);
    // The text may change before the request object is gone; the next step should start with no
    // sign-in pending.
    QTRY_VERIFY_WITH_TIMEOUT(online->account().signApi == nullptr, 10000);
    QCOMPARE(requestsTo(signPath).last().field(QStringLiteral("token")), token);

    // 登录 while logged in: the standing line, no dialog.
    service.setReply(infoPath,
        success("{\"isLogin\":1,\"score\":7,\"title\":\"<b>侠客\",\"challengeSuccessNum\":3,\"challengeFailNum\":1}"));
    QVERIFY(context().commands().run(Command::Login));
    // The command only refreshes now, which is the third base-information request.
    QVERIFY(online->loginWindow.isNull());
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo(infoPath).size(), 3, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(online->account().baseInfoApi == nullptr, 10000);
    // Three successes in 3 + 1 challenges give 75.00%. The service's title must arrive escaped, or
    // its <b> would act as markup in the label.
    const QString title = context().titleLabel->text();
    QVERIFY2(title.contains(QStringLiteral("积分：7 ")) && title.contains(QStringLiteral("胜率：75.00%"))
            && title.contains(QStringLiteral("&lt;b&gt;侠客")),
        qPrintable(title));

    // A reply the window cannot read is logged by its length only.
    service.setReply(infoPath, "{\"error\":0,\"msg\":\"" + token.toUtf8() + " not json\"}");
    // The odd reply contains the token, so logging its body instead of its length would be caught
    // by the search at the end.
    QVERIFY(context().commands().run(Command::Login));
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo(infoPath).size(), 4, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(online->account().baseInfoApi == nullptr, 10000);

    // 退出: the account is gone, and the next request carries no token.
    QVERIFY(context().commands().run(Command::Register));
    // The password and the user id have to go together with the token.
    QVERIFY(myApp::Token.isEmpty() && myApp::CurrentUserPwd.isEmpty() && myApp::CurrentUserId.isEmpty());
    QCOMPARE(action(Command::Login)->text(), QStringLiteral("登录"));
    QCOMPARE(action(Command::Register)->text(), QStringLiteral("注册"));
    QVERIFY(!action(Command::SignIn)->isVisible());
    // Reading the stored record again shows that the logout erased the saved token too, and not
    // just the variable.
    myApp::ReadAccountRecord();
    QVERIFY(myApp::Token.isEmpty());
    // Signing in still sends a request when logged out, and that one identifies itself by uuid
    // instead of token.
    QVERIFY(context().commands().run(Command::SignIn));
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo(signPath).size(), 2, 10000);
    QVERIFY(!requestsTo(signPath).last().hasField(QStringLiteral("token")));
    QVERIFY(requestsTo(signPath).last().hasField(QStringLiteral("uuid")));
    // The request has to finish before the handler is switched back, so that its messages still
    // land in the log file.
    QTRY_VERIFY_WITH_TIMEOUT(online->account().signApi == nullptr, 10000);
    qInstallMessageHandler(testHandler);

    // Nothing of the account or the signing in the log these steps wrote.
    const QByteArray log = m_fixture->folder().readFile(logFilePath());
    // Proves that the length line was written and the file really read; the searches below would
    // also succeed on an empty log.
    QVERIFY2(log.contains("characters"), log.constData());
    for (const QString &value : { password, token, secret, service.baseUrl() })
        QVERIFY2(!log.contains(value.toUtf8()), qPrintable(value));
    // Searching for the field names as well catches a logged request whose values were encoded and
    // so differ from the plain text.
    for (const char *field : { "password=", "token=", "sign=" })
        QVERIFY2(!log.contains(field), field);
}

void TestOnlineFeature::registerOpensTheSite()
{
    service.setReply(infoPath, success("{\"isLogin\":0}"));
    openWindow();
    waitForReply();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(action(Command::Register)->text(), QStringLiteral("注册"));
    QVERIFY(context().commands().run(Command::Register));
    // The whole list is compared, so the address must have been opened exactly once.
    QCOMPARE(browser.opened, QStringList { service.baseUrl() });
}

void TestOnlineFeature::forcedUpdate_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("boxes");
    const QString question = QStringLiteral("版本更新啦！是否下载最新版本？");
    QTest::newRow("yes") << true << QStringList { question };
    // Refusing brings a second box with a notice, yet the download address is opened in both rows.
    QTest::newRow("no") << false << QStringList { question, QStringLiteral("旧版本已不再推荐使用，请下载最新版本") };
}

void TestOnlineFeature::forcedUpdate()
{
    QFETCH(bool, yes);
    QFETCH(QStringList, boxes);
    service.setReply(infoPath, success("{\"currentVersionStatus\":1}"));
    // Created before the window, because the question can appear as soon as the reply is applied,
    // inside the waits below.
    BoxAnswers answers(yes);
    openWindow();
    window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    waitForReply();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(answers.texts, boxes);
    QCOMPARE(browser.opened, QStringList { service.baseUrl() + QStringLiteral("/xs.7z") });
    // The normal closing sequence: the window goes, the records are written.
    QVERIFY(!window().isVisible());
    QVERIFY(!context().windowShown);
}

void TestOnlineFeature::requestInFlightEndsWithTheWindow()
{
    // The service answers only after the window is gone, if ever.
    FakeHttpService::Fixture slow;
    slow.body = success("{\"isLogin\":0}");
    // A held reply keeps the request open, so the window is certain to go while it is still
    // waiting.
    slow.held = true;
    service.setFixture(infoPath, slow);
    openWindow();
    // Makes sure that the request has reached the service; otherwise the test might drop a window
    // that had not asked yet.
    QVERIFY(service.waitForRequests(1));
    // Taken while the window lives, since the feature cannot be asked afterwards; the QPointer
    // turns null when the request is deleted.
    const QPointer<HttpAPI> request = online->account().baseInfoApi;
    QVERIFY(request);
    // cleanup drops the window again after this, so a second call has to be harmless.
    dropWindow();
    // Gone with the window, without its answer.
    QTRY_VERIFY_WITH_TIMEOUT(request.isNull(), 30000);
}

XS_WINDOW_TEST_MAIN(TestOnlineFeature)
#include "tst_onlinefeature.moc"
