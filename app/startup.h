#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// Process-wide values set during start-up.
extern QString appFilePath;
extern bool skinStylesPaneBackground;
extern bool skinStylesTableBackground;

// The skin sheet to load for a skin name: the built-in one for a built-in name (exact match),
// else the file of that name in the folder "skin" of the application folder.
QString skinSheetPath(const QString &name, const QStringList &builtInNames, const QString &appDir);

struct SkinSheet {
    bool opened = false;
    QString text; // Latin-1, up to the first NUL byte
    bool stylesPaneBackground = false;
    bool stylesTableBackground = false;
    QString paletteColorName; // the 7 characters at position 20: the colour of the opening rule
};

SkinSheet readSkinSheet(const QString &path);

// Must run before the application object exists: scaling is on only for the setting 0.
void applyHighDpiSetting(int supportHighDpiScalingMode);
