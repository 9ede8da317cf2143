#include "mainwindow/core/windowgeometry.h"

#include <QtTest/QtTest>

#include <climits>

// The window's geometry at start from stored values that anything may have written.
class TestWindowGeometry : public QObject
{
    Q_OBJECT

private slots:
    void storedGeometryIsBounded_data();
    void storedGeometryIsBounded();
    void withoutScreensOnlyTheMinimumHolds();
    void sizeStoredWhenTheUserGaveIt_data();
    void sizeStoredWhenTheUserGaveIt();
    void besideAnotherWindow_data();
    void besideAnotherWindow();
};

namespace
{

// A primary screen with a panel on its left and at its bottom, and a smaller second screen
// to its right.
const QRect primaryScreen(64, 0, 1856, 1040);
const QRect secondScreen(1920, 0, 1280, 1024);

WindowGeometryInput input(int width, int height, int x, int y)
{
    WindowGeometryInput in;
    in.width = width;
    in.height = height;
    in.x = x;
    in.y = y;
    in.screens = { primaryScreen, secondScreen };
    in.primary = 0;
    in.minimum = QSize(584, 335);
    in.titleBarHeight = 33;
    return in;
}

} // namespace

void TestWindowGeometry::storedGeometryIsBounded_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("sane, kept exactly") << 685 << 599 << 100 << 80 << QRect(100, 80, 685, 599);
    QTest::newRow("sane on the second screen, kept") << 900 << 700 << 2000 << 50 << QRect(2000, 50, 900, 700);
    QTest::newRow("whole primary screen, kept") << 1856 << 1040 << 64 << 1 << QRect(64, 1, 1856, 1040);
    QTest::newRow("position 0,0: left edge of the primary, y 0") << 685 << 599 << 0 << 0 << QRect(64, 0, 685, 599);
    QTest::newRow("one coordinate 0, kept") << 685 << 599 << 0 << 200 << QRect(0, 200, 685, 599);
    QTest::newRow("32767") << 32767 << 32767 << 100 << 80 << QRect(100, 80, 1856, 1040);
    QTest::newRow("2147483647") << INT_MAX << INT_MAX << 100 << 80 << QRect(100, 80, 1856, 1040);
    QTest::newRow("32767 on the second screen") << 32767 << 32767 << 2000 << 50 << QRect(2000, 50, 1280, 1024);
    QTest::newRow("size 0: the minimum") << 0 << 0 << 100 << 80 << QRect(100, 80, 584, 335);
    QTest::newRow("negative size: the minimum") << -1 << INT_MIN << 100 << 80 << QRect(100, 80, 584, 335);
    QTest::newRow("below the minimum in one direction") << 300 << 700 << 100 << 80 << QRect(100, 80, 584, 700);
    QTest::newRow("-50000, 50000: onto the primary") << 685 << 599 << -50000 << 50000 << QRect(64, 441, 685, 599);
    QTest::newRow("at the integer limits: onto the primary")
        << INT_MAX << INT_MAX << INT_MAX << INT_MAX << QRect(64, 0, 1856, 1040);
    QTest::newRow("at the negative limits: onto the primary")
        << 685 << 599 << INT_MIN << INT_MIN << QRect(64, 0, 685, 599);
    QTest::newRow("title bar above every screen") << 685 << 599 << 100 << -40 << QRect(100, 0, 685, 599);
    QTest::newRow("last row of the title bar on the screen, kept")
        << 685 << 599 << 100 << -32 << QRect(100, -32, 685, 599);
    QTest::newRow("mostly left of the primary, title bar partly on it, kept")
        << 685 << 599 << -600 << 80 << QRect(-600, 80, 685, 599);
    QTest::newRow("below the smaller second screen: onto the primary")
        << 685 << 599 << 2000 << 1030 << QRect(1235, 441, 685, 599);
}

void TestWindowGeometry::storedGeometryIsBounded()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QRect, expected);
    QCOMPARE(boundedWindowGeometry(input(width, height, x, y)), expected);
}

void TestWindowGeometry::withoutScreensOnlyTheMinimumHolds()
{
    WindowGeometryInput in = input(32767, 100, -50000, 7);
    in.screens.clear();
    QCOMPARE(boundedWindowGeometry(in), QRect(-50000, 7, 32767, 335));
}

void TestWindowGeometry::sizeStoredWhenTheUserGaveIt_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<bool>("stored");
    // Started at 685 x 599 with a minimum of 584 x 700; 800 x 600 is stored.
    QTest::newRow("a size of the user's") << QSize(900, 650) << 1920 << true;
    QTest::newRow("as wide as the screen: maximised") << QSize(1920, 1040) << 1920 << false;
    QTest::newRow("one narrower than the screen") << QSize(1919, 1040) << 1920 << true;
    QTest::newRow("the start size raised to the minimum") << QSize(685, 700) << 1920 << false;
    QTest::newRow("already stored") << QSize(800, 600) << 1920 << false;
    QTest::newRow("no screen") << QSize(900, 650) << 0 << false;
}

void TestWindowGeometry::sizeStoredWhenTheUserGaveIt()
{
    QFETCH(QSize, size);
    QFETCH(int, screenWidth);
    QFETCH(bool, stored);
    WindowSizeFacts facts;
    facts.size = size;
    facts.screenWidth = screenWidth;
    facts.startSize = QSize(685, 599);
    facts.minimum = QSize(584, 700);
    facts.stored = QSize(800, 600);
    QCOMPARE(storesWindowSize(facts), stored);
}

QTEST_GUILESS_MAIN(TestWindowGeometry)
#include "tst_windowgeometry.moc"

void TestWindowGeometry::besideAnotherWindow_data()
{
    // The sending state (294 x 475) beside the main window on the two screens.
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QPoint>("at");
    const QSize size(800, 600);
    QTest::newRow("room on the left") << QRect(QPoint(500, 120), size) << QPoint(206, 120);
    QTest::newRow("just room on the left") << QRect(QPoint(358, 0), size) << QPoint(64, 0);
    QTest::newRow("one pixel short: on the right") << QRect(QPoint(357, 100), size) << QPoint(1157, 100);
    QTest::newRow("at the panel: on the right") << QRect(QPoint(64, 100), size) << QPoint(864, 100);
    QTest::newRow("at the second screen's left edge: on its right")
        << QRect(QPoint(1920, 40), size) << QPoint(2720, 40);
    QTest::newRow("low on the screen: raised onto it") << QRect(QPoint(500, 900), size) << QPoint(206, 565);
    QTest::newRow("above the screen: lowered onto it") << QRect(QPoint(500, -30), size) << QPoint(206, 0);
    QTest::newRow("no room on either side: at the screen's left edge") << QRect(64, 100, 1700, 600) << QPoint(64, 100);
}

void TestWindowGeometry::besideAnotherWindow()
{
    QFETCH(QRect, main);
    QFETCH(QPoint, at);
    QCOMPARE(besideWindow(main, QSize(294, 475), { primaryScreen, secondScreen }, 0), at);
}
