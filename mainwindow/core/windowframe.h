#pragma once

#include "app/core/windowdrag.h"

#include <QtCore/QChar>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/Qt>

#include <optional>

// The frameless main window's own frame: dragging it by any free spot with the left button,
// and maximising it by filling the available desktop area (its maximised window state is not
// used). Positions are global screen pixels.
class WindowFrame
{
public:
    // The smallest size the window may take.
    static QSize minimumSize() { return { 584, 335 }; }
    // The main window's flags: a top-level window without the system's frame, with the system
    // menu and the minimise and maximise buttons. Given when the window is made, since new
    // flags later make the window anew with all its widgets.
    static Qt::WindowFlags windowFlags()
    {
        return Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowMaximizeButtonHint;
    }
    // 复位: the default size.
    static QSize defaultSize() { return { 685, 475 }; }

    // A press starts a drag only with the left button; true when it did.
    bool press(Qt::MouseButton button, const QPoint &global, const QPoint &windowPos)
    {
        return m_drag.press(button, global, windowPos);
    }
    // The window's new position for a move while dragging with a button held; none while
    // maximised, without a drag or without a button.
    std::optional<QPoint> move(Qt::MouseButtons buttons, const QPoint &global) const;
    // Any button ends the drag.
    void release() { m_drag.release(); }
    bool dragging() const { return m_drag.dragging(); }

    // The title button's look in one state.
    struct MaxButton {
        QChar glyph;
        QString toolTip;
    };
    static MaxButton maxButton(bool maximised);

    // Maximise or restore: the geometry to take. Maximising keeps `current` to return to;
    // restoring gives back exactly what was kept.
    QRect toggleMaximised(const QRect &current, const QRect &desktop);
    bool maximised() const { return m_maximised; }
    QRect normalGeometry() const { return m_normalGeometry; }
    void setNormalGeometry(const QRect &geometry) { m_normalGeometry = geometry; }

private:
    WindowDrag m_drag;
    bool m_maximised = false;
    QRect m_normalGeometry;
};
