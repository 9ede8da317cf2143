#include "practice/core/imetable.h"

#include "app/core/textfile.h"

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
    bool ok = false;
    const QString text = readContainedTextFile(
        QStringLiteral("input-method table"), QStringLiteral("mb"), name + QStringLiteral(".txt"), &ok);
    if (!ok) {
        clear();
        return false;
    }
    parse(text);
    return true;
}

void ImeTable::parse(const QString &text)
{
    clear();
    m_text = text;
    const QChar *data = m_text.constData();
    const int size = m_text.size();
    int lineStart = 0;
    while (lineStart < size) {
        int lineEnd = m_text.indexOf(QLatin1Char('\n'), lineStart);
        const int next = lineEnd < 0 ? size : lineEnd + 1;
        if (lineEnd < 0)
            lineEnd = size;
        if (lineEnd > lineStart && data[lineEnd - 1] == QLatin1Char('\r'))
            --lineEnd;
        int tab = lineStart;
        while (tab < lineEnd && data[tab] != QLatin1Char('\t'))
            ++tab;
        if (tab < lineEnd) {
            int wordEnd = tab + 1;
            while (wordEnd < lineEnd && data[wordEnd] != QLatin1Char('\t'))
                ++wordEnd;
            m_entries.append({ lineStart, tab - lineStart, tab + 1, wordEnd - tab - 1 });
        }
        lineStart = next;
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
