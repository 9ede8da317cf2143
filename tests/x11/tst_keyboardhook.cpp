#include "platform/keyboardhook.h"
#include "platform/core/keycodemap.h"
#include "platform/windowservices.h"
#include "tests/support/keysequence.h"
#include "tests/support/xtest.h"

#include <QtGui/QKeyEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>
#include <QtX11Extras/QX11Info>

#include <atomic>
#include <thread>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
// Xlib's event-type macros collide with QEvent's names.
#undef KeyPress
#undef KeyRelease

// The X11 keyboard hook under Xvfb: real key events injected with XTest by a second client
// arrive through the XInput2 raw key presses, once each, with their virtual-key codes, and
// before the focused widget sees them.
class TestKeyboardHook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void virtualKeys_data();
    void virtualKeys();
    void hookSeesTheKeyBeforeThePane();
    void keysOfOtherWindowsAreSeenToo();
    void heldKeyIsOneRawPress();
    void uninstallAndReinstall();
    void reinstallLosesNoKey();
    void ownSynthesisedKeysAreNotReported();

private:
    // A second X client, as another program (or the typist's keyboard) would be.
    Display *m_x = nullptr;
    QList<int> m_keys;

    void tap(const KeyStroke &stroke);
    void type(const QString &keys);
    int install();
};

void TestKeyboardHook::initTestCase()
{
    QVERIFY2(QX11Info::isPlatformX11(), "needs the xcb platform and a display (Xvfb)");
    m_x = XOpenDisplay(nullptr);
    QVERIFY(m_x);
    int event, error, major, minor;
    QVERIFY(XTestQueryExtension(m_x, &event, &error, &major, &minor));
}

void TestKeyboardHook::cleanup()
{
    KeyboardHook::uninstall();
    m_keys.clear();
}

int TestKeyboardHook::install()
{
    return KeyboardHook::install([this](int vk) { m_keys << vk; });
}

void TestKeyboardHook::tap(const KeyStroke &stroke)
{
    fakeStroke(m_x, stroke);
}

void TestKeyboardHook::type(const QString &keys)
{
    const QList<KeyStroke> strokes = keySequence(keys);
    QVERIFY(!strokes.isEmpty());
    for (const KeyStroke &s : strokes)
        tap(s);
}

void TestKeyboardHook::virtualKeys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("letters, digits, space") << "ni hao 123" << QList<int>({ 78, 73, 32, 72, 65, 79, 32, 49, 50, 51 });
    QTest::newRow("left and right modifiers apart")
        << "{Shift_L}{Shift_R}{Control_L}{Control_R}{Alt_L}{Alt_R}{Super_L}{Super_R}"
        << QList<int>({ 160, 161, 162, 163, 164, 165, 91, 92 });
    QTest::newRow("Return and keypad Enter") << "{Return}{KP_Enter}" << QList<int>({ 13, 13 });
    QTest::newRow("keypad digits apart from the main row")
        << "{KP_0}{KP_1}{KP_5}{KP_9}0159" << QList<int>({ 96, 97, 101, 105, 48, 49, 53, 57 });
    QTest::newRow("keypad operators") << "{KP_Add}{KP_Subtract}{KP_Multiply}{KP_Divide}{KP_Decimal}"
                                      << QList<int>({ 107, 109, 106, 111, 110 });
    QTest::newRow("editing keys") << "{BackSpace}{Tab}{Escape}{Delete}{Insert}{Home}{End}{Prior}{Next}"
                                  << QList<int>({ 8, 9, 27, 46, 45, 36, 35, 33, 34 });
    QTest::newRow("symbols") << "`-=[]\\;',./" << QList<int>({ 192, 189, 187, 219, 221, 220, 186, 222, 188, 190, 191 });
    QTest::newRow("a held modifier is a key of its own") << "{Shift+a}" << QList<int>({ 160, 65 });
}

void TestKeyboardHook::virtualKeys()
{
    QFETCH(QString, keys);
    QFETCH(QList<int>, expected);
    QCOMPARE(install(), 0);
    QVERIFY(KeyboardHook::isInstalled());
    type(keys);
    QTRY_COMPARE_WITH_TIMEOUT(m_keys.size(), expected.size(), 30000);
    QTest::qWait(150); // no second report of any key
    QCOMPARE(m_keys, expected);
}

