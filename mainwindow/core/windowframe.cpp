#include "mainwindow/core/windowframe.h"

bool WindowFrame::press(Qt::MouseButton button, const QPoint &global, const QPoint &windowPos)
{
    if (button != Qt::LeftButton)
        return false;
    m_dragging = true;
    m_dragOffset = global - windowPos;
    return true;
}

std::optional<QPoint> WindowFrame::move(Qt::MouseButtons buttons, const QPoint &global) const
{
    if (!m_dragging || buttons == Qt::NoButton || m_maximised)
        return std::nullopt;
    return global - m_dragOffset;
}

WindowFrame::MaxButton WindowFrame::maxButton(bool maximised)
{
    if (maximised)
        return { QChar(0xF079), QStringLiteral("还原") };
    return { QChar(0xF096), QStringLiteral("最大化") };
}

QRect WindowFrame::toggleMaximised(const QRect &current, const QRect &desktop)
{
    m_maximised = !m_maximised;
    if (!m_maximised)
        return m_normalGeometry;
    m_normalGeometry = current;
    return desktop;
}
