#pragma once

#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtGui/QColor>

class QWidget;

// One line plot of the chart window, made by the module "xschart" (QCustomPlot with
// PrintSupport), which is opened when the first chart window is built. The plot's widget
// belongs to its parent; the LinePlot object only steers it and never deletes it.
class LinePlot
{
public:
    virtual ~LinePlot() = default;
    virtual QWidget *widget() = 0;
    // One line called `name` in `colour`, points drawn as circles; the axes labelled; grids,
    // legend, dragging and filling off.
    virtual void setUp(const QString &name, const QColor &colour, const QString &xLabel, const QString &yLabel) = 0;
    // The background and the colour of axes, ticks, labels and the legend's text and frame.
    virtual void setColours(const QColor &background, const QColor &text) = 0;
    // The points, about as many ticks on each axis as asked, both axes fitted to the points.
    virtual void setData(const QVector<double> &x, const QVector<double> &y, int xTicks, int yTicks) = 0;
    virtual void setXGrid(bool on) = 0;
    virtual void setYGrid(bool on) = 0;
    virtual void setLegend(bool on) = 0;
    // Dragging and wheel zoom of the axes' ranges.
    virtual void setMovable(bool on) = 0;
    // The area under the line in a fading tint of its colour.
    virtual void setFilled(bool on) = 0;
    virtual void replot() = 0;
};

using LinePlotFactory = LinePlot *(*)(QWidget *parent);
