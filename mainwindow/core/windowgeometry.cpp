#include "mainwindow/core/windowgeometry.h"

#include <QtCore/QtGlobal>

#include <algorithm>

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

} // namespace

QRect boundedWindowGeometry(const WindowGeometryInput &in)
{
    const QRect primary = in.primary >= 0 && in.primary < in.screens.size() ? in.screens.at(in.primary) : QRect();
    qint64 x = in.x;
    qint64 y = in.y;
    if (in.x == 0 && in.y == 0) {
        x = primary.left();
        y = 0;
    }
    const qint64 titleHeight = std::max(1, in.titleBarHeight);

    // The screen the window lands on holds most of its title bar (as stored, width at least 1).
    const qint64 storedWidth = std::max(1, in.width);
    QRect landing = primary;
    qint64 best = 0;
    for (const QRect &screen : in.screens) {
        const qint64 onScreen = titleBarOnScreen(x, y, storedWidth, titleHeight, screen);
        if (onScreen > best) {
            best = onScreen;
            landing = screen;
        }
    }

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
