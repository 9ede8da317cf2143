#include "practice/core/imetable.h"

#include "mainwindow/core/codetablereader.h"

#include <algorithm>

namespace
{

// Code units compared as they stand: the order in which every code beginning with a prefix
// follows the prefix itself, so one binary search finds them all.
bool lessThan(const QChar *a, int aLength, const QChar *b, int bLength)
{
    const int n = std::min(aLength, bLength);
    for (int i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return a[i].unicode() < b[i].unicode();
    }
    return aLength < bLength;
}

bool startsWith(const QChar *code, int codeLength, const QString &prefix)
{
    if (codeLength < prefix.size())
        return false;
    for (int i = 0; i < prefix.size(); ++i) {
        if (code[i] != prefix.at(i))
            return false;
    }
    return true;
}

} // namespace

bool ImeTable::load(const QString &name)
{
    const CodeTableFile file = readCodeTableFile(QStringLiteral("mb"), name + QStringLiteral(".txt"));
    if (file.status != CodeTableFile::Read) {
        clear();
        return false;
    }
    parse(file.text);
    return true;
}

void ImeTable::parse(const QString &text)
{
    clear();
    m_text = text;
    for (const QStringRef &line : codeTableLines(m_text)) {
        const int tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        int wordEnd = line.indexOf(QLatin1Char('\t'), tab + 1);
        if (wordEnd < 0)
            wordEnd = line.size();
        const int start = line.position();
        m_entries.append({ start, tab, start + tab + 1, wordEnd - tab - 1 });
    }

    m_byCode.resize(m_entries.size());
    for (int i = 0; i < m_byCode.size(); ++i)
        m_byCode[i] = i;
    std::stable_sort(m_byCode.begin(), m_byCode.end(), [this](int a, int b) {
        const Entry &x = m_entries.at(a);
        const Entry &y = m_entries.at(b);
        return lessThan(codeBegin(x), x.codeLength, codeBegin(y), y.codeLength);
    });
}

void ImeTable::clear()
{
    m_text.clear();
    m_entries.clear();
    m_byCode.clear();
}

QString ImeTable::code(int entry) const
{
    const Entry &e = m_entries.at(entry);
    return m_text.mid(e.codeStart, e.codeLength);
}

QString ImeTable::word(int entry) const
{
    const Entry &e = m_entries.at(entry);
    return m_text.mid(e.wordStart, e.wordLength);
}

QString ImeTable::hint(int entry, int typedLength) const
{
    const Entry &e = m_entries.at(entry);
    return m_text.mid(e.codeStart + typedLength, e.codeLength - typedLength);
}

QVector<int> ImeTable::lookup(const QString &code) const
{
    QVector<int> found;
    if (code.isEmpty())
        return found;
    auto it = std::lower_bound(m_byCode.cbegin(), m_byCode.cend(), code, [this](int entry, const QString &prefix) {
        const Entry &e = m_entries.at(entry);
        return lessThan(codeBegin(e), e.codeLength, prefix.constData(), prefix.size());
    });
    for (; it != m_byCode.cend(); ++it) {
        const Entry &e = m_entries.at(*it);
        if (!startsWith(codeBegin(e), e.codeLength, code))
            break;
        found.append(*it);
    }
    // Back to the file's order, which is the order of the candidates.
    std::sort(found.begin(), found.end());
    return found;
}
