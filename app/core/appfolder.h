#pragma once

#include <QtCore/QString>

// The program's own folder, where its data folders lie beside it: the folder of the program
// file, whatever folder the program was started in (a desktop launcher starts it in the home
// folder). A test points it at a folder of its own.
namespace AppFolder
{
QString path();
// path() + "/" + relative.
QString filePath(const QString &relative);
// A test's folder in its place; an empty text gives the program file's folder again.
void setPathForTesting(const QString &folder);
} // namespace AppFolder

// The saved progress texts ("跟打进度") and their records.
QString progressFolder();
