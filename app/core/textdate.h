#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

// Reads a date in Qt's text-date form ("Mon Sep 30 2024") whatever locale wrote it. Qt 5 writes
// that form with the system locale's day and month names ("周一 9月 30 2024" under zh_CN) and
// reads back only the names of the locale it runs under and English ones, so a record written
// under one locale would otherwise count as unreadable after a change of locale.
// An invalid date when the text is no such date in any locale.
QDate readTextDate(const QString &text);
