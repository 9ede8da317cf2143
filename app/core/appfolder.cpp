#include "app/core/appfolder.h"

#include <QtCore/QCoreApplication>

namespace
{

QString &testFolder()
{
    static QString folder;
    return folder;
}

} // namespace

namespace AppFolder
{

QString path()
{
    return testFolder().isEmpty() ? QCoreApplication::applicationDirPath() : testFolder();
}

QString filePath(const QString &relative)
{
    return path() + QLatin1Char('/') + relative;
}

void setPathForTesting(const QString &folder)
{
    testFolder() = folder;
}

} // namespace AppFolder

QString progressFolder()
{
    return AppFolder::filePath(QStringLiteral("跟打进度"));
}
