#include "app/core/characters.h"

namespace
{

// The 16-bit index where character `n` begins, counting from the 16-bit index `start`;
// text.size() when the text ends first.
int unitIndex(const QString &text, int start, qint64 n)
{
    int i = start;
    for (qint64 taken = 0; taken < n && i < text.size(); ++taken) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++i;
    }
    return i;
}

} // namespace

namespace Characters
{

int count(const QString &text)
{
    int n = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

QString left(const QString &text, qint64 n)
{
    return n <= 0 ? QString() : text.left(unitIndex(text, 0, n));
}

QString mid(const QString &text, qint64 from, qint64 n)
{
    const int begin = unitIndex(text, 0, qMax<qint64>(from, 0));
    if (n < 0)
        return text.mid(begin);
    return text.mid(begin, unitIndex(text, begin, n) - begin);
}

} // namespace Characters
