#include "mainwindow/myglobalshortcut.h"
#include "platform/hotkey.h"
#include "tests/support/keysequence.h"
#include "tests/support/xtest.h"

#include <QtCore/QThread>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtX11Extras/QX11Info>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <memory>

// The boss key under Xvfb: MyGlobalShortCut grabs its combination on the root window; a second
// X client stands for the other programs, which have the focus or hold combinations of their own.
class TestHotKey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void firesWhileAnotherWindowHasTheFocus();
    void locksDoNotDisarmIt();
    void heldComboFiresOnce();
    void otherCombinationsDoNotFire();
    void refusedWhenAnotherClientHoldsIt();
    void reRegistrationReleasesTheOldCombination();
    void returnGrabsBothEnterKeys();
    void emptyTextRegistersNothing();

private:
    Display *m_x = nullptr;
    Window m_other = 0;

    void press(const QString &keys);
    void tapKeycode(int keycode);
    bool otherClientGrabs(int keycode, unsigned int modifiers);
    void otherClientUngrabs(int keycode, unsigned int modifiers);
};

namespace
{
int lastXError = 0;
int recordXError(Display *, XErrorEvent *event)
{
    lastXError = event->error_code;
    return 0;
}
} // namespace

void TestHotKey::initTestCase()
{
    QVERIFY2(QX11Info::isPlatformX11(), "needs the xcb platform and a display (Xvfb)");
    // The refusal is logged; the log is not under test here.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    m_x = XOpenDisplay(nullptr);
    QVERIFY(m_x);
    XSetErrorHandler(recordXError);
    // Another program's window, with the keyboard focus.
    m_other = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), 0, 0, 200, 200, 0, 0, 0);
    XSelectInput(m_x, m_other, StructureNotifyMask | KeyPressMask);
    XMapWindow(m_x, m_other);
    XEvent event;
    do
        XNextEvent(m_x, &event);
    while (event.type != MapNotify);
    XSetInputFocus(m_x, m_other, RevertToParent, CurrentTime);
    XSync(m_x, False);
}

void TestHotKey::cleanupTestCase()
{
    if (m_x)
        XCloseDisplay(m_x);
}

void TestHotKey::press(const QString &keys)
{
    for (const KeyStroke &s : keySequence(keys)) {
        fakeStroke(m_x, s);
        // A release and the next press in the same millisecond look like an auto-repeat; a
        // hand never types that fast.
        QThread::msleep(3);
    }
}

void TestHotKey::tapKeycode(int keycode)
{
    XTestFakeKeyEvent(m_x, unsigned(keycode), True, CurrentTime);
    XTestFakeKeyEvent(m_x, unsigned(keycode), False, CurrentTime);
    XSync(m_x, False);
}

bool TestHotKey::otherClientGrabs(int keycode, unsigned int modifiers)
{
    lastXError = 0;
    XGrabKey(m_x, keycode, modifiers, DefaultRootWindow(m_x), False, GrabModeAsync, GrabModeAsync);
    XSync(m_x, False);
    return lastXError == 0;
}

void TestHotKey::otherClientUngrabs(int keycode, unsigned int modifiers)
{
    XUngrabKey(m_x, keycode, modifiers, DefaultRootWindow(m_x));
    XSync(m_x, False);
}

void TestHotKey::firesWhileAnotherWindowHasTheFocus()
{
    MyGlobalShortCut boss(QStringLiteral("ALT+Q"));
    QVERIFY(boss.isRegistered());
    QCOMPARE(boss.virtualKey(), 81u);
    QCOMPARE(boss.modifierFlags(), 1u);
    QSignalSpy spy(&boss, &MyGlobalShortCut::activated);
    Window focus;
    int revert;
    XGetInputFocus(m_x, &focus, &revert);
    QCOMPARE(focus, m_other);
    press(QStringLiteral("{Alt+q}"));
    QVERIFY(spy.wait(30000));
    QTest::qWait(150);
    QCOMPARE(spy.count(), 1);
    press(QStringLiteral("{Alt+q}{Alt+q}"));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 3, 30000);
}

void TestHotKey::locksDoNotDisarmIt()
{
    MyGlobalShortCut boss(QStringLiteral("CTRL+F4"));
    QVERIFY(boss.isRegistered());
    QSignalSpy spy(&boss, &MyGlobalShortCut::activated);
    const int numLock = 77 + 8;
    const int capsLock = 58 + 8;
    tapKeycode(numLock);
    press(QStringLiteral("{Ctrl+F4}"));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 30000);
    tapKeycode(capsLock);
    press(QStringLiteral("{Ctrl+F4}"));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 30000);
    tapKeycode(numLock);
    press(QStringLiteral("{Ctrl+F4}"));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 3, 30000);
    tapKeycode(capsLock);
}

