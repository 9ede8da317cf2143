#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

// The program's log as it goes to the service at closing. Only what the service confirmed
// leaves the file: lines written after the read stay, and a log that did not get through goes
// again with the next closing. The file is kept to a bound, its oldest lines dropped first.
namespace UploadLog
{

// About a megabyte of log is enough to tell what went wrong; more is dropped, oldest first.
constexpr qint64 defaultMaxBytes = 1024 * 1024;

struct Snapshot {
    QByteArray bytes; // the file's bytes as read (after the bound was applied)
    QString text; // what is sent: decoded, line ends as a text-mode read gives them
};

// The log to send. None when the file is missing, no regular file or unreadable; an empty file
// is removed and gives none. A file past maxBytes is first cut to its last maxBytes at a line
// start (written back through QSaveFile), so it never grows without end.
std::optional<Snapshot> read(const QString &path, qint64 maxBytes = defaultMaxBytes);

// After the service confirmed `sent`: the file loses that front part and keeps what was
// appended since; it goes when nothing is left. False (the file unchanged) when the file no
// longer begins with what was sent.
bool removeSent(const QString &path, const QByteArray &sent);

} // namespace UploadLog
