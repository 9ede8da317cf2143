#pragma once

#include <QtCore/QString>

// Pictures that a style sheet names from outside the program's own resources (a skin sheet's
// url(), the background pictures) are checked before Qt decodes them: Qt decodes a picture
// whole, so a small file that claims 20000 x 20000 pixels would take gigabytes, and a FIFO
// would block the program for good.

// The largest picture file taken, and the largest side its header may state.
constexpr qint64 maxPictureBytes = 32 * 1024 * 1024;
constexpr int maxPictureSide = 8192;

// Why the picture `path` (relative to `folder`, or absolute) is not shown; empty when it may
// be: a compiled-in resource, or a regular file inside `folder` of at most maxPictureBytes
// whose header states a size of at most maxPictureSide on each side.
QString pictureRefusal(const QString &folder, const QString &path);

// A style sheet with every picture that may not be shown left out (as url(), no picture), each
// with one line in the log; the rest of the sheet as it was. Relative paths of the sheet are
// taken inside `folder`, the working folder by default, as Qt resolves them.
QString sheetWithFitPictures(const QString &what, const QString &sheet, const QString &folder = QString());
