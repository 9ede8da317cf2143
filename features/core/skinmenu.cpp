/*
 * Holds the rules of the skin menu and of the timed rotation of skins and background pictures.
 * File names from the skin folder become skin names, skinMenuEntries turns these into entries, and
 * the text of a chosen entry leads back to a command through skinCommandOf or to a skin through
 * skinNameForText. The entry texts thus serve as keys, and the same functions must make and
 * recognise them. The toggle functions return the new switches and store nothing;
 * listBackgroundImages is the one function here that writes a shared list.
 */
#include "features/core/skinmenu.h"

#include "features/core/skins.h"

#include <QtCore/QDir>

#include <climits>

QStringList availableSkinNames;
QStringList backgroundImages;

namespace
{
const QString bothRotationsRefused = QStringLiteral("背景图轮播和皮肤轮播不支持同时开启！");
const QString cssSuffix = QStringLiteral(".css");
} // namespace

// The text names what a click will do, not the present state: while the switch is on it offers to
// turn it off. The two rotation texts work the same way.
QString randomSkinText(bool on)
{
    return on ? QStringLiteral("关闭随机皮肤") : QStringLiteral("开启随机皮肤");
}

QString skinRotationText(bool on)
{
    return on ? QStringLiteral("关闭皮肤轮播") : QStringLiteral("开启皮肤轮播");
}

QString imageRotationText(bool on)
{
    return on ? QStringLiteral("关闭背景图轮播") : QStringLiteral("开启背景图轮播");
}

QString rotationTimeText()
{
    return QStringLiteral("设置轮播时间");
}

QList<SkinMenuEntry> skinMenuEntries(const QMap<QString, QString> &displayNames, const QStringList &menuSkins,
    const QStringList &builtInSkins, const QStringList &customSkins, const QString &style, const SkinSwitches &switches)
{
    QList<SkinMenuEntry> entries;
    const auto addSkin = [&](const QString &name, const QString &text) {
        SkinMenuEntry entry;
        entry.text = text;
        entry.skinName = name;
        // Compared by the skin's name, not by the text shown.
        entry.checked = name == style;
        entries << entry;
    };
    // Two passes over the same map: first the skins listed in menuSkins, then the rest. Within a
    // pass the map's key order holds, not that of menuSkins, so keys a, b, c with menuSkins
    // holding c give c, a, b.
    for (const bool inMenuRun : { true, false })
        for (auto it = displayNames.constBegin(); it != displayNames.constEnd(); ++it)
            if (menuSkins.contains(it.key(), Qt::CaseSensitive) == inMenuRun)
                addSkin(it.key(), it.value());
    for (const QString &name : customSkins)
        if (!builtInSkins.contains(name, Qt::CaseSensitive))
            addSkin(name, name);
    SkinMenuEntry separator;
    separator.kind = SkinMenuEntry::Separator;
    entries << separator;
    for (const QString &text : { randomSkinText(switches.randomSkin), skinRotationText(switches.skinRotation),
             imageRotationText(switches.imageRotation), rotationTimeText() }) {
        SkinMenuEntry entry;
        entry.kind = SkinMenuEntry::Switch;
        entry.text = text;
        entries << entry;
    }
    return entries;
}

QStringList customSkinNames(const QStringList &fileNames)
{
    QStringList names;
    for (const QString &file : fileNames) {
        // Only the ending goes: "a.css.css" is the skin "a.css", whose sheet is that file.
        if (file.size() > cssSuffix.size() && file.endsWith(cssSuffix, Qt::CaseSensitive))
            names << file.left(file.size() - cssSuffix.size());
    }
    return names;
}

QStringList listCustomSkinNames(const QString &appDir)
{
    const QDir folder(appDir + QStringLiteral("/skin"));
    // The filter respects case as customSkinNames does, so "a.CSS" is no skin; the sorting ignores
    // case. A missing folder gives an empty list.
    return customSkinNames(folder.entryList(
        { QStringLiteral("*.css") }, QDir::Files | QDir::CaseSensitive, QDir::Name | QDir::IgnoreCase));
}

QStringList availableSkins(const QStringList &builtInSkins, const QStringList &customSkins)
{
    QStringList pool = builtInSkins;
    for (const QString &name : customSkins)
        if (!builtInSkins.contains(name, Qt::CaseSensitive))
            pool << name;
    return pool;
}

bool imageNameFitsUrl(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    // The sheet's parser ends or refuses an unquoted url at blanks, quotes, brackets and a
    // few more signs; a picture named so would void the whole sheet of the window.
    static const QString safeSigns = QStringLiteral("!#*+,-.=@_~");
    for (const QChar c : fileName) {
        // ASCII signs must be on the list: "my_pic.png" passes, "my pic.png" fails at the blank.
        // Beyond ASCII any printable character that is no space passes, so Chinese names are
        // accepted. Characters stored as surrogate pairs fail, since neither half counts as
        // printable.
        if (c.unicode() < 0x80) {
            if (!c.isLetterOrNumber() && !safeSigns.contains(c))
                return false;
        } else if (!c.isPrint() || c.isSpace()) {
            return false;
        }
    }
    return true;
}

