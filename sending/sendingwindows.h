#pragma once

#include "sending/core/sendingports.h"
#include "sending/core/sendingstate.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class Form;
class Fwstate;
class SendingSession;

// The window side of a sending for the main window: the latest sending window and the latest
// state window, made anew at each opening and start, connected as the protocol needs. The
// main window's SendingHost forwards its window calls here.
class SendingWindows : public QObject
{
    Q_OBJECT

public:
    // `mainWindow` carries the signals state(QString, QString, QString, QString) and
    // zbgb(int, int), which each new state window follows.
    SendingWindows(SendingState &state, SendingWindowGlobals &globals, SendingWindowServices &services,
        SendingPrompts &prompts, QObject *mainWindow, QObject *parent = nullptr);

    // Where a sending window's send starts the sending and the state window's button stops it.
    void setSession(SendingSession *session);

    void openSendingWindow();
    void openStateWindow();
    void showStateWindow();
    void hideStateWindow();
    void closeStateWindow();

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
    QObject *m_mainWindow;
    SendingSession *m_session = nullptr;
    QPointer<Form> m_sendingWindow;
    QPointer<Fwstate> m_stateWindow;
};
