#include "app/core/startup.h"

#include <QtCore/QCoreApplication>

QString appFilePath;

void applyHighDpiSetting(int supportHighDpiScalingMode)
{
    if (supportHighDpiScalingMode == 0)
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
}
