/*
 * Swaps in its own Qt message handler while an instance lives and restores the previous one
 * afterwards; a static pointer leads the handler to that instance's lines.
 */
#include "tests/support/logcapture.h"

LogCapture *LogCapture::current = nullptr;

LogCapture::LogCapture()
{
    current = this;
    previous = qInstallMessageHandler(handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previous);
    current = nullptr;
}

void LogCapture::handler(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (current)
        current->lines << message;
}
