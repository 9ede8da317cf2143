#include "app/core/logmessage.h"

#include "app/core/textfile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QTextStream>

#include <cstdio>

QString logFilePath()
{
    return QStringLiteral("CONFIG/log.txt");
}

QString formatLogLine(QtMsgType type, const char *file, int line, const QString &message, const QDateTime &when)
{
    QString level;
    switch (type) {
    case QtDebugMsg:
        level = QStringLiteral("Debug:");
        break;
    case QtWarningMsg:
        level = QStringLiteral("Warning:");
        break;
    case QtCriticalMsg:
        level = QStringLiteral("Critical:");
        break;
    case QtFatalMsg:
        level = QStringLiteral("Fatal:");
        break;
    default:
        break;
    }
    const QString where
        = QStringLiteral("File:(%1) Line:(%2)").arg(file ? QString::fromUtf8(file) : QString()).arg(line);
    const QString time = QStringLiteral("(%1)").arg(when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ddd")));
    // Joined rather than filled in with arg(), so a "%1" inside the message stays as it is.
    return level + QLatin1Char(' ') + where + QLatin1Char(' ') + message + QLatin1Char(' ') + time;
}

void logMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    const QString text = formatLogLine(type, context.file, context.line, message, QDateTime::currentDateTime());
    // A FIFO (or a device, a folder) in the log's place would block the program at its first
    // line: such a log is not opened, and what it would hold goes to the standard error.
    if (!isRegularFileOrNone(logFilePath())) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            fprintf(stderr, "Log file \"%s\" not used: not a regular file\n", qUtf8Printable(logFilePath()));
        }
        fprintf(stderr, "%s\n", qUtf8Printable(text));
        return;
    }
    QFile file(logFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        // A missing CONFIG folder would otherwise lose every line of the run.
        QDir().mkpath(QFileInfo(file.fileName()).path());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
    }
    QTextStream out(&file);
    out << text << "\r\n";
    out.flush();
    file.close();
}
