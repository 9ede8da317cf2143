#include "mainwindow/chart.h"
#include "ui_chart.h"

#include "app/dialogs.h"
#include "app/iconhelper.h"
#include "mainwindow/core/peaks.h"
#include "resources/resources.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

#include <qcustomplot.h>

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
    : QWidget(parent)
    , ui(new Ui::chart)
{
    ui->setupUi(this);
    XsResources::init();
    setProperty("Form", true);
    // A plain widget draws the skin's background and frame only when told to.
    setAttribute(Qt::WA_StyledBackground);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    IconHelper::instance()->setIcon(ui->lab_Ico, QChar(0xF012), 10);
    IconHelper::instance()->setIcon(ui->btnMenu_Close, QChar(0xF00D), 10);
    connect(ui->btnMenu_Close, SIGNAL(clicked()), this, SLOT(close()));
    m_plots = { ui->plot1, ui->plot2, ui->plot3 };
    initPlots();
    ui->tabWidget->setCurrentIndex(0);
    followPalette();
}

chart::~chart()
{
    delete ui;
}

QCustomPlot *chart::plot(int index) const
{
    return m_plots.value(index);
}

void chart::initPlots()
{
    const QColor colours[3] = { QColor(0, 120, 215), QColor(220, 80, 40), QColor(40, 160, 80) };
    for (int i = 0; i < m_plots.size(); ++i) {
        QCustomPlot *p = m_plots.at(i);
        QCPGraph *graph = p->addGraph();
        graph->setName(axisName(i));
        QPen pen(colours[i]);
        pen.setWidth(2);
        graph->setPen(pen);
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, 5));
        p->xAxis->setLabel(QStringLiteral("次"));
        p->yAxis->setLabel(axisName(i));
        p->xAxis->grid()->setVisible(false);
        p->yAxis->grid()->setVisible(false);
        p->legend->setVisible(false);
        p->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);
    }
}

void chart::followPalette()
{
    // The plots paint themselves and know nothing of the skin: they take the window's colours,
    // or a dark skin would show white plots in a dark frame.
    const QColor back = palette().color(QPalette::Window);
    const QColor text = palette().color(QPalette::WindowText);
    for (QCustomPlot *p : qAsConst(m_plots)) {
        p->setBackground(QBrush(back));
        for (QCPAxis *axis : p->axisRect()->axes()) {
            axis->setBasePen(QPen(text));
            axis->setTickPen(QPen(text));
            axis->setSubTickPen(QPen(text));
            axis->setTickLabelColor(text);
            axis->setLabelColor(text);
        }
        p->legend->setBrush(QBrush(back));
        p->legend->setBorderPen(QPen(text));
        p->legend->setTextColor(text);
        p->replot();
    }
}

void chart::changeEvent(QEvent *event)
{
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
    showCount(speeds);
    LoadPlot1();
}

void chart::showCount(const QString &history)
{
    m_pointCount = chartPointCount(history);
    ui->labInfo->setText(chartCountText(m_pointCount));
}

void chart::loadPlot(int index, const QString &history)
{
    QVector<double> &x = m_x[index];
    x.clear();
    for (int i = 0; i < m_pointCount; ++i)
        x.append(i);
    m_y[index] = chartValues(history, m_pointCount);
    QCustomPlot *p = m_plots.at(index);
    p->graph(0)->setData(x, m_y[index]);
    p->xAxis->ticker()->setTickCount(m_xTickCount);
    p->yAxis->ticker()->setTickCount(m_yTickCount);
    p->rescaleAxes();
    p->replot();
}

void chart::LoadPlot1()
{
    loadPlot(0, m_speeds);
}

void chart::LoadPlot2()
{
    loadPlot(1, m_keystrokes);
}

void chart::LoadPlot3()
{
    loadPlot(2, m_codeLengths);
}

void chart::on_tabWidget_currentChanged(int index)
{
    const QString histories[3] = { m_speeds, m_keystrokes, m_codeLengths };
    if (index < 0 || index > 2 || histories[index].isEmpty())
        return;
    showCount(histories[index]);
    loadPlot(index, histories[index]);
}

void chart::replotAll()
{
    for (QCustomPlot *p : qAsConst(m_plots))
        p->replot();
}

void chart::on_ckXGrid_stateChanged(int state)
{
    for (QCustomPlot *p : qAsConst(m_plots))
        p->xAxis->grid()->setVisible(state != Qt::Unchecked);
    replotAll();
}

void chart::on_ckYGrid_stateChanged(int state)
{
    for (QCustomPlot *p : qAsConst(m_plots))
        p->yAxis->grid()->setVisible(state != Qt::Unchecked);
    replotAll();
}

void chart::on_ckText_stateChanged(int state)
{
    for (QCustomPlot *p : qAsConst(m_plots))
        p->legend->setVisible(state != Qt::Unchecked);
    replotAll();
}

void chart::on_ckMove_stateChanged(int state)
{
    for (QCustomPlot *p : qAsConst(m_plots)) {
        if (state != Qt::Unchecked)
            p->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
        else
            p->setInteractions(QCP::Interactions());
    }
    replotAll();
}

void chart::on_ckBackground_stateChanged(int state)
{
    for (QCustomPlot *p : qAsConst(m_plots)) {
        QCPGraph *graph = p->graph(0);
        if (state != Qt::Unchecked) {
            QLinearGradient gradient(0, 0, 0, p->height());
            QColor top = graph->pen().color();
            top.setAlpha(110);
            QColor bottom = top;
            bottom.setAlpha(15);
            gradient.setColorAt(0, top);
            gradient.setColorAt(1, bottom);
            graph->setBrush(QBrush(gradient));
        } else {
            graph->setBrush(Qt::NoBrush);
        }
    }
    replotAll();
}

void chart::mousePressEvent(QMouseEvent *event)
{
    FramelessDrag::press(this, event, &m_dragOffset, &m_dragging);
}

void chart::mouseMoveEvent(QMouseEvent *event)
{
    FramelessDrag::move(this, event, m_dragOffset, m_dragging);
}

void chart::mouseReleaseEvent(QMouseEvent *)
{
    FramelessDrag::release(&m_dragging);
}

void chart::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void chart::closeEvent(QCloseEvent *event)
{
    emit sendQuit(QStringLiteral("child"));
    event->accept();
}
