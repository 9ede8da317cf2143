#include "mainwindow/core/windowframe.h"

std::optional<QPoint> WindowFrame::move(Qt::MouseButtons buttons, const QPoint &global) const
{
    if (m_maximised)
        return std::nullopt;
    return m_drag.move(buttons, global);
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
