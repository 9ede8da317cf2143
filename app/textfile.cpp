/*
 * Decodes and writes text files and turns titles into file names. readTextFile() passes the whole
 * file to decodeText(), which tries byte-order marks, then UTF-8, then GB18030, whose result is
 * taken unchecked and so must come last. Writing fills a temporary file that replaces the target
 * at commit().
 */
#include "app/textfile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QTextCodec>

namespace
{

bool startsWith(const QByteArray &bytes, const char *mark, int size)
{
    // The size test keeps memcmp inside short input; the length is passed because some marks
    // contain zero bytes.
    return bytes.size() >= size && memcmp(bytes.constData(), mark, size_t(size)) == 0;
}

QString decodeWith(const char *codecName, const QByteArray &bytes, int skip)
{
    QTextCodec *codec = QTextCodec::codecForName(codecName);
    if (!codec)
        return QString();
    // The caller has already skipped any mark, so the codec must not look for one.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return codec->toUnicode(bytes.constData() + skip, bytes.size() - skip, &state);
}

} // namespace

QString decodeText(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    // Byte-order marks; the 4-byte UTF-32 LE mark begins like UTF-16 LE's, so it is tested first.
    if (startsWith(bytes, "\xEF\xBB\xBF", 3))
        return decodeWith("UTF-8", bytes, 3);
    if (startsWith(bytes, "\xFF\xFE\x00\x00", 4))
        return decodeWith("UTF-32LE", bytes, 4);
    if (startsWith(bytes, "\x00\x00\xFE\xFF", 4))
        return decodeWith("UTF-32BE", bytes, 4);
    if (startsWith(bytes, "\xFF\xFE", 2))
        return decodeWith("UTF-16LE", bytes, 2);
    if (startsWith(bytes, "\xFE\xFF", 2))
        return decodeWith("UTF-16BE", bytes, 2);

    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    // The state records invalid bytes and a character cut off at the end; either rules out UTF-8.
    // In GB18030, "中" is D6 D0: D6 opens a two-byte UTF-8 character that D0 cannot continue, so
    // the fallback decodes it.
    const QString text = utf8->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return text;
    return decodeWith("GB18030", bytes, 0);
}

QString readTextFile(const QString &path, bool *ok, LineEnds lineEnds)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    if (!opened)
        return QString();
    QString text = decodeText(file.readAll());
    // Translated after decoding, so a UTF-16 text keeps its bytes whole.
    if (lineEnds == LineEnds::Text)
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

bool writeTextFileUtf8(const QString &path, const QString &text)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    // A short write drops the temporary file and leaves the target untouched.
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
        // The dot test looks at the output so far: "../x" becomes "._x" here, and the trimming
        // below makes it "_x".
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
    // Stopping at `begin` leaves a title of nothing but dots and blanks empty; it becomes "_" at
    // the end.
    while (end > begin && (name.at(end - 1) == QLatin1Char('.') || name.at(end - 1).isSpace()))
        --end;
    name = name.mid(begin, end - begin);
    const int maxLength = 80;
    if (name.size() > maxLength) {
        // The limit counts UTF-16 units: if unit 79 is a high surrogate, its partner is unit 80,
        // so the cut moves back to 79.
        int cut = maxLength;
        if (name.at(cut - 1).isHighSurrogate())
            --cut; // never split a character outside the basic plane
        name.truncate(cut);
        // The cut can expose a new trailing dot or blank, so the end is trimmed again.
        while (!name.isEmpty() && (name.endsWith(QLatin1Char('.')) || name.at(name.size() - 1).isSpace()))
            name.chop(1);
    }
    if (name.isEmpty() && !title.isEmpty())
        name = QStringLiteral("_");
    return name;
}
