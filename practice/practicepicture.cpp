#include "practice/practicepicture.h"

#include "app/core/textfile.h"

#include <QtCore/QBuffer>
#include <QtGui/QImageReader>

namespace PracticePicture
{

QImage decode(const QByteArray &bytes, const QByteArray &format)
{
    if (bytes.isEmpty() || bytes.size() > maxBytes)
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > maxSide || size.height() > maxSide) {
        if (size.isValid())
            qWarning("A picture of %d x %d was not shown: larger than %d", size.width(), size.height(), maxSide);
        return QImage();
    }
    return reader.read();
}

QImage read(const QString &path)
{
    QByteArray bytes;
    if (readFileBytes(path, &bytes, maxBytes) != ReadRefusal::None)
        return QImage();
    return decode(bytes);
}

} // namespace PracticePicture
