#include "mainwindow/chartfeature.h"

#include "app/core/myapp.h"
#include "mainwindow/chart.h"
#include "mainwindow/context.h"
#include "mainwindow/core/peaks.h"
#include "mainwindow/core/typingsession.h"

namespace
{

const QString chartKey = QStringLiteral("child");

} // namespace

ChartFeature::ChartFeature(MainWindowContext &context)
    : Feature(context)
{
    context.commands().setHandler(Command::ShowChart, [this]() { showChartSlot(); });
    connect(&context.session(), &TypingSession::textEnded, this, &ChartFeature::emitChartInfo);
}

ChartFeature::~ChartFeature()
{
    // The chart window has no parent: it would outlive the window that feeds it.
    delete chartWindow.data();
}

void ChartFeature::showChartSlot()
{
    QHash<QString, QPointer<QWidget>> &registry = context().ChildWindowRegistry;
    if (registry.contains(chartKey)) {
        if (chartWindow) {
            chartWindow->close();
            return;
        }
        registry.remove(chartKey);
    }
    auto *window = new chart;
    // Each opening makes a new window; the closed one goes rather than piling up.
    window->setAttribute(Qt::WA_DeleteOnClose);
    chartWindow = window;
    registry.insert(chartKey, window);
    connect(this, &ChartFeature::updateChartInfoSignal, window, &chart::recvChartInfoSlot);
    connect(window, &chart::sendQuit, this, &ChartFeature::recvQuit);
    window->show();
    // Opened before any text has finished: an empty window.
    if (context().session().hasEnded())
        emitChartInfo(context().session().result());
}

void ChartFeature::recvQuit(QString name)
{
    context().ChildWindowRegistry.remove(name);
}

void ChartFeature::emitChartInfo(const TextResult &result)
{
    const QString info = chartInfoText(myApp::CurrentUserName, result.title, result.textLength,
        result.fields.resultSpeedDisplay, result.fields.resultKeystroke, result.fields.resultCodeLength);
    emit updateChartInfoSignal(
        info, result.histories.speedHistory, result.histories.keystrokeHistory, result.histories.codeLengthHistory);
}
