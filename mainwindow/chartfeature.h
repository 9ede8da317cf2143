#pragma once

#include "mainwindow/feature.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

class chart;
struct TextResult;

// The chart window (曲线图): opened and closed by its command, fed at the end of every text
// while it is open.
class ChartFeature : public Feature
{
    Q_OBJECT

public:
    explicit ChartFeature(MainWindowContext &context);
    ~ChartFeature() override;

    // The chart window last opened; stays set (null) after it closed.
    QPointer<chart> chartWindow;

signals:
    void updateChartInfoSignal(QString, QString, QString, QString);

public slots:
    // Opens a new chart window, or closes the open one.
    void showChartSlot();
    void recvQuit(QString name);

private:
    // The histories and the information line of a finished text, to the open window.
    void emitChartInfo(const TextResult &result);
};
