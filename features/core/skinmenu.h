#pragma once

#include "mainwindow/core/typingmodes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The skin menu, the random skin of the next start and the rotation of skins or background
// pictures, as rules the window's glue calls.

// allSkinNames followed by the custom skins found when the skin menu was built: the pool of
// the random skin and of the skin rotation.
extern QStringList availableSkinNames;
// File names of the pictures in the application folder's "images" that the rotation shows.
extern QStringList backgroundImages;

// The on/off switches that the skin menu reads and changes (settings RandomChangeSkinFlag,
// SkinRotationFlag, ImageRotationFlag and OpenBackground).
struct SkinSwitches {
    bool randomSkin = false;
    bool skinRotation = false;
    bool imageRotation = false;
    bool openBackground = false;
};

// Texts of the four plain entries; each toggle names the action it would take.
QString randomSkinText(bool on);
QString skinRotationText(bool on);
QString imageRotationText(bool on);
QString rotationTimeText();

// One entry of the skin menu, in menu order.
struct SkinMenuEntry {
    enum Kind { Skin, Separator, Switch };
    Kind kind = Skin;
    QString text;
    QString skinName; // of a skin entry
    bool checked = false;
};

// The menu skins, then the other built-in skins (each run in the order of the display-name
// map), then the custom skins not named like a built-in one, each checked when it is
// `style`; a separator; the four plain entries.
QList<SkinMenuEntry> skinMenuEntries(const QMap<QString, QString> &displayNames, const QStringList &menuSkins,
    const QStringList &builtInSkins, const QStringList &customSkins, const QString &style,
    const SkinSwitches &switches);

// Custom skin names from the file names of the skin folder: those ending in ".css" (exact
// case, as only such a file loads as name + ".css"), without that ending.
QStringList customSkinNames(const QStringList &fileNames);
// customSkinNames of "<appDir>/skin", sorted by name ignoring case; none for a missing folder.
QStringList listCustomSkinNames(const QString &appDir);
// builtInSkins followed by the custom names they do not hold, in order.
QStringList availableSkins(const QStringList &builtInSkins, const QStringList &customSkins);

// Whether a picture's file name can stand unquoted inside the sheet's url(...).
bool imageNameFitsUrl(const QString &fileName);
// The "*.jpg", "*.jpeg" and "*.png" files of a folder, sorted by name ignoring case, that
// can stand in a url(...); none for a missing folder.
QStringList backgroundImageNames(const QString &folder);
// Fills backgroundImages from "<appDir>/images".
void listBackgroundImages(const QString &appDir);
// The main window's sheet that shows a picture of the rotation.
QString backgroundImageSheet(const QString &fileName);

// What a click on the skin menu asks for.
enum class SkinCommand { RandomSkin, SkinRotation, ImageRotation, RotationTime, ChooseSkin };
SkinCommand skinCommandOf(const QString &text);

// A toggle of the skin menu: refused with an error text, or the switches after it and the
// entry's new text.
struct SwitchChange {
    bool changed = false;
    QString error;
    SkinSwitches after;
    QString text;
};
SwitchChange toggleRandomSkin(const SkinSwitches &now);
// Skin and picture rotation never run together; a picture rotation needs the background
// picture to be switched on.
SwitchChange toggleSkinRotation(const SkinSwitches &now);
SwitchChange toggleImageRotation(const SkinSwitches &now);

// The skin a menu text chooses: the first skin of the map whose display name it is, else the
// text itself (a custom skin).
QString skinNameForText(const QString &text, const QMap<QString, QString> &displayNames);

// The rotation time asked for: a whole number of seconds above 0 ("abc" reads as 0).
struct RotationTimeChange {
    bool accepted = false;
    int seconds = 0;
    QString error;
};
QString rotationTimePrompt(int seconds);
RotationTimeChange parseRotationTime(const QString &text);

// The rotation timer runs only while a rotation is on, every max(1 s, seconds) milliseconds
// (at most INT_MAX ms): a 0 from an old settings file would otherwise spin the timer.
bool rotationTimerRuns(const SkinSwitches &switches);
int rotationIntervalMs(int seconds);

// What one tick of the rotation does: a new skin, a new picture, or nothing (no rotation on,
// the background picture off, or an empty pool).
struct RotationTick {
    enum Kind { Nothing, Skin, Picture };
    Kind kind = Nothing;
    QString name;
};
RotationTick rotationTick(
    const SkinSwitches &switches, const QStringList &skins, const QStringList &pictures, const RandomDraw &draw);
