#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// A split-picture pack ("编码文件/" + scheme + ".rcc"): a compiled Qt resource file that holds
// one picture per character under scheme + "cf/" + character + "." + type.
//
// A pack comes from outside the program and may be cut short or damaged. Qt trusts the
// offsets inside a resource file, so before the pack is registered every part of it that the
// look-up of the one path will touch is checked to lie inside the bytes: the nodes of each
// folder on the path with their names, and the picture's data with the size it claims when
// unpacked. Only then is it registered, under a root of its own (never over the program's own
// resources), read, and unregistered.
namespace SplitPicturePack
{

// The path of a character's picture inside a pack: "86cf/工.gif".
QString picturePath(const QString &scheme, const QString &character, const QString &type);

// The bytes of the file at `path` (folders separated by "/") in the pack `pack`; empty when
// the pack is damaged, has no such file, or the file would unpack to more than maxBytes.
QByteArray readFile(const QByteArray &pack, const QString &path, qint64 maxBytes);

// Whether the look-up of `path` stays inside the pack's bytes (what readFile checks first).
bool fileIsSound(const QByteArray &pack, const QString &path, qint64 maxBytes);

} // namespace SplitPicturePack
