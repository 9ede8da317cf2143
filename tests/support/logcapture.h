#pragma once

#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

// Collects the messages of the Qt message handler while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    QStringList lines;
    QString all() const { return lines.join(QLatin1Char('\n')); }

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message);
    static LogCapture *current;
    QtMessageHandler previous = nullptr;
};
