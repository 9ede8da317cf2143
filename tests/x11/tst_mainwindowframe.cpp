#include "app/core/myapp.h"
#include "features/bosskey.h"
#include "features/frame.h"
#include "features/menus.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/myglobalshortcut.h"
#include "resources/resources.h"
#include "settings/setting.h"
#include "settings/settingsfeature.h"
#include "tests/support/keysequence.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/windowmanager.h"
#include "tests/support/windowtest.h"
#include "ui_frmmain.h"

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QThread>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtX11Extras/QX11Info>

// X11 last: its macros would rename words of the Qt headers.
#include "tests/support/xtest.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

// The main window on a display with a window manager (openbox): the boss key changed in the
// settings dialog without a restart, a drag with the real pointer, and a picture of the window
// with its 功能 menu open, saved in "screenshots/" of the build folder for a look by eye.
class TestMainWindowFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void bossKeyChangedWithoutRestart();
    void dragWithThePointerStoresThePosition();
    void functionMenuOpen();

private:
    void press(const QString &keys);
    // Whether the window is shown after the keys: waits for a change, or long enough to see none.
    bool shownAfter(const QString &keys, bool expected);

    Display *m_x = nullptr;
    WindowManager m_manager;
    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestMainWindowFrame::initTestCase()
{
    QVERIFY2(QX11Info::isPlatformX11(), "needs the xcb platform and a display (Xvfb)");
    XsResources::init();
    m_x = XOpenDisplay(nullptr);
    QVERIFY(m_x);
    QVERIFY(m_manager.start());
}

void TestMainWindowFrame::cleanupTestCase()
{
    m_manager.stop();
    if (m_x)
        XCloseDisplay(m_x);
}

void TestMainWindowFrame::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->window()));
}

void TestMainWindowFrame::cleanup()
{
    m_fixture.reset();
}

void TestMainWindowFrame::press(const QString &keys)
{
    for (const KeyStroke &stroke : keySequence(keys)) {
        fakeStroke(m_x, stroke);
        QThread::msleep(3);
    }
}

bool TestMainWindowFrame::shownAfter(const QString &keys, bool expected)
{
    frmMain &window = m_fixture->window();
    const bool before = window.isVisible();
    press(keys);
    if (expected == before) {
        QTest::qWait(400);
        return window.isVisible();
    }
    return QTest::qWaitFor([&window, expected]() { return window.isVisible() == expected; }, 30000) ? expected : before;
}

void TestMainWindowFrame::bossKeyChangedWithoutRestart()
{
    auto *boss = m_fixture->feature<BossKeyFeature>();
    QVERIFY(boss->bossKeyShortcut);
    QVERIFY(boss->bossKeyShortcut->isRegistered());
    QVERIFY(!shownAfter(QStringLiteral("{Alt+q}"), false));
    QVERIFY(shownAfter(QStringLiteral("{Alt+q}"), true));

    // The boss key changed in the settings dialog.
    m_fixture->window().showSetting();
    Setting *dialog = m_fixture->feature<SettingsFeature>()->settingDialog;
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    dialog->findChild<QLineEdit *>(QStringLiteral("kjlb"))->setText(QStringLiteral("ALT+W"));
    dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    QCOMPARE(myApp::Kjlb, QStringLiteral("ALT+W"));
    QVERIFY(boss->bossKeyShortcut->isRegistered());

    QVERIFY(shownAfter(QStringLiteral("{Alt+q}"), true));
    QVERIFY(!shownAfter(QStringLiteral("{Alt+w}"), false));
    QVERIFY(!shownAfter(QStringLiteral("{Alt+q}"), false));
    QVERIFY(shownAfter(QStringLiteral("{Alt+w}"), true));
    QVERIFY(!(m_fixture->window().windowState() & Qt::WindowMinimized));
}

void TestMainWindowFrame::dragWithThePointerStoresThePosition()
{
    frmMain &window = m_fixture->window();
    window.move(120, 90);
    QTRY_COMPARE_WITH_TIMEOUT(window.pos(), QPoint(120, 90), 30000);
    const QPoint start = window.pos();
    const QPoint grip = window.ui->widget_title->mapToGlobal(QPoint(200, 12));
    XTestFakeMotionEvent(m_x, -1, grip.x(), grip.y(), CurrentTime);
    XSync(m_x, False);
    QTest::qWait(100);
    XTestFakeButtonEvent(m_x, 1, True, CurrentTime);
    XSync(m_x, False);
    QTest::qWait(50);
    for (int step = 1; step <= 16; ++step) {
        XTestFakeMotionEvent(m_x, -1, grip.x() + 5 * step, grip.y() + 3 * step, CurrentTime);
        XSync(m_x, False);
        QTest::qWait(15);
    }
    XTestFakeButtonEvent(m_x, 1, False, CurrentTime);
    XSync(m_x, False);
    // The release ends the drag.
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture->feature<FrameFeature>()->frame.dragging(), 30000);
    const QPoint end = start + QPoint(80, 48);
    QCOMPARE(window.pos(), end);
    QCOMPARE(myApp::X, end.x());
    QCOMPARE(myApp::Y, end.y());
    QSettings file(m_fixture->folder().filePath(QStringLiteral("CONFIG/settings.ini")), QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("AppConfig/X")).toInt(), end.x());
    QCOMPARE(file.value(QStringLiteral("AppConfig/Y")).toInt(), end.y());
}

void TestMainWindowFrame::functionMenuOpen()
{
    frmMain &window = m_fixture->window();
    window.move(40, 40);
    window.resize(900, 560);
    QTest::qWait(200);
    QMenuBar *bar = window.menuBar;
    QMenu *functions = m_fixture->feature<MenuFeature>()->barMenu(QStringLiteral("功能"));
    QVERIFY(functions);
    bar->setActiveAction(functions->menuAction());
    QTRY_VERIFY_WITH_TIMEOUT(functions->isVisible(), 30000);
    QTest::qWait(300);
    const QRect area = window.frameGeometry().united(functions->geometry()).adjusted(-4, -4, 4, 4);
    const QPixmap shot
        = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QVERIFY(QDir().mkpath(shots));
    QVERIFY(shot.save(shots + QStringLiteral("/mainwindow-function-menu.png")));
    functions->close();
}

XS_WINDOW_TEST_MAIN(TestMainWindowFrame)

#include "tst_mainwindowframe.moc"
