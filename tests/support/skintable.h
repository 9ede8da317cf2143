#pragma once

#include "mainwindow/core/referencehtml.h" // contrastRatio, for the checks of the table

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

// One line of the colour table that the built-in skins are made from
// (resources/skins/colours.txt): whether the skin is a base skin, and its eight colours in
// the order of the colour comment (TextColor, PanelColor, BorderColor, NormalColorStart,
// NormalColorEnd, DarkColorStart, DarkColorEnd, HighColor).
struct SkinTableRow {
    bool base = false;
    QStringList colours;
    QString text() const { return colours.value(0); }
    QString panel() const { return colours.value(1); }
};

// Skin name -> its row; empty when the table cannot be read.
QMap<QString, SkinTableRow> readSkinTable();

// Custom sheets that are no sheets: bytes without a NUL that are not text, and a sheet with a
// NUL at byte 3.
QByteArray binarySheet();
QByteArray sheetWithNulAtByte3();
