// The cost of the clock's tick: a real main window with a text half typed, the clock advanced
// by one tick (163 ms) at a time on an injected clock, and after each tick the window painted
// as the event loop would. Prints the median, p90 and spread of the CPU time of one tick (the
// tick and its paint) over 1,000 ticks, and what that makes of a core at six ticks a second.
// XS_TICK_SHOT=prefix saves the window as the X server shows it after ticks 5, 120 and 170 and
// at the end (the speed cell red, green, blue and plain by the row's colouring), as
// prefix-<tick>.png, then once more after the window is made wider and once after narrower, for
// "windowshot compare" against another build; the caret does not blink.
// Run under Xvfb: build/bench/bench_tick [ticks]
#include "app/core/myapp.h"
#include "bench/benchfigures.h"
#include "app/core/textfile.h"
#include "mainwindow/frmmain.h"
#include "resources/resources.h"
#include "ui_frmmain.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QPaintEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace
{

qint64 nowMs = 0;

// Prints what one tick repaints: each widget that gets a paint event, with its region.
class PaintLog : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            const QRect r = static_cast<QPaintEvent *>(event)->rect();
            std::printf("  paint %s %s %dx%d at %d,%d\n", watched->metaObject()->className(),
                qPrintable(watched->objectName()), r.width(), r.height(), r.x(), r.y());
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    QDir::setCurrent(dir.path());
    const int ticks = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;
    frmMain::monotonicMs = []() { return nowMs; };
    const QDateTime wallStart = QDateTime::currentDateTime();
    frmMain::wallClock = [wallStart]() { return wallStart.addMSecs(nowMs); };

    XsResources::init();
    const QString gb = readTextFile(QStringLiteral(":/image/GB.txt")).trimmed();
    QString text;
    for (int i = 0; i < 500; ++i)
        text.append(gb.at((i * 7919) % 3000));

    const QString shots = qEnvironmentVariable("XS_TICK_SHOT");
    if (!shots.isEmpty())
        QApplication::setCursorFlashTime(0);
    const auto shoot = [&shots](const QWidget &window, int tick) {
        if (shots.isEmpty())
            return;
        const QString file = shots + QLatin1Char('-') + QString::number(tick) + QStringLiteral(".png");
        if (!QGuiApplication::primaryScreen()->grabWindow(window.winId()).save(file))
            std::fprintf(stderr, "could not save %s\n", qPrintable(file));
    };

    myApp::ResetConfigToDefaults();
    // XS_TICK_SETTINGS="ShiShi=0,BianSe=0": switches off for a comparison.
    for (const QString &pair : qEnvironmentVariable("XS_TICK_SETTINGS").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (pair.startsWith(QStringLiteral("ShiShi=")))
            myApp::ShiShi = pair.endsWith(QLatin1Char('1'));
        if (pair.startsWith(QStringLiteral("BianSe=")))
            myApp::BianSe = pair.endsWith(QLatin1Char('1'));
    }
    frmMain window;
    window.show();
    QApplication::processEvents();
    window.resetSlot();
    window.setTypingText(text);
    QApplication::processEvents();
    // Half the text typed, a key every 200 ms.
    for (int i = 0; i < text.size() / 2; ++i) {
        nowMs += 200;
        QInputMethodEvent event;
        event.setCommitString(text.mid(i, 1));
        QApplication::sendEvent(window.ui->textEdit2, &event);
        QApplication::processEvents();
    }
    std::vector<double> cpu, work;
    cpu.reserve(size_t(ticks));
    work.reserve(size_t(ticks));
    for (int i = 0; i < ticks; ++i) {
        nowMs += 163;
        const double start = cpuMs();
        window.updateTimeInfo();
        work.push_back(cpuMs() - start);
        QApplication::processEvents();
        cpu.push_back(cpuMs() - start);
        if (i + 1 == 5 || i + 1 == 120 || i + 1 == 170)
            shoot(window, i + 1);
    }
    shoot(window, ticks);
    if (!shots.isEmpty()) {
        // The window made wider and then narrower, a tick after each: the metrics row and the
        // table laid out again for a new width. Saved as prefix-<ticks + 1>.png and <ticks + 2>.
        const QSize size = window.size();
        const auto settle = []() {
            QElapsedTimer settling;
            settling.start();
            while (settling.elapsed() < 300)
                QApplication::processEvents(QEventLoop::AllEvents, 50);
        };
        for (const QSize &to : { size + QSize(160, 40), size - QSize(60, 0) }) {
            window.resize(to);
            settle();
            nowMs += 163;
            window.updateTimeInfo();
            settle();
            shoot(window, ticks + (to.width() > size.width() ? 1 : 2));
        }
    }
    if (qEnvironmentVariableIsSet("XS_TICK_PAINTS")) {
        PaintLog log;
        app.installEventFilter(&log);
        std::printf("one tick paints:\n");
        nowMs += 163;
        window.updateTimeInfo();
        QApplication::processEvents();
        app.removeEventFilter(&log);
    }
    const double p50 = percentile(cpu, 0.5);
    std::printf("tick CPU over %d ticks: p25 %.3f ms, median %.3f ms, p75 %.3f ms, p90 %.3f ms (goal <= 0.5 ms)\n",
        ticks, percentile(cpu, 0.25), p50, percentile(cpu, 0.75), percentile(cpu, 0.9));
    std::printf("of which the tick's own work (before the paint): median %.3f ms\n", percentile(work, 0.5));
    std::printf("at 1000/163 ticks a second: %.2f %% of a core from the ticks (goal <= 0.5 %%)\n", p50 * 100.0 / 163.0);
    return 0;
}
