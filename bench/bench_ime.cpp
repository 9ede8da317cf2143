#include "app/core/myapp.h"
#include "practice/core/imeengine.h"
#include "practice/core/imekeyboard.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVector>

#include <algorithm>
#include <cstdio>

// Figures of the built-in input method with a table of 100,000 entries: how long opening the
// table takes (init), and one key (its lookup and the rules after it) at the first to the
// fourth key of a code, as median and 99th percentile.
namespace
{

struct Quiet : ImeHost {
    int commits = 0;
    void showCode(const QString &) override { }
    void showCell(int, const QString &) override { }
    void showInputType(const QString &) override { }
    void commit(const QString &, bool) override { ++commits; }
    void deleteBackward() override { }
    void hideWindow() override { }
    void count(const ImeCounts &) override { }
    bool hookCountsKeys() const override { return true; }
};

double percentile(QVector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const int index = std::min(int(values.size() - 1), int(p * values.size()));
    return values.at(index);
}

ImeKeyEvent letter(QChar c)
{
    ImeKeyEvent key;
    key.key = Qt::Key_A + (c.unicode() - 'a');
    key.text = QString(c);
    return key;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QRandomGenerator random(20150501);

    // Codes of one to four of the 25 letters a to y (z repeats the last commit), most of them
    // four keys long as in the shape-based tables; words of one to four common characters.
    QStringList codes;
    QString table;
    for (int i = 0; i < 100000; ++i) {
        const int roll = random.bounded(100);
        const int length = roll < 3 ? 1 : roll < 10 ? 2 : roll < 30 ? 3 : 4;
        QString code;
        for (int k = 0; k < length; ++k)
            code += QChar('a' + random.bounded(25));
        QString word;
        const int characters = 1 + random.bounded(4);
        for (int k = 0; k < characters; ++k)
            word += QChar(0x4E00 + random.bounded(3000));
        table += code + QLatin1Char('\t') + word + QLatin1Char('\n');
        codes << code;
    }
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QDir().mkpath(QStringLiteral("mb"));
    QFile file(QStringLiteral("mb/五笔.txt"));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(table.toUtf8());
    file.close();

    Quiet host;
    ImeEngine engine(host);
    engine.setTarget(true);
    QElapsedTimer timer;
    QVector<double> loads;
    for (int round = 0; round < 11; ++round) {
        timer.start();
        if (!engine.init())
            return 1;
        loads << timer.nsecsElapsed() / 1e6;
    }
    std::printf("table: %d entries, %.1f MB as UTF-8\n", engine.table().size(), table.toUtf8().size() / 1e6);
    std::printf("init: median %.1f ms, slowest %.1f ms (11 loads)\n", percentile(loads, 0.5), percentile(loads, 1.0));

    const ImeKeyEvent escape = [] {
        ImeKeyEvent key;
        key.key = Qt::Key_Escape;
        return key;
    }();
    const int samples = 5000;
    for (int keyNumber = 1; keyNumber <= 4; ++keyNumber) {
        QVector<double> times;
        int found = 0;
        while (times.size() < samples) {
            // A code of the table typed up to the key that is timed; the codes of this
            // length that the table holds, so every lookup finds something to show.
            const QString code = codes.at(random.bounded(codes.size()));
            if (code.size() < keyNumber)
                continue;
            engine.keyPress(escape);
            for (int k = 0; k < keyNumber - 1; ++k)
                engine.keyPress(letter(code.at(k)));
            if (engine.code().size() != keyNumber - 1)
                continue; // an earlier key committed already
            const ImeKeyEvent key = letter(code.at(keyNumber - 1));
            timer.start();
            engine.keyPress(key);
            times << timer.nsecsElapsed() / 1e6;
            found += engine.table().lookup(code.left(keyNumber)).size();
        }
        std::printf("key %d of a code: median %.3f ms, 99th percentile %.3f ms (%d keys, %.0f matching entries on "
                    "average)\n",
            keyNumber, percentile(times, 0.5), percentile(times, 0.99), samples, double(found) / samples);
    }
    return 0;
}
