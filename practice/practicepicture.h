#pragma once

#include "app/picturefile.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

// The practice tools' pictures from outside the program (the split pictures of a pack or the
// site, the radical pictures) go through the program's picture check, with bounds of their own.
namespace PracticePicture
{

// Far above the windows' picture places (100 × 100, 231 × 61) and far below what would hurt.
constexpr PictureBounds bounds { 4 * 1024 * 1024, 2048 };

// The picture in the bytes, decoded as `format` (by their content when empty or when that
// fails); a null image when refused or when the bytes are no picture.
QImage decode(const QByteArray &bytes, const QByteArray &format = QByteArray());

// The picture file at `path`, read through the program's file reader; null as above, and for
// a file that is missing or no regular file.
QImage read(const QString &path);

} // namespace PracticePicture
