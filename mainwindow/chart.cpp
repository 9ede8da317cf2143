/*
 * Shows three histories, speed, keystrokes and code length, as line plots on three tabs.
 * recvChartInfoSlot stores the history strings and draws the first; changing the tab draws the one
 * chosen. Before a plot is loaded, showCount must set m_pointCount, which fixes how many points
 * are drawn. The plots come from a module loaded at run time; without it the tabs hold an error
 * text and the rest of the window still works.
 */
#include "mainwindow/chart.h"
#include "ui_chart.h"

#include "app/dialogs.h"
#include "app/iconhelper.h"
#include "mainwindow/core/peaks.h"
#include "mainwindow/lineplot.h"
#include "platform/core/modules.h"
#include "resources/resources.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace
{

QString axisName(int index)
{
    switch (index) {
    case 0:
        return QStringLiteral("速度");
    case 1:
        return QStringLiteral("击键");
    default:
        return QStringLiteral("码长");
    }
}

} // namespace

chart::chart(QWidget *parent)
    : FramelessWidget(parent)
    , ui(new Ui::chart)
{
    ui->setupUi(this);
    XsResources::init();
    setProperty("Form", true);
    // A plain widget draws the skin's background and frame only when told to.
    setAttribute(Qt::WA_StyledBackground);
    // Qt::Window keeps this a window of its own even when it has a parent.
    setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    IconHelper::instance()->setIcon(ui->lab_Ico, QChar(0xF012), 10);
    IconHelper::instance()->setIcon(ui->btnMenu_Close, QChar(0xF00D), 10);
    connect(ui->btnMenu_Close, &QPushButton::clicked, this, &QWidget::close);
    initPlots();
    // If this changes the tab, on_tabWidget_currentChanged runs, finds the histories still empty
    // and returns.
    ui->tabWidget->setCurrentIndex(0);
    followPalette();
}

chart::~chart()
{
    // This frees the struct of pointers, not the widgets. The plots in m_plots go next, before the
    // QWidget base deletes the tabs they sit in.
    delete ui;
}

// Null for an index out of range, and for every index when the plot module did not load.
QWidget *chart::plot(int index) const
{
    return index >= 0 && index < int(m_plots.size()) ? m_plots[size_t(index)]->widget() : nullptr;
}

void chart::initPlots()
{
    // The order sets the meaning of an index everywhere here: 0 speed, 1 keystrokes, 2 code
    // length. axisName, the colours and the list in on_tabWidget_currentChanged must keep to it.
    QVBoxLayout *const layouts[3] = { ui->tabSpeedLayout, ui->tabKeystrokeLayout, ui->tabCodeLengthLayout };
    QString error;
    // The cast checks nothing at run time, so the module's factory and LinePlotFactory must change
    // together.
    const auto create = reinterpret_cast<LinePlotFactory>(Modules::factory(QStringLiteral("xschart"), &error));
    if (!create) {
        for (QVBoxLayout *layout : layouts) {
            auto *notice = new QLabel(QStringLiteral("无法绘制曲线图：") + error, layout->parentWidget());
            notice->setObjectName(QStringLiteral("labPlotError"));
            notice->setAlignment(Qt::AlignCenter);
            notice->setWordWrap(true);
            layout->addWidget(notice);
        }
        // m_plots stays empty, which turns the loops over it into no-ops and makes loadPlot stop
        // before drawing.
        return;
    }
    const QColor colours[3] = { QColor(0, 120, 215), QColor(220, 80, 40), QColor(40, 160, 80) };
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<LinePlot> p(create(layouts[i]->parentWidget()));
        p->setUp(axisName(i), colours[i], QStringLiteral("次"), axisName(i));
        layouts[i]->addWidget(p->widget());
        m_plots.push_back(std::move(p));
    }
}

