#pragma once

#include <QtCore/QString>

// The program title, as shown in the window title and at the end of every result line.
extern const QString appTitle;
