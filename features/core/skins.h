#pragma once

#include "mainwindow/core/typingmodes.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTime>

// Skins: style sheets applied to the whole application. Every built-in skin is a resource
// ":/qss/<name>.css"; any other name is a custom sheet "<name>.css" in the application
// folder's "skin" folder.

// The 25 names of the built-in skins in the order of the rotation pool; "softgreen" stands in
// it twice, so a random draw takes it twice as often as any other built-in skin.
extern QStringList allSkinNames;
// The first ten of allSkinNames: the skins that lead the skin menu.
extern QStringList menuSkinNames;
// The seven skins whose sheets carry no colour comment; their panel colour is "#FFFFFF".
extern QStringList baseSkinNames;
// The panel colour of the current skin (its colour comment's PanelColor), "#FFFFFF" at first.
extern QString skinPanelColor;
// Whether the current sheet paints the panes ("QTextEdit{background-color") or the results
// table ("QTableView{background-color") itself; the pane and table rules then leave them be.
extern bool skinStylesPaneBackground;
extern bool skinStylesTableBackground;

// Fills the three name lists (start-up, before the first sheet is loaded).
void initSkinLists();

// Skin name -> display name, for the 24 built-in skins, ordered by skin name.
QMap<QString, QString> skinDisplayNames();

// Sets skinPanelColor from the sheet's colour comment (eight comment lines TextColor,
// PanelColor, BorderColor, NormalColorStart, NormalColorEnd, DarkColorStart, DarkColorEnd,
// HighColor): "#FFFFFF" for a base skin without reading the sheet; a comment that does not
// give exactly eight colours leaves the previous value.
void parseSkinPanelColor(const QString &name, const QString &sheetText);
// The same rule as a function of the previous colour.
QString panelColorFromSheet(const QString &name, const QString &sheetText, const QString &previous);

// The sheet to load for a skin name: the resource for a built-in name (exact match), else
// "<name>.css" in "<appDir>/skin", kept inside that folder (empty when the name would leave it).
QString skinSheetPath(const QString &name, const QStringList &builtInNames, const QString &appDir);

// Custom sheets larger than this are not loaded: a sheet is parsed again for every widget
// polished, and a few hundred kilobytes already stall the window.
constexpr qint64 maxSkinSheetBytes = 1024 * 1024;

struct SkinSheet {
    bool opened = false;
    QString text; // Latin-1, up to the first NUL byte
    bool stylesPaneBackground = false;
    bool stylesTableBackground = false;
    // The 7 characters at position 20: the colour of the opening rule "QPalette{background:".
    QString paletteColorName;
};

// Reads a sheet (bounded; devices, folders and oversized files stay unread, as does an empty
// path). Failures are logged.
SkinSheet readSkinSheet(const QString &path);
// readSkinSheet(skinSheetPath(name, allSkinNames, appDir)).
SkinSheet readSkinSheetFor(const QString &name, const QString &appDir);
// Takes over what a loaded sheet says of itself: the two flags and the panel colour.
void adoptSkinSheet(const QString &name, const SkinSheet &sheet);

// Style of the main window's title bar for a skin: the gradient of a base skin, else none.
QString titleBarGradient(const QString &style);
// The title bar's own sheet with those declarations: for the bar alone, so its labels and
// window buttons neither paint the gradient once more nor lose their skin's background.
QString titleBarSheet(const QString &declarations);

// The random source of the skin and picture choices, seeded from the time of day as
// milliseconds + 1000 x seconds.
quint32 skinRandomSeed(const QTime &now);
RandomDraw skinRandomSource(const QTime &now);
// An entry of the list: index draw() modulo its length; empty for an empty list.
QString pickRandomEntry(const QStringList &list, const RandomDraw &draw);
