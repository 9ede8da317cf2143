#include "app/core/textfile.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtCore/QTextCodec>

namespace
{

bool startsWith(const QByteArray &bytes, const char *mark, int size)
{
    return bytes.size() >= size && memcmp(bytes.constData(), mark, size_t(size)) == 0;
}

QString decodeWith(const char *codecName, const QByteArray &bytes, int skip)
{
    QTextCodec *codec = QTextCodec::codecForName(codecName);
    if (!codec)
        return QString();
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return codec->toUnicode(bytes.constData() + skip, bytes.size() - skip, &state);
}

// The codec that a byte-order mark at the start of `bytes` names, and the mark's length; no
// codec without a mark.
struct ByteOrderMark {
    const char *codec = nullptr;
    int length = 0;
};
ByteOrderMark byteOrderMark(const QByteArray &bytes)
{
    // The 4-byte UTF-32 LE mark begins like UTF-16 LE's, so it is tested first.
    if (startsWith(bytes, "\xEF\xBB\xBF", 3))
        return { "UTF-8", 3 };
    if (startsWith(bytes, "\xFF\xFE\x00\x00", 4))
        return { "UTF-32LE", 4 };
    if (startsWith(bytes, "\x00\x00\xFE\xFF", 4))
        return { "UTF-32BE", 4 };
    if (startsWith(bytes, "\xFF\xFE", 2))
        return { "UTF-16LE", 2 };
    if (startsWith(bytes, "\xFE\xFF", 2))
        return { "UTF-16BE", 2 };
    return {};
}

} // namespace

QString decodeText(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    const ByteOrderMark mark = byteOrderMark(bytes);
    if (mark.codec)
        return decodeWith(mark.codec, bytes, mark.length);

    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text = utf8->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return text;
    return decodeWith("GB18030", bytes, 0);
}

QString refusalText(ReadRefusal refusal)
{
    switch (refusal) {
    case ReadRefusal::None:
        return QString();
    case ReadRefusal::Missing:
        return QStringLiteral("missing");
    case ReadRefusal::NotRegular:
        return QStringLiteral("not a regular file");
    case ReadRefusal::TooLarge:
        return QStringLiteral("too large");
    case ReadRefusal::Unreadable:
        return QStringLiteral("unreadable");
    }
    return QString();
}

ReadRefusal fileRefusal(const QString &path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.exists())
        return ReadRefusal::Missing;
    // Resources (":/...") are regular files to QFileInfo as well.
    if (!info.isFile())
        return ReadRefusal::NotRegular;
    if (info.size() > maxBytes)
        return ReadRefusal::TooLarge;
    return ReadRefusal::None;
}

namespace
{

// Opens a file that passes the checks for reading; the refusal otherwise.
ReadRefusal openChecked(QFile &file, qint64 maxBytes)
{
    const ReadRefusal refusal = fileRefusal(file.fileName(), maxBytes);
    if (refusal != ReadRefusal::None)
        return refusal;
    return file.open(QIODevice::ReadOnly) ? ReadRefusal::None : ReadRefusal::Unreadable;
}

} // namespace

ReadRefusal readFileBytes(const QString &path, QByteArray *bytes, qint64 maxBytes)
{
    bytes->clear();
    QFile file(path);
    const ReadRefusal refusal = openChecked(file, maxBytes);
    if (refusal != ReadRefusal::None)
        return refusal;
    // As much as the file holds, in one piece when it holds what it did when it was checked
    // (a read of the cap itself would take that much memory for any small file), and up to one
    // byte past the cap, so a file that grew since the check is still refused.
    for (;;) {
        const qint64 wanted
            = qMin<qint64>(maxBytes + 1 - bytes->size(), qMax<qint64>(file.size() - bytes->size() + 1, 4096));
        if (wanted <= 0)
            break;
        const QByteArray piece = file.read(wanted);
        if (piece.isEmpty())
            break;
        *bytes += piece;
    }
    if (bytes->size() > maxBytes) {
        bytes->clear();
        return ReadRefusal::TooLarge;
    }
    return ReadRefusal::None;
}

