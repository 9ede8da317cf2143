#include "app/core/appversion.h"

const QString appVersion = QStringLiteral("v1.82");
const QString buildStamp = QStringLiteral("1664612550");
