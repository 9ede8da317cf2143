#pragma once

#include <QtCore/QString>

#include <functional>

// Small shared helpers.

// The MD5 digest (RFC 1321) of the text's UTF-8 bytes as 32 lower-case hexadecimal digits;
// the empty text gives the digest of zero bytes.
QString md5Hex(const QString &text);

// Returns after `ms` milliseconds of a monotonic clock while the calling thread's events keep
// being processed, in slices of at most 100 ms, at least once however late the thread runs; a
// negative or zero time returns at once. While nothing is pending the thread sleeps in the
// event dispatcher (a timer wakes it for the next slice), so waiting costs no processor time.
// Re-entrant: a slot run during the wait may wait again (the inner wait ends first). Without an
// application object it only sleeps.
void waitProcessingEvents(int ms);
// The same with the milliseconds counted by `clock` (tests give one that they move on).
using WaitClock = std::function<qint64()>;
void waitProcessingEventsBy(int ms, const WaitClock &clock);

// A text from outside the program (a chat title, a service message, a track name, a text's
// title, a group name), escaped so that it shows literally inside the program's own markup
// (the title notice, a message box, a rich-text label) and never becomes markup or a link.
QString plainText(const QString &outside);

// Logs a warning that `what` could not be written, so a full disk or a folder without write
// permission shows in the log instead of passing unseen; returns `written`.
bool warnIfNotWritten(bool written, const QString &what);

// "a" to "z" give the decimal virtual-key codes "65" to "90"; any other text (capital letters,
// several letters, digits, the empty text) gives the empty text.
QString letterToKeyCode(const QString &letter);
