#pragma once

#include <QtCore/QPoint>
#include <QtCore/Qt>

#include <optional>

// Dragging a frameless window by any free spot: a press of the left button takes hold of it,
// and while a button is held it follows the pointer, keeping the point where it was taken.
// Positions are global screen pixels.
class WindowDrag
{
public:
    // A press starts a drag only with the left button; true when it did.
    bool press(Qt::MouseButton button, const QPoint &global, const QPoint &windowPos);
    // The window's new position for a move: none without a drag or without a button held.
    std::optional<QPoint> move(Qt::MouseButtons buttons, const QPoint &global) const;
    // Any button ends the drag.
    void release() { m_dragging = false; }
    bool dragging() const { return m_dragging; }

private:
    bool m_dragging = false;
    QPoint m_offset;
};
