/*
 * Drives posting, loading and the follow-up of ChatDriver against a simulated window list and
 * compares the exact sequence of recorded steps. init() builds a chat window and the program's
 * own, and writes the driver's waits and notices into the same record as the window operations, so
 * one list shows the order of everything. Expected sequences are glued from '|'-separated
 * fragments and split again for the comparison. Faults are set either before the call or through
 * afterStep, which changes the windows in the middle of a run. The driver may also rewrite the
 * chat handle in m_state, which several tests check afterwards.
 */
#include "features/core/chatdriver.h"
#include "tests/support/logcapture.h"
#include "tests/support/recordingwindowservices.h"

#include <QtTest/QtTest>

// Posting into and loading from a chat window, step by step against recorded window services:
// the keys, the pauses and the choices afterwards, and every case in which nothing may be typed.
class TestChatDriver : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before every test function and every data row, so that no window, setting
    // or recorded step carries over.
    void init();
    void posting_data();
    void posting();
    void postingTypesNothingIntoAnotherWindow_data();
    void postingTypesNothingIntoAnotherWindow();
    void postingWaitsForTheFocus();
    void postingToTheSiteGroupGoesToTheService();
    void activatingTheProgramFindsTheChatAgain();
    void aChatGoneAfterPostingIsNeverMinimisedForTheProgram();
    void loading_data();
    void loading();
    void loadingWithoutAChatWindow_data();
    void loadingWithoutAChatWindow();
    void loadingTypesNothingIntoAnotherWindow_data();
    void loadingTypesNothingIntoAnotherWindow();
    void afterTakingText_data();
    void afterTakingText();

private:
    // While the chat window comes up (the wait after its activation) it is renamed or closed,
    // as the fault says.
    void breakOnTheWay(const QString &fault);

    RecordingWindowServices m_services;
    // Passed to each driver call, which may rewrite its handle; the tests set a starting handle
    // and read the result.
    ChatWindowState m_state;
    ChatSettings m_settings;
    // Declared after m_services so that it is destroyed first, since it was built on those
    // services.
    std::unique_ptr<ChatDriver> m_driver;
};