QStringList backgroundImageNames(const QString &folder)
{
    const QStringList files
        = QDir(folder).entryList({ QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png") },
            QDir::Files, QDir::Name | QDir::IgnoreCase);
    QStringList names;
    for (const QString &file : files)
        if (imageNameFitsUrl(file))
            names << file;
    return names;
}

void listBackgroundImages(const QString &appDir)
{
    backgroundImages = backgroundImageNames(appDir + QStringLiteral("/images"));
}

// The name goes in unquoted and unescaped, so it must have passed imageNameFitsUrl, as the names
// from backgroundImageNames have.
QString backgroundImageSheet(const QString &fileName)
{
    return QStringLiteral("#frmMain{background-image:url(./images/") + fileName + QStringLiteral(")}");
}

// Both texts of each switch are accepted, so the answer doesn't depend on its present state.
// Whatever matches none of them is taken for a skin.
SkinCommand skinCommandOf(const QString &text)
{
    if (text == randomSkinText(false) || text == randomSkinText(true))
        return SkinCommand::RandomSkin;
    if (text == skinRotationText(false) || text == skinRotationText(true))
        return SkinCommand::SkinRotation;
    if (text == imageRotationText(false) || text == imageRotationText(true))
        return SkinCommand::ImageRotation;
    if (text == rotationTimeText())
        return SkinCommand::RotationTime;
    return SkinCommand::ChooseSkin;
}

namespace
{
// A switch turned over, with the entry's text for its new state.
SwitchChange flipped(const SkinSwitches &now, bool SkinSwitches::*flag, QString (*text)(bool))
{
    SwitchChange change;
    change.changed = true;
    change.after = now;
    change.after.*flag = !(now.*flag);
    change.text = text(change.after.*flag);
    return change;
}

SwitchChange refused(const SkinSwitches &now, const QString &error)
{
    // The switches go back unchanged along with the error, so a caller may use them in either
    // case.
    SwitchChange change;
    change.after = now;
    change.error = error;
    return change;
}
} // namespace

SwitchChange toggleRandomSkin(const SkinSwitches &now)
{
    return flipped(now, &SkinSwitches::randomSkin, randomSkinText);
}

SwitchChange toggleSkinRotation(const SkinSwitches &now)
{
    // Just turning on is refused. Turning off passes even when both rotations are on, which leaves
    // a way out of that state.
    if (!now.skinRotation && now.imageRotation)
        return refused(now, bothRotationsRefused);
    return flipped(now, &SkinSwitches::skinRotation, skinRotationText);
}

SwitchChange toggleImageRotation(const SkinSwitches &now)
{
    // The conflict is tested before the closed picture, so when both apply the user reads about
    // the conflict.
    if (!now.imageRotation && now.skinRotation)
        return refused(now, bothRotationsRefused);
    // Either way the picture must be open: a rotation left on after it was closed does nothing
    // on its ticks, and stops once the picture is opened again and the rotation switched off.
    if (!now.openBackground)
        return refused(now, QStringLiteral("请先在功能→外观→打开背景图"));
    return flipped(now, &SkinSwitches::imageRotation, imageRotationText);
}

// Goes from the text shown back to the skin's name. If two skins share a text, the first in key
// order wins. Custom skins aren't in the map and are shown under their own name, so the text
// itself is the answer.
QString skinNameForText(const QString &text, const QMap<QString, QString> &displayNames)
{
    for (auto it = displayNames.constBegin(); it != displayNames.constEnd(); ++it)
        if (it.value() == text)
            return it.key();
    return text;
}

QString rotationTimePrompt(int seconds)
{
    return QStringLiteral("当前轮播时间间隔：") + QString::number(seconds) + QStringLiteral("秒（重启生效）");
}

RotationTimeChange parseRotationTime(const QString &text)
{
    RotationTimeChange change;
    // toInt gives 0 for a text that is no number or doesn't fit an int, so "abc", an empty text
    // and "3000000000" are refused like "-5". The 60 seconds in the message are advice: "1" is
    // accepted.
    const int seconds = text.toInt();
    if (seconds <= 0) {
        change.error = QStringLiteral("轮播间隔时间过短，建议在60秒以上");
        return change;
    }
    change.accepted = true;
    change.seconds = seconds;
    return change;
}

bool rotationTimerRuns(const SkinSwitches &switches)
{
    return switches.skinRotation || switches.imageRotation;
}

int rotationIntervalMs(int seconds)
{
    // Multiplied in 64 bits and then limited, because int would overflow above 2147483 seconds. 60
    // gives 60000, 0 is raised to 1000, and 3000000 is cut to INT_MAX.
    return static_cast<int>(qBound<qint64>(1000, qint64(seconds) * 1000, INT_MAX));
}

RotationTick rotationTick(
    const SkinSwitches &switches, const QStringList &skins, const QStringList &pictures, const RandomDraw &draw)
{
    RotationTick tick;
    // Skins come first: while their rotation is on, pictures aren't considered, even if the skin
    // list is empty. An empty draw leaves the kind at its start value.
    if (switches.skinRotation) {
        tick.name = pickRandomEntry(skins, draw);
        if (!tick.name.isEmpty())
            tick.kind = RotationTick::Skin;
    } else if (switches.imageRotation && switches.openBackground) {
        tick.name = pickRandomEntry(pictures, draw);
        if (!tick.name.isEmpty())
            tick.kind = RotationTick::Picture;
    }
    return tick;
}
