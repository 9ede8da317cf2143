#pragma once

#include "sending/core/sendingports.h"
#include "sending/core/sendingstate.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class Form;
class Fwstate;
class QWidget;
class SendingSession;

// The window side of a sending for the main window: the latest sending window and the latest
// state window, made anew at each opening and start, connected as the protocol needs. The
// main window's SendingHost forwards its window calls here.
class SendingWindows : public QObject
{
    Q_OBJECT

public:
    // `mainWindow` is the window that the state window stands beside (none: where the main
    // window was last stored).
    SendingWindows(SendingState &state, SendingWindowGlobals &globals, SendingWindowServices &services,
        SendingPrompts &prompts, QWidget *mainWindow = nullptr, QObject *parent = nullptr);

    // Where a sending window's send starts the sending and the state window's button stops it.
    void setSession(SendingSession *session);

    void openSendingWindow();
    void openStateWindow();
    void showStateWindow();
    void hideStateWindow();
    void closeStateWindow();

    // The state window, while one is open, follows the main window's place and the figures of
    // the sending (the main window's zbgb and state).
    void followMainWindow(int x, int y);
    void showState(QString title, QString segmentLabel, QString sendText, QString sentText);

    Form *sendingWindow() const;
    Fwstate *stateWindow() const;

signals:
    // A sending window's challenge, for the challenge receiver.
    void challengeSend(QString title);

private:
    SendingState &m_state;
    SendingWindowGlobals &m_globals;
    SendingWindowServices &m_services;
    SendingPrompts &m_prompts;
    QPointer<QWidget> m_mainWindow;
    SendingSession *m_session = nullptr;
    QPointer<Form> m_sendingWindow;
    QPointer<Fwstate> m_stateWindow;
};