void TestKeyboardHook::hookSeesTheKeyBeforeThePane()
{
    QStringList order;
    QTextEdit pane;
    struct Watch : QObject {
        QStringList *order;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress) {
                auto *key = static_cast<QKeyEvent *>(event);
                *order << QStringLiteral("pane %1").arg(
                    KeycodeMap::virtualKeyForX11Keycode(int(key->nativeScanCode())));
            }
            return false;
        }
    } watch;
    watch.order = &order;
    pane.installEventFilter(&watch);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    pane.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&pane));
    pane.setFocus();

    QCOMPARE(KeyboardHook::install([&order](int vk) { order << QStringLiteral("hook %1").arg(vk); }), 0);
    const QStringList expected(
        { QStringLiteral("hook 65"), QStringLiteral("pane 65"), QStringLiteral("hook 66"), QStringLiteral("pane 66"),
            QStringLiteral("hook 8"), QStringLiteral("pane 8"), QStringLiteral("hook 67"), QStringLiteral("pane 67") });
    // At a typist's pace each key is counted, then reaches the pane.
    for (const KeyStroke &s : keySequence(QStringLiteral("ab{BackSpace}c"))) {
        tap(s);
        QTest::qWait(30);
    }
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 8, 30000);
    QTest::qWait(150);
    QCOMPARE(order, expected);
    QCOMPARE(pane.toPlainText(), QStringLiteral("ac")); // nothing was swallowed

    // Keys that arrive in one burst are all counted before Qt delivers the first of them;
    // each key is still counted before the pane sees it.
    order.clear();
    pane.clear();
    type(QStringLiteral("ab{BackSpace}c"));
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 8, 30000);
    QTest::qWait(150);
    QCOMPARE(order.size(), 8);
    for (const QString &vk :
        { QStringLiteral("65"), QStringLiteral("66"), QStringLiteral("8"), QStringLiteral("67") }) {
        const int hookAt = order.indexOf(QStringLiteral("hook ") + vk);
        const int paneAt = order.indexOf(QStringLiteral("pane ") + vk);
        QVERIFY(hookAt >= 0 && paneAt > hookAt);
    }
    QCOMPARE(pane.toPlainText(), QStringLiteral("ac")); // nothing was swallowed
}

void TestKeyboardHook::keysOfOtherWindowsAreSeenToo()
{
    // Another client's window takes the focus; the hook is system-wide and still reports keys
    // (countKey, not the hook, decides they do not count).
    const Window other = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), 0, 0, 100, 100, 0, 0, 0);
    XSelectInput(m_x, other, StructureNotifyMask);
    XMapWindow(m_x, other);
    XEvent event;
    do
        XNextEvent(m_x, &event);
    while (event.type != MapNotify);
    XSetInputFocus(m_x, other, RevertToParent, CurrentTime);
    XSync(m_x, False);

    QCOMPARE(install(), 0);
    type(QStringLiteral("xy"));
    QTRY_COMPARE_WITH_TIMEOUT(m_keys, QList<int>({ 88, 89 }), 30000);
    XDestroyWindow(m_x, other);
    XSync(m_x, False);
}

void TestKeyboardHook::heldKeyIsOneRawPress()
{
    // The server's auto-repeat makes no raw events: a held key is one raw press, while the
    // focused window receives repeated presses. The entry pane counts those itself, and the
    // hook tells each of them by the press (Qt's own mark misses some when the machine is busy).
    QTextEdit pane;
    struct Watch : QObject {
        int presses = 0;
        int repeats = 0;
        int told = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress) {
                const auto *key = static_cast<QKeyEvent *>(event);
                ++presses;
                repeats += key->isAutoRepeat() ? 1 : 0;
                told += KeyboardHook::isRepeatedPress(int(key->nativeScanCode()), key->timestamp()) ? 1 : 0;
            }
            return false;
        }
    } watch;
    pane.installEventFilter(&watch);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    pane.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&pane));
    pane.setFocus();

    XAutoRepeatOn(m_x);
    XSync(m_x, False);
    QCOMPARE(install(), 0);
    const KeyStroke j = keySequence(QStringLiteral("j")).value(0);
    XTestFakeKeyEvent(m_x, unsigned(j.x11Keycode), True, CurrentTime);
    XSync(m_x, False);
    QTest::qWait(1200);
    XTestFakeKeyEvent(m_x, unsigned(j.x11Keycode), False, CurrentTime);
    XSync(m_x, False);
    // The repeats are the server's; the wait is for them to reach the pane.
    QTRY_VERIFY2_WITH_TIMEOUT(watch.presses >= 3, qPrintable(QStringLiteral("%1 presses").arg(watch.presses)), 30000);
    // Every press after the first is a repeat to the hook. Qt's own mark is not compared: on a
    // busy machine it misses repeats whose release it handled before the next press.
    QCOMPARE(watch.told, watch.presses - 1);
    QVERIFY(watch.repeats <= watch.told);
    QCOMPARE(m_keys, QList<int>({ 74 }));
    // Told once: a press asked about again is no repeat.
    QVERIFY(!KeyboardHook::isRepeatedPress(j.x11Keycode, 0));
}

