/*
 * Drives the main window's frameless frame, its tray feature and its boss key through a window
 * made anew for every test. Clicks, hand-built mouse events and direct slot calls go in; the
 * checks then compare the window with the values in myApp and with the settings file, because a
 * change has to reach all three. Signal spies on the shared context show what other features are
 * told. init() also sets the write interval of FrameFeature, a static value that cleanup() has to
 * put back.
 */
#include "app/core/myapp.h"
#include "app/iconhelper.h"
#include "features/frame.h"
#include "features/tray.h"
#include "mainwindow/frmmain.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/windowtest.h"
#include "ui_frmmain.h"

#include <QtCore/QSettings>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

// The main window's own frame, its tray icon and menu, and the boss key taking the
// sending-state window along.
class TestFrame : public MainWindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void framelessWithItsLimits();
    void maximiseThenRestore();
    void doubleClickOnTheTitleMaximises();
    void startsMaximised();
    void drag_data();
    void drag();
    void dragPositionReachesTheFileAtTheRelease();
    void resetSizeKeepsThePosition();
    void escapeLeavesTheWindowOpen();
    void minimiseShowOutAndFade();
    void maximisingDuringASendingShowsTheStateWindow();
    void trayReasons_data();
    void trayReasons();
    void trayMenuWithoutATray();
    void bossKeyTakesTheStateWindowAlong_data();
    void bossKeyTakesTheStateWindowAlong();

private:
    FrameFeature *frame() const { return m_fixture->feature<FrameFeature>(); }
    // The available area leaves out panels and task bars. It is both the largest size the window
    // may take and its geometry when maximised.
    QRect desktop() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // The settings file as written, read back.
    QVariant stored(const QString &key) const;
    // A mouse event on the title bar's free part, which passes it on to the window.
    void mouse(QEvent::Type type, const QPoint &global, Qt::MouseButton button, Qt::MouseButtons held);
};

void TestFrame::init()
{
    // With no interval, every step of a drag is written at once, so drag() can read the file
    // without waiting.
    FrameFeature::positionWriteIntervalMs = 0;
    makeWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
}

void TestFrame::cleanup()
{
    dropWindow();
    // Static, so it would carry over into later tests. cleanup() also runs after a failed test,
    // which covers the 60000 that one of them sets.
    FrameFeature::positionWriteIntervalMs = 100;
}

QVariant TestFrame::stored(const QString &key) const
{
    // Reads the file by its path and not through myApp, so a value changed only in memory is
    // noticed. A missing key gives an invalid QVariant, which reads as 0 or false.
    QSettings file(m_fixture->folder().filePath(QStringLiteral("CONFIG/settings.ini")), QSettings::IniFormat);
    return file.value(QStringLiteral("AppConfig/") + key);
}