QString readTextFile(const QString &path, bool *ok, LineEnds lineEnds, ReadRefusal *refusal)
{
    QByteArray bytes;
    const ReadRefusal result = readFileBytes(path, &bytes);
    if (ok)
        *ok = result == ReadRefusal::None;
    if (refusal)
        *refusal = result;
    if (result != ReadRefusal::None)
        return QString();
    QString text = decodeText(bytes);
    // Translated after decoding, so a UTF-16 text keeps its bytes whole.
    if (lineEnds == LineEnds::Text)
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

void forEachLine(QStringView text, const std::function<void(QStringView line)> &line)
{
    int from = 0;
    for (int end = text.indexOf(QLatin1Char('\n')); end >= 0; end = text.indexOf(QLatin1Char('\n'), from)) {
        line(text.mid(from, end - from));
        from = end + 1;
    }
    if (from < text.size())
        line(text.mid(from));
}

namespace
{

// One pass over a file with one codec, lines out. A pass stops at the first byte that does not
// fit the codec: the pass that proves a file UTF-8 then gives way to GB18030, and any other
// gives way to the whole file decoded at once, as decodeText() does it (the codecs' stand-ins
// for bad bytes may differ where a piece ends).
enum class Pass { Done, BadBytes, Refused };

Pass decodeLines(QFile &file, QTextCodec *codec, int skip, const TextLineReader &reader, qint64 maxBytes,
    qint64 chunkBytes, ReadRefusal *refusal)
{
    // The byte-order mark is no part of the text.
    if (!file.seek(skip)) {
        *refusal = ReadRefusal::Unreadable;
        return Pass::Refused;
    }
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QString pending; // the start of a line whose end has not been read
    qint64 total = skip;
    for (;;) {
        const QByteArray bytes = file.read(chunkBytes);
        if (bytes.isEmpty())
            break;
        total += bytes.size();
        // A file that grew since the check is still refused.
        if (total > maxBytes) {
            *refusal = ReadRefusal::TooLarge;
            return Pass::Refused;
        }
        pending += codec->toUnicode(bytes.constData(), bytes.size(), &state);
        if (state.invalidChars != 0)
            return Pass::BadBytes;
        int from = 0;
        for (int end = pending.indexOf(QLatin1Char('\n')); end >= 0; end = pending.indexOf(QLatin1Char('\n'), from)) {
            QStringView line(pending.constData() + from, end - from);
            // Text mode: the CR of a CR LF goes with the line end.
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            reader.line(line);
            from = end + 1;
        }
        pending.remove(0, from);
    }
    if (state.remainingChars != 0)
        return Pass::BadBytes;
    if (!pending.isEmpty())
        reader.line(QStringView(pending));
    return Pass::Done;
}

} // namespace

ReadRefusal readTextFileLines(const QString &path, const TextLineReader &reader, qint64 maxBytes, qint64 chunkBytes)
{
    QFile file(path);
    const ReadRefusal unfit = openChecked(file, maxBytes);
    if (unfit != ReadRefusal::None)
        return unfit;
    // The byte-order mark decides, as in decodeText().
    const ByteOrderMark mark = byteOrderMark(file.peek(4));
    const char *codecName = mark.codec;
    const int skip = mark.length;
    ReadRefusal refusal = ReadRefusal::None;
    Pass pass = Pass::BadBytes;
    if (codecName) {
        pass = decodeLines(file, QTextCodec::codecForName(codecName), skip, reader, maxBytes, chunkBytes, &refusal);
    } else {
        pass = decodeLines(file, QTextCodec::codecForName("UTF-8"), 0, reader, maxBytes, chunkBytes, &refusal);
        if (pass == Pass::BadBytes) {
            reader.restart();
            pass = decodeLines(file, QTextCodec::codecForName("GB18030"), 0, reader, maxBytes, chunkBytes, &refusal);
        }
    }
    if (pass == Pass::BadBytes) {
        // A damaged file: read whole, as readTextFile() reads it.
        reader.restart();
        bool ok = false;
        const QString text = readTextFile(path, &ok, LineEnds::Text, &refusal);
        if (!ok)
            return refusal;
        forEachLine(text, reader.line);
        return ReadRefusal::None;
    }
    return pass == Pass::Done ? ReadRefusal::None : refusal;
}

QString containedPath(const QString &folder, const QString &name)
{
    if (name.isEmpty())
        return QString();
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return QString();
    // An absolute name is judged as itself: inside only when it names a file of the folder.
    const QString joined = QDir::cleanPath(QDir(root).filePath(name));
    // Follow links where the path exists; a name not made yet is judged by its folder.
    QString resolved = QFileInfo(joined).canonicalFilePath();
    if (resolved.isEmpty()) {
        const QFileInfo info(joined);
        const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
        if (parent.isEmpty())
            return QString();
        resolved = parent + QLatin1Char('/') + info.fileName();
    }
    if (!resolved.startsWith(root + QLatin1Char('/')))
        return QString();
    return resolved;
}

void logRefusedFile(const QString &what, const QString &name, const QString &reason)
{
    // A configured name may be anything, megabytes long included: the log keeps its start.
    const int shown = 120;
    const QString quoted = name.size() > shown ? name.left(shown) + QStringLiteral("…") : name;
    qWarning().noquote().nospace() << what << " \"" << quoted << "\" not read: " << reason;
}

QString containedFileToRead(const QString &what, const QString &folder, const QString &name)
{
    // No name, or no folder to hold it: nothing to read, and nothing to report.
    if (name.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    const QString path = containedPath(folder, name);
    if (path.isEmpty()) {
        logRefusedFile(what, name, QStringLiteral("outside its folder ") + folder);
        return QString();
    }
    const ReadRefusal refusal = fileRefusal(path);
    if (refusal != ReadRefusal::None && refusal != ReadRefusal::Missing) {
        logRefusedFile(what, name, refusalText(refusal));
        return QString();
    }
    return path;
}

QString readContainedTextFile(
    const QString &what, const QString &folder, const QString &name, bool *ok, ReadRefusal *refusal)
{
    if (ok)
        *ok = false;
    ReadRefusal why = ReadRefusal::Missing;
    QString text;
    const QString path = containedFileToRead(what, folder, name);
    if (path.isEmpty()) {
        // Nothing to read, or a name refused (and logged) by containedFileToRead.
        if (!name.isEmpty() && QFileInfo(folder).isDir())
            why = ReadRefusal::Unreadable;
    } else {
        text = readTextFile(path, ok, LineEnds::Text, &why);
        // Between the check and the read the file may have changed; still one line.
        if (why != ReadRefusal::None && why != ReadRefusal::Missing)
            logRefusedFile(what, name, refusalText(why));
    }
    if (refusal)
        *refusal = why;
    return text;
}

bool isRegularFileOrNone(const QString &path)
{
    const QFileInfo info(path);
    return !info.exists() || info.isFile();
}

bool regularFileOrNone(const QString &what, const QString &path)
{
    if (isRegularFileOrNone(path))
        return true;
    // Settings are written after every change: one line for the path, not one for each write.
    static QMutex mutex;
    static QSet<QString> reported;
    QMutexLocker lock(&mutex);
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!reported.contains(absolute)) {
        reported.insert(absolute);
        qWarning().noquote().nospace() << what << " \"" << path
                                       << "\" not used: " << refusalText(ReadRefusal::NotRegular);
    }
    return false;
}

bool writeTextFileUtf8(const QString &path, const QString &text)
{
    if (!regularFileOrNone(QStringLiteral("Text file"), path))
        return false;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString safeFileName(const QString &title)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        const ushort u = c.unicode();
        const bool control = u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
        if (control || forbidden.contains(c))
            name += QLatin1Char('_');
        else if (c == QLatin1Char('.') && name.endsWith(QLatin1Char('.')))
            continue; // a run of dots becomes one dot
        else
            name += c;
    }
    // No leading dots or blanks (no hidden file, no "." or ".."), no trailing ones (Windows drops them).
    int begin = 0;
    while (begin < name.size() && (name.at(begin) == QLatin1Char('.') || name.at(begin).isSpace()))
        ++begin;
    int end = name.size();
    while (end > begin && (name.at(end - 1) == QLatin1Char('.') || name.at(end - 1).isSpace()))
        --end;
    name = name.mid(begin, end - begin);
    const int maxLength = 80;
    if (name.size() > maxLength) {
        int cut = maxLength;
        if (name.at(cut - 1).isHighSurrogate())
            --cut; // never split a character outside the basic plane
        name.truncate(cut);
        while (!name.isEmpty() && (name.endsWith(QLatin1Char('.')) || name.at(name.size() - 1).isSpace()))
            name.chop(1);
    }
    if (name.isEmpty() && !title.isEmpty())
        name = QStringLiteral("_");
    return name;
}