namespace
{
// The step strings below spell these numbers out, as in "show 7" and "activate 1", so a changed
// handle has to be changed there too.
constexpr WindowHandle chat = 7;
constexpr WindowHandle own = 1;

QStringList split(const char *steps)
{
    // Skipping empty parts drops the piece after a trailing '|': "show 7|activate 7|" gives two
    // steps, and an empty string gives none.
    return QString::fromUtf8(steps).split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

const char *bringUpChat = "show 7|activate 7|wait 50|";
// As Windows virtual-key codes, 17 with 86 is Ctrl+V and 18 with 83 is Alt+S. Each modifier goes
// down before its letter and comes up after it. The wait of 120 between the two is the Gdyslim
// value that init() sets.
const char *pasteAndSend = "key down 17|key down 86|key up 86|key up 17|wait 120|"
                           "key down 18|key down 83|key up 83|key up 18|wait 300|";
// The "take text" step comes from the callback that loading() passes in; it must follow the 300 ms
// pause after Ctrl+C.
const char *selectAndCopy = "wait 50|key down 17|key down 65|key up 65|key up 17|"
                            "key down 17|key down 67|key up 67|key up 17|wait 300|take text|";
const char *bringUpProgram = "show 1|activate 1|wait 50|";

// Every piece but the last must end in '|', or its last step would run together with the first
// step of the next piece.
QString concat(std::initializer_list<const char *> parts)
{
    QString s;
    for (const char *p : parts)
        s += QString::fromUtf8(p);
    return s;
}

// The pauses while the focus is looked for, after the one of bringing the window up, until
// the bound.
QString focusPolls(int count = ChatDriver::focusTimeoutMs / 50 - 1)
{
    // The default count is one less than the bound divided by 50, because bringUpChat already
    // holds the first wait; a bound of 2000 would give 39 further waits.
    return QStringLiteral("wait 50|").repeated(count);
}

const char *givenUp = "notice 发送失败 1500|";
} // namespace

// Starts from the case in which posting works: the chat is there under the chosen title, its
// handle is known, and the program's window is active. Each test then changes just what it is
// about.
void TestChatDriver::init()
{
    m_services = RecordingWindowServices();
    RecordingWindowServices::Window chatWindow;
    chatWindow.handle = chat;
    chatWindow.title = QStringLiteral("打字群");
    // Odd client sizes: the click point rounds their halves down.
    chatWindow.frame = QRect(100, 50, 400, 300);
    chatWindow.client = QRect(0, 0, 381, 271);
    RecordingWindowServices::Window ownWindow;
    ownWindow.handle = own;
    ownWindow.title = ChatWindows::ownWindowTitle();
    m_services.windows = { chatWindow, ownWindow };
    m_services.active = own;

    m_state = ChatWindowState();
    m_state.chatWindowTitle = QStringLiteral("打字群");
    m_state.chatWindowHandle = chat;
    m_state.ownWindowHandle = own;
    m_settings = ChatSettings();
    m_settings.Gdyslim = 120;
    m_settings.Gdjs = QString();
    m_settings.Gdzw = QString();

    ChatDriver::Hooks hooks;
    // Records the wait instead of sleeping, so the pauses are checked without taking time.
    hooks.wait = [this](int ms) { m_services.record(QStringLiteral("wait %1").arg(ms)); };
    hooks.notice
        = [this](const QString &text, int ms) { m_services.record(QStringLiteral("notice %1 %2").arg(text).arg(ms)); };
    m_driver = std::make_unique<ChatDriver>(m_services, hooks);
}

// Installs a step callback that acts after each "wait 50". The first one falls between activating
// the chat and the first key, so the driver has to look at the window again before typing. For
// other faults the callback changes nothing, so callers can pass on any fault name.
void TestChatDriver::breakOnTheWay(const QString &fault)
{
    // The fault is captured by value because the callback outlives this function.
    m_services.afterStep = [this, fault](const QString &step) {
        if (step != QStringLiteral("wait 50"))
            return;
        if (fault == QStringLiteral("retitled on the way"))
            m_services.find(chat)->title = QStringLiteral("终端");
        else if (fault == QStringLiteral("closed on the way"))
            m_services.remove(chat);
    };
}

void TestChatDriver::posting_data()
{
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("steps");
    QTest::newRow("nothing afterwards") << QString() << concat({ bringUpChat, pasteAndSend });
    QTest::newRow("an unknown choice") << QStringLiteral("关闭") << concat({ bringUpChat, pasteAndSend });
    QTest::newRow("activate the program")
        << QStringLiteral("激活跟打器") << concat({ bringUpChat, pasteAndSend, bringUpProgram });
    QTest::newRow("minimise the chat") << QStringLiteral("最小化窗口")
                                       << concat({ bringUpChat, pasteAndSend, "minimize 7|" });
}

void TestChatDriver::posting()
{
    QFETCH(QString, after);
    QFETCH(QString, steps);
    m_settings.Gdjs = after;
    QCOMPARE(m_driver->sendToGroup(m_state, m_settings), ChatDriver::Post::Posted);
    QCOMPARE(m_services.steps, steps.split(QLatin1Char('|'), Qt::SkipEmptyParts));
    // This holds for the row that activates the program too, where the handle has pointed at the
    // program in between.
    QCOMPARE(m_state.chatWindowHandle, chat);
}

void TestChatDriver::postingTypesNothingIntoAnotherWindow_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("post");
    QTest::addColumn<QString>("steps");
    const int nothing = int(ChatDriver::Post::Nothing);
    const int gaveUp = int(ChatDriver::Post::GivenUp);
    // Without a chat window to bring up nothing shows and nothing is said; once the chat
    // window was there to be typed into, the user is told that the post did not happen.
    QTest::newRow("no handle") << QStringLiteral("no handle") << nothing << QString();
    QTest::newRow("the handle is the program's own") << QStringLiteral("own") << nothing << QString();
    QTest::newRow("hidden") << QStringLiteral("hidden") << nothing << QString();
    QTest::newRow("disabled") << QStringLiteral("disabled") << nothing << QString();
    QTest::newRow("lurking") << QStringLiteral("lurk") << nothing << QString();
    QTest::newRow("closed after the choice") << QStringLiteral("closed") << nothing << QString();
    // The mismatch is found before the window is shown, so the notice is the only step; in the
    // next two rows the chat was already brought up.
    QTest::newRow("its id now names another window")
        << QStringLiteral("retitled") << gaveUp << QString::fromUtf8(givenUp);
    QTest::newRow("renamed while it came up")
        << QStringLiteral("retitled on the way") << gaveUp << concat({ bringUpChat, givenUp });
    QTest::newRow("closed while it came up")
        << QStringLiteral("closed on the way") << gaveUp << concat({ bringUpChat, givenUp });
    QTest::newRow("it did not take the focus") << QStringLiteral(
        "no focus") << gaveUp << QString(concat({ bringUpChat }) + focusPolls() + QString::fromUtf8(givenUp));
}

