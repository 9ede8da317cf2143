#pragma once

#include <QtCore/QString>

class QApplication;

// Loads a skin's sheet and makes it the application's: the two pane and table flags, the
// panel colour, the palette of the colour at position 20 and the style sheet. Start-up, a
// change of skin and the input method's reload all come through here. False when the sheet
// could not be read: the application keeps its previous sheet, palette, panel colour and flags.
bool applySkinSheet(QApplication &app, const QString &name, const QString &appDir);