void TestHotKey::heldComboFiresOnce()
{
    XAutoRepeatOn(m_x);
    MyGlobalShortCut boss(QStringLiteral("ALT+Q"));
    QSignalSpy spy(&boss, &MyGlobalShortCut::activated);
    const KeyStroke q = keySequence(QStringLiteral("{Alt+q}")).value(0);
    XTestFakeKeyEvent(m_x, unsigned(q.heldX11Keycodes[0]), True, CurrentTime);
    XTestFakeKeyEvent(m_x, unsigned(q.x11Keycode), True, CurrentTime);
    XSync(m_x, False);
    QTest::qWait(1200); // long enough for the server to repeat the key
    XTestFakeKeyEvent(m_x, unsigned(q.x11Keycode), False, CurrentTime);
    XTestFakeKeyEvent(m_x, unsigned(q.heldX11Keycodes[0]), False, CurrentTime);
    XSync(m_x, False);
    // Fired when its events are handled, then no more for the repeats that followed.
    QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 1, 30000);
    QTest::qWait(200);
    QCOMPARE(spy.count(), 1);
}

void TestHotKey::otherCombinationsDoNotFire()
{
    MyGlobalShortCut boss(QStringLiteral("ALT+Q"));
    QSignalSpy spy(&boss, &MyGlobalShortCut::activated);
    press(QStringLiteral("q{Ctrl+q}{Alt+w}{Shift+q}"));
    QTest::qWait(300);
    QCOMPARE(spy.count(), 0);
    // The plain key still reaches the focused window: only the combination is taken.
    XEvent event;
    bool sawQ = false;
    while (XCheckTypedWindowEvent(m_x, m_other, KeyPress, &event))
        sawQ = sawQ || event.xkey.keycode == unsigned(keySequence(QStringLiteral("q")).value(0).x11Keycode);
    QVERIFY(sawQ);
}

void TestHotKey::refusedWhenAnotherClientHoldsIt()
{
    const int q = keySequence(QStringLiteral("q")).value(0).x11Keycode;
    QVERIFY(otherClientGrabs(q, Mod1Mask));
    {
        MyGlobalShortCut boss(QStringLiteral("ALT+Q"));
        QVERIFY(!boss.isRegistered());
        QVERIFY(!boss.registerHotKey());
        // Nothing half-grabbed is left behind: the other variants are free for the other client.
        QVERIFY(otherClientGrabs(q, Mod1Mask | LockMask));
        otherClientUngrabs(q, Mod1Mask | LockMask);

        SystemHotKey direct([](quint32, quint32) {});
        QCOMPARE(direct.grab(81, SystemHotKey::altFlag), SystemHotKey::Refused);
        QVERIFY(!direct.isGrabbed());
    }
    otherClientUngrabs(q, Mod1Mask);
    MyGlobalShortCut boss(QStringLiteral("ALT+Q"));
    QVERIFY(boss.isRegistered());
    QSignalSpy spy(&boss, &MyGlobalShortCut::activated);
    press(QStringLiteral("{Alt+q}"));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 30000);
}

void TestHotKey::reRegistrationReleasesTheOldCombination()
{
    // The shortcuts step after a change of the setting: the old object goes, a new one comes.
    const int q = keySequence(QStringLiteral("q")).value(0).x11Keycode;
    auto boss = std::make_unique<MyGlobalShortCut>(QStringLiteral("ALT+Q"));
    QVERIFY(boss->isRegistered());
    QVERIFY(!otherClientGrabs(q, Mod1Mask));
    boss = std::make_unique<MyGlobalShortCut>(QStringLiteral("ALT+W"));
    QVERIFY(boss->isRegistered());
    QVERIFY(otherClientGrabs(q, Mod1Mask)); // ALT+Q was released
    otherClientUngrabs(q, Mod1Mask);
    QSignalSpy spy(boss.get(), &MyGlobalShortCut::activated);
    press(QStringLiteral("{Alt+q}"));
    QTest::qWait(200);
    QCOMPARE(spy.count(), 0);
    press(QStringLiteral("{Alt+w}"));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 30000);
    // Unregistering by hand releases it too.
    QVERIFY(boss->unregisterHotKey());
    QVERIFY(!boss->isRegistered());
    press(QStringLiteral("{Alt+w}"));
    QTest::qWait(200);
    QCOMPARE(spy.count(), 1);
}

void TestHotKey::returnGrabsBothEnterKeys()
{
    MyGlobalShortCut boss(QStringLiteral("CTRL+Return"));
    QVERIFY(boss.isRegistered());
    QSignalSpy spy(&boss, &MyGlobalShortCut::activated);
    press(QStringLiteral("{Ctrl+Return}"));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 30000);
    press(QStringLiteral("{Ctrl+KP_Enter}"));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 30000);
}

void TestHotKey::emptyTextRegistersNothing()
{
    MyGlobalShortCut boss { QString() };
    QVERIFY(!boss.isRegistered());
    QCOMPARE(boss.virtualKey(), 0u);
    SystemHotKey direct([](quint32, quint32) {});
    QCOMPARE(direct.grab(0, 0), SystemHotKey::NoSuchKey);
}

QTEST_MAIN(TestHotKey)
#include "tst_hotkey.moc"
