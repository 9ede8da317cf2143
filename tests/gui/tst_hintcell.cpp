#include "mainwindow/hintcell.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QVBoxLayout>

#include <memory>

// The cells of the status bar and of the metrics row: their labels and buttons laid out as they
// would be straight in the bar or row, without a layout of the window for a text of the same width.
class TestHintCell : public QObject
{
    Q_OBJECT

private slots:
    void laidOutAsBareLabels_data();
    void laidOutAsBareLabels();
    void laidOutAsBareButtons_data();
    void laidOutAsBareButtons();
    void sameWidthTextLaysOutNothing_data();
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
            if (cells)
                bar->addWidget(new HintCell(*label, bar), 1);
            else
                bar->addWidget(*label, 1);
        }
    }
    QRect placeOf(QLabel *label) const { return QRect(label->mapTo(&window, QPoint()), label->size()); }

    QWidget window;
    QLabel *first = nullptr;
    QLabel *second = nullptr;
};

// A window with a row of three buttons that share its width, each in a cell or straight in the row.
struct Row {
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
        return false;
    }
};

// Delivers the layout requests that one widget's change passes up, level by level.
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
        bar->second->setVisible(!hideSecond);
        settle();
    }
    QVERIFY(bare.first->width() > 0);
    QCOMPARE(cells.placeOf(cells.first), bare.placeOf(bare.first));
    QCOMPARE(cells.second->isVisible(), !hideSecond);
    if (!hideSecond)
        QCOMPARE(cells.placeOf(cells.second), bare.placeOf(bare.second));
}

void TestHintCell::laidOutAsBareButtons_data()
{
    QTest::addColumn<QString>("beforeShow");
    QTest::addColumn<QString>("afterShow");
    QTest::addColumn<bool>("hideLastFirst");
    QTest::addColumn<bool>("lastShown");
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
    QVERIFY(bare.speed->width() > 0);
    for (QPushButton *Row::*button : { &Row::speed, &Row::keys, &Row::last }) {
        QCOMPARE((cells.*button)->isVisible(), (bare.*button)->isVisible());
        if ((bare.*button)->isVisible())
            QCOMPARE(cells.placeOf(cells.*button), bare.placeOf(bare.*button));
    }
    QCOMPARE(cells.last->isVisible(), lastShown);
}

void TestHintCell::sameWidthTextLaysOutNothing_data()
{
    QTest::addColumn<bool>("statusBar");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("sameWidth");
    QTest::addColumn<QString>("wider");
    QTest::newRow("status label") << true << QStringLiteral("进度: 12.34%") << QStringLiteral("进度: 12.35%")
                                  << QStringLiteral("进度: 12.35% 一篇名字很长很长很长很长很长很长很长的文章");
    QTest::newRow("metric button") << false << QStringLiteral("速度:123.45") << QStringLiteral("速度:123.46")
                                   << QStringLiteral("速度:123.46 一个很长很长很长很长的数");
}

void TestHintCell::sameWidthTextLaysOutNothing()
{
    QFETCH(bool, statusBar);
    QFETCH(QString, shown);
    QFETCH(QString, sameWidth);
    QFETCH(QString, wider);
    std::unique_ptr<Bar> bar;
    std::unique_ptr<Row> row;
    QWidget *window = nullptr;
    QWidget *held = nullptr;
    if (statusBar) {
        bar = std::make_unique<Bar>(true);
        window = &bar->window;
        held = bar->first;
    } else {
        row = std::make_unique<Row>(true, false);
        window = &row->window;
        held = row->speed;
    }
    const auto setText = [&](const QString &text) {
        if (statusBar)
            bar->first->setText(text);
        else
            row->speed->setText(text);
    };
    const auto placeOfHeld = [&] { return QRect(held->mapTo(window, QPoint()), held->size()); };
    setText(shown);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    settle();
    LayoutRequests requests;
    window->installEventFilter(&requests);
    const QSize hint = held->sizeHint();
    setText(sameWidth);
    QCOMPARE(held->sizeHint(), hint);
    settle();
    QCOMPARE(requests.count, 0);

    const QRect before = placeOfHeld();
    setText(wider);
    settle();
    QVERIFY(requests.count > 0);
    QVERIFY(placeOfHeld().width() > before.width());
}

QTEST_MAIN(TestHintCell)
#include "tst_hintcell.moc"