void chart::followPalette()
{
    // The plots paint themselves and know nothing of the skin: they take the window's colours,
    // or a dark skin would show white plots in a dark frame.
    const QColor back = palette().color(QPalette::Window);
    const QColor text = palette().color(QPalette::WindowText);
    for (const auto &p : m_plots) {
        p->setColours(back, text);
        p->replot();
    }
}

void chart::changeEvent(QEvent *event)
{
    // This may run while the window is still being set up; followPalette then finds no plots and
    // does nothing.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        followPalette();
}

void chart::recvChartInfoSlot(
    const QString &info, const QString &speeds, const QString &keystrokes, const QString &codeLengths)
{
    m_info = info;
    m_speeds = speeds;
    m_keystrokes = keystrokes;
    m_codeLengths = codeLengths;
    ui->lab_Title->setText(info);
    // Has to come before LoadPlot1, which draws as many points as this call counts.
    showCount(speeds);
    LoadPlot1();
}

void chart::showCount(const QString &history)
{
    m_pointCount = chartPointCount(history);
    ui->labInfo->setText(chartCountText(m_pointCount));
}

// Uses the count from the last showCount: with m_pointCount 3 the x values are 0, 1 and 2, and
// chartValues is asked for three y values.
void chart::loadPlot(int index, const QString &history)
{
    QVector<double> &x = m_x[index];
    x.clear();
    for (int i = 0; i < m_pointCount; ++i)
        x.append(i);
    m_y[index] = chartValues(history, m_pointCount);
    if (size_t(index) >= m_plots.size())
        return;
    LinePlot &p = *m_plots[size_t(index)];
    p.setData(x, m_y[index], m_xTickCount, m_yTickCount);
    p.replot();
}

void chart::LoadPlot1()
{
    loadPlot(0, m_speeds);
}

// Does not count its own history: showCount has to have run for the keystrokes first. The same
// goes for LoadPlot3 and the code lengths.
void chart::LoadPlot2()
{
    loadPlot(1, m_keystrokes);
}

void chart::LoadPlot3()
{
    loadPlot(2, m_codeLengths);
}

// setupUi connects this slot and the on_ck ones by name, so renaming a slot or its widget breaks
// the link without a compile error.
void chart::on_tabWidget_currentChanged(int index)
{
    const QString histories[3] = { m_speeds, m_keystrokes, m_codeLengths };
    // A tab whose history is empty leaves the count and its plot as they were.
    if (index < 0 || index > 2 || histories[index].isEmpty())
        return;
    showCount(histories[index]);
    loadPlot(index, histories[index]);
}

void chart::replotAll()
{
    for (const auto &p : m_plots)
        p->replot();
}

// The option goes to all the plots, not just the visible one, so it still holds after a change of
// tab. A partly checked box counts as on.
void chart::on_ckXGrid_stateChanged(int state)
{
    for (const auto &p : m_plots)
        p->setXGrid(state != Qt::Unchecked);
    replotAll();
}

void chart::on_ckYGrid_stateChanged(int state)
{
    for (const auto &p : m_plots)
        p->setYGrid(state != Qt::Unchecked);
    replotAll();
}

void chart::on_ckText_stateChanged(int state)
{
    for (const auto &p : m_plots)
        p->setLegend(state != Qt::Unchecked);
    replotAll();
}

void chart::on_ckMove_stateChanged(int state)
{
    for (const auto &p : m_plots)
        p->setMovable(state != Qt::Unchecked);
    replotAll();
}

void chart::on_ckBackground_stateChanged(int state)
{
    for (const auto &p : m_plots)
        p->setFilled(state != Qt::Unchecked);
    replotAll();
}

void chart::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Closing by Escape goes through closeEvent, so sendQuit is emitted as it is for the close
        // button.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void chart::closeEvent(QCloseEvent *event)
{
    // The receiver is told here because the button, Escape and the window system all close through
    // this event.
    emit sendQuit(QStringLiteral("child"));
    event->accept();
}
