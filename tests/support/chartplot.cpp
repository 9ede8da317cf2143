#include "tests/support/chartplot.h"

#include "mainwindow/chart.h"

#include <qcustomplot.h>

QCustomPlot *customPlot(const chart &window, int index)
{
    return qobject_cast<QCustomPlot *>(window.plot(index));
}

QVector<double> yValues(const chart &window, int index)
{
    QVector<double> values;
    const QCustomPlot *plot = customPlot(window, index);
    if (!plot)
        return values;
    for (auto it = plot->graph(0)->data()->constBegin(); it != plot->graph(0)->data()->constEnd(); ++it)
        values << it->value;
    return values;
}
