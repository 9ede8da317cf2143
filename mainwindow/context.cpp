#include "mainwindow/context.h"

#include <QtCore/QMetaMethod>

// A member of the window, not its child: it must outlive the features, which the window
// deletes first.
MainWindowContext::MainWindowContext(QWidget *window, TypingSession &session, TypingWindow &typing)
    : QObject(nullptr)
    , m_window(window)
    , m_session(session)
    , m_typing(typing)
{
}

// A service of another feature that has not landed is no request at all: the caller then
// does the least itself.
bool MainWindowContext::provided(const QMetaMethod &signal) const
{
    return isSignalConnected(signal);
}

bool MainWindowContext::sendToWebGroup()
{
    if (!provided(QMetaMethod::fromSignal(&MainWindowContext::webGroupSendRequested)))
        return false;
    emit webGroupSendRequested();
    return true;
}

bool MainWindowContext::loadTextFromWebGroup()
{
    if (!provided(QMetaMethod::fromSignal(&MainWindowContext::webGroupTextRequested)))
        return false;
    emit webGroupTextRequested();
    return true;
}

bool MainWindowContext::loadQQGroupText(int kind)
{
    if (!provided(QMetaMethod::fromSignal(&MainWindowContext::cloudGroupTextRequested)))
        return false;
    emit cloudGroupTextRequested(kind);
    return true;
}

bool MainWindowContext::openTextChallenge(const QString &name)
{
    if (!provided(QMetaMethod::fromSignal(&MainWindowContext::textChallengeRequested)))
        return false;
    emit textChallengeRequested(name);
    return true;
}
