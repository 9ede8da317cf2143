#include "tests/support/pictures.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>

bool writePicture(const QString &path, int side, const QColor &colour)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && image.save(path, "PNG");
}

bool writePictureBomb(const QString &path, int side)
{
    // One bit a pixel while it is made: side x side / 8 bytes here, which compress to nothing.
    QImage image(side, side, QImage::Format_Mono);
    if (image.isNull())
        return false;
    image.fill(0);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && image.save(path, "PNG", 0);
}
