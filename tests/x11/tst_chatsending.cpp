#include "app/core/myapp.h"
#include "features/chatwindowfeature.h"
#include "mainwindow/frmmain.h"
#include "platform/windowservices.h"
#include "sending/form.h"
#include "sending/sendingfeature.h"
#include "sending/sendingwindows.h"
#include "tests/support/fakechat.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/sendingfakes.h"
#include "tests/support/windowmanager.h"
#include "tests/support/windowtest.h"
#include "tests/support/x11typist.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QClipboard>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTextEdit>
#include <QtX11Extras/QX11Info>

#include <memory>

#include "tests/support/xwindows.h"

// The main window of the program with all its features on a display that a window manager
// runs, beside two fake chats, one titled in Chinese and one in Latin letters: the commands
// that the menus and shortcuts run (换群, 载文, 发送成绩, 发文) are run through the command
// table; the 换群 menu is a stand-in for the menus' one. What reaches the chats is what they
// logged.
class TestChatSending : public MainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void onlyTheChineseChatIsOffered();
    void loadingTheChatsText_data();
    void loadingTheChatsText();
    void sendResultPostsTheTypedResultLine_data();
    void sendResultPostsTheTypedResultLine();
    void aChatClosedBeforeThePostReceivesNothing();
    void aSendingInSegments_data();
    void aSendingInSegments();

private:
    ChatWindowFeature *chats() const { return m_fixture->feature<ChatWindowFeature>(); }
    SendingFeature *sending() const { return m_fixture->feature<SendingFeature>(); }
    WindowHandle own() const { return window().winId(); }
    // Starts both chats, the Chinese one with the conversation.
    void startChats(const QString &conversation = QString());
    // 换群 until the scan finds the Chinese chat's window.
    void chooseTheChineseChat();
    // The main window in front with the entry pane's focus, as after the user clicked it.
    void bringUpTheProgram();

    Display *m_x = nullptr;
    std::unique_ptr<X11Typist> m_typist;
    WindowManager m_manager;
    FakeChat m_chat;
    FakeChat m_latin;
    QMenu *m_menu = nullptr;
};

namespace
{
const QString chatTitle = QStringLiteral("打字练习群");
const QString latinTitle = QStringLiteral("Typing Group");
const QString transcript = QStringLiteral("群友甲 12:00\n早上好\n标题\n内容\n-----第3段-余1200字");

QElapsedTimer &realClock()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock;
}

} // namespace

void TestChatSending::initTestCase()
{
    QVERIFY2(QX11Info::isPlatformX11(), "needs the xcb platform and a display (Xvfb)");
    QVERIFY2(!qEnvironmentVariableIsEmpty("XS_FAKE_CHAT"), "XS_FAKE_CHAT must name the fake chat program");
    m_x = openTestConnection();
    QVERIFY(m_x);
    m_typist = std::make_unique<X11Typist>(m_x);
    QVERIFY(m_typist->ready());
    QVERIFY(m_manager.start());
}

void TestChatSending::cleanupTestCase()
{
    m_manager.stop();
    m_typist.reset();
    if (m_x)
        XCloseDisplay(m_x);
}

void TestChatSending::init()
{
    makeWindow();
    // The chats are driven in real time, and the texts typed are timed by it.
    frmMain::monotonicMs = [] { return realClock().elapsed(); };
    frmMain::wallClock = [] { return QDateTime::currentDateTime(); };
    myApp::Gdyslim = 150;
    myApp::Gdhq = QStringLiteral("不处理");
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    // The 换群 menu as the menus make it.
    m_menu = new QMenu(QStringLiteral("换群"), &window());
    QAction *refresh = m_menu->addAction(QStringLiteral("刷新"));
    context().commandActions.insert(Command::RefreshChatWindows, refresh);
    m_menu->addAction(QStringLiteral("潜水"));
    m_menu->addAction(QStringLiteral("星梭打字网"));
    context().groupMenu = m_menu;
    chats()->useGroupMenu();
}

void TestChatSending::cleanup()
{
    m_chat.close();
    m_latin.close();
    m_menu = nullptr;
    dropWindow();
    QCOMPARE(XErrorCount::elsewhere, 0);
}

