#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

typedef struct _XDisplay Display;

// Compound text (ISO 2022 escape sequences, as old X clients write their titles in) as text,
// converted by Xlib for `display`; nothing when Xlib refuses the bytes.
std::optional<QString> compoundTextToUtf8(Display *display, const QByteArray &bytes);
