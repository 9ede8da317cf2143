// The module "xschart": the chart window's line plots over QCustomPlot.
#include "mainwindow/lineplot.h"
#include "platform/core/modules.h"

#include <qcustomplot.h>

namespace
{

// Wraps one QCustomPlot that carries a single graph. setUp() must run before setData() and
// setFilled(), because both fetch graph(0), which exists only after setUp() has added it. The
// setters change state only; the new look is drawn by replot().
class CustomLinePlot : public LinePlot
{
public:
    explicit CustomLinePlot(QWidget *parent)
        : m_plot(new QCustomPlot(parent))
    {
    }
    QWidget *widget() override { return m_plot; }

    void setUp(const QString &name, const QColor &colour, const QString &xLabel, const QString &yLabel) override
    {
        // The first graph added gets index 0, the one the other methods use. A second setUp()
        // would add another graph and leave index 0 as it was.
        QCPGraph *graph = m_plot->addGraph();
        graph->setName(name);
        QPen pen(colour);
        pen.setWidth(2);
        graph->setPen(pen);
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, 5));
        m_plot->xAxis->setLabel(xLabel);
        m_plot->yAxis->setLabel(yLabel);
        m_plot->xAxis->grid()->setVisible(false);
        m_plot->yAxis->grid()->setVisible(false);
        m_plot->legend->setVisible(false);
        // Inset element 0 is the legend, which QCustomPlot places in the main axis rect by
        // default.
        m_plot->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);
    }

    void setColours(const QColor &background, const QColor &text) override
    {
        m_plot->setBackground(QBrush(background));
        // axes() without arguments returns the axes of all four sides, so the top and right ones
        // are coloured too, even while hidden.
        for (QCPAxis *axis : m_plot->axisRect()->axes()) {
            axis->setBasePen(QPen(text));
            axis->setTickPen(QPen(text));
            axis->setSubTickPen(QPen(text));
            axis->setTickLabelColor(text);
            axis->setLabelColor(text);
        }
        m_plot->legend->setBrush(QBrush(background));
        m_plot->legend->setBorderPen(QPen(text));
        m_plot->legend->setTextColor(text);
    }

    void setData(const QVector<double> &x, const QVector<double> &y, int xTicks, int yTicks) override
    {
        m_plot->graph(0)->setData(x, y);
        // The tick count is a wish: the ticker picks a readable step near it, so the number drawn
        // can differ.
        m_plot->xAxis->ticker()->setTickCount(xTicks);
        m_plot->yAxis->ticker()->setTickCount(yTicks);
        // Must follow setData() on the graph, since the ranges are taken from the points it now
        // holds.
        m_plot->rescaleAxes();
    }

    void setXGrid(bool on) override { m_plot->xAxis->grid()->setVisible(on); }
    void setYGrid(bool on) override { m_plot->yAxis->grid()->setVisible(on); }
    void setLegend(bool on) override { m_plot->legend->setVisible(on); }

    void setMovable(bool on) override
    {
        m_plot->setInteractions(on ? QCP::Interactions(QCP::iRangeDrag | QCP::iRangeZoom) : QCP::Interactions());
    }

    void setFilled(bool on) override
    {
        QCPGraph *graph = m_plot->graph(0);
        if (!on) {
            graph->setBrush(Qt::NoBrush);
            return;
        }
        // The gradient is laid out in pixels over the widget's height at this call; a later resize
        // does not stretch it.
        QLinearGradient gradient(0, 0, 0, m_plot->height());
        // The fill follows the line's own colour, fading from alpha 110 at the top to 15 at the
        // bottom, out of 255.
        QColor top = graph->pen().color();
        top.setAlpha(110);
        QColor bottom = top;
        bottom.setAlpha(15);
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        graph->setBrush(QBrush(gradient));
    }

    void replot() override { m_plot->replot(); }

private:
    // Owned by its parent widget.
    QPointer<QCustomPlot> m_plot;
};

} // namespace

extern "C" Q_DECL_EXPORT int xsModuleVersion()
{
    return Modules::moduleVersion;
}

extern "C" Q_DECL_EXPORT LinePlot *xsCreate(QWidget *parent)
{
    // The parent is passed to the plot widget only, not to the returned object.
    return new CustomLinePlot(parent);
}