void TestChatSending::startChats(const QString &conversation)
{
    QVERIFY(m_latin.start(latinTitle, QString()));
    QVERIFY(m_chat.start(chatTitle, conversation));
}

void TestChatSending::chooseTheChineseChat()
{
    auto chosen = [this] {
        context().commands().run(Command::ChangeGroup);
        return chats()->state.chatWindowHandle;
    };
    QTRY_COMPARE(chosen(), WindowHandle(m_chat.window()));
    QCOMPARE(chats()->state.chatWindowTitle, chatTitle);
    QCOMPARE(chats()->state.ownWindowHandle, own());
}

void TestChatSending::bringUpTheProgram()
{
    QVERIFY(chats()->windowServices().activate(own()));
    QTRY_VERIFY(window().isActiveWindow());
    entryPane()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), entryPane());
}

void TestChatSending::onlyTheChineseChatIsOffered()
{
    startChats();
    chooseTheChineseChat();
    // 换群 again stays with it: it is the only title.
    QVERIFY(context().commands().run(Command::ChangeGroup));
    QCOMPARE(chats()->state.chatWindowTitles, QStringList { chatTitle });
    QCOMPARE(chats()->state.chatWindowHandle, WindowHandle(m_chat.window()));
    QStringList entries;
    for (QAction *action : m_menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("---") : action->iconText());
    QCOMPARE(entries,
        QStringList({ QStringLiteral("刷新"), QStringLiteral("潜水"), QStringLiteral("星梭打字网"),
            QStringLiteral("---"), chatTitle }));
    // Without the filter, the Latin title is offered as well.
    myApp::Gdyw = false;
    QVERIFY(context().commands().run(Command::RefreshChatWindows));
    QStringList titles = chats()->state.chatWindowTitles;
    titles.sort();
    QCOMPARE(titles, QStringList({ latinTitle, chatTitle }));
}

void TestChatSending::loadingTheChatsText_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("Tab") << 0;
    QTest::newRow("mouse") << 1;
}

void TestChatSending::loadingTheChatsText()
{
    QFETCH(int, way);
    myApp::GetWay = way;
    myApp::Gdzw = QStringLiteral("激活跟打器");
    startChats(transcript);
    chooseTheChineseChat();
    QVERIFY(context().commands().run(Command::LoadFromChat));
    QCOMPARE(session().text.segmentNumber, 3);
    QCOMPARE(session().text.textTitle, QStringLiteral("标题"));
    QCOMPARE(session().text.currentText, QStringLiteral("内容"));
    QCOMPARE(session().sending.segmentLabel, QStringLiteral("第3段"));
    // The program is in front again, and the handle points at the chat.
    QTRY_COMPARE(chats()->windowServices().activeWindow(), own());
    QCOMPARE(chats()->state.chatWindowHandle, WindowHandle(m_chat.window()));
    QVERIFY(m_chat.posted().isEmpty());
}

void TestChatSending::sendResultPostsTheTypedResultLine_data()
{
    QTest::addColumn<QString>("afterwards"); // Gdjs
    QTest::newRow("the program in front again") << QStringLiteral("激活跟打器");
    QTest::newRow("the chat minimised") << QStringLiteral("最小化窗口");
}

void TestChatSending::sendResultPostsTheTypedResultLine()
{
    QFETCH(QString, afterwards);
    myApp::Gdjs = afterwards;
    // Typing without posting after the text: only 发送成绩 posts.
    myApp::Gdqs = true;
    startChats();
    chooseTheChineseChat();
    window().loadText(1, QStringLiteral("春晓"), QStringLiteral("春眠不觉晓，处处闻啼鸟。"));
    bringUpTheProgram();
    m_typist->type(session().text.currentText);
    QTRY_VERIFY(progress().textFinished);
    const QString line = QApplication::clipboard()->text();
    QVERIFY2(
        line.startsWith(QStringLiteral("第1段 速度")) && line.contains(QStringLiteral(" 校检:")), qPrintable(line));
    QTest::qWait(500);
    QVERIFY(m_chat.posted().isEmpty());

    QVERIFY(context().commands().run(Command::SendResult));
    QTRY_COMPARE(m_chat.posted(), QStringList { line });
    QCOMPARE(chats()->state.chatWindowHandle, WindowHandle(m_chat.window()));
    if (afterwards == QStringLiteral("激活跟打器"))
        QTRY_COMPARE(chats()->windowServices().activeWindow(), own());
    else
        QTRY_COMPARE(xWmState(m_x, Window(m_chat.window())), 3);
    QVERIFY(m_latin.posted().isEmpty());
}

