#pragma once

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QVector>

// The window's geometry at start from the stored Width, Height, X and Y. Stored values come
// from a settings file that anything may have written: a size of 32767 or 2147483647 would
// make a window of gigabytes, a position of -50000 one that no screen shows.
struct WindowGeometryInput {
    int width = 0; // Width
    int height = 0; // Height
    int x = 0; // X
    int y = 0; // Y
    QVector<QRect> screens; // available geometry of each screen
    int primary = 0; // index of the primary screen in screens
    QSize minimum; // the window's own minimum size
    int titleBarHeight = 0; // the part of the window that must stay on a screen to drag it
};

// Where the window starts: the stored size, bounded by the available geometry of the screen
// it lands on (the one that holds most of its title bar, else the primary) and never below
// the minimum; at the stored position when either coordinate is not 0, else at the left edge
// of the primary screen's available area at y = 0; and, when no part of its title bar would
// be on any screen, moved onto the primary screen. Sane stored values come back unchanged.
QRect boundedWindowGeometry(const WindowGeometryInput &in);

// What a resize of the window's panes is measured against.
struct WindowSizeFacts {
    QSize size; // the window's size now
    int screenWidth = 0; // available width of the default screen; 0 without a screen
    QSize startSize; // the size the window started with
    QSize minimum;
    QSize stored; // Width and Height
};

// A size the user gave the window is stored: narrower than the screen (not maximised), not
// the start size shown again (raised to the minimum), and not the one already stored.
bool storesWindowSize(const WindowSizeFacts &facts);

// Where a window of the given size stands beside another (the sending state beside the main
// window): to its left, level with its top, when it fits there on the screen that holds the
// other window (most of it, else the primary screen); otherwise on its right; and in every
// case wholly on that screen, as far as the screen is large enough.
QPoint besideWindow(const QRect &other, const QSize &size, const QVector<QRect> &screens, int primary);
