#pragma once

#include "platform/core/windowservices.h"

#include <QtCore/QByteArray>

#include <memory>

// The window services of the display the program's own windows are on: the X11 ones when the
// application runs on the xcb platform and the display can be opened, otherwise (offscreen,
// Wayland) the unavailable ones.
//
// On X11 the top-level windows are the window manager's clients, top of the stacking order
// first (_NET_CLIENT_LIST_STACKING, else _NET_CLIENT_LIST), or the root window's children when
// no manager runs. A title is _NET_WM_NAME, else WM_NAME (Latin-1, UTF-8 or compound text).
// Visible means managed and not withdrawn, so a minimised (iconified) window still counts, as
// it does on Windows; without a manager, mapped and not override-redirect. Every window is
// enabled: X has no disabled top-level windows. Activation asks the manager through
// _NET_ACTIVE_WINDOW (as a pager does, which managers honour); without one the window is raised
// and given the focus directly. Minimising asks the manager to iconify (XIconifyWindow) and is
// refused without one. Keys and clicks go through XTest. The window rectangle is the manager's
// frame in root coordinates, the client rectangle the client's size.
std::unique_ptr<WindowServices> createWindowServices();

// The X11 services on the named display (empty: $DISPLAY), whatever platform Qt runs on; null
// when the display cannot be opened.
std::unique_ptr<WindowServices> openX11WindowServices(const QByteArray &displayName = QByteArray());
