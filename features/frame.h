#pragma once

#include "mainwindow/core/windowframe.h"
#include "mainwindow/feature.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRect>

class QPushButton;

// The main window's own frame: frameless, dragged by any free spot with the left button (the
// position is stored as it goes), maximised by filling the available desktop area, its size
// limits, 复位, and the fade-out and slide-in. Esc never closes the window.
class FrameFeature : public Feature
{
    Q_OBJECT

public:
    explicit FrameFeature(MainWindowContext &context);
    void attach(FeatureStage stage) override;

    void initFramelessWindow();
    void fitToDesktop();

    WindowFrame frame;
    // The available desktop area of the primary screen when the window was laid out.
    QRect desktopRect;
    // A drag stores the position at most this often (and always at its release), so that a
    // drag costs no more than the window's move; 0 stores at every move.
    static int positionWriteIntervalMs;

public slots:
    void on_btnMenu_Max_clicked();
    void on_btnMenu_Min_clicked();
    void fuwSlot();
    // Fades the window out over 500 ms and then closes it.
    bool closeWidget();
    // Slides the window in from the right edge of the desktop to its bottom right corner.
    void showOut();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void slideStep();
    void storePosition();
    QPushButton *titleButton(const char *name) const;

    QElapsedTimer m_lastPositionWrite;
    bool m_positionPending = false;
};
