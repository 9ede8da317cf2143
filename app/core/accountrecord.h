#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

// Date rules and derived figures of the statistics and account record; the record
// itself is in myApp (Jilu ... Uuid, ReadAccountRecord, WriteAccountRecord).
namespace AccountRecord
{

// A record date as stored in Day and Day2: QDate::toString in Qt's text-date format.
QString dateText(const QDate &date);
// Reads a record date; a text that does not parse (also the empty text) counts as `today`.
QDate parseDate(const QString &text, const QDate &today);

// Record days: days from `day` to today + 1 (1 on the first day; 0 or less when `day` lies after
// today, which the display shows as 0).
int recordDays(const QString &day, const QDate &today);
// Average keystroke rate Totaljs / Totalti; 0 when no time is recorded.
double averageKeyRate(int totalKeys, double totalSeconds);
// Average code length Totaljs / Totalco; 0 when no characters are recorded.
double averageCodeLength(int totalKeys, int totalChars);
// Total typing time in minutes: Totalti / 60.
double totalMinutes(double totalSeconds);

// The day rules of the daily bookkeeping, applied to myApp's record before it is written:
// Day2 before today: TempJilu := 0 and Day2 := today; else, TempJilu 0: Day2 := today;
// Jilu 0: Day := today. Returns true when a field changed.
bool applyDayRules(const QDate &today);

// The record's file: the file of the user's native settings store of organisation "XS Helper"
// and application "XS" (an INI file under the user's configuration folder).
QString storePath();
// The folder that holds it: files that belong with the account record (what is kept for the
// account between runs) go beside it.
QString storeFolder();

} // namespace AccountRecord