void TestFrame::mouse(QEvent::Type type, const QPoint &global, Qt::MouseButton button, Qt::MouseButtons held)
{
    QWidget *bar = window().ui->widget_title;
    // The local position is worked out anew for each event, since the bar itself moves along with
    // the window during a drag.
    QMouseEvent event(type, bar->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(bar, &event);
}

void TestFrame::framelessWithItsLimits()
{
    const Qt::WindowFlags flags = window().windowFlags();
    // All bits of the mask must be set; further flags are allowed.
    QCOMPARE(int(flags & 0xE800), 0xE800);
    QCOMPARE(window().windowType(), Qt::Window);
    QVERIFY(!window().parentWidget());
    QCOMPARE(window().minimumSize(), QSize(584, 335));
    QCOMPARE(window().maximumSize(), desktop().size());
    // Below the minimum the size is raised to 584 x 335, and above the maximum, further down, it
    // is cut to the desktop size.
    window().resize(100, 100);
    QCOMPARE(window().size(), QSize(584, 335));
    window().resize(desktop().width() + 500, desktop().height() + 500);
    QCOMPARE(window().size(), desktop().size());
    // The title bar's glyphs; its menu button is hidden.
    QCOMPARE(window().ui->btnMenu_Close->text(), QString(QChar(0xF00D)));
    QCOMPARE(window().ui->btnMenu_Min->text(), QString(QChar(0xF068)));
    QCOMPARE(window().ui->lab_Ico->text(), QString(QChar(0xF00A)));
    QCOMPARE(window().ui->lab_Ico->font().family(), IconHelper::instance()->iconFont.family());
    QVERIFY(window().ui->btnMenu->isHidden());
    QVERIFY(window().ui->lab_Title->openExternalLinks());
}

void TestFrame::maximiseThenRestore()
{
    // Differs from the minimum of 584 x 335 and from the reset size of 685 x 475, so the geometry
    // after restoring must be the remembered one.
    window().setGeometry(QRect(37, 41, 701, 503));
    const QRect before = window().geometry();
    QPushButton *max = window().ui->btnMenu_Max;
    QCOMPARE(max->text(), QString(QChar(0xF096)));
    max->click();
    QCOMPARE(window().geometry(), desktop());
    QCOMPARE(max->toolTip(), QStringLiteral("还原"));
    QCOMPARE(max->text(), QString(QChar(0xF079)));
    QVERIFY(myApp::FullScreenFlag);
    // The flag is stored at each change, so the next start can bring the window up in the same
    // state.
    QCOMPARE(stored(QStringLiteral("FullScreenFlag")).toBool(), true);
    // The window's own maximised state is not used.
    QVERIFY(!window().isMaximized());
    max->click();
    QCOMPARE(window().geometry(), before);
    QCOMPARE(max->toolTip(), QStringLiteral("最大化"));
    QCOMPARE(max->text(), QString(QChar(0xF096)));
    QVERIFY(!myApp::FullScreenFlag);
    QCOMPARE(stored(QStringLiteral("FullScreenFlag")).toBool(), false);
}

void TestFrame::doubleClickOnTheTitleMaximises()
{
    QTest::mouseDClick(window().ui->lab_Title, Qt::LeftButton);
    // Asks the frame object, because the window's own isMaximized() stays false in this design.
    QVERIFY(frame()->frame.maximised());
    QCOMPARE(window().geometry(), desktop());
    QTest::mouseDClick(window().ui->lab_Title, Qt::LeftButton);
    QVERIFY(!frame()->frame.maximised());
}

void TestFrame::startsMaximised()
{
    // Set before the window is made again, as the new window takes its starting state from it.
    myApp::FullScreenFlag = true;
    m_fixture->recreate(true);
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    QCOMPARE(window().geometry(), desktop());
    QCOMPARE(window().ui->btnMenu_Max->toolTip(), QStringLiteral("还原"));
    window().ui->btnMenu_Max->click();
    // Only a difference from the desktop is asked for here, not a certain geometry, as the window
    // was never in its normal state since it was made.
    QVERIFY(window().geometry() != desktop());
    QCOMPARE(window().ui->btnMenu_Max->toolTip(), QStringLiteral("最大化"));
}

// Only a left button drag of a window in its normal state moves it.
void TestFrame::drag_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left button") << int(Qt::LeftButton) << false << true;
    QTest::newRow("right button") << int(Qt::RightButton) << false << false;
    QTest::newRow("maximised") << int(Qt::LeftButton) << true << false;
}

void TestFrame::drag()
{
    QFETCH(int, button);
    QFETCH(bool, maximised);
    QFETCH(bool, moves);
    window().move(100, 80);
    if (maximised)
        window().ui->btnMenu_Max->click();
    // Read after the possible click on the maximise button, so it is the position the drag really
    // starts from.
    const QPoint start = window().pos();
    QSignalSpy moved(&context(), &MainWindowContext::zbgb);
    const auto held = Qt::MouseButtons(button);
    const QPoint grip = window().ui->widget_title->mapToGlobal(QPoint(150, 10));
    mouse(QEvent::MouseButtonPress, grip, Qt::MouseButton(button), held);
    // Both offsets count from the grip, not from the step before: the window ends at start + (45,
    // 25), not at start + (75, 45).
    mouse(QEvent::MouseMove, grip + QPoint(30, 20), Qt::NoButton, held);
    mouse(QEvent::MouseMove, grip + QPoint(45, 25), Qt::NoButton, held);
    mouse(QEvent::MouseButtonRelease, grip + QPoint(45, 25), Qt::MouseButton(button), Qt::NoButton);
    // After the release nothing follows the pointer.
    mouse(QEvent::MouseMove, grip + QPoint(90, 90), Qt::NoButton, held);
    if (!moves) {
        QCOMPARE(window().pos(), start);
        // A refused drag must also be silent, so that listeners do not follow a window that stayed
        // in place.
        QCOMPARE(moved.count(), 0);
        return;
    }
    QCOMPARE(window().pos(), start + QPoint(45, 25));
    QCOMPARE(myApp::X, start.x() + 45);
    QCOMPARE(myApp::Y, start.y() + 25);
    QCOMPARE(stored(QStringLiteral("X")).toInt(), myApp::X);
    QCOMPARE(stored(QStringLiteral("Y")).toInt(), myApp::Y);
    // Every step tells where the window went.
    QCOMPARE(moved.count(), 2);
    // From a start of (100, 80) the first signal carries 130 and 100, the second 145 and 105.
    QCOMPARE(moved.at(0), (QList<QVariant> { start.x() + 30, start.y() + 20 }));
    QCOMPARE(moved.at(1), (QList<QVariant> { myApp::X, myApp::Y }));
}

