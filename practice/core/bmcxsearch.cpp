#include "practice/core/bmcxsearch.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>

#include <vector>

namespace
{

quint32 pairKey(QChar a, QChar b)
{
    return (quint32(a.unicode()) << 16) | b.unicode();
}

// Where each unit and each pair of units stands in the text. Replacing only ever takes text
// away from what is left, so these positions of the whole text hold every place a word could
// still match; most of a large table is passed over without a search.
struct TextIndex {
    explicit TextIndex(const QString &text)
    {
        for (int i = 0; i < text.size(); ++i) {
            units[text.at(i).unicode()].append(i);
            if (i + 1 < text.size())
                pairs[pairKey(text.at(i), text.at(i + 1))].append(i);
        }
    }
    const QVector<int> *candidates(const QString &word) const
    {
        if (word.size() == 1) {
            const auto unit = units.constFind(word.at(0).unicode());
            return unit == units.constEnd() ? nullptr : &unit.value();
        }
        const auto pair = pairs.constFind(pairKey(word.at(0), word.at(1)));
        return pair == pairs.constEnd() ? nullptr : &pair.value();
    }
    QHash<ushort, QVector<int>> units;
    QHash<quint32, QVector<int>> pairs;
};

} // namespace

CodeSearchResult searchCodes(const QString &text, const QVector<CodeTableEntry> &entries)
{
    const int n = text.size();
    if (n == 0)
        return {};
    const TextIndex index(text);
    // The entry that replaced the text from each position on (-1: none), and which units are
    // settled by a replacement.
    std::vector<int> replacedBy(size_t(n), -1);
    std::vector<bool> settled(size_t(n), false);
    for (int e = 0; e < entries.size(); ++e) {
        const QString &word = entries.at(e).word;
        const int length = word.size();
        if (length == 0 || length > n)
            continue;
        const QVector<int> *positions = index.candidates(word);
        if (!positions)
            continue;
        int free = 0; // matches of one word do not overlap
        for (const int at : *positions) {
            if (at < free || at + length > n)
                continue;
            bool open = true;
            for (int k = at; k < at + length && open; ++k)
                open = !settled[size_t(k)];
            if (!open || QStringRef(&text, at, length) != word)
                continue;
            replacedBy[size_t(at)] = e;
            for (int k = at; k < at + length; ++k)
                settled[size_t(k)] = true;
            free = at + length;
        }
    }

    CodeSearchResult result;
    result.codes.reserve(n * 2);
    result.textAndCodes.reserve(n * 3);
    int i = 0;
    while (i < n) {
        const int e = replacedBy[size_t(i)];
        if (e < 0) {
            result.codes += text.at(i);
            result.textAndCodes += text.at(i);
            ++i;
            continue;
        }
        const CodeTableEntry &entry = entries.at(e);
        result.codes += entry.code + QLatin1Char(' ');
        result.textAndCodes += entry.word + entry.code + QLatin1Char(' ');
        i += entry.word.size();
    }
    return result;
}

bool CodeLookupTable::open(const QString &folder, const QString &name)
{
    m_entries.clear();
    m_path = QDir(folder).filePath(name);
    const CodeTableFile file = readCodeTableFile(folder, name);
    if (file.status != CodeTableFile::Read) {
        qDebug("can't open this zk.txt!!");
        return false;
    }
    m_entries = readTabEntries(file.text);
    return true;
}

CodeSearchResult CodeLookupTable::search(const QString &text) const
{
    if (!QFileInfo::exists(m_path))
        return { text, text };
    return searchCodes(text, m_entries);
}
