#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

// Pictures from outside the program (the split pictures of a pack or the site, the radical
// pictures) are checked before they are decoded: a few bytes can state a picture of gigabytes,
// which the decoder would try to allocate. One that is too large in bytes or in its stated
// size, or states none, is not decoded.
namespace PracticePicture
{

constexpr qint64 maxBytes = 4 * 1024 * 1024;
// Far above the windows' picture places (100 × 100, 231 × 61) and far below what would hurt.
constexpr int maxSide = 2048;

// The picture in the bytes, decoded as `format` (by their content when empty or when that
// fails); a null image when refused or when the bytes are no picture.
QImage decode(const QByteArray &bytes, const QByteArray &format = QByteArray());

// The picture file at `path`, read through the program's file reader; null as above, and for
// a file that is missing or no regular file.
QImage read(const QString &path);

} // namespace PracticePicture
