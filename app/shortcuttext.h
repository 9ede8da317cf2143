#pragma once

#include <QtCore/QString>
#include <QtGui/QKeySequence>

// A shortcut setting (a Kj... text such as "CTRL+L") as the key sequence the window applies,
// read in the portable form, so that "ctrl+s" is Ctrl+S on every system and in every language.
// An empty text or one that names no key ("CTRL+", "抱歉") gives the empty sequence: no
// shortcut. The settings dialog compares shortcuts through the same reading.
QKeySequence shortcutSequence(const QString &text);
