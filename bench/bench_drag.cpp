// Drags the real main window (offscreen) by 1,000 mouse moves and prints the median and the
// 99th percentile of one step, the move of the window and the storing of its position
// included. Run: build/bench/bench_drag [interval in ms between position writes, default the
// program's own].
#include "app/core/myapp.h"
#include "bench/benchfigures.h"
#include "features/frame.h"
#include "mainwindow/frmmain.h"
#include "resources/resources.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

void send(QWidget *window, QEvent::Type type, const QPoint &global, Qt::MouseButtons buttons)
{
    const QPoint local = global - window->pos();
    QMouseEvent event(type, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(window, &event);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QDir::setCurrent(dir.path());
    XsResources::init();
    if (argc > 1)
        FrameFeature::positionWriteIntervalMs = std::atoi(argv[1]);
    myApp::ResetConfigToDefaults();
    myApp::Uuid = QStringLiteral("{bench}");
    // The settings file exists, as it does once the user has changed anything.
    myApp::WriteConfig();

    frmMain window;
    window.show();
    QApplication::processEvents();

    const int steps = 1000;
    std::vector<double> step;
    step.reserve(steps);
    QPoint at = window.pos() + QPoint(200, 10);
    int moved = 0;
    send(&window, QEvent::MouseButtonPress, at, Qt::LeftButton);
    for (int i = 0; i < steps; ++i) {
        // Back and forth over 100 pixels, so the window stays on the screen.
        at += QPoint((i / 100) % 2 ? -1 : 1, 0);
        QElapsedTimer timer;
        timer.start();
        const QPoint before = window.pos();
        send(&window, QEvent::MouseMove, at, Qt::LeftButton);
        step.push_back(double(timer.nsecsElapsed()) / 1e6);
        moved += window.pos() != before ? 1 : 0;
        QApplication::processEvents();
    }
    QElapsedTimer release;
    release.start();
    send(&window, QEvent::MouseButtonRelease, at, Qt::NoButton);
    const double releaseMs = double(release.nsecsElapsed()) / 1e6;

    std::printf("drag steps: %d (the window moved in %d), position written at most every %d ms\n", steps, moved,
        FrameFeature::positionWriteIntervalMs);
    std::printf("one step: median %.3f ms, p99 %.3f ms, max %.3f ms; release %.3f ms\n", percentile(step, 0.5),
        percentile(step, 0.99), percentile(step, 1.0), releaseMs);
    std::printf("stored position: %d,%d (window at %d,%d)\n", myApp::X, myApp::Y, window.x(), window.y());
    return 0;
}
