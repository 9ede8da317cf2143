#include "sending/sendingwindows.h"

#include "sending/core/sendingsession.h"
#include "sending/form.h"
#include "sending/fwstate.h"

SendingWindows::SendingWindows(SendingState &state, SendingWindowGlobals &globals, SendingWindowServices &services,
    SendingPrompts &prompts, QWidget *mainWindow, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_globals(globals)
    , m_services(services)
    , m_prompts(prompts)
    , m_mainWindow(mainWindow)
{
}

void SendingWindows::setSession(SendingSession *session)
{
    m_session = session;
}

void SendingWindows::openSendingWindow()
{
    m_sendingWindow = new Form(m_state, m_globals, m_services, m_prompts);
    connect(m_sendingWindow.data(), &Form::infoSend, this,
        [this](int size, const QString &title, const QString &text, const QString &segment, const QString &notice) {
            if (m_session)
                m_session->infoRecv(size, title, text, segment, notice);
        });
    connect(m_sendingWindow.data(), &Form::challengeSend, this, &SendingWindows::challengeSend);
    m_sendingWindow->show();
}

void SendingWindows::openStateWindow()
{
    // Only the latest state window stands for the sending; an earlier one goes.
    if (m_stateWindow)
        m_stateWindow->close();
    const QPointer<SendingWindows> self(this);
    m_stateWindow = new Fwstate(m_state, [self] {
        if (self && self->m_session)
            self->m_session->stopSending(StopBy::StateWindow);
    });
    m_stateWindow->setMainWindow(m_mainWindow);
}

void SendingWindows::followMainWindow(int x, int y)
{
    if (m_stateWindow)
        m_stateWindow->recvzbgb(x, y);
}

void SendingWindows::showState(QString title, QString segmentLabel, QString sendText, QString sentText)
{
    if (m_stateWindow)
        m_stateWindow->recvstate(title, segmentLabel, sendText, sentText);
}

void SendingWindows::showStateWindow()
{
    if (m_stateWindow)
        m_stateWindow->show();
}

void SendingWindows::hideStateWindow()
{
    if (m_stateWindow)
        m_stateWindow->hide();
}

void SendingWindows::closeStateWindow()
{
    if (m_stateWindow)
        m_stateWindow->close();
}

Form *SendingWindows::sendingWindow() const
{
    return m_sendingWindow.data();
}

Fwstate *SendingWindows::stateWindow() const
{
    return m_stateWindow.data();
}
