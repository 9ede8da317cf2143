#include "platform/core/quitrequest.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{

int pipeFds[2] = { -1, -1 };
QPointer<QuitRequest> theInstance;

// Async-signal-safe: one write, errno kept for the interrupted code.
void onSignal(int signalNumber)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &byte, 1);
    errno = saved;
}

} // namespace

QuitRequest::QuitRequest(QObject *parent)
    : QObject(parent)
{
    m_notifier = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitRequest::readPipe);
}

QuitRequest *QuitRequest::install()
{
    if (theInstance)
        return theInstance;
    if (pipeFds[0] < 0) {
        if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
            return nullptr;
    }
    theInstance = new QuitRequest(QCoreApplication::instance());
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : { SIGINT, SIGTERM, SIGHUP })
        ::sigaction(signalNumber, &action, nullptr);
    return theInstance;
}

QuitRequest *QuitRequest::instance()
{
    return theInstance;
}

void QuitRequest::readPipe()
{
    unsigned char byte = 0;
    while (::read(pipeFds[0], &byte, 1) == 1)
        emit requested(int(byte));
}
