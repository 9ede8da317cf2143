#include "app/core/helpers.h"
#include "features/core/chatdriver.h"
#include "mainwindow/core/textprep.h"
#include "platform/windowservices.h"
#include "tests/support/fakechat.h"
#include "tests/support/windowmanager.h"

#include <QtGui/QClipboard>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <QtX11Extras/QX11Info>

#include <memory>

#include "tests/support/xwindows.h"

// Posting into and loading from fake chat programs on the test display, through the X11 window
// services with real waits: what reaches the chat is exactly what was on the clipboard, what
// comes back is the chat's whole text, and a chat that has gone or changed receives nothing.
// The test's own window, titled as the program's, stands in for the main window.
class TestChatSequences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void scanOffersTheChatsTheFiltersLetThrough_data();
    void scanOffersTheChatsTheFiltersLetThrough();
    void postReachesTheChatExactly_data();
    void postReachesTheChatExactly();
    void afterPosting_data();
    void afterPosting();
    void loading_data();
    void loading();
    void aChatClosedBeforeThePostReceivesNothing();
    void aChatRetitledBeforeThePostReceivesNothing();

private:
    void addManagerColumn();
    void useManager();
    // Chooses the chat titled title, as the group menu does, once the scan finds its window.
    void choose(ChatWindowState &state, const FakeChat &chat, const QString &title);
    WindowHandle own() const { return m_own->winId(); }

    Display *m_x = nullptr;
    std::unique_ptr<WindowServices> m_services;
    std::unique_ptr<ChatDriver> m_driver;
    WindowManager m_manager;
    std::unique_ptr<QWidget> m_own;
    QLineEdit *m_stray = nullptr; // catches keys that reach the program's window
    QStringList m_notices;
    ChatSettings m_settings;
};

namespace
{
const QString chatTitle = QStringLiteral("打字练习群");
const QString transcript = QStringLiteral("群友甲 12:00\n早上好\n标题\n内容\n-----第3段-余1200字");
const QString clipboardMarker = QStringLiteral("载文前的剪贴板");
} // namespace

void TestChatSequences::initTestCase()
{
    QVERIFY2(QX11Info::isPlatformX11(), "needs the xcb platform and a display (Xvfb)");
    QVERIFY2(!qEnvironmentVariableIsEmpty("XS_FAKE_CHAT"), "XS_FAKE_CHAT must name the fake chat program");
    m_x = openTestConnection();
    QVERIFY(m_x);
    m_services = openX11WindowServices();
    QVERIFY(m_services);
    ChatDriver::Hooks hooks;
    hooks.wait = waitProcessingEvents;
    hooks.notice = [this](const QString &text, int ms) { m_notices.append(QStringLiteral("%1 %2").arg(text).arg(ms)); };
    m_driver = std::make_unique<ChatDriver>(*m_services, hooks);

    m_own = std::make_unique<QWidget>();
    m_own->setWindowTitle(ChatWindows::ownWindowTitle());
    m_stray = new QLineEdit(m_own.get());
    auto *layout = new QVBoxLayout(m_own.get());
    layout->addWidget(m_stray);
    m_own->setGeometry(700, 600, 400, 100);
    m_own->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_own.get()));
}

void TestChatSequences::cleanupTestCase()
{
    m_own.reset();
    m_manager.stop();
    m_driver.reset();
    m_services.reset();
    if (m_x)
        XCloseDisplay(m_x);
}

void TestChatSequences::init()
{
    m_notices.clear();
    m_stray->clear();
    m_settings = ChatSettings();
    m_settings.Gdyslim = 100;
    m_settings.Gdjs = QString();
    m_settings.Gdzw = QString();
}

void TestChatSequences::cleanup()
{
    // No key of a sequence may reach the program's own window.
    QCOMPARE(m_stray->text(), QString());
    QCOMPARE(XErrorCount::elsewhere, 0);
}

void TestChatSequences::addManagerColumn()
{
    QTest::addColumn<bool>("manager");
}

void TestChatSequences::useManager()
{
    QFETCH(bool, manager);
    QVERIFY(m_manager.setRunning(manager));
}

void TestChatSequences::choose(ChatWindowState &state, const FakeChat &chat, const QString &title)
{
    state.chatWindowTitle = title;
    auto resolved = [&] {
        ChatWindows::resolveChoice(state, *m_services, m_settings);
        return state.chatWindowHandle;
    };
    QTRY_COMPARE(resolved(), WindowHandle(chat.window()));
    QCOMPARE(state.ownWindowHandle, own());
}