void TestChatSending::aChatClosedBeforeThePostReceivesNothing()
{
    startChats();
    chooseTheChineseChat();
    m_chat.close();
    session().resultBody = QStringLiteral("第1段 速度88.88 校检:1a2b3c");
    const QString entry = entryPane()->toPlainText();
    QVERIFY(context().commands().run(Command::SendResult));
    QTest::qWait(800);
    QVERIFY(m_chat.posted().isEmpty());
    QVERIFY(m_latin.posted().isEmpty());
    QCOMPARE(entryPane()->toPlainText(), entry);
}

void TestChatSending::aSendingInSegments_data()
{
    QTest::addColumn<bool>("solo");
    QTest::newRow("shared with the group") << false;
    QTest::newRow("solo practice") << true;
}

void TestChatSending::aSendingInSegments()
{
    QFETCH(bool, solo);
    myApp::Dl = solo;
    myApp::Gdjs = QStringLiteral("激活跟打器");
    startChats();
    chooseTheChineseChat();
    QStringList results;
    connect(&session(), &TypingSession::textEnded, this,
        [&results](const TextResult &result) { results << result.resultLine; });

    const QString text = distinctCharacters(250);
    QApplication::clipboard()->setText(text);
    QVERIFY(context().commands().run(Command::ShowFawen));
    Form *form = sending()->windows().sendingWindow();
    QVERIFY(form);
    form->findChild<QSpinBox *>(QStringLiteral("segmentSizeSpin"))->setValue(100);
    form->findChild<QPushButton *>(QStringLiteral("sendButton"))->click();

    auto message = [](const QString &segment, const QString &tail) -> QString {
        return QStringLiteral("剪切板\n%1\n-----%2").arg(segment, tail);
    };
    const QStringList expected = { message(text.left(100), QStringLiteral("第1段-余150字")),
        message(text.mid(100, 100), QStringLiteral("第2段-余50字")),
        message(text.mid(200), QStringLiteral("第3段-余0字")),
        message(text.left(100), QStringLiteral("第1段-余150字")) };
    QStringList log;
    for (int i = 0; i < 3; ++i) {
        // Each segment is typed once the group has it (and the program is in front again);
        // its result line follows it into the chat, then the next segment.
        if (!solo)
            QTRY_COMPARE_WITH_TIMEOUT(m_chat.posted().size(), 2 * i + 1, 30000);
        QCOMPARE(session().text.currentText, solo ? text.left(100) : expected[i].split(QLatin1Char('\n')).at(1));
        // The keys go to the entry pane again: neither the state window nor the chat keeps them.
        if (i == 0)
            QTRY_COMPARE(QApplication::focusWidget(), entryPane());
        bringUpTheProgram();
        commit(session().text.currentText);
        QTRY_COMPARE_WITH_TIMEOUT(results.size(), i + 1, 30000);
        if (solo)
            break;
        QVERIFY2(results.last().startsWith(QStringLiteral("第%1段 ").arg(i + 1)), qPrintable(results.last()));
        log << expected[i] << results.last();
    }
    if (solo) {
        // Neither the segment nor the result went to the chat, and no next segment came.
        QTest::qWait(1500);
        QCOMPARE(m_chat.posted(), QStringList());
        QCOMPARE(session().text.currentText, text.left(100));
    } else {
        log << expected[3];
        QTRY_COMPARE_WITH_TIMEOUT(m_chat.posted(), log, 30000);
        QCOMPARE(session().sending.segmentLabel, QStringLiteral("第1段"));
    }
    QVERIFY(m_latin.posted().isEmpty());
    disconnect(&session(), nullptr, this, nullptr);
}

XS_WINDOW_TEST_MAIN(TestChatSending)

#include "tst_chatsending.moc"
