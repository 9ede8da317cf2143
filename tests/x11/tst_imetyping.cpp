#include "app/core/myapp.h"
#include "features/core/skins.h"
#include "mainwindow/core/typingsession.h"
#include "mainwindow/frmmain.h"
#include "practice/core/imewindowrules.h"
#include "practice/frminput.h"
#include "practice/inputsetting.h"
#include "start/appstart.h"
#include "tests/support/keysequence.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/windowmanager.h"
#include "tests/support/windowshots.h"
#include "tests/support/windowtest.h"
#include "tests/support/xtest.h"

#include <QtCore/QDir>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtX11Extras/QX11Info>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
// Xlib's event-type macros collide with QEvent's names.
#undef KeyPress
#undef KeyRelease

// The built-in input method under Xvfb and openbox with the real main window and its X11
// keyboard hook: keys struck through XTest go through the input method into the entry pane,
// whose text is then the commits, and every key-down is counted once, the held keys' repeats
// and the Backspaces included. The window never takes the focus from the pane. Pictures of it
// and of its settings window go to "screenshots/" in the build folder.
class TestImeTyping : public MainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void typedThroughTheInputMethod();
    void heldKeysCountEachRepeat();
    void clickingACellKeepsTheFocus();
    void screenshots();

private:
    void type(const QString &keys);
    void hold(const QString &key, int ms);

    Display *m_x = nullptr;
    WindowManager m_manager;
    QString m_shots;

    // Every key press of the display's windows, once: the first receiver of a key event is
    // the window's handle. Installed after the input method, so it sees the keys first.
    struct Presses : QObject {
        QMap<int, int> byKey;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress && qobject_cast<QWindow *>(watched))
                byKey[static_cast<QKeyEvent *>(event)->key()] += 1;
            return false;
        }
        int all() const
        {
            int n = 0;
            for (const int count : byKey)
                n += count;
            return n;
        }
    } m_presses;
};

void TestImeTyping::initTestCase()
{
    QVERIFY2(QX11Info::isPlatformX11(), "needs the xcb platform and a display (Xvfb)");
    m_x = XOpenDisplay(nullptr);
    QVERIFY(m_x);
    int event, error, major, minor;
    QVERIFY(XTestQueryExtension(m_x, &event, &error, &major, &minor));
    QVERIFY(m_manager.start());
    initSkinLists();
    // The program's own look: the default skin's sheet, as the start loads it.
    myApp::ResetConfigToDefaults();
    AppStart::reloadSkinSheet();
    m_shots = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QVERIFY(QDir().mkpath(m_shots));
}

void TestImeTyping::cleanupTestCase()
{
    XAutoRepeatOff(m_x);
    XCloseDisplay(m_x);
}

void TestImeTyping::init()
{
    makeWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    m_fixture->folder().writeFile(
        QStringLiteral("mb/五笔.txt"), "ab\t工\nab\t式\nabc\t戈\nabcd\t春眠\nabcd\t晓\nj\t日\njj\t早\njjj\t晶\n");
    const QString tables = m_fixture->folder().filePath(QStringLiteral("mb"));
    ImeWindowRules::tableFolder = [tables]() { return tables; };
    window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window()));
    setText(QStringLiteral("春眠不觉晓，处处闻啼鸟。"));
    window().inputSlot();
    referencePane()->setFocus();
    entryPane()->setFocus();
    QVERIFY(inputWindow->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(inputWindow));
    qApp->installEventFilter(&m_presses);
    m_presses.byKey.clear();
}

void TestImeTyping::cleanup()
{
    qApp->removeEventFilter(&m_presses);
    XAutoRepeatOff(m_x);
    XSync(m_x, False);
    delete inputWindow;
    dropWindow();
}

void TestImeTyping::type(const QString &keys)
{
    const QList<KeyStroke> strokes = keySequence(keys);
    QVERIFY(!strokes.isEmpty());
    const int before = m_presses.all();
    for (const KeyStroke &s : strokes) {
        fakeStroke(m_x, s);
        QTest::qWait(30);
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_presses.all(), before + strokes.size(), 5000);
}

void TestImeTyping::hold(const QString &key, int ms)
{
    XAutoRepeatOn(m_x);
    XSync(m_x, False);
    const KeyStroke stroke = keySequence(key).value(0);
    XTestFakeKeyEvent(m_x, unsigned(stroke.x11Keycode), True, CurrentTime);
    XSync(m_x, False);
    QTest::qWait(ms);
    XTestFakeKeyEvent(m_x, unsigned(stroke.x11Keycode), False, CurrentTime);
    XAutoRepeatOff(m_x);
    XSync(m_x, False);
    QTest::qWait(150);
}

void TestImeTyping::typedThroughTheInputMethod()
{
    // 工 by the space bar, 式 by its number, 春眠 (one of two candidates) when the fifth key
    // finds none and begins the next code, 日.
    type(QStringLiteral("ab ab2abcdj "));
    QCOMPARE(entryPane()->toPlainText(), QStringLiteral("工式春眠日"));
    const KeyCounters &c = progress().keys.counters;
    QCOMPARE(c.keyCount, 12);
    QCOMPARE(progress().keys.keyLog, QStringLiteral("ab ab2abcdj "));
    QCOMPARE(c.selectRepeatCount, 1);
    QCOMPARE(session().pane.wordCharCount, 2);
    // A Backspace in a code, then two that delete in the pane: each once, the two corrections.
    type(QStringLiteral("ab{BackSpace}{BackSpace}{BackSpace}{BackSpace}"));
    QCOMPARE(entryPane()->toPlainText(), QStringLiteral("工式春"));
    QCOMPARE(c.keyCount, 18);
    QCOMPARE(c.backspaceCount, 4);
    QCOMPARE(c.correctionCount, 2);
    QCOMPARE(session().hookUnavailable, 0);
    QVERIFY(entryPane()->hasFocus());
}

