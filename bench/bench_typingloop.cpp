// Drives a real main window through whole texts and prints, for one change of the entry:
// the handler's median, p90 and p99, the time until the reference pane has painted, and the
// CPU time per change. Run: build/bench/bench_typingloop (offscreen or under Xvfb).
#include "app/core/myapp.h"
#include "bench/benchfigures.h"
#include "app/core/textfile.h"
#include "mainwindow/frmmain.h"
#include "resources/resources.h"
#include "ui_frmmain.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QInputMethodEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace
{

struct Figures {
    std::vector<double> handler, painted;
    double cpuPerChange = 0;
    double lastTenthMedian = 0;
};

Figures run(frmMain &window, const QString &text, int changes)
{
    window.resetSlot();
    window.setTypingText(text);
    QApplication::processEvents();
    Figures f;
    const double cpuStart = cpuMs();
    const int n = std::min(changes, int(text.size()));
    for (int i = 0; i < n; ++i) {
        QInputMethodEvent event;
        event.setCommitString(text.mid(i, 1));
        QElapsedTimer timer;
        timer.start();
        QApplication::sendEvent(window.ui->textEdit2, &event);
        f.handler.push_back(timer.nsecsElapsed() / 1e6);
        // Paint what the change made dirty, as the event loop does after a key.
        QApplication::processEvents();
        f.painted.push_back(timer.nsecsElapsed() / 1e6);
    }
    f.cpuPerChange = (cpuMs() - cpuStart) / std::max(1, n);
    std::vector<double> tail(f.painted.end() - std::max<long>(1, n / 10), f.painted.end());
    f.lastTenthMedian = percentile(tail, 0.5);
    return f;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    QApplication app(argc, argv);
    QDir::setCurrent(dir.path());
    // A Chinese text uses a few thousand distinct characters: draw from the first 3000 of the
    // GB 2312 list, so the font caches meet what a real text asks of them.
    XsResources::init();
    const QString gb = readTextFile(QStringLiteral(":/image/GB.txt")).trimmed();
    QString source;
    for (int i = 0; i < 50000; ++i)
        source.append(gb.at((i * 7919) % 3000));
    struct Page {
        const char *name;
        int fanye;
    };
    std::vector<Page> pages
        = { { "default page (500)", 500 }, { "largest page (1000)", 1000 }, { "paging off", 1000000 } };
    std::vector<int> lengths = { 500, 5000, 50000 };
    // One case only: bench_typingloop <page size> <text length> [changes] (a page of 0 is
    // paging off).
    int chosenChanges = 0;
    if (argc >= 4)
        chosenChanges = std::atoi(argv[3]);
    if (argc >= 3) {
        const int fanye = std::atoi(argv[1]);
        pages = { { "chosen", fanye > 0 ? fanye : 1000000 } };
        lengths = { std::atoi(argv[2]) };
    }
    std::printf("%-22s %7s %9s %9s %9s %11s %11s %9s %12s\n", "page", "length", "hdl p50", "hdl p90", "hdl p99",
        "paint p90", "paint p99", "cpu/chg", "last 10% p50");
    for (const Page &page : pages) {
        myApp::ResetConfigToDefaults();
        myApp::Fanye = page.fanye;
        frmMain window;
        window.resize(900, 700);
        window.show();
        QApplication::processEvents();
        for (int length : lengths) {
            // Whole texts for the shorter ones; the longest is sampled over its first 3000 changes.
            const int changes
                = chosenChanges > 0 ? chosenChanges : (length == 50000 && page.fanye < length ? 3000 : 6000);
            const Figures f = run(window, source.left(length), changes);
            std::printf("%-22s %7d %8.3fms %8.3fms %8.3fms %10.3fms %10.3fms %8.3fms %11.3fms\n", page.name, length,
                percentile(f.handler, 0.5), percentile(f.handler, 0.9), percentile(f.handler, 0.99),
                percentile(f.painted, 0.9), percentile(f.painted, 0.99), f.cpuPerChange, f.lastTenthMedian);
            std::fflush(stdout);
        }
    }
    std::printf("At 32 keys a second a change may take 31 ms before a backlog grows.\n");
    return 0;
}