void TestFrame::dragPositionReachesTheFileAtTheRelease()
{
    // A minute is longer than the drag takes, so no second write can fall due before the button is
    // released.
    FrameFeature::positionWriteIntervalMs = 60000;
    window().move(100, 80);
    const QPoint grip = window().ui->widget_title->mapToGlobal(QPoint(150, 10));
    mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 20; ++step)
        mouse(QEvent::MouseMove, grip + QPoint(step, step), Qt::NoButton, Qt::LeftButton);
    // The first step went to the file; the others wait for the release.
    QCOMPARE(myApp::X, 120);
    // Memory follows each step, so X is 100 + 20 = 120, while the file still holds the first step,
    // 100 + 1 = 101.
    QCOMPARE(stored(QStringLiteral("X")).toInt(), 101);
    mouse(QEvent::MouseButtonRelease, grip + QPoint(20, 20), Qt::LeftButton, Qt::NoButton);
    // The release writes what was held back, whatever is left of the interval; otherwise the last
    // position would be lost.
    QCOMPARE(stored(QStringLiteral("X")).toInt(), 120);
    QCOMPARE(stored(QStringLiteral("Y")).toInt(), 100);
}

void TestFrame::resetSizeKeepsThePosition()
{
    // The command has to change the size alone, so the corner at (60, 70) must come out as it went
    // in.
    window().setGeometry(QRect(60, 70, 800, 600));
    QVERIFY(context().commands().run(Command::ResetSize));
    QCOMPARE(window().geometry(), QRect(60, 70, 685, 475));
    QCOMPARE(myApp::Width, 685);
    QCOMPARE(myApp::Height, 475);
    QCOMPARE(stored(QStringLiteral("Width")).toInt(), 685);
    QCOMPARE(stored(QStringLiteral("Height")).toInt(), 475);
}

// A QDialog normally closes on Escape. The key is sent both to the window and to the entry pane,
// from where an unused key would travel up to the window.
void TestFrame::escapeLeavesTheWindowOpen()
{
    QTest::keyClick(&window(), Qt::Key_Escape);
    QVERIFY(window().isVisible());
    QTest::keyClick(entryPane(), Qt::Key_Escape);
    QVERIFY(window().isVisible());
    QCOMPARE(window().result(), 0);
}

void TestFrame::minimiseShowOutAndFade()
{
    window().ui->btnMenu_Min->click();
    QVERIFY(window().windowState() & Qt::WindowMinimized);
    window().showNormal();

    frame()->showOut();
    const QPoint end(
        frame()->desktopRect.width() - window().width(), frame()->desktopRect.height() - window().height());
    // Checked right after the call: the window starts just beyond the right edge, at its final
    // height. On a desktop of 1920 x 1080, a window of 685 x 475 slides from (1920, 605) to (1235,
    // 605).
    QCOMPARE(window().pos(), QPoint(frame()->desktopRect.width(), end.y()));
    QTRY_COMPARE_WITH_TIMEOUT(window().pos(), end, 20000);

    // Returns before the window has gone; the fade runs on in the event loop, which the next line
    // keeps going while it waits.
    QVERIFY(frame()->closeWidget());
    QTRY_VERIFY_WITH_TIMEOUT(!window().isVisible(), 30000);
}

