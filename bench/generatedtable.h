#pragma once

#include "mainwindow/core/textsources.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QString>

// The code table that the benchmarks read: one entry a line, a word, a TAB and a code of four
// letters; the 1500 common characters and, up to `lines`, words of two to four of the 600
// most common. With wordsFirst the words come before the characters (a long word before its
// parts, as tables for the code-table lookup list them).
inline QString generatedCodeTable(QRandomGenerator &random, int lines, bool wordsFirst)
{
    const QString chars = commonCharacters();
    const auto entry = [&random](const QString &word) -> QString {
        QString line = word + QLatin1Char('\t');
        for (int i = 0; i < 4; ++i)
            line += QChar('a' + random.bounded(25));
        return line + QLatin1Char('\n');
    };
    QString characters;
    for (const QChar c : chars)
        characters += entry(QString(c));
    QString words;
    for (int i = chars.size(); i < lines; ++i) {
        const int n = 2 + random.bounded(3);
        QString word;
        for (int k = 0; k < n; ++k)
            word += chars.at(random.bounded(600));
        words += entry(word);
    }
    return wordsFirst ? words + characters : characters + words;
}

// A text of `length` characters drawn from the 600 most common.
inline QString generatedText(QRandomGenerator &random, int length)
{
    const QString chars = commonCharacters();
    QString text;
    for (int i = 0; i < length; ++i)
        text += chars.at(random.bounded(600));
    return text;
}
