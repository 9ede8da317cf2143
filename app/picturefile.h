#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

class QImageReader;

// Every picture from outside the program's own resources (a skin sheet's url(), the background
// pictures, the practice tools' pictures) is checked here before Qt decodes it: Qt decodes a
// picture whole, so a small file that claims 20000 x 20000 pixels would take gigabytes, and a
// FIFO would block the program for good.

// The largest picture file taken, and the largest side its header may state.
struct PictureBounds {
    qint64 bytes;
    int side;
};
// A sheet's and the background's pictures fill windows.
constexpr PictureBounds sheetPictureBounds { 32 * 1024 * 1024, 8192 };

// Why the picture that `reader` is set on may not be decoded; empty when its header (read
// alone, nothing decoded) states a size of at most `maxSide` on each side.
QString pictureHeaderRefusal(QImageReader &reader, int maxSide);

// Why the picture `path` (relative to `folder`, or absolute) is not shown; empty when it may
// be: a compiled-in resource, or a regular file inside `folder` within sheetPictureBounds.
QString pictureRefusal(const QString &folder, const QString &path);

// The picture in the bytes, decoded as `format` (by their content when empty or when that
// fails); a null image, with one line in the log naming `what`, when the bytes or the size
// their header states exceed `bounds`; a null image when the bytes are no picture.
QImage decodeBoundedPicture(
    const QString &what, const QByteArray &bytes, const QByteArray &format, PictureBounds bounds);

// A style sheet with every picture that may not be shown left out (as url(), no picture), each
// with one line in the log; the rest of the sheet as it was. Relative paths of the sheet are
// taken inside `folder`, the working folder by default, as Qt resolves them.
QString sheetWithFitPictures(const QString &what, const QString &sheet, const QString &folder = QString());