void TestImeTyping::heldKeysCountEachRepeat()
{
    type(QStringLiteral("ab ab ab ab ab ab "));
    QCOMPARE(entryPane()->toPlainText(), QStringLiteral("工工工工工工"));
    const KeyCounters &c = progress().keys.counters;
    // Held Backspace: the first press through the hook, its repeats through the input method,
    // which takes them all; each is one Backspace and, on an empty code, one correction.
    m_presses.byKey.clear();
    hold(QStringLiteral("{BackSpace}"), 1200);
    const int backspaces = m_presses.byKey.value(Qt::Key_Backspace);
    QVERIFY2(backspaces >= 3, qPrintable(QStringLiteral("%1 presses").arg(backspaces)));
    QCOMPARE(c.backspaceCount, backspaces);
    QCOMPARE(c.correctionCount, backspaces);
    QCOMPARE(c.keyCount, 18 + backspaces);
    QCOMPARE(entryPane()->toPlainText(), QString(std::max(0, 6 - backspaces), QChar(u'工')));

    // Held Escape on the empty code: every press a key, the first press alone a correction.
    const int corrections = c.correctionCount;
    int keys = c.keyCount;
    m_presses.byKey.clear();
    hold(QStringLiteral("{Escape}"), 1200);
    const int escapes = m_presses.byKey.value(Qt::Key_Escape);
    QVERIFY2(escapes >= 3, qPrintable(QStringLiteral("%1 presses").arg(escapes)));
    QCOMPARE(c.keyCount, keys + escapes);
    QCOMPARE(c.correctionCount, corrections + 1);
    QCOMPARE(c.backspaceCount, backspaces);

    // A held letter builds a code of its repeats: 日, 早, 晶, then the fourth key clears it.
    keys = c.keyCount;
    m_presses.byKey.clear();
    hold(QStringLiteral("j"), 1200);
    const int js = m_presses.byKey.value(Qt::Key_J);
    QVERIFY2(js >= 3, qPrintable(QStringLiteral("%1 presses").arg(js)));
    QCOMPARE(c.keyCount, keys + js);
    QCOMPARE(progress().keys.keyLog.count(QLatin1Char('j')), js);
    QCOMPARE(session().hookUnavailable, 0);
}

void TestImeTyping::clickingACellKeepsTheFocus()
{
    type(QStringLiteral("ab"));
    QLabel *second = inputWindow->findChild<QLabel *>(QStringLiteral("labCh2"));
    QCOMPARE(second->text(), QStringLiteral("2.式"));
    const QPoint centre = second->mapToGlobal(second->rect().center());
    XTestFakeMotionEvent(m_x, -1, centre.x(), centre.y(), CurrentTime);
    XTestFakeButtonEvent(m_x, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_x, 1, False, CurrentTime);
    XSync(m_x, False);
    QTRY_COMPARE_WITH_TIMEOUT(entryPane()->toPlainText(), QStringLiteral("式"), 5000);
    QCOMPARE(progress().keys.counters.selectRepeatCount, 1);
    QTest::qWait(200);
    QCOMPARE(QApplication::activeWindow(), &window());
    QVERIFY(entryPane()->hasFocus());
    // The text was not paused by a focus loss, and typing goes on into the pane.
    type(QStringLiteral("ab "));
    QCOMPARE(entryPane()->toPlainText(), QStringLiteral("式工"));
}

void TestImeTyping::screenshots()
{
    type(QStringLiteral("ab"));
    QTest::qWait(100);
    const QRect both = window().frameGeometry().united(inputWindow->frameGeometry());
    const QPixmap screen
        = QGuiApplication::primaryScreen()->grabWindow(0, both.x(), both.y(), both.width(), both.height());
    QVERIFY(screen.save(m_shots + QStringLiteral("/ime-below-the-entry-pane.png")));
    checkShownTexts(inputWindow);
    QVERIFY(inputWindow->grab().save(m_shots + QStringLiteral("/ime-window.png")));
    inputWindow->findChild<QPushButton *>(QStringLiteral("btnType"))->click();
    QVERIFY(inputWindow->grab().save(m_shots + QStringLiteral("/ime-window-lower-case.png")));

    auto *settings = new Inputsetting;
    settings->show();
    QVERIFY(QTest::qWaitForWindowExposed(settings));
    QTest::qWait(100);
    checkShownTexts(settings);
    QVERIFY(settings->grab().save(m_shots + QStringLiteral("/ime-settings-basic.png")));
    settings->findChild<QPushButton *>(QStringLiteral("btnGaoji"))->click();
    QTest::qWait(50);
    checkShownTexts(settings);
    QVERIFY(settings->grab().save(m_shots + QStringLiteral("/ime-settings-advanced.png")));
    delete settings;
}

XS_WINDOW_TEST_MAIN(TestImeTyping)
#include "tst_imetyping.moc"
