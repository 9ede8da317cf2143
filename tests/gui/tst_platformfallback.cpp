#include "mainwindow/myglobalshortcut.h"
#include "platform/hotkey.h"
#include "platform/keyboardhook.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// Without an X11 display (offscreen here, Wayland likewise) the hook and the hot key fail with
// a code instead of pretending: the program's fallback counting must then run.
class TestPlatformFallback : public QObject
{
    Q_OBJECT

private slots:
    void hookInstallFailsWithACode();
    void hotKeyIsUnavailable();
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

QTEST_MAIN(TestPlatformFallback)
#include "tst_platformfallback.moc"
