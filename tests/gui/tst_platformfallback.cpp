#include "mainwindow/myglobalshortcut.h"
#include "platform/hotkey.h"
#include "platform/keyboardhook.h"
#include "platform/windowservices.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// Without an X11 display (offscreen here, Wayland likewise) the hook and the hot key fail with
// a code instead of pretending: the program's fallback counting must then run. The window
// services find no window and refuse every call, even where an X display could be reached.
class TestPlatformFallback : public QObject
{
    Q_OBJECT

private slots:
    void hookInstallFailsWithACode();
    void hotKeyIsUnavailable();
    void windowServicesRefuseEverything();
};

void TestPlatformFallback::hookInstallFailsWithACode()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    int calls = 0;
    QCOMPARE(KeyboardHook::install([&calls](int) { ++calls; }), int(KeyboardHook::NotX11));
    QVERIFY(!KeyboardHook::isInstalled());
    QCOMPARE(KeyboardHook::reinstall(), int(KeyboardHook::NotX11));
    QVERIFY(!KeyboardHook::uninstall());
    QCOMPARE(calls, 0);
}

void TestPlatformFallback::hotKeyIsUnavailable()
{
    SystemHotKey hotKey([](quint32, quint32) {});
    QCOMPARE(hotKey.grab(81, SystemHotKey::altFlag), SystemHotKey::Unavailable);
    QVERIFY(!hotKey.isGrabbed());
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^注册全局热键失败：Alt\\+Q")));
    MyGlobalShortCut boss(QStringLiteral("ALT+Q"));
    QVERIFY(!boss.isRegistered());
    QCOMPARE(boss.virtualKey(), 81u);
}

void TestPlatformFallback::windowServicesRefuseEverything()
{
    const std::unique_ptr<WindowServices> services = createWindowServices();
    QVERIFY(services);
    QVERIFY(services->topLevelWindows().isEmpty());
    QVERIFY(!services->windowTitle(1));
    QVERIFY(!services->isVisible(1) && !services->isEnabled(1) && services->activeWindow() == 0);
    QVERIFY(!services->showNormal(1) && !services->minimize(1) && !services->activate(1));
    QVERIFY(!services->keyDown(65) && !services->keyUp(65));
    QVERIFY(!services->setCursorPosition(QPoint(1, 1)) && !services->leftButtonDown() && !services->leftButtonUp());
    QVERIFY(!services->windowRect(1) && !services->clientRect(1));
}

QTEST_MAIN(TestPlatformFallback)
#include "tst_platformfallback.moc"
