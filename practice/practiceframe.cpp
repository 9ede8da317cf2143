#include "practice/practiceframe.h"

#include "app/iconhelper.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

void PracticeFrame::setUp(QWidget *window, Qt::WindowFlags flags, const TitleBar &bar)
{
    m_window = window;
    m_maximise = bar.maximise;
    window->setProperty("Form", true);
    window->setWindowFlags(flags);
    m_frame.setNormalGeometry(window->geometry());
    IconHelper *icons = IconHelper::instance();
    icons->setIcon(bar.close, QChar(0xF00D), 10);
    icons->setIcon(bar.maximise, QChar(0xF096), 10);
    icons->setIcon(bar.minimise, QChar(0xF068), 10);
    icons->setIcon(bar.menu, QChar(0xF0C9), 10);
    icons->setIcon(bar.icon, QChar(0xF00A), 12);
    bar.menu->setVisible(false);
}

void PracticeFrame::toggleMaximised()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->availableGeometry() : m_window->geometry();
    m_window->setGeometry(m_frame.toggleMaximised(m_window->geometry(), desktop));
    const WindowFrame::MaxButton look = WindowFrame::maxButton(m_frame.maximised());
    IconHelper::instance()->setIcon(m_maximise, look.glyph, 10);
    m_maximise->setToolTip(look.toolTip);
}

void PracticeFrame::press(QMouseEvent *event)
{
    if (m_frame.press(event->button(), event->globalPos(), m_window->pos()))
        event->accept();
}

bool PracticeFrame::move(QMouseEvent *event)
{
    const std::optional<QPoint> to = m_frame.move(event->buttons(), event->globalPos());
    if (!to)
        return false;
    m_window->move(*to);
    event->accept();
    return true;
}
