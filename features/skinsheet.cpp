#include "features/skinsheet.h"

#include "app/picturefile.h"
#include "features/core/skins.h"

#include <QtCore/QDebug>
#include <QtGui/QColor>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>

bool applySkinSheet(QApplication &app, const QString &name, const QString &appDir)
{
    const SkinSheet sheet = readSkinSheetFor(name, appDir);
    if (!sheet.opened)
        return false;
    adoptSkinSheet(name, sheet);
    // A palette built from an invalid colour has no window or button colour at all, so every
    // widget the sheet does not style would be drawn in black: such a sheet keeps the palette.
    const QColor colour(sheet.paletteColorName);
    if (colour.isValid())
        app.setPalette(QPalette(colour));
    else
        qWarning().noquote() << QStringLiteral("skin sheet %1 opens with no colour; palette kept").arg(name);
    // Its pictures are checked before Qt decodes any: one that may not be shown is left out,
    // the rest of the sheet applies.
    app.setStyleSheet(sheetWithFitPictures(QStringLiteral("Skin sheet ") + name, sheet.text));
    return true;
}
