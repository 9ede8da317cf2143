#include "app/picturefile.h"

#include "app/core/textfile.h"
#include "app/sheetpictures.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtGui/QImageReader>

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
    const ReadRefusal refusal = fileRefusal(inside, maxPictureBytes);
    if (refusal != ReadRefusal::None)
        return refusalText(refusal);
    // The header alone: nothing is decoded here.
    QImageReader reader(inside);
    const QSize size = reader.size();
    if (!size.isValid())
        return QStringLiteral("no picture size in its header");
    if (size.width() > maxPictureSide || size.height() > maxPictureSide)
        return QStringLiteral("%1 x %2 pixels, more than %3 x %3")
            .arg(size.width())
            .arg(size.height())
            .arg(maxPictureSide);
    return QString();
}

QString sheetWithFitPictures(const QString &what, const QString &sheet, const QString &folder)
{
    const QString base = folder.isEmpty() ? QDir::currentPath() : folder;
    const CheckedSheet checked
        = checkSheetPictures(sheet, [&base](const QString &path) { return pictureRefusal(base, path); });
    for (const QString &refused : checked.refused)
        qWarning().noquote().nospace() << what << " leaves out " << refused.left(200);
    return checked.sheet;
}