void TestChatSequences::scanOffersTheChatsTheFiltersLetThrough_data()
{
    addManagerColumn();
    QTest::newRow("bare") << false;
    QTest::newRow("openbox") << true;
}

void TestChatSequences::scanOffersTheChatsTheFiltersLetThrough()
{
    useManager();
    FakeChat chinese;
    FakeChat latin;
    QVERIFY(chinese.start(chatTitle, QString()));
    QVERIFY(latin.start(QStringLiteral("Typing group"), QString()));
    ChatWindowState state;
    auto titles = [&](bool latinLetters) {
        m_settings.Gdyw = latinLetters;
        ChatWindows::rescan(state, *m_services, m_settings);
        QStringList found = state.chatWindowTitles;
        found.sort();
        return found;
    };
    QTRY_COMPARE(titles(true), QStringList { chatTitle });
    QCOMPARE(state.ownWindowHandle, own());
    QTRY_COMPARE(titles(false), QStringList({ QStringLiteral("Typing group"), chatTitle }));
}

void TestChatSequences::postReachesTheChatExactly_data()
{
    addManagerColumn();
    QTest::addColumn<QString>("text");
    const QString resultLine
        = QStringLiteral("第1段 速度88.88 击键5.55 码长2.22 字数20 错字0 用时13.50秒 校验:1a2b3c4d 星梭跟打器v1.82");
    QTest::newRow("result line") << true << resultLine;
    QTest::newRow("result line, bare display") << false << resultLine;
    QTest::newRow("group message") << true
                                   << ChatWindows::groupMessage(QStringLiteral("标题"), QStringLiteral("内容"),
                                          QStringLiteral("第3段"), 1200);
    QTest::newRow("markup and ampersand") << true << QStringLiteral("<b>粗体</b> & <i>斜体</i> &amp;");
    QTest::newRow("characters outside the basic plane") << true << QString::fromUcs4(U"𠀀𠀁𪚥 😀");
    QString tenThousand;
    for (int i = 0; i < 1000; ++i)
        tenThousand += QStringLiteral("一二三四五六七八九十");
    QTest::newRow("10,000 characters") << true << tenThousand;
}

void TestChatSequences::postReachesTheChatExactly()
{
    useManager();
    QFETCH(QString, text);
    FakeChat chat;
    QVERIFY(chat.start(chatTitle, QString()));
    ChatWindowState state;
    choose(state, chat, chatTitle);
    QGuiApplication::clipboard()->setText(text);
    QCOMPARE(m_driver->sendToGroup(state, m_settings), ChatDriver::Post::Posted);
    QTRY_COMPARE_WITH_TIMEOUT(chat.posted(), QStringList { text }, 30000);
}

void TestChatSequences::afterPosting_data()
{
    QTest::addColumn<QString>("after");
    QTest::newRow("activate the program") << QStringLiteral("激活跟打器");
    QTest::newRow("minimise the chat") << QStringLiteral("最小化窗口");
}

void TestChatSequences::afterPosting()
{
    QVERIFY(m_manager.setRunning(true));
    QFETCH(QString, after);
    m_settings.Gdjs = after;
    FakeChat chat;
    QVERIFY(chat.start(chatTitle, QString()));
    ChatWindowState state;
    choose(state, chat, chatTitle);
    QGuiApplication::clipboard()->setText(QStringLiteral("成绩"));
    QCOMPARE(m_driver->sendToGroup(state, m_settings), ChatDriver::Post::Posted);
    QTRY_COMPARE(chat.posted(), QStringList { QStringLiteral("成绩") });
    // Either way the handle points at the chat, ready for the next post.
    QCOMPARE(state.chatWindowHandle, WindowHandle(chat.window()));
    if (after == QStringLiteral("激活跟打器")) {
        QTRY_COMPARE(m_services->activeWindow(), own());
        QTRY_COMPARE(QApplication::activeWindow(), m_own.get());
    } else {
        QTRY_COMPARE(xWmState(m_x, Window(chat.window())), 3);
    }
}

