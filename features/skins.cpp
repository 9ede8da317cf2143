#include "features/skins.h"

QStringList allSkinNames;
QStringList menuSkinNames;
QStringList baseSkinNames;
QString skinPanelColor;

// No skins are built in yet: every name is looked up in the folder "skin".
void initSkinLists()
{
    allSkinNames.clear();
    menuSkinNames.clear();
    baseSkinNames.clear();
}

void parseSkinPanelColor(const QString &, const QString &) { }
