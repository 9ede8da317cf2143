#include "app/myapp.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/session.h"
#include "tests/support/keysequence.h"
#include "tests/support/xtest.h"
#include "tests/support/testfolder.h"
#include "ui_frmmain.h"
#include "tests/support/windowtest.h"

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
class TestKeyCountingHook : public QObject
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
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<frmMain> m_window;

    // keyCount as the entry pane's key events find it, before the window's own filter runs.
    struct PaneWatch : QObject {
        QList<int> keyCounts;
        int presses = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress) {
                ++presses;
                keyCounts << keyState.counters.keyCount;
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
    m_folder = std::make_unique<TestFolder>();
    myApp::ResetConfigToDefaults();
    myApp::Uuid = QStringLiteral("{test}");
    hookUnavailable = 0;
    m_window = std::make_unique<frmMain>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->resetSlot();
    m_window->setTypingText(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    m_window->ui->textEdit2->setFocus();
    QVERIFY(m_window->ui->textEdit2->hasFocus());
    m_watch.keyCounts.clear();
    m_watch.presses = 0;
    // Installed after the window's filter, so it runs first.
    m_window->ui->textEdit2->installEventFilter(&m_watch);
}

void TestKeyCountingHook::cleanup()
{
    m_window.reset();
    m_folder.reset();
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
    QTRY_COMPARE_WITH_TIMEOUT(m_watch.presses, 5, 5000);
    QTest::qWait(150);
    // Each key had been counted when the pane got it, and the pane counted none again.
    QCOMPARE(m_watch.keyCounts, QList<int>({ 1, 2, 3, 4, 5 }));
    const KeyCounters &c = keyState.counters;
    QCOMPARE(c.keyCount, 5);
    QCOMPARE(keyState.keyLog, QStringLiteral("abcd"));
    QCOMPARE(c.backspaceCount, 1);
    QCOMPARE(c.correctionCount, 1);
    QCOMPARE(c.leftHandKeyCount, 4);
    QCOMPARE(c.rightHandKeyCount, 1);
    QCOMPARE(hookUnavailable, 0);
    QCOMPARE(m_window->ui->textEdit2->toPlainText(), QStringLiteral("abd"));
    QVERIFY(m_window->clockStarted);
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
    QTest::qWait(150);
    QVERIFY2(m_watch.presses >= 3, qPrintable(QStringLiteral("%1 presses").arg(m_watch.presses)));
    QCOMPARE(keyState.counters.keyCount, m_watch.presses);
    QCOMPARE(keyState.keyLog, QString(m_watch.presses, QLatin1Char('j')));
    QCOMPARE(m_window->ui->textEdit2->toPlainText(), QString(m_watch.presses, QLatin1Char('j')));
    QCOMPARE(hookUnavailable, 0);
}

void TestKeyCountingHook::keysForAnotherWindowAreNotCounted()
{
    type(QStringLiteral("a"));
    QTRY_COMPARE_WITH_TIMEOUT(keyState.counters.keyCount, 1, 5000);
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
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->ui->textEdit2->hasFocus(), 5000);
    type(QStringLiteral("xyz"));
    QTest::qWait(200);
    QCOMPARE(keyState.counters.keyCount, 1);
    QCOMPARE(keyState.keyLog, QStringLiteral("a"));
    XDestroyWindow(m_x, other);
    XSync(m_x, False);
}

void TestKeyCountingHook::bossKeyHidesAndShowsTheWindow()
{
    QVERIFY(m_window->bossKeyShortcut);
    type(QStringLiteral("{Alt+q}"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isVisible(), 5000);
    QVERIFY(!m_window->windowShown);
    type(QStringLiteral("{Alt+q}"));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->isVisible(), 5000);
    QVERIFY(m_window->windowShown);
    QVERIFY(!m_window->isMinimized());
}

XS_WINDOW_TEST_MAIN(TestKeyCountingHook)

#include "tst_keycountinghook.moc"
