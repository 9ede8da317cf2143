#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

// Log file, relative to the working directory.
QString logFilePath();

// One line of the log, without its line end: level, "File:(f) Line:(n)", the message
// unchanged and the time in brackets, joined by single blanks.
QString formatLogLine(QtMsgType type, const char *file, int line, const QString &message, const QDateTime &when);

// The message handler installed at start-up: appends each line and CR LF to the log file.
void logMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);