void TestChatDriver::postingTypesNothingIntoAnotherWindow()
{
    QFETCH(QString, fault);
    QFETCH(int, post);
    QFETCH(QString, steps);
    // Points at the services' own entry, so changes through it reach the driver. The "closed"
    // branch removes that entry, after which w must not be used.
    RecordingWindowServices::Window *w = m_services.find(chat);
    if (fault == QStringLiteral("no handle"))
        m_state.chatWindowHandle = 0;
    else if (fault == QStringLiteral("own"))
        m_state.chatWindowHandle = own;
    else if (fault == QStringLiteral("hidden"))
        w->visible = false;
    else if (fault == QStringLiteral("disabled"))
        w->enabled = false;
    else if (fault == QStringLiteral("lurk"))
        m_state.chatWindowTitle = QStringLiteral("潜水");
    else if (fault == QStringLiteral("closed"))
        m_services.remove(chat);
    else if (fault == QStringLiteral("retitled"))
        w->title = QStringLiteral("终端");
    else if (fault == QStringLiteral("no focus"))
        w->takesFocus = false;
    breakOnTheWay(fault);
    LogCapture log;
    QCOMPARE(int(m_driver->sendToGroup(m_state, m_settings)), post);
    QCOMPARE(m_services.steps, steps.split(QLatin1Char('|'), Qt::SkipEmptyParts));
    // Why, once, in the log.
    if (post == int(ChatDriver::Post::GivenUp)) {
        QCOMPARE(log.lines.size(), 1);
        // The log names the chosen title, even in the rows where the window by then is called
        // "终端".
        QVERIFY2(
            log.lines.first().startsWith(QStringLiteral("Nothing was posted into the chat window \"打字群\": it ")),
            qPrintable(log.all()));
    } else {
        QVERIFY2(log.lines.isEmpty(), qPrintable(log.all()));
    }
}

void TestChatDriver::postingWaitsForTheFocus()
{
    // A busy window manager hands the focus over a while after it was asked to: the keys
    // wait for it.
    m_services.find(chat)->takesFocus = false;
    // Counts the 50 ms waits, including the one in bringUpChat: the focus arrives on the 30th,
    // which leaves 29 for focusPolls(29). A focusTimeoutMs below 1500 would make the driver give
    // up before that.
    int waits = 0;
    m_services.afterStep = [&](const QString &step) {
        if (step == QStringLiteral("wait 50") && ++waits == 30)
            m_services.active = chat;
    };
    QCOMPARE(m_driver->sendToGroup(m_state, m_settings), ChatDriver::Post::Posted);
    const QString steps = concat({ bringUpChat }) + focusPolls(29) + QString::fromUtf8(pasteAndSend);
    QCOMPARE(m_services.steps, steps.split(QLatin1Char('|'), Qt::SkipEmptyParts));
}

void TestChatDriver::postingToTheSiteGroupGoesToTheService()
{
    m_state.chatWindowTitle = QStringLiteral("星梭打字网");
    // The site group is recognised by its title alone, so a handle of 0 does not turn the result
    // into Nothing.
    m_state.chatWindowHandle = 0;
    QCOMPARE(m_driver->sendToGroup(m_state, m_settings), ChatDriver::Post::SiteGroup);
    QVERIFY(m_services.steps.isEmpty());
}

void TestChatDriver::activatingTheProgramFindsTheChatAgain()
{
    // While the program comes up the handle points at it; the scan after finds the chat again,
    // here as a new window of the same title further down.
    m_settings.Gdjs = QStringLiteral("激活跟打器");
    WindowHandle during = 0;
    m_services.afterStep = [&](const QString &step) {
        // By this step the handle must already be the program's. Swapping window 7 for window 12
        // here shows that the scan runs after the activation: an earlier scan would have found 7.
        if (step == QStringLiteral("activate 1")) {
            during = m_state.chatWindowHandle;
            m_services.remove(chat);
            RecordingWindowServices::Window again;
            again.handle = 12;
            again.title = QStringLiteral("打字群");
            m_services.windows.append(again);
        }
    };
    QCOMPARE(m_driver->sendToGroup(m_state, m_settings), ChatDriver::Post::Posted);
    QCOMPARE(during, own);
    QCOMPARE(m_state.chatWindowHandle, WindowHandle(12));
}

