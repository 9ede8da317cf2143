/*
 * Turns pointer positions into window positions through the offset stored at the press.
 */
#include "app/core/windowdrag.h"

bool WindowDrag::press(Qt::MouseButton button, const QPoint &global, const QPoint &windowPos)
{
    if (button != Qt::LeftButton)
        return false;
    m_dragging = true;
    m_offset = global - windowPos;
    return true;
}

std::optional<QPoint> WindowDrag::move(Qt::MouseButtons buttons, const QPoint &global) const
{
    if (!m_dragging || buttons == Qt::NoButton)
        return std::nullopt;
    // With offset (30, 10), a pointer at (200, 90) gives (170, 80).
    return global - m_offset;
}
