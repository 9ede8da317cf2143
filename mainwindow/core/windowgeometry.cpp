#include "mainwindow/core/windowgeometry.h"

#include <QtCore/QtGlobal>

#include <algorithm>
#include <climits>

namespace
{

// Overlap of a span with a screen's span, in 64 bits: stored values near the integer limits
// must not wrap around.
qint64 overlap(qint64 start, qint64 length, qint64 screenStart, qint64 screenLength)
{
    const qint64 from = std::max(start, screenStart);
    const qint64 to = std::min(start + length, screenStart + screenLength);
    return std::max<qint64>(0, to - from);
}

qint64 titleBarOnScreen(qint64 x, qint64 y, qint64 width, qint64 titleHeight, const QRect &screen)
{
    return overlap(x, width, screen.x(), screen.width()) * overlap(y, titleHeight, screen.y(), screen.height());
}

int clampInt(qint64 value, qint64 low, qint64 high)
{
    return int(std::max(low, std::min(value, std::max(low, high))));
}

// The screen with the largest part of the area, else the fallback.
QRect screenHolding(qint64 x, qint64 y, qint64 width, qint64 height, const QVector<QRect> &screens, QRect fallback)
{
    qint64 best = 0;
    for (const QRect &screen : screens) {
        const qint64 onScreen
            = overlap(x, width, screen.x(), screen.width()) * overlap(y, height, screen.y(), screen.height());
        if (onScreen > best) {
            best = onScreen;
            fallback = screen;
        }
    }
    return fallback;
}

QRect primaryOf(const QVector<QRect> &screens, int primary)
{
    return primary >= 0 && primary < screens.size() ? screens.at(primary) : QRect();
}

} // namespace

QRect boundedWindowGeometry(const WindowGeometryInput &in)
{
    const QRect primary = primaryOf(in.screens, in.primary);
    qint64 x = in.x;
    qint64 y = in.y;
    if (in.x == 0 && in.y == 0) {
        x = primary.left();
        y = 0;
    }
    const qint64 titleHeight = std::max(1, in.titleBarHeight);

    // The screen the window lands on holds most of its title bar (as stored, width at least 1).
    const QRect landing = screenHolding(x, y, std::max(1, in.width), titleHeight, in.screens, primary);

    // Bounded by the screen, then raised to the minimum: a window below its minimum cannot be
    // laid out, one above its screen cannot be seen whole.
    int width = in.width;
    int height = in.height;
    if (!landing.isEmpty()) {
        width = std::min(width, landing.width());
        height = std::min(height, landing.height());
    }
    width = std::max(width, in.minimum.width());
    height = std::max(height, in.minimum.height());

    bool titleBarShown = false;
    for (const QRect &screen : in.screens)
        titleBarShown = titleBarShown || titleBarOnScreen(x, y, width, titleHeight, screen) > 0;
    if (!titleBarShown && !primary.isEmpty()) {
        // Onto the primary screen, as near to where it was as the screen allows.
        x = clampInt(x, primary.left(), qint64(primary.left()) + primary.width() - width);
        y = clampInt(y, primary.top(), qint64(primary.top()) + primary.height() - height);
    }
    return QRect(int(x), int(y), width, height);
}

bool storesWindowSize(const WindowSizeFacts &facts)
{
    return facts.screenWidth > 0 && facts.size.width() < facts.screenWidth
        && facts.size != facts.startSize.expandedTo(facts.minimum) && facts.size != facts.stored;
}

QPoint besideWindow(const QRect &other, const QSize &size, const QVector<QRect> &screens, int primary)
{
    const QRect screen
        = screenHolding(other.x(), other.y(), other.width(), other.height(), screens, primaryOf(screens, primary));
    const qint64 left = qint64(other.x()) - size.width();
    const qint64 right = qint64(other.x()) + other.width();
    qint64 x = left;
    if (!screen.isEmpty() && left < screen.left() && right + size.width() <= qint64(screen.left()) + screen.width())
        x = right;
    qint64 y = other.y();
    if (screen.isEmpty())
        return QPoint(clampInt(x, INT_MIN, INT_MAX), clampInt(y, INT_MIN, INT_MAX));
    x = clampInt(x, screen.left(), qint64(screen.left()) + screen.width() - size.width());
    y = clampInt(y, screen.top(), qint64(screen.top()) + screen.height() - size.height());
    return QPoint(int(x), int(y));
}