void TestChatDriver::aChatGoneAfterPostingIsNeverMinimisedForTheProgram()
{
    // The chat closed while the program came up: the handle stays the program's own, and what
    // follows must neither post into nor minimise the program.
    m_settings.Gdjs = QStringLiteral("激活跟打器");
    m_services.afterStep = [&](const QString &step) {
        // The 300 ms wait ends the sending keys, so the post itself succeeds and the chat is
        // missing from the scan that follows.
        if (step == QStringLiteral("wait 300"))
            m_services.remove(chat);
    };
    QCOMPARE(m_driver->sendToGroup(m_state, m_settings), ChatDriver::Post::Posted);
    QCOMPARE(m_state.chatWindowHandle, own);
    // Cleared so that the comparison at the end covers the second post, which must add nothing,
    // and afterTakingText() alone.
    m_services.steps.clear();
    QCOMPARE(m_driver->sendToGroup(m_state, m_settings), ChatDriver::Post::Nothing);
    m_driver->afterTakingText(m_state, false);
    QCOMPARE(m_services.steps,
        split("wait 200|notice 暂无文本(如有跟打文本而无法载入，请在菜单→载文中更改获取方式)！ 1500|wait 50"));
}

void TestChatDriver::loading_data()
{
    // 0 presses Tab and 1 clicks in the chat before the copy; the row with 2 shows that another
    // value does neither.
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("steps");
    const char *notice = "notice 载文中…… -1|";
    // 100 + 381 / 2 and 50 + 271 / 2.
    const char *click = "cursor 290,185|wait 50|button down|button up|";
    QTest::newRow("Tab") << 0 << QString() << concat({ notice, bringUpChat, "key down 9|key up 9|", selectAndCopy });
    QTest::newRow("mouse") << 1 << QString() << concat({ notice, bringUpChat, click, selectAndCopy });
    QTest::newRow("another way: neither") << 2 << QString() << concat({ notice, bringUpChat, selectAndCopy });
    QTest::newRow("Tab, activate the program")
        << 0 << QStringLiteral("激活跟打器")
        << concat({ notice, bringUpChat, "key down 9|key up 9|", selectAndCopy, bringUpProgram });
    QTest::newRow("mouse, minimise the chat")
        << 1 << QStringLiteral("最小化窗口") << concat({ notice, bringUpChat, click, selectAndCopy, "minimize 7|" });
}

void TestChatDriver::loading()
{
    QFETCH(int, way);
    QFETCH(QString, after);
    QFETCH(QString, steps);
    m_settings.GetWay = way;
    m_settings.Gdzw = after;
    // The callback writes into the same record, so the comparison also proves that the text is
    // taken after the copy and before the steps chosen for afterwards.
    const ChatDriver::Load load = m_driver->loadFromChat(
        m_state, m_settings, QString(), [this] { m_services.record(QStringLiteral("take text")); });
    QCOMPARE(load, ChatDriver::Load::Copied);
    QCOMPARE(m_services.steps, steps.split(QLatin1Char('|'), Qt::SkipEmptyParts));
    QCOMPARE(m_state.chatWindowHandle, chat);
}

void TestChatDriver::loadingWithoutAChatWindow_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("cloudGroup");
    QTest::addColumn<WindowHandle>("handle");
    QTest::addColumn<int>("load");
    QTest::addColumn<bool>("notice");
    // The chat window exists and its handle is valid, yet a given cloud group takes precedence.
    QTest::newRow("cloud group") << QStringLiteral("打字群") << QStringLiteral("10001") << chat
                                 << int(ChatDriver::Load::CloudGroup) << true;
    QTest::newRow("cloud group, nothing chosen")
        << QString() << QStringLiteral("10001") << WindowHandle(0) << int(ChatDriver::Load::CloudGroup) << false;
    QTest::newRow("site group") << QStringLiteral("星梭打字网") << QString() << WindowHandle(0)
                                << int(ChatDriver::Load::SiteGroup) << true;
    QTest::newRow("lurk") << QStringLiteral("潜水") << QString() << WindowHandle(0) << int(ChatDriver::Load::Nothing)
                          << false;
    QTest::newRow("nothing chosen") << QString() << QString() << WindowHandle(0) << int(ChatDriver::Load::Nothing)
                                    << false;
    QTest::newRow("chat not found") << QStringLiteral("打字群") << QString() << WindowHandle(0)
                                    << int(ChatDriver::Load::Nothing) << true;
    QTest::newRow("the handle is the program's own")
        << QStringLiteral("打字群") << QString() << own << int(ChatDriver::Load::Nothing) << true;
}

