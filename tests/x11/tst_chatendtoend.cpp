#include "app/core/myapp.h"
#include "mainwindow/core/textprep.h"
#include "mainwindow/frmmain.h"
#include "platform/windowservices.h"
#include "tests/support/fakechat.h"
#include "tests/support/windowmanager.h"
#include "tests/support/x11program.h"
#include "tests/support/x11typist.h"

#include <QtGui/QClipboard>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtX11Extras/QX11Info>

#include <memory>

#include "tests/support/xwindows.h"

// The whole program with two chats on a display that a window manager runs: the program's
// Return key set to 换群, so the test chooses the group as a user does, then the start text
// typed to its end. The result line goes into the chosen chat by itself, exactly as it is on
// the clipboard; the chat whose title has Latin letters is never offered; afterwards the
// program is in front again or the chat minimised, as set; and a chat closed before the post
// receives nothing.
class TestChatEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theResultLineReachesTheChosenChat_data();
    void theResultLineReachesTheChosenChat();

private:
    Display *m_x = nullptr;
    std::unique_ptr<X11Typist> m_typist;
    std::unique_ptr<WindowServices> m_services;
    WindowManager m_manager;
};

namespace
{
const QString titlePrefix = QStringLiteral("星梭跟打器v1.82 ");
const QString chatTitle = QStringLiteral("打字练习群");
const QString latinTitle = QStringLiteral("Typing Group");
const QString clipboardMarker = QStringLiteral("chat end-to-end test: no result yet");
} // namespace

void TestChatEndToEnd::initTestCase()
{
    QVERIFY2(QX11Info::isPlatformX11(), "needs the xcb platform and a display (Xvfb)");
    QVERIFY2(
        QFileInfo(qEnvironmentVariable("XS_TEST_PROGRAM")).isExecutable(), "XS_TEST_PROGRAM must name the program");
    QVERIFY2(!qEnvironmentVariableIsEmpty("XS_FAKE_CHAT"), "XS_FAKE_CHAT must name the fake chat program");
    m_x = openTestConnection();
    QVERIFY(m_x);
    m_typist = std::make_unique<X11Typist>(m_x);
    QVERIFY2(m_typist->ready(), "the display's keymap has no spare keycode");
    m_services = openX11WindowServices();
    QVERIFY(m_services);
    QVERIFY(m_manager.start());
}

void TestChatEndToEnd::cleanupTestCase()
{
    m_manager.stop();
    m_services.reset();
    m_typist.reset();
    if (m_x)
        XCloseDisplay(m_x);
}

void TestChatEndToEnd::theResultLineReachesTheChosenChat_data()
{
    QTest::addColumn<QString>("afterwards"); // Gdjs
    QTest::addColumn<bool>("closedBeforeThePost");
    QTest::newRow("the program in front again") << QStringLiteral("激活跟打器") << false;
    QTest::newRow("the chat minimised") << QStringLiteral("最小化窗口") << false;
    QTest::newRow("the chat closed before the post") << QStringLiteral("激活跟打器") << true;
}

void TestChatEndToEnd::theResultLineReachesTheChosenChat()
{
    QFETCH(QString, afterwards);
    QFETCH(bool, closedBeforeThePost);
    FakeChat chat;
    FakeChat latin;
    QVERIFY(latin.start(latinTitle, QString()));
    QVERIFY(chat.start(chatTitle, QString()));

    myApp::ResetConfigToDefaults();
    myApp::Kjzt = QStringLiteral("F6");
    myApp::Kjhq = QStringLiteral("Return");
    myApp::Gdjs = afterwards;
    myApp::Gdyslim = 200;
    SealedProgram program;
    QVERIFY(program.prepare());
    QVERIFY(program.writeSettings());
    QGuiApplication::clipboard()->setText(clipboardMarker);
    QVERIFY(program.start());
    const Window window = program.waitForWindow(m_x, titlePrefix);
    QVERIFY2(window, qPrintable(program.output()));
    QVERIFY(m_services->activate(window));
    QTRY_COMPARE(m_services->activeWindow(), WindowHandle(window));
    QTest::qWait(600); // the fade-in and the first layout

    // 换群 takes the title after the one chosen last (the first at the start): with the Latin
    // chat offered too, that would be the one below the Chinese chat, which came up last.
    m_typist->tap(keySequence(QStringLiteral("{Return}")).first());
    QTest::qWait(300);
    if (closedBeforeThePost)
        chat.close();

    // The start text, as the program makes it with these settings: it has no line feed, and
    // names Return as 换群 now.
    const QString text
        = prepareTypingText(frmMain::shortcutIntroduction(), myApp::Quchu, myApp::Tihuan, myApp::Pattern);
    QVERIFY(text.contains(QStringLiteral("回车换群")) && !text.contains(QLatin1Char('\n')));
    m_typist->type(text);
    QString line;
    QTRY_VERIFY_WITH_TIMEOUT((line = QGuiApplication::clipboard()->text()).contains(QStringLiteral(" 校检:")), 30000);
    if (closedBeforeThePost) {
        QTest::qWait(1500);
        QCOMPARE(chat.posted(), QStringList());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(chat.posted(), QStringList { line }, 30000);
        if (afterwards == QStringLiteral("激活跟打器"))
            QTRY_COMPARE(m_services->activeWindow(), WindowHandle(window));
        else
            QTRY_COMPARE(xWmState(m_x, Window(chat.window())), 3);
    }
    QCOMPARE(latin.posted(), QStringList());
}

QTEST_MAIN(TestChatEndToEnd)

#include "tst_chatendtoend.moc"
