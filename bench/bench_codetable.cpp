#include "mainwindow/core/codetable.h"
#include "bench/generatedtable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>

#include <cstdio>

// Figures of the code table: loading a table of 100,000 lines, tagging a 500-character page
// against it, the theoretical code length of that page, and code hints.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QRandomGenerator random(20150501);
    const int lines = 100000;
    const QString table = generatedCodeTable(random, lines, false);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(table.toUtf8());
    file.close();

    const QString page = generatedText(random, 500);

    const int rounds = 5;
    CodeTable codeTable;
    QElapsedTimer timer;
    double loadMs = 0;
    for (int r = 0; r < rounds; ++r) {
        timer.start();
        codeTable.load(path);
        loadMs += timer.nsecsElapsed() / 1e6;
    }
    double tagMs = 0;
    int tags = 0;
    for (int r = 0; r < rounds; ++r) {
        timer.start();
        tags = codeTable.tagPhrases(page, page).phraseTags.size();
        tagMs += timer.nsecsElapsed() / 1e6;
    }
    double lengthMs = 0;
    QString length;
    for (int r = 0; r < rounds; ++r) {
        timer.start();
        length = codeTable.theoreticalCodeLength(page);
        lengthMs += timer.nsecsElapsed() / 1e6;
    }
    const int hints = 100000;
    int found = 0;
    timer.start();
    for (int i = 0; i < hints; ++i)
        found += codeTable.hintFor(page, page.left(i % 500), QStringLiteral("#FF3030")).isEmpty() ? 0 : 1;
    const double hintUs = timer.nsecsElapsed() / 1e3 / hints;

    std::printf("code table of %d lines: load %.1f ms (limit 150)\n", lines, loadMs / rounds);
    std::printf("tagging a 500-character page: %.2f ms, %d phrases (limit 20)\n", tagMs / rounds, tags);
    std::printf(
        "theoretical code length of the page: %.2f ms, 理论码长 %s\n", lengthMs / rounds, length.toUtf8().constData());
    std::printf("code hint: %.3f us per look-up (%d found)\n", hintUs, found);
    return 0;
}
