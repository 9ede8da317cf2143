// Loading a long text into a real main window: the whole load (reset, preparation with the
// symbol rules, the first page shown) and the preparation alone, medians of several rounds, for
// texts of 100,000 and 1,000,000 characters. Run: build/bench/bench_textload [rounds]
// (offscreen or under Xvfb).
#include "app/core/myapp.h"
#include "app/core/textfile.h"
#include "mainwindow/core/textprep.h"
#include "mainwindow/core/typingsession.h"
#include "mainwindow/frmmain.h"
#include "resources/resources.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    QApplication app(argc, argv);
    QDir::setCurrent(dir.path());
    const int rounds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 7;
    XsResources::init();
    // Chinese text with what the symbol rules touch: ASCII and full-width punctuation, digits,
    // Latin words with Chinese commas after them, and a character outside the basic plane.
    const QString gb = readTextFile(QStringLiteral(":/image/GB.txt")).trimmed();
    const QString extras = QStringLiteral(",.;:?!'\"()，。‘１２３＠＃abc𠀀");
    QString source;
    for (int i = 0; source.size() < 1000000; ++i) {
        source.append(gb.at((i * 7919) % 3000));
        if (i % 7 == 0)
            source.append(extras.at(i % extras.size()));
    }
    source.truncate(1000000);

    myApp::ResetConfigToDefaults();
    frmMain window;
    window.resize(900, 700);
    window.show();
    QApplication::processEvents();
    std::printf("%9s %12s %12s\n", "length", "load p50", "prepare p50");
    for (const int length : { 100000, 1000000 }) {
        const QString text = source.left(length);
        std::vector<double> load, prepare;
        for (int r = 0; r < rounds; ++r) {
            QElapsedTimer timer;
            timer.start();
            prepareTypingText(text, myApp::Quchu, myApp::Tihuan, myApp::Pattern);
            prepare.push_back(timer.nsecsElapsed() / 1e6);
            TextLoad request;
            request.title = QStringLiteral("长文");
            request.content = text;
            request.segmentNumber = 1;
            timer.restart();
            window.loadTypingText(request);
            load.push_back(timer.nsecsElapsed() / 1e6);
            QApplication::processEvents();
        }
        std::printf("%9d %10.1fms %10.1fms\n", length, median(load), median(prepare));
        std::fflush(stdout);
    }
    return 0;
}
