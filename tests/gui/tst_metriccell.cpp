/*
 * Checks that buttons wrapped by HintCell::holdEach take the same places as buttons put straight
 * in a row layout, and that a text change which leaves the size hint alone causes no layout
 * request at the window. The comparison test drives a bare row and a wrapped row through the same
 * texts, visibility changes and resizes, then compares geometry in window coordinates. The other
 * test watches a single wrapped row through an event filter. Both deliver posted events by hand
 * before they read results.
 */
#include "mainwindow/hintcell.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// The metrics row's cells: the buttons laid out as they would be straight in the row, without
// a layout of the window for a figure of the same width.
class TestHintCell : public QObject
{
    Q_OBJECT

private slots:
    void laidOutAsBareButtons_data();
    void laidOutAsBareButtons();
    void sameWidthTextLaysOutNothing();
};

namespace
{

// A window with a row of three buttons that share its width, each in a cell or straight in the row.
struct Row {
    // With hideLastFirst the last button is already hidden when holdEach runs, so the cells are
    // also tried around a button that starts hidden.
    explicit Row(bool cells, bool hideLastFirst)
    {
        window.resize(420, 100);
        auto *outer = new QVBoxLayout(&window);
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        for (QPushButton **button : { &speed, &keys, &last }) {
            *button = new QPushButton(QStringLiteral("速度:"), row);
            layout->addWidget(*button);
        }
        last->setVisible(!hideLastFirst);
        if (cells)
            HintCell::holdEach(layout);
        // The row is given more height than its buttons ask for, where a button's fixed height shows.
        outer->addWidget(row);
    }
    // Mapped to the window because pos() is relative to the direct parent, which need not be the
    // same widget in the two kinds of row.
    QRect placeOf(QPushButton *button) const { return QRect(button->mapTo(&window, QPoint()), button->size()); }

    QWidget window;
    QPushButton *speed = nullptr;
    QPushButton *keys = nullptr;
    QPushButton *last = nullptr;
};

// Counts the window's layout requests.
class LayoutRequests : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        // Returning false lets the request go on to the window, so counting does not stop the
        // layout itself.
        return false;
    }
};

// Delivers the layout requests that one button's change passes up, level by level.
void settle()
{
    // Delivering the events directly lets a test read geometry straight afterwards, without
    // running the event loop.
    for (int level = 0; level < 4; ++level)
        QCoreApplication::sendPostedEvents();
}

} // namespace

void TestHintCell::laidOutAsBareButtons_data()
{
    QTest::addColumn<QString>("beforeShow");
    QTest::addColumn<QString>("afterShow");
    QTest::addColumn<bool>("hideLastFirst");
    QTest::addColumn<bool>("lastShown");
    // The window's width after it is shown. Row starts at 420, so 420 asks for no change, while
    // 700 widens it and 300 narrows it.
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("windowHiddenMeanwhile");
    const QString wide = QStringLiteral("速度:123.45 一个很长很长很长很长的数");
    QTest::newRow("short texts") << QStringLiteral("速度:") << QStringLiteral("速度:12.34") << false << true << 420
                                 << false;
    QTest::newRow("wide text set while hidden")
        << wide << QStringLiteral("速度:12.34") << false << true << 420 << false;
    QTest::newRow("text grows when shown") << QStringLiteral("速度:") << wide << false << true << 420 << false;
    QTest::newRow("wide text made short") << wide << QStringLiteral("速度:1") << false << true << 420 << false;
    QTest::newRow("last hidden then") << QStringLiteral("速度:") << QStringLiteral("速度:12.34") << false << false
                                      << 420 << false;
    // The button is hidden when the cells are made and appears only once the window is up, so its
    // place has to open up in a live layout.
    QTest::newRow("last hidden before, shown then")
        << QStringLiteral("速度:") << QStringLiteral("速度:12.34") << true << true << 420 << false;
    QTest::newRow("last hidden before, kept hidden")
        << QStringLiteral("速度:") << QStringLiteral("速度:12.34") << true << false << 420 << false;
    QTest::newRow("text grows while the window is hidden")
        << QStringLiteral("速度:") << wide << false << true << 420 << true;
    QTest::newRow("window made wider") << QStringLiteral("速度:") << wide << false << true << 700 << false;
    QTest::newRow("window made narrower") << wide << QStringLiteral("速度:12.34") << false << true << 300 << false;
}

void TestHintCell::laidOutAsBareButtons()
{
    QFETCH(QString, beforeShow);
    QFETCH(QString, afterShow);
    QFETCH(bool, hideLastFirst);
    QFETCH(bool, lastShown);
    QFETCH(int, width);
    QFETCH(bool, windowHiddenMeanwhile);
    Row bare(false, hideLastFirst);
    Row cells(true, hideLastFirst);
    for (Row *row : { &bare, &cells }) {
        row->speed->setText(beforeShow);
        row->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row->window));
        // Hidden after the first show, so the new text arrives at a row that has been laid out but
        // is not on screen.
        if (windowHiddenMeanwhile)
            row->window.hide();
        row->speed->setText(afterShow);
        if (windowHiddenMeanwhile) {
            row->window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&row->window));
        }
        row->last->setVisible(lastShown);
        row->window.resize(width, 100);
        settle();
    }
    // Two rows that were never laid out could compare equal, so a real width is required first.
    QVERIFY(bare.speed->width() > 0);
    for (QPushButton *Row::*button : { &Row::speed, &Row::keys, &Row::last }) {
        QCOMPARE((cells.*button)->isVisible(), (bare.*button)->isVisible());
        // Only visible buttons are compared, as a layout does not keep the geometry of hidden ones
        // up to date.
        if ((bare.*button)->isVisible())
            QCOMPARE(cells.placeOf(cells.*button), bare.placeOf(bare.*button));
    }
    // The rows agreeing is not enough: both could be wrong in the same way, so the visibility is
    // also held against the test data.
    QCOMPARE(cells.last->isVisible(), lastShown);
}

void TestHintCell::sameWidthTextLaysOutNothing()
{
    Row cells(true, false);
    cells.speed->setText(QStringLiteral("速度:123.45"));
    cells.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cells.window));
    settle();
    LayoutRequests requests;
    // Installed after the first settle, so the requests from showing the window are not counted.
    cells.window.installEventFilter(&requests);
    const QSize hint = cells.speed->sizeHint();
    cells.speed->setText(QStringLiteral("速度:123.46"));
    // The precondition for the zero below: in a font where 5 and 6 differ in width the test stops
    // here, not at the count.
    QCOMPARE(cells.speed->sizeHint(), hint);
    settle();
    QCOMPARE(requests.count, 0);

    const QRect before = cells.placeOf(cells.speed);
    // The counterpart to the zero: a longer text must reach the window as a request and widen the
    // button, which also proves that the filter sees requests.
    cells.speed->setText(QStringLiteral("速度:123.46 一个很长很长很长很长的数"));
    settle();
    QVERIFY(requests.count > 0);
    QVERIFY(cells.placeOf(cells.speed).width() > before.width());
}

QTEST_MAIN(TestHintCell)
#include "tst_metriccell.moc"
