#include "app/core/startup.h"

#include <QtCore/QCoreApplication>

QString appFilePath;

void applyHighDpiSetting(int supportHighDpiScalingMode)
{
    if (supportHighDpiScalingMode == 0)
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    // On a screen scaled by 1.5 or 2 (the setting above, QT_SCALE_FACTOR, the desktop's
    // scale) pictures are drawn from their "@2x" forms rather than doubled.
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
}
