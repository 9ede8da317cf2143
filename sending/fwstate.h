#pragma once

#include "app/dialogs.h"
#include "sending/core/sendingstate.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

namespace Ui
{
class Fwstate;
}

// The sending-state window: title, segment, characters sent, total, rest and progress of the
// running sending, beside the main window, with the button 停止发文. It is destroyed when
// closed; while it is the latest one, state.stateWindowOpen says that it exists.
class Fwstate : public FramelessWidget
{
    Q_OBJECT

public:
    // `stop` ends the sending as every stop does, marked as the state window's.
    Fwstate(SendingState &state, std::function<void()> stop, QWidget *parent = nullptr);
    ~Fwstate() override;
    // The window it stands beside (its size decides the other side when the left has no room).
    void setMainWindow(QWidget *window);

public slots:
    void recvzbgb(int x, int y);
    void recvstate(QString title, QString segmentLabel, QString sendText, QString sentText);

private slots:
    void on_button_clicked();

private:
    void placeBesideMainWindow();

    Ui::Fwstate *ui;
    SendingState &m_state;
    std::function<void()> m_stop;
    QPointer<QWidget> m_mainWindow;
};
