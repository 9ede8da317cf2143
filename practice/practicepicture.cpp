#include "practice/practicepicture.h"

#include "app/core/textfile.h"

namespace PracticePicture
{

QImage decode(const QByteArray &bytes, const QByteArray &format)
{
    return decodeBoundedPicture(QStringLiteral("The practice tool"), bytes, format, bounds);
}

QImage read(const QString &path)
{
    QByteArray bytes;
    if (readFileBytes(path, &bytes, bounds.bytes) != ReadRefusal::None)
        return QImage();
    return decode(bytes);
}

} // namespace PracticePicture