void TestKeyboardHook::uninstallAndReinstall()
{
    // A reinstall of a hook that was never installed installs it (it does not fail on the removal).
    QVERIFY(!KeyboardHook::isInstalled());
    QVERIFY(!KeyboardHook::uninstall());
    QCOMPARE(install(), 0);
    QVERIFY(KeyboardHook::uninstall());
    QVERIFY(!KeyboardHook::isInstalled());
    type(QStringLiteral("q"));
    QTest::qWait(200);
    QVERIFY(m_keys.isEmpty());

    QCOMPARE(KeyboardHook::reinstall(), 0);
    QVERIFY(KeyboardHook::isInstalled());
    type(QStringLiteral("w"));
    QTRY_COMPARE_WITH_TIMEOUT(m_keys, QList<int>({ 87 }), 30000);
    QCOMPARE(KeyboardHook::reinstall(), 0);
    type(QStringLiteral("e"));
    QTRY_COMPARE_WITH_TIMEOUT(m_keys, QList<int>({ 87, 69 }), 30000);
    QTest::qWait(150);
    QCOMPARE(m_keys, QList<int>({ 87, 69 })); // one selection, not two
}

void TestKeyboardHook::reinstallLosesNoKey()
{
    // The key watch reinstalls the hook while keys come fast (an input method's commit asks
    // for it at nearly every word): a second client strikes keys all the while.
    QCOMPARE(install(), 0);
    constexpr int strokes = 400;
    const int a = keySequence(QStringLiteral("a")).value(0).x11Keycode;
    // Each stroke waits for the next reinstall to begin, so every one of them meets one,
    // however fast either side runs.
    std::atomic<int> reinstalls { 0 };
    std::atomic<bool> done { false };
    std::thread typist([&reinstalls, &done, a]() {
        Display *x = XOpenDisplay(nullptr);
        for (int i = 0; x && i < strokes; ++i) {
            const int seen = reinstalls;
            while (reinstalls == seen && !done)
                std::this_thread::yield();
            XTestFakeKeyEvent(x, unsigned(a), True, CurrentTime);
            XTestFakeKeyEvent(x, unsigned(a), False, CurrentTime);
            XSync(x, False);
        }
        if (x)
            XCloseDisplay(x);
        done = true;
    });
    int refused = 0;
    while (!done) {
        ++reinstalls;
        refused += KeyboardHook::reinstall() != 0 ? 1 : 0;
        QCoreApplication::processEvents();
    }
    typist.join();
    QCOMPARE(refused, 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_keys.size(), strokes, 5000);
    QTest::qWait(150);
    QCOMPARE(m_keys.count(65), strokes);
}

void TestKeyboardHook::ownSynthesisedKeysAreNotReported()
{
    // The program's own keys (the chat windows' Ctrl+V, Alt+S, Tab, Ctrl+A, Ctrl+C) go through
    // its window services; another program's keys come through XTest all the same.
    QCOMPARE(install(), 0);
    const std::unique_ptr<WindowServices> services = openX11WindowServices();
    QVERIFY(services);
    type(QStringLiteral("x"));
    QTRY_COMPARE_WITH_TIMEOUT(m_keys, QList<int>({ 88 }), 5000);
    const auto pair = [&services](int modifier, int key) {
        return services->keyDown(modifier) && services->keyDown(key) && services->keyUp(key)
            && services->keyUp(modifier);
    };
    QVERIFY(pair(17, 86)); // Ctrl+V
    QVERIFY(pair(18, 83)); // Alt+S
    QVERIFY(services->keyDown(9) && services->keyUp(9));
    QVERIFY(pair(17, 65)); // Ctrl+A
    QVERIFY(pair(17, 67)); // Ctrl+C
    // Another program's keys of the same keycodes are the user's.
    type(QStringLiteral("{Ctrl+v}{Tab}"));
    QTRY_COMPARE_WITH_TIMEOUT(m_keys.size(), 4, 5000);
    QTest::qWait(150);
    QCOMPARE(m_keys, QList<int>({ 88, 162, 86, 9 }));
}

QTEST_MAIN(TestKeyboardHook)
#include "tst_keyboardhook.moc"