void TestFrame::maximisingDuringASendingShowsTheStateWindow()
{
    QSignalSpy state(&context(), &MainWindowContext::stateWindowRequested);
    window().ui->btnMenu_Max->click();
    QCOMPARE(state.count(), 0);
    // False means that a sending is running. The first click, made without one, asked for no state
    // window.
    session().sending.sendingStopped = false;
    // Moves the focus away first, so that finding it in the entry pane shows that the click
    // brought it there.
    window().ui->lab_Title->setFocus();
    window().ui->btnMenu_Max->click();
    QCOMPARE(state.count(), 1);
    QCOMPARE(state.at(0).at(0).toBool(), true);
    QVERIFY(entryPane()->hasFocus());
    // The clicks maximise, restore and maximise again, so the request is made in both directions.
    window().ui->btnMenu_Max->click();
    QCOMPARE(state.count(), 2);
}

// Only a single click changes anything. Every other reason leaves the window as it was, shown or
// hidden.
void TestFrame::trayReasons_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<bool>("shownAfter");
    QTest::newRow("click hides") << int(QSystemTrayIcon::Trigger) << true << false;
    QTest::newRow("click shows") << int(QSystemTrayIcon::Trigger) << false << true;
    QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << true << true;
    QTest::newRow("double click, hidden") << int(QSystemTrayIcon::DoubleClick) << false << false;
    QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << true << true;
    QTest::newRow("context menu") << int(QSystemTrayIcon::Context) << false << false;
    QTest::newRow("no reason") << int(QSystemTrayIcon::Unknown) << true << true;
}

void TestFrame::trayReasons()
{
    QFETCH(int, reason);
    QFETCH(bool, shownBefore);
    QFETCH(bool, shownAfter);
    auto *tray = m_fixture->feature<TrayFeature>();
    if (!shownBefore)
        tray->hideSlot();
    QCOMPARE(window().isVisible(), shownBefore);
    // This also makes a hidden window visible, so the rows that start hidden have to hide it
    // again. It is then both hidden and minimised.
    window().showMinimized();
    if (!shownBefore)
        window().hide();
    tray->iconActivated(QSystemTrayIcon::ActivationReason(reason));
    // The flag in the context and the real visibility have to agree; other code reads the flag.
    QCOMPARE(context().windowShown, shownAfter);
    QCOMPARE(window().isVisible(), shownAfter);
    // Shown again, the window is in its normal state.
    if (shownAfter && !shownBefore)
        QVERIFY(!(window().windowState() & Qt::WindowMinimized));
}

void TestFrame::trayMenuWithoutATray()
{
    auto *tray = m_fixture->feature<TrayFeature>();
    // No tray on this desktop: no icon, and the rest works.
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    QVERIFY(!tray->trayIcon);
    QVERIFY(tray->trayMenu);
    QStringList texts;
    for (QAction *action : tray->trayMenu->actions())
        texts << action->text();
    QCOMPARE(texts, (QStringList { QStringLiteral("还原"), QStringLiteral("最小化"), QStringLiteral("退出") }));
    // The menu holds the very action object registered for the command, not a copy with the same
    // text.
    QCOMPARE(tray->trayMenu->actions().at(1), context().commandActions.value(Command::TrayMinimise));
    tray->trayMenu->actions().at(1)->trigger();
    QVERIFY(!window().isVisible());
    QVERIFY(!context().windowShown);
    tray->trayMenu->actions().at(0)->trigger();
    QVERIFY(window().isVisible());
    QVERIFY(context().windowShown);
}

void TestFrame::bossKeyTakesTheStateWindowAlong_data()
{
    QTest::addColumn<bool>("sending");
    QTest::newRow("a sending runs") << true;
    QTest::newRow("no sending") << false;
}

void TestFrame::bossKeyTakesTheStateWindowAlong()
{
    QFETCH(bool, sending);
    // The field says whether the sending has stopped, so the column is negated.
    session().sending.sendingStopped = !sending;
    QSignalSpy state(&context(), &MainWindowContext::stateWindowRequested);
    // The window is minimised before it is hidden, so the last check shows that coming back also
    // undoes the minimising.
    window().showMinimized();
    window().bossSlot();
    QVERIFY(!window().isVisible());
    window().bossSlot();
    QVERIFY(window().isVisible());
    QVERIFY(!(window().windowState() & Qt::WindowMinimized));
    // With a sending, hiding asks for false and showing for true, one request each. Without one,
    // the state window is left alone.
    QCOMPARE(state.count(), sending ? 2 : 0);
    if (sending) {
        QCOMPARE(state.at(0).at(0).toBool(), false);
        QCOMPARE(state.at(1).at(0).toBool(), true);
    }
}

XS_WINDOW_TEST_MAIN(TestFrame)

#include "tst_frame.moc"
