#pragma once

#include <QtCore/QObject>

class QSocketNotifier;

// A request from outside to end the program: SIGINT, SIGTERM or SIGHUP. The signal handler
// only writes the signal's number into a pipe; the GUI thread reads it through a socket
// notifier and emits requested(), so the main window can run its normal closing sequence
// (collections, record increments, log) instead of the process just dying.
class QuitRequest : public QObject
{
    Q_OBJECT

public:
    // Installs the handlers once per process and returns the object that reports them
    // (owned by the application object). Call on the GUI thread after the application exists.
    static QuitRequest *install();
    static QuitRequest *instance();

signals:
    void requested(int signalNumber);

private:
    explicit QuitRequest(QObject *parent);
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
};
