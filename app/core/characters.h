#pragma once

#include <QtCore/QString>

// Texts measured and cut in characters, not 16-bit units: a character outside the basic plane
// (a surrogate pair) is one character and is never split. A lone surrogate counts as one.
namespace Characters
{

int count(const QString &text);
// The first n characters (all of them when n is larger; none when n <= 0).
QString left(const QString &text, qint64 n);
// The n characters from character `from` on (to the end when n < 0); empty beyond the end.
QString mid(const QString &text, qint64 from, qint64 n = -1);

} // namespace Characters
