#include "mainwindow/core/codetable.h"
#include "bench/generatedtable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextCodec>
#include <QtCore/QTextStream>

#include <cstdio>

namespace
{

// A field of /proc/self/status in kilobytes ("VmRSS", "VmHWM").
qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// A table of `lines` lines as an installation made on Windows has it (GB18030, CR LF): words of
// one to six characters, codes of one to four letters. Loaded once: how long, and how much
// memory it takes against its size on disk (the peak while loading, and what stays).
void largeTable(int lines)
{
    QRandomGenerator random(20150502);
    QTextCodec *gb = QTextCodec::codecForName("GB18030");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.txt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return;
        QString chunk;
        for (int i = 0; i < lines; ++i) {
            const int n = 1 + random.bounded(6);
            for (int k = 0; k < n; ++k)
                chunk += QChar(0x4E00 + random.bounded(20000));
            chunk += QLatin1Char('\t');
            const int m = 1 + random.bounded(4);
            for (int k = 0; k < m; ++k)
                chunk += QChar('a' + random.bounded(26));
            chunk += QStringLiteral("\r\n");
            if (chunk.size() > (1 << 20)) {
                file.write(gb->fromUnicode(chunk));
                chunk.clear();
            }
        }
        file.write(gb->fromUnicode(chunk));
    }
    const double megabytes = QFileInfo(path).size() / 1e6;
    const qint64 before = statusKb("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    CodeTable table;
    table.load(path);
    const double ms = timer.nsecsElapsed() / 1e6;
    const qint64 after = statusKb("VmRSS:");
    const qint64 peak = statusKb("VmHWM:");
    std::printf("code table of %d lines, %.1f MB: load %.0f ms; memory %.1f MB kept (%.2f x its size), "
                "%.1f MB at the peak (%.2f x)\n",
        lines, megabytes, ms, (after - before) / 1e3, (after - before) / 1e3 / megabytes, (peak - before) / 1e3,
        (peak - before) / 1e3 / megabytes);
}

} // namespace

// Figures of the code table: loading a table of 100,000 lines, tagging a 500-character page
// against it, the theoretical code length of that page, and code hints; then a large table
// (1,500,000 lines, or the number given) for its load time and memory.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--large-only") {
        largeTable(argc > 2 ? QByteArray(argv[2]).toInt() : 1500000);
        return 0;
    }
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
    largeTable(argc > 1 ? QByteArray(argv[1]).toInt() : 1500000);
    return 0;
}
