/*
 * Compares two small windows whose status bars hold the same two labels, one wrapping each label
 * in a HintCell and one adding them directly. Both go through the same text changes, and the
 * labels must end at the same places in the window. The other test watches the window for layout
 * requests: a new text with an unchanged size hint must cause none, a wider one must cause some.
 */
#include "mainwindow/hintcell.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QVBoxLayout>

#include <memory>

// The status bar's cells: laid out as the bare labels would be, without a layout of the
// window for a text of the same width.
class TestHintCell : public QObject
{
    Q_OBJECT

private slots:
    void laidOutAsBareLabels_data();
    void laidOutAsBareLabels();
    void sameWidthTextLaysOutNothing();
};

namespace
{

// A window with a status bar of two labels, each in a cell or straight in the bar.
struct Bar {
    explicit Bar(bool cells)
    {
        window.resize(400, 80);
        auto *layout = new QVBoxLayout(&window);
        layout->addStretch();
        auto *bar = new QStatusBar;
        layout->addWidget(bar);
        for (QLabel **label : { &first, &second }) {
            *label = new QLabel(QStringLiteral("标题: "));
            // Stretch 1 in both branches, so that the cell is the only difference between the two
            // bars.
            if (cells)
                bar->addWidget(new HintCell(*label, bar), 1);
            else
                bar->addWidget(*label, 1);
        }
    }
    // Mapped to the window because a label's own position is relative to its parent, which differs
    // between the two bars.
    QRect placeOf(QLabel *label) const { return QRect(label->mapTo(&window, QPoint()), label->size()); }

    QWidget window;
    QLabel *first = nullptr;
    QLabel *second = nullptr;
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
        // False lets the request go on to the window, so counting does not stop the layout.
        return false;
    }
};

// Delivers the layout requests that one label's change passes up, level by level.
void settle()
{
    for (int level = 0; level < 4; ++level)
        QCoreApplication::sendPostedEvents();
}

} // namespace

void TestHintCell::laidOutAsBareLabels_data()
{
    QTest::addColumn<QString>("beforeShow");
    QTest::addColumn<QString>("afterShow");
    QTest::addColumn<bool>("hideSecond");
    const QString wide = QStringLiteral("标题: 一篇名字很长很长很长很长很长很长很长的文章");
    QTest::newRow("short texts") << QStringLiteral("进度: 0.00%") << QStringLiteral("进度: 1.00%") << false;
    QTest::newRow("wide text set while hidden") << wide << QStringLiteral("进度: 1.00%") << false;
    QTest::newRow("wide text set when shown") << QStringLiteral("进度: 0.00%") << wide << false;
    QTest::newRow("wide text made short") << wide << QStringLiteral("段号: 1") << false;
    QTest::newRow("second label hidden") << QStringLiteral("进度: 0.00%") << QStringLiteral("进度: 1.00%") << true;
}

void TestHintCell::laidOutAsBareLabels()
{
    QFETCH(QString, beforeShow);
    QFETCH(QString, afterShow);
    QFETCH(bool, hideSecond);
    Bar bare(false);
    Bar cells(true);
    for (Bar *bar : { &bare, &cells }) {
        bar->first->setText(beforeShow);
        bar->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar->window));
        bar->first->setText(afterShow);
        // The label itself is hidden, not its cell, so the first label only matches the bare bar
        // if the cell gives up its space too.
        bar->second->setVisible(!hideSecond);
        settle();
    }
    // Two labels of no width would compare equal and prove nothing.
    QVERIFY(bare.first->width() > 0);
    QCOMPARE(cells.placeOf(cells.first), bare.placeOf(bare.first));
    QCOMPARE(cells.second->isVisible(), !hideSecond);
    if (!hideSecond)
        QCOMPARE(cells.placeOf(cells.second), bare.placeOf(bare.second));
}

void TestHintCell::sameWidthTextLaysOutNothing()
{
    Bar cells(true);
    cells.first->setText(QStringLiteral("进度: 12.34%"));
    cells.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cells.window));
    // Requests left over from showing the window are delivered before the filter starts counting.
    settle();
    LayoutRequests requests;
    cells.window.installEventFilter(&requests);
    const QSize hint = cells.first->sizeHint();
    cells.first->setText(QStringLiteral("进度: 12.35%"));
    // The precondition of the zero count: a font in which 4 and 5 differ in width fails here, not
    // at the count.
    QCOMPARE(cells.first->sizeHint(), hint);
    settle();
    QCOMPARE(requests.count, 0);

    const QRect before = cells.placeOf(cells.first);
    // The counter still stands at 0, so what it counts now comes from this wider text and shows
    // that the filter does see requests.
    cells.first->setText(QStringLiteral("进度: 12.35% 一篇名字很长很长很长很长很长很长很长的文章"));
    settle();
    QVERIFY(requests.count > 0);
    QVERIFY(cells.placeOf(cells.first).width() > before.width());
}

QTEST_MAIN(TestHintCell)
#include "tst_statuscell.moc"
