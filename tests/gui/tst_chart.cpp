/*
 * Feeds the chart window three histories as strings of numbers separated by spaces and reads back
 * the plotted values, labels and colours. Tabs 0, 1 and 2 each have a plot of their own; the first
 * is drawn when the data arrives, the others when their tab is selected. The check boxes, in
 * contrast, act on all three plots at once, drawn or not. The skin test renders the window and
 * compares pixels with the colours of the skin table. The helpers customPlot() and yValues() take
 * the tab's index.
 */
#include "features/core/skins.h"
#include "features/skinsheet.h"
#include "mainwindow/chart.h"
#include "tests/support/chartplot.h"
#include "resources/resources.h"
#include "tests/support/skintable.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <qcustomplot.h>

// The chart window: its data, the tabs, the check boxes and closing.
class TestChart : public QObject
{
    Q_OBJECT

private slots:
    void historiesBecomePlots();
    void tabsLoadTheirHistory();
    void checkBoxesSwitchEveryPlot();
    void escapeClosesAndReportsQuit();
    void plotsAndFrameTakeTheSkin_data();
    void plotsAndFrameTakeTheSkin();
};

namespace
{

} // namespace

void TestChart::historiesBecomePlots()
{
    chart window;
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("labInfo"))->text(), QStringLiteral("共 0 条数据"));
    QCOMPARE(window.windowTitle(), QStringLiteral("曲线图"));
    // The first string is the title; the other three are the histories for tabs 0, 1 and 2.
    window.recvChartInfoSlot(QStringLiteral("标题：剪切板"), QStringLiteral("100.5 120.9"), QStringLiteral("2.96 3.5"),
        QStringLiteral("2.5 2.1"));
    QCOMPARE(window.dataPointCount(), 2);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lab_Title"))->text(), QStringLiteral("标题：剪切板"));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("labInfo"))->text(), QStringLiteral("共 2 条数据"));
    // Fractions are cut off, not rounded: 120.9 becomes 120, not 121.
    QCOMPARE(yValues(window, 0), QVector<double>({ 100, 120 }));
    // Points sit at x = 0, 1, 2 and so on, so two points span 0 to 1.
    QCOMPARE(customPlot(window, 0)->xAxis->range(), QCPRange(0, 1));
    QCOMPARE(customPlot(window, 0)->xAxis->ticker()->tickCount(), 10);
    // Only the speed plot is drawn on arrival.
    QCOMPARE(customPlot(window, 1)->graph(0)->dataCount(), 0);
}

void TestChart::tabsLoadTheirHistory()
{
    chart window;
    // The histories differ in length on purpose, with 3, 3 and 2 values, so a count taken from the
    // wrong one shows.
    window.recvChartInfoSlot(
        QStringLiteral("i"), QStringLiteral("100 110 120"), QStringLiteral("2.96 3.5 4"), QStringLiteral("2.5 2.1"));
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    tabs->setCurrentIndex(1);
    // 2.96 becomes 2 here too, so the whole-number rule is not special to the speed plot.
    QCOMPARE(yValues(window, 1), QVector<double>({ 2, 3, 4 }));
    // A shorter code-length history: its own count, no read past its end.
    tabs->setCurrentIndex(2);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("labInfo"))->text(), QStringLiteral("共 2 条数据"));
    QCOMPARE(yValues(window, 2), QVector<double>({ 2, 2 }));
}

void TestChart::checkBoxesSwitchEveryPlot()
{
    chart window;
    window.findChild<QCheckBox *>(QStringLiteral("ckXGrid"))->setChecked(true);
    window.findChild<QCheckBox *>(QStringLiteral("ckText"))->setChecked(true);
    window.findChild<QCheckBox *>(QStringLiteral("ckMove"))->setChecked(true);
    window.findChild<QCheckBox *>(QStringLiteral("ckBackground"))->setChecked(true);
    // No data has been received, so this also shows that each plot has its graph 0 and takes the
    // settings while still empty.
    for (int i = 0; i < 3; ++i) {
        QCustomPlot *p = customPlot(window, i);
        QVERIFY(p->xAxis->grid()->visible());
        // The y grid has a setting of its own and must stay off when the x grid is switched on.
        QVERIFY(!p->yAxis->grid()->visible());
        QVERIFY(p->legend->visible());
        QVERIFY(p->interactions().testFlag(QCP::iRangeDrag));
        QVERIFY(p->graph(0)->brush().style() != Qt::NoBrush);
    }
    window.findChild<QCheckBox *>(QStringLiteral("ckMove"))->setChecked(false);
    window.findChild<QCheckBox *>(QStringLiteral("ckBackground"))->setChecked(false);
    // Dragging was checked above and zooming is checked here, as the box governs both. The last
    // plot stands for the rest; it has never been the current tab.
    QVERIFY(!customPlot(window, 2)->interactions().testFlag(QCP::iRangeZoom));
    QCOMPARE(customPlot(window, 2)->graph(0)->brush().style(), Qt::NoBrush);
}

void TestChart::escapeClosesAndReportsQuit()
{
    chart window;
    window.show();
    // Created before the key press, as a spy records just what is emitted during its life.
    QSignalSpy quit(&window, &chart::sendQuit);
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    // Exactly one signal is expected, so a close that reported quitting twice would fail here.
    QCOMPARE(quit.count(), 1);
    QCOMPARE(quit.at(0).at(0).toString(), QStringLiteral("child"));
}

void TestChart::plotsAndFrameTakeTheSkin_data()
{
    QTest::addColumn<QString>("skin");
    QTest::newRow("dark") << "psblack";
    QTest::newRow("light") << "silverywhite";
}

void TestChart::plotsAndFrameTakeTheSkin()
{
    QFETCH(QString, skin);
    // Skins, their lists and the table must be loaded before a row is read or a sheet applied.
    XsResources::init();
    initSkinLists();
    const SkinTableRow row = readSkinTable().value(skin);
    const QColor text(row.text()), panel(row.panel()), border(row.colours.value(2));
    chart window;
    window.recvChartInfoSlot(
        QStringLiteral("i"), QStringLiteral("100 110 120"), QStringLiteral("3 4 5"), QStringLiteral("2 2 2"));
    window.show();
    // Applied to a window already open and filled, so the test covers a change of skin at run time
    // and not just the colours taken at start.
    QVERIFY(applySkinSheet(*qApp, skin, QDir::tempPath()));
    // Lets pending style and repaint events run, so that the grab shows the new skin.
    QApplication::processEvents();
    // Taken at the left edge halfway down, where the frame is one plain line away from the
    // corners.
    const QImage shot = window.grab().toImage();
    // The frame of the window, drawn by the skin.
    QCOMPARE(shot.pixelColor(0, shot.height() / 2), border);
    // The plot in the window's colours, the line in its own.
    QCustomPlot *plot = customPlot(window, 0);
    const QImage plotShot = plot->grab().toImage();
    // A point near the corner lies outside the axes, so it shows the plot's background and no line
    // or label.
    QCOMPARE(plotShot.pixelColor(2, 2), panel);
    QCOMPARE(plot->xAxis->labelColor(), text);
    QCOMPARE(plot->yAxis->tickLabelColor(), text);
    QCOMPARE(plot->xAxis->basePen().color(), text);
    QCOMPARE(plot->legend->textColor(), text);
    // The sheet belongs to the application, so it would carry over to the next data row if it were
    // left in place.
    qApp->setStyleSheet(QString());
}

// In a widgets build this creates a QApplication, which the windows and the qApp calls above need.
QTEST_MAIN(TestChart)
#include "tst_chart.moc"
