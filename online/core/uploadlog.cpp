#include "online/core/uploadlog.h"

#include "app/core/textfile.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

#include <limits>

namespace
{

bool replaceFile(const QString &path, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QFile::remove(path);
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The last maxBytes of the file, from the first line start in them; the whole tail when it
// holds no line end at all.
std::optional<QByteArray> readTail(const QString &path, qint64 size, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(size - maxBytes))
        return std::nullopt;
    QByteArray tail = file.read(maxBytes);
    if (tail.size() != maxBytes)
        return std::nullopt;
    // The byte before the tail ended a line: the tail starts on a line of its own.
    file.seek(size - maxBytes - 1);
    const bool atLineStart = file.read(1) == "\n";
    const int lineEnd = tail.indexOf('\n');
    if (!atLineStart && lineEnd >= 0 && lineEnd + 1 < tail.size())
        tail.remove(0, lineEnd + 1);
    return tail;
}

} // namespace

namespace UploadLog
{

std::optional<Snapshot> read(const QString &path, qint64 maxBytes)
{
    // Judged as a regular file of any size: a bigger one is cut below, not refused.
    if (fileRefusal(path, std::numeric_limits<qint64>::max()) != ReadRefusal::None)
        return std::nullopt;
    const qint64 size = QFile(path).size();
    Snapshot snapshot;
    if (size > maxBytes) {
        const std::optional<QByteArray> tail = readTail(path, size, maxBytes);
        if (!tail)
            return std::nullopt;
        snapshot.bytes = *tail;
        // Written back, so the file keeps its bound and begins with what is sent. A file that
        // cannot be written is still sent; it is then not removed after the reply.
        replaceFile(path, snapshot.bytes);
    } else if (readFileBytes(path, &snapshot.bytes, maxBytes) != ReadRefusal::None) {
        return std::nullopt;
    }
    if (snapshot.bytes.isEmpty()) {
        QFile::remove(path);
        return std::nullopt;
    }
    snapshot.text = decodeText(snapshot.bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return snapshot;
}

bool removeSent(const QString &path, const QByteArray &sent)
{
    QByteArray now;
    if (readFileBytes(path, &now) != ReadRefusal::None || !now.startsWith(sent))
        return false;
    return replaceFile(path, now.mid(sent.size()));
}

} // namespace UploadLog
