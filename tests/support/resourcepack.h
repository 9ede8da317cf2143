#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

// A compiled Qt resource file (a split-picture pack) made by the resource compiler (XS_RCC,
// else rcc on the path) from files given by their path inside the pack ("86cf/工.gif").
// rccOptions go to the compiler ("--no-compress", "--compress-algo", "zlib" ...). Empty when
// the compiler failed; the test then says why with lastRccError().
QByteArray buildResourcePack(const QMap<QString, QByteArray> &files, const QStringList &rccOptions = {});
QString lastRccError();