void TestChatDriver::loadingWithoutAChatWindow()
{
    QFETCH(QString, chosen);
    QFETCH(QString, cloudGroup);
    QFETCH(WindowHandle, handle);
    QFETCH(int, load);
    QFETCH(bool, notice);
    m_state.chatWindowTitle = chosen;
    m_state.chatWindowHandle = handle;
    bool taken = false;
    QCOMPARE(int(m_driver->loadFromChat(m_state, m_settings, cloudGroup, [&] { taken = true; })), load);
    // The notice appears for a chosen group or chat even if it then cannot be found; with nothing
    // chosen or with lurking the run ends silently.
    QCOMPARE(m_services.steps, notice ? split("notice 载文中…… -1") : QStringList());
    QVERIFY(!taken);
}

void TestChatDriver::loadingTypesNothingIntoAnotherWindow_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("steps");
    const QString upToTheFirstKey = concat({ "notice 载文中…… -1|", bringUpChat });
    // Wrong before the call: the loading notice is already up when the title is checked, but the
    // window is not shown or activated.
    QTest::newRow("Tab, retitled") << 0 << QStringLiteral("retitled") << QStringLiteral("notice 载文中…… -1");
    QTest::newRow("Tab, renamed while it came up") << 0 << QStringLiteral("retitled on the way") << upToTheFirstKey;
    QTest::newRow("mouse, renamed while it came up") << 1 << QStringLiteral("retitled on the way") << upToTheFirstKey;
    QTest::newRow("mouse, closed while it came up") << 1 << QStringLiteral("closed on the way") << upToTheFirstKey;
    QTest::newRow("Tab, no focus") << 0 << QStringLiteral("no focus") << upToTheFirstKey + focusPolls();
}

void TestChatDriver::loadingTypesNothingIntoAnotherWindow()
{
    QFETCH(int, way);
    QFETCH(QString, fault);
    QFETCH(QString, steps);
    m_settings.GetWay = way;
    if (fault == QStringLiteral("retitled"))
        m_services.find(chat)->title = QStringLiteral("终端");
    else if (fault == QStringLiteral("no focus"))
        m_services.find(chat)->takesFocus = false;
    breakOnTheWay(fault);
    bool taken = false;
    LogCapture log;
    QCOMPARE(m_driver->loadFromChat(m_state, m_settings, QString(), [&] { taken = true; }), ChatDriver::Load::Nothing);
    QCOMPARE(m_services.steps, steps.split(QLatin1Char('|'), Qt::SkipEmptyParts));
    QVERIFY(!taken);
    // The loading notice stays; the log says why nothing came.
    QCOMPARE(log.lines.size(), 1);
    QVERIFY2(log.lines.first().startsWith(QStringLiteral("Nothing was copied from the chat window \"打字群\": it ")),
        qPrintable(log.all()));
}

void TestChatDriver::afterTakingText_data()
{
    QTest::addColumn<bool>("found");
    QTest::addColumn<WindowHandle>("handle");
    QTest::addColumn<QString>("steps");
    // The text must not contain '|', as the expected steps are split at it.
    const char *noText = "notice 暂无文本(如有跟打文本而无法载入，请在菜单→载文中更改获取方式)！ 1500|";
    QTest::newRow("a segment") << true << chat << QStringLiteral("wait 50");
    // Without a segment the chat is minimised before the notice; with a handle of 0 or the
    // program's own, that step drops out and the rest stays.
    QTest::newRow("no segment") << false << chat << concat({ "wait 200|minimize 7|", noText, "wait 50" });
    QTest::newRow("no segment, no chat window")
        << false << WindowHandle(0) << concat({ "wait 200|", noText, "wait 50" });
    QTest::newRow("no segment, handle of the program") << false << own << concat({ "wait 200|", noText, "wait 50" });
}

void TestChatDriver::afterTakingText()
{
    QFETCH(bool, found);
    QFETCH(WindowHandle, handle);
    QFETCH(QString, steps);
    m_state.chatWindowHandle = handle;
    m_driver->afterTakingText(m_state, found);
    QCOMPARE(m_services.steps, steps.split(QLatin1Char('|'), Qt::SkipEmptyParts));
}

QTEST_GUILESS_MAIN(TestChatDriver)
#include "tst_chatdriver.moc"
