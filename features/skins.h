#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// Skin name lists and the panel colour of the current skin.
extern QStringList allSkinNames;
extern QStringList menuSkinNames;
extern QStringList baseSkinNames;
extern QString skinPanelColor;

void initSkinLists();
void parseSkinPanelColor(const QString &name, const QString &sheetText);
