#pragma once

#include <QtCore/QVector>

class chart;
class QCustomPlot;

// The QCustomPlot behind plot `index` of a chart window (made by the plotting module); null
// when the window has no plots.
QCustomPlot *customPlot(const chart &window, int index);
// The values that plot `index` shows, in order.
QVector<double> yValues(const chart &window, int index);
