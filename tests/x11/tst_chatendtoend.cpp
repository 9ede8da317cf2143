#include "app/core/myapp.h"
#include "mainwindow/core/textprep.h"
#include "mainwindow/frmmain.h"
#include "platform/windowservices.h"
#include "tests/support/fakechat.h"
#include "tests/support/x11desktop.h"
#include "tests/support/x11program.h"

#include <QtGui/QClipboard>
#include <QtGui/QScreen>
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
    void aLoadedSegmentTypedToItsEndIsPosted();
    void aPostGivenUpIsReported_data();
    void aPostGivenUpIsReported();

private:
    // The program with myApp's settings, the clipboard holding a marker, started and in front.
    void startInFront(SealedProgram &program, Window &window);

    X11Desktop m_desktop;
};

namespace
{
const QString titlePrefix = QStringLiteral("星梭跟打器v1.82 ");
const QString chatTitle = QStringLiteral("打字练习群");
const QString latinTitle = QStringLiteral("Typing Group");
const QString clipboardMarker = QStringLiteral("chat end-to-end test: no result yet");
const QString groupTitle = QStringLiteral("星梭跟打测试群");
const QString verse = QStringLiteral("春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。");
const QString groupTranscript = QStringLiteral("群主 10:00:00\n春晓\n%1\n-----第3段-余1200字").arg(verse);
} // namespace

void TestChatEndToEnd::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("XS_FAKE_CHAT"), "XS_FAKE_CHAT must name the fake chat program");
    const QString missing = m_desktop.start();
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
}

void TestChatEndToEnd::cleanupTestCase()
{
    m_desktop.stop();
}

void TestChatEndToEnd::startInFront(SealedProgram &program, Window &window)
{
    QVERIFY(program.prepare());
    QVERIFY(program.writeSettings());
    QGuiApplication::clipboard()->setText(clipboardMarker);
    QVERIFY(program.start());
    window = program.waitForWindow(m_desktop.x, titlePrefix);
    QVERIFY2(window, qPrintable(program.output()));
    QVERIFY(m_desktop.services->activate(window));
    QTRY_COMPARE(m_desktop.services->activeWindow(), WindowHandle(window));
    QTest::qWait(600); // the fade-in and the first layout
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
    Window window = 0;
    startInFront(program, window);
    if (QTest::currentTestFailed())
        return;

    // 换群 takes the title after the one chosen last (the first at the start): with the Latin
    // chat offered too, that would be the one below the Chinese chat, which came up last.
    m_desktop.typist->tap(keySequence(QStringLiteral("{Return}")).first());
    QTest::qWait(300);
    if (closedBeforeThePost)
        chat.close();

    // The start text, as the program makes it with these settings: it has no line feed, and
    // names Return as 换群 now.
    const QString text
        = prepareTypingText(frmMain::shortcutIntroduction(), myApp::Quchu, myApp::Tihuan, myApp::Pattern);
    QVERIFY(text.contains(QStringLiteral("回车换群")) && !text.contains(QLatin1Char('\n')));
    m_desktop.typist->type(text);
    QString line;
    QTRY_VERIFY_WITH_TIMEOUT((line = QGuiApplication::clipboard()->text()).contains(QStringLiteral(" 校检:")), 30000);
    if (closedBeforeThePost) {
        QTest::qWait(1500);
        QCOMPARE(chat.posted(), QStringList());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(chat.posted(), QStringList { line }, 30000);
        if (afterwards == QStringLiteral("激活跟打器"))
            QTRY_COMPARE(m_desktop.services->activeWindow(), WindowHandle(window));
        else
            QTRY_COMPARE(xWmState(m_desktop.x, Window(chat.window())), 3);
    }
    QCOMPARE(latin.posted(), QStringList());
}

