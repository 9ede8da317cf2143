/*
 * Decides from the cheapest facts first whether a picture may be decoded: its path or byte count,
 * then the size its header states. A refusal is a text with the reason, and an empty text means
 * accepted. Both the check of a file and the decoding of bytes end in pictureHeaderRefusal(), and
 * sheetWithFitPictures() applies the file check to each picture a style sheet names.
 */
#include "app/picturefile.h"

#include "app/core/textfile.h"
#include "app/sheetpictures.h"

#include <QtCore/QBuffer>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtGui/QImageReader>

QString pictureHeaderRefusal(QImageReader &reader, int maxSide)
{
    const QSize size = reader.size();
    if (!size.isValid())
        return QStringLiteral("no picture size in its header");
    // Each side is held to the limit by itself: with 8192, a picture of 8192 x 8192 passes and one
    // of 8193 x 10 does not.
    if (size.width() > maxSide || size.height() > maxSide)
        return QStringLiteral("%1 x %2 pixels, more than %3 x %3").arg(size.width()).arg(size.height()).arg(maxSide);
    return QString();
}

QString pictureRefusal(const QString &folder, const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("no path");
    // The program's own pictures are known.
    if (path.startsWith(QLatin1Char(':')))
        return QString();
    const QString inside = containedPath(folder, path);
    if (inside.isEmpty())
        return QStringLiteral("outside its folder ") + folder;
    // This comes before the reader below, which opens the file to get at its header.
    const ReadRefusal refusal = fileRefusal(inside, sheetPictureBounds.bytes);
    if (refusal != ReadRefusal::None)
        return refusalText(refusal);
    QImageReader reader(inside);
    return pictureHeaderRefusal(reader, sheetPictureBounds.side);
}

QImage decodeBoundedPicture(
    const QString &what, const QByteArray &bytes, const QByteArray &format, PictureBounds bounds)
{
    if (bytes.isEmpty())
        return QImage();
    // A count equal to the limit still passes: with sheetPictureBounds that is 33554432 bytes.
    if (bytes.size() > bounds.bytes) {
        qWarning().noquote().nospace() << what << " leaves out a picture of " << bytes.size() << " bytes";
        return QImage();
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QString refusal = pictureHeaderRefusal(reader, bounds.side);
    if (!refusal.isEmpty()) {
        // Bytes that are no picture at all are only a broken picture, not worth a line.
        if (reader.size().isValid())
            qWarning().noquote().nospace() << what << " leaves out a picture: " << refusal;
        return QImage();
    }
    // The same reader goes on from the header to the pixels; damaged data gives a null image here.
    return reader.read();
}

QString sheetWithFitPictures(const QString &what, const QString &sheet, const QString &folder)
{
    const QString base = folder.isEmpty() ? QDir::currentPath() : folder;
    // The lambda may hold `base` by reference, as it is called only while checkSheetPictures()
    // runs.
    const CheckedSheet checked
        = checkSheetPictures(sheet, [&base](const QString &path) { return pictureRefusal(base, path); });
    // Each entry carries a path taken from the sheet, which can be of any length, so the log line
    // is cut at 200 characters.
    for (const QString &refused : checked.refused)
        qWarning().noquote().nospace() << what << " leaves out " << refused.left(200);
    return checked.sheet;
}
