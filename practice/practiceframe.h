#pragma once

#include "mainwindow/core/windowframe.h"

class QAbstractButton;
class QLabel;
class QMouseEvent;
class QWidget;

// The frame of the practice windows (编码查询, 字根练习): a title bar with the menu button
// (hidden), minimise, maximise and close, and a window that the left button drags while it is
// not maximised and that maximises by filling the primary screen's available area.
class PracticeFrame
{
public:
    struct TitleBar {
        QLabel *icon = nullptr;
        QAbstractButton *menu = nullptr;
        QAbstractButton *minimise = nullptr;
        QAbstractButton *maximise = nullptr;
        QAbstractButton *close = nullptr;
    };

    // The property "Form", the flags, the normal geometry as it is now, the glyphs.
    void setUp(QWidget *window, Qt::WindowFlags flags, const TitleBar &bar);
    // Maximise or restore; the maximise button's glyph and tool tip follow.
    void toggleMaximised();
    bool maximised() const { return m_frame.maximised(); }

    void press(QMouseEvent *event);
    // True when the window moved.
    bool move(QMouseEvent *event);
    void release() { m_frame.release(); }

private:
    QWidget *m_window = nullptr;
    QAbstractButton *m_maximise = nullptr;
    WindowFrame m_frame;
};