// With every setting as it comes: F5 chooses the chat, F4 loads its segment (Tab, select all,
// copy), and the segment typed to its end posts its result line into the chat by itself, as
// 发送成绩 (F9) would, also when the window manager takes its time to hand the chat the focus.
void TestChatEndToEnd::aLoadedSegmentTypedToItsEndIsPosted()
{
    FakeChat chat;
    QVERIFY(chat.start(groupTitle, groupTranscript));
    myApp::ResetConfigToDefaults();
    SealedProgram program;
    Window window = 0;
    startInFront(program, window);
    if (QTest::currentTestFailed())
        return;

    m_desktop.typist->tap(keySequence(QStringLiteral("{F5}")).first());
    QTest::qWait(300);
    m_desktop.typist->tap(keySequence(QStringLiteral("{F4}")).first());
    // Loaded: the program is in front again (载文后 激活跟打器), its entry pane waiting.
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), groupTranscript, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(m_desktop.services->activeWindow(), WindowHandle(window), 5000);
    QTest::qWait(300);
    QCOMPARE(chat.posted(), QStringList());

    // Typed as xdotool types, which keeps the window manager busy with the keymap: it hands the
    // focus to the chat a good while after the text has ended.
    m_desktop.typist->typeRemappingEachKey(prepareTypingText(verse, myApp::Quchu, myApp::Tihuan, myApp::Pattern));
    QString line;
    QTRY_VERIFY_WITH_TIMEOUT((line = QGuiApplication::clipboard()->text()).contains(QStringLiteral(" 校检:")), 10000);
    QVERIFY2(line.startsWith(QStringLiteral("第3段 ")), qPrintable(line));
    QTRY_COMPARE_WITH_TIMEOUT(chat.posted(), QStringList { line }, 10000);
}

void TestChatEndToEnd::aPostGivenUpIsReported_data()
{
    QTest::addColumn<bool>("takesFocus");
    QTest::addColumn<QString>("retitled");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the chat lost its title") << true << QStringLiteral("另一个群") << QStringLiteral("is titled");
    QTest::newRow("the chat never takes the focus")
        << false << QString() << QStringLiteral("did not take the focus within 5000 ms");
}

// The chosen chat cannot be typed into when the text ends: nothing reaches it, the title says
// 发送失败 (in red) for a moment, and the log says why, once.
void TestChatEndToEnd::aPostGivenUpIsReported()
{
    QFETCH(bool, takesFocus);
    QFETCH(QString, retitled);
    QFETCH(QString, reason);
    FakeChat chat;
    QVERIFY(chat.start(groupTitle, QString(), 10000, takesFocus));
    myApp::ResetConfigToDefaults();
    SealedProgram program;
    Window window = 0;
    startInFront(program, window);
    if (QTest::currentTestFailed())
        return;
    m_desktop.typist->tap(keySequence(QStringLiteral("{F5}")).first());
    QTest::qWait(300);
    if (!retitled.isEmpty()) {
        chat.retitle(retitled);
        QTRY_COMPARE(SealedProgram::windowTitle(m_desktop.x, Window(chat.window())), retitled);
    }

    // The title bar of the program, where a notice shows in red.
    auto redInTitle = [&] {
        const QImage bar = QGuiApplication::primaryScreen()->grabWindow(window).toImage().copy(0, 0, 10000, 28);
        int red = 0;
        for (int y = 0; y < bar.height(); ++y) {
            for (int x = 0; x < bar.width(); ++x) {
                const QColor c = bar.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 90 && c.blue() < 90;
            }
        }
        return red;
    };
    QCOMPARE(redInTitle(), 0);
    const QString logPath = program.folder() + QStringLiteral("/CONFIG/log.txt");
    auto givenUp = [&] {
        QFile log(logPath);
        QStringList lines;
        if (log.open(QIODevice::ReadOnly)) {
            for (const QString &line : QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"))) {
                if (line.contains(QStringLiteral("Nothing was posted into the chat window")))
                    lines << line;
            }
        }
        return lines;
    };
    m_desktop.typist->type(
        prepareTypingText(frmMain::shortcutIntroduction(), myApp::Quchu, myApp::Tihuan, myApp::Pattern));
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::clipboard()->text().contains(QStringLiteral(" 校检:")), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(givenUp().size(), 1, 15000);
    QVERIFY2(
        givenUp().first().contains(QStringLiteral("\"%1\": it ").arg(groupTitle)) && givenUp().first().contains(reason),
        qPrintable(givenUp().first()));
    // The notice stands for a moment once the log has the line.
    QTRY_VERIFY_WITH_TIMEOUT(redInTitle() > 20, 1000);
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QVERIFY(QDir().mkpath(shots));
    QVERIFY(QGuiApplication::primaryScreen()->grabWindow(window).save(shots + QStringLiteral("/chat-post-given-up-")
        + (takesFocus ? QStringLiteral("title") : QStringLiteral("focus")) + QStringLiteral(".png")));
    QTest::qWait(2500);
    QCOMPARE(givenUp().size(), 1);
    QCOMPARE(chat.posted(), QStringList());
}

QTEST_MAIN(TestChatEndToEnd)

#include "tst_chatendtoend.moc"