void TestChatSequences::loading_data()
{
    addManagerColumn();
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("conversation");
    QTest::newRow("Tab") << true << 0 << transcript;
    QTest::newRow("mouse") << true << 1 << transcript;
    QTest::newRow("Tab, bare display") << false << 0 << transcript;
    QTest::newRow("mouse, bare display") << false << 1 << transcript;
    QTest::newRow("an empty conversation") << true << 0 << QString();
    QString megabyte;
    for (int i = 0; i < 1 << 17; ++i)
        megabyte += QStringLiteral("聊天记录没有段号\n");
    QTest::newRow("a megabyte without a segment header") << true << 0 << megabyte;
}

void TestChatSequences::loading()
{
    useManager();
    QFETCH(bool, manager);
    QFETCH(int, way);
    QFETCH(QString, conversation);
    m_settings.GetWay = way;
    m_settings.Gdzw = QStringLiteral("激活跟打器");
    FakeChat chat;
    QVERIFY(chat.start(chatTitle, conversation));
    ChatWindowState state;
    choose(state, chat, chatTitle);
    QGuiApplication::clipboard()->setText(clipboardMarker);

    QString copied;
    SegmentHeader header;
    auto take = [&] {
        copied = QGuiApplication::clipboard()->text();
        header = parseSegmentHeader(copied);
        m_driver->afterTakingText(state, header.ok);
    };
    QCOMPARE(m_driver->loadFromChat(state, m_settings, QString(), take), ChatDriver::Load::Copied);
    QTRY_COMPARE(m_services->activeWindow(), own());
    QCOMPARE(state.chatWindowHandle, WindowHandle(chat.window()));
    if (header.ok) {
        QCOMPARE(copied, conversation);
        QVERIFY(header.ok);
        QCOMPARE(header.number, 3);
        QCOMPARE(header.title, QStringLiteral("标题"));
        QCOMPARE(header.content, QStringLiteral("内容"));
        QCOMPARE(m_notices, QStringList { QStringLiteral("载文中…… -1") });
    } else {
        // No segment in what was copied, or nothing copied: the chat window is minimised and the
        // user told how to go on. (A megabyte can take the chat longer to copy than the load
        // waits; it then leaves the clipboard as it was, which is no segment either.)
        QVERIFY2(copied == clipboardMarker || copied == conversation, qPrintable(copied.left(40)));
        QCOMPARE(m_notices,
            QStringList({ QStringLiteral("载文中…… -1"),
                QStringLiteral("暂无文本(如有跟打文本而无法载入，请在菜单→载文中更改获取方式)！ 1500") }));
        if (manager)
            QTRY_COMPARE(xWmState(m_x, Window(chat.window())), 3);
    }
    QVERIFY(chat.posted().isEmpty());
}

void TestChatSequences::aChatClosedBeforeThePostReceivesNothing()
{
    QVERIFY(m_manager.setRunning(true));
    FakeChat chosen;
    FakeChat other;
    QVERIFY(other.start(QStringLiteral("另一个群"), QString()));
    QVERIFY(chosen.start(chatTitle, QString()));
    ChatWindowState state;
    choose(state, chosen, chatTitle);
    chosen.close();
    QGuiApplication::clipboard()->setText(QStringLiteral("成绩"));
    QCOMPARE(m_driver->sendToGroup(state, m_settings), ChatDriver::Post::Nothing);
    QTest::qWait(500);
    QVERIFY(other.posted().isEmpty());
}

void TestChatSequences::aChatRetitledBeforeThePostReceivesNothing()
{
    // The window the handle names now belongs to something else, as a reused window id would.
    QVERIFY(m_manager.setRunning(true));
    FakeChat chat;
    QVERIFY(chat.start(chatTitle, QString()));
    ChatWindowState state;
    choose(state, chat, chatTitle);
    setTextProperty(m_x, Window(chat.window()), "_NET_WM_NAME", "UTF8_STRING", QByteArray("终端"));
    XSync(m_x, False);
    QGuiApplication::clipboard()->setText(QStringLiteral("echo 不该出现\n"));
    QTest::ignoreMessage(
        QtWarningMsg, "Nothing was posted into the chat window \"打字练习群\": it is titled \"终端\" now");
    QCOMPARE(m_driver->sendToGroup(state, m_settings), ChatDriver::Post::GivenUp);
    QCOMPARE(m_notices, QStringList { QStringLiteral("发送失败 1500") });
    QTest::qWait(500);
    QVERIFY(chat.posted().isEmpty());
}

QTEST_MAIN(TestChatSequences)
#include "tst_chatsequences.moc"
