// Figures of the code-table lookup (编码查询) against a generated table of 100,000 lines:
// loading the table as the window opens it, and the search of texts of 500 and 5,000
// characters in both result forms, by the search itself and by the window's 查询 (which also
// shows the result). Run: build/bench/bench_bmcxsearch (offscreen by default).
#include "bench/generatedtable.h"
#include "practice/bmcx.h"
#include "practice/core/bmcxsearch.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F>
double timeMs(int rounds, F f)
{
    std::vector<double> times;
    QElapsedTimer timer;
    for (int r = 0; r < rounds; ++r) {
        timer.start();
        f();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(times);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QRandomGenerator random(20150501);
    // A long word before its parts, TAB-separated: words of two to four common characters
    // first, then the 1500 single characters.
    const int lines = 100000;
    const QString table = generatedCodeTable(random, lines, true);

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QDir().mkpath(QStringLiteral("编码文件"));
    QFile file(QStringLiteral("编码文件/86.txt"));
    if (!file.open(QIODevice::WriteOnly) || file.write(table.toUtf8()) < 0)
        return 1;
    file.close();

    CodeLookupTable lookup;
    const double loadMs = timeMs(5, [&] { lookup.open(codeTableFolder(), QStringLiteral("86.txt")); });
    std::printf("table of %d lines (%d entries): load %.1f ms (target 150)\n", lines, lookup.size(), loadMs);

    bmcx window;
    auto *text = window.findChild<QTextEdit *>(QStringLiteral("txt1"));
    auto *form = window.findChild<QCheckBox *>(QStringLiteral("checkBox"));
    auto *search = window.findChild<QPushButton *>(QStringLiteral("search"));
    for (const int length : { 500, 5000 }) {
        const QString input = generatedText(random, length);
        CodeSearchResult result;
        const double searchMs = timeMs(5, [&] { result = lookup.search(input); });
        std::printf("search of %d characters: %.1f ms for both forms (%d and %d characters)%s\n", length, searchMs,
            int(result.codes.size()), int(result.textAndCodes.size()), length == 5000 ? " (target 200)" : "");
        text->setPlainText(input);
        for (const bool textAndCodes : { false, true }) {
            form->setChecked(textAndCodes);
            const double clickMs = timeMs(5, [&] { search->click(); });
            std::printf("  查询 in the window, %s: %.1f ms\n", textAndCodes ? "text and codes" : "codes only", clickMs);
        }
    }
    return 0;
}
