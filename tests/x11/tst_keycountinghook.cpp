#include "app/core/myapp.h"
#include "mainwindow/frmmain.h"
#include "features/bosskey.h"
#include "tests/support/keysequence.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/windowtest.h"
#include "tests/support/xtest.h"
#include "ui_frmmain.h"

#include <QtCore/QThread>
#include <QtGui/QKeyEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>
#include <QtX11Extras/QX11Info>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
// Xlib's event-type macros collide with QEvent's names.
#undef KeyPress
#undef KeyRelease

#include <memory>

// The real main window under Xvfb with its X11 keyboard hook: keys faked with XTest by a
// second client, as a keyboard would strike them, are counted once each, by the hook, before
// the entry pane sees them; and the boss key hides and shows the window.
class TestKeyCountingHook : public MainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void eachKeyCountedOnceBeforeThePane();
    void heldKeyCountsEachRepeat();
    void keysForAnotherWindowAreNotCounted();
    void bossKeyHidesAndShowsTheWindow();

private:
    Display *m_x = nullptr;

    // keyCount as the entry pane's key events find it, before the window's own filter runs.
    struct PaneWatch : QObject {
        const TextProgress *progress = nullptr;
        QList<int> keyCounts;
        int presses = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress) {
                ++presses;
                keyCounts << progress->keys.counters.keyCount;
            }
            return false;
        }
    } m_watch;

    // At a typist's pace: each key is down and up before the next.
    void type(const QString &keys);
};

void TestKeyCountingHook::initTestCase()
{
    QVERIFY2(QX11Info::isPlatformX11(), "needs the xcb platform and a display (Xvfb)");
    m_x = XOpenDisplay(nullptr);
    QVERIFY(m_x);
    int event, error, major, minor;
    QVERIFY(XTestQueryExtension(m_x, &event, &error, &major, &minor));
}

void TestKeyCountingHook::cleanupTestCase()
{
    if (m_x)
        XCloseDisplay(m_x);
}

void TestKeyCountingHook::init()
{
    makeWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window()));
    window().resetSlot();
    window().setTypingText(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    entryPane()->setFocus();
    QVERIFY(entryPane()->hasFocus());
    m_watch.progress = &progress();
    m_watch.keyCounts.clear();
    m_watch.presses = 0;
    // Installed after the window's filter, so it runs first.
    entryPane()->installEventFilter(&m_watch);
}

void TestKeyCountingHook::cleanup()
{
    dropWindow();
}

void TestKeyCountingHook::type(const QString &keys)
{
    const QList<KeyStroke> strokes = keySequence(keys);
    QVERIFY(!strokes.isEmpty());
    for (const KeyStroke &s : strokes) {
        fakeStroke(m_x, s);
        QTest::qWait(30);
    }
}

void TestKeyCountingHook::eachKeyCountedOnceBeforeThePane()
{
    type(QStringLiteral("abc{BackSpace}d"));
    QTRY_COMPARE_WITH_TIMEOUT(m_watch.presses, 5, 30000);
    QTest::qWait(150);
    // Each key had been counted when the pane got it, and the pane counted none again.
    QCOMPARE(m_watch.keyCounts, QList<int>({ 1, 2, 3, 4, 5 }));
    const KeyCounters &c = progress().keys.counters;
    QCOMPARE(c.keyCount, 5);
    QCOMPARE(progress().keys.keyLog, QStringLiteral("abcd"));
    QCOMPARE(c.backspaceCount, 1);
    QCOMPARE(c.correctionCount, 1);
    QCOMPARE(c.leftHandKeyCount, 4);
    QCOMPARE(c.rightHandKeyCount, 1);
    QCOMPARE(session().hookUnavailable, 0);
    QCOMPARE(entryPane()->toPlainText(), QStringLiteral("abd"));
    QVERIFY(progress().clockStarted);
}

void TestKeyCountingHook::heldKeyCountsEachRepeat()
{
    // The hook reports a held key once; its repeats reach the pane, which counts them.
    XAutoRepeatOn(m_x);
    XSync(m_x, False);
    const KeyStroke j = keySequence(QStringLiteral("j")).value(0);
    XTestFakeKeyEvent(m_x, unsigned(j.x11Keycode), True, CurrentTime);
    XSync(m_x, False);
    QTest::qWait(1200);
    XTestFakeKeyEvent(m_x, unsigned(j.x11Keycode), False, CurrentTime);
    XSync(m_x, False);
    // The repeats are the server's; the wait is for them to reach the pane.
    QTRY_VERIFY2_WITH_TIMEOUT(
        m_watch.presses >= 3, qPrintable(QStringLiteral("%1 presses").arg(m_watch.presses)), 30000);
    QCOMPARE(progress().keys.counters.keyCount, m_watch.presses);
    QCOMPARE(progress().keys.keyLog, QString(m_watch.presses, QLatin1Char('j')));
    QCOMPARE(entryPane()->toPlainText(), QString(m_watch.presses, QLatin1Char('j')));
    QCOMPARE(session().hookUnavailable, 0);
}

void TestKeyCountingHook::keysForAnotherWindowAreNotCounted()
{
    type(QStringLiteral("a"));
    QTRY_COMPARE_WITH_TIMEOUT(progress().keys.counters.keyCount, 1, 30000);
    // Another program's window takes the focus; the hook still sees its keys.
    const Window other = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), 0, 0, 100, 100, 0, 0, 0);
    XSelectInput(m_x, other, StructureNotifyMask);
    XMapWindow(m_x, other);
    XEvent event;
    do
        XNextEvent(m_x, &event);
    while (event.type != MapNotify);
    XSetInputFocus(m_x, other, RevertToParent, CurrentTime);
    XSync(m_x, False);
    QTRY_VERIFY_WITH_TIMEOUT(!entryPane()->hasFocus(), 30000);
    type(QStringLiteral("xyz"));
    QTest::qWait(200);
    QCOMPARE(progress().keys.counters.keyCount, 1);
    QCOMPARE(progress().keys.keyLog, QStringLiteral("a"));
    XDestroyWindow(m_x, other);
    XSync(m_x, False);
}

void TestKeyCountingHook::bossKeyHidesAndShowsTheWindow()
{
    QVERIFY(m_fixture->feature<BossKeyFeature>()->bossKeyShortcut);
    type(QStringLiteral("{Alt+q}"));
    QTRY_VERIFY_WITH_TIMEOUT(!window().isVisible(), 30000);
    QVERIFY(!context().windowShown);
    type(QStringLiteral("{Alt+q}"));
    QTRY_VERIFY_WITH_TIMEOUT(window().isVisible(), 30000);
    QVERIFY(context().windowShown);
    QVERIFY(!window().isMinimized());
}

XS_WINDOW_TEST_MAIN(TestKeyCountingHook)

#include "tst_keycountinghook.moc"
