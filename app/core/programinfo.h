#pragma once

#include <QtCore/QString>

// The program's name and version. Both come from the build (the project version in
// CMakeLists.txt), so a new version is one edit there.

// "星梭跟打器": the title bar's resting text, and what the result-line check looks for.
QString programTitle();
// "v1.82": sent with every request; compared with the version of a fresh download.
QString programVersion();
// The program title followed by its version, as shown in the window title and at the end of
// every result line.
QString appTitle();
