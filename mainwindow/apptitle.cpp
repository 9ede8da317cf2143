/*
 * Defines the title once for the code that includes the header.
 */
#include "mainwindow/apptitle.h"

const QString appTitle = QStringLiteral("星梭跟打器v1.82");
