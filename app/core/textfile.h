#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <functional>

// The one text reader and writer of the program.

// Decodes the bytes of a text file: a byte-order mark decides (UTF-8, UTF-16 LE/BE, UTF-32
// LE/BE; the mark itself is dropped); otherwise strict UTF-8 when the bytes are valid UTF-8;
// otherwise GB18030 (files made on Windows). Line ends are left as they are.
QString decodeText(const QByteArray &bytes);

// Line ends of a text read: Text (as a file opened in text mode: every CR LF becomes LF) or Keep.
enum class LineEnds { Text, Keep };

// The largest file any reader of the program takes whole; a 500,000-line code table is far below.
constexpr qint64 maxReadFileBytes = 64 * 1024 * 1024;

// Why a file gave no bytes.
enum class ReadRefusal { None, Missing, NotRegular, TooLarge, Unreadable };

// A short English reason for the log ("missing", "not a regular file", ...).
QString refusalText(ReadRefusal refusal);

// Why the file at `path` would not be read, judged without opening it (None when it would).
ReadRefusal fileRefusal(const QString &path, qint64 maxBytes = maxReadFileBytes);

// Reads a whole regular file of at most maxBytes into *bytes (emptied first). Devices, FIFOs,
// folders and larger files are refused without reading, so a configured name can neither block
// the program nor fill its memory.
ReadRefusal readFileBytes(const QString &path, QByteArray *bytes, qint64 maxBytes = maxReadFileBytes);

// Reads a whole text file with decodeText(), by default in text mode (CR LF becomes LF), through
// readFileBytes(). *ok (when given) is false when the file was not read; the result is then
// empty and *refusal (when given) says why.
QString readTextFile(
    const QString &path, bool *ok = nullptr, LineEnds lineEnds = LineEnds::Text, ReadRefusal *refusal = nullptr);

// Hands each line of `text` to `line`, without its "\n", as splitting at "\n" gives them but
// with no line after a final "\n" (so the empty text has none).
void forEachLine(QStringView text, const std::function<void(QStringView line)> &line);

// Reads a text file as readTextFile() reads it (the same decoding, in text mode), a piece at a
// time, handing each line to `line` without its line end, as splitting the whole text at "\n"
// would give them (no line after a final line end). A large file is never whole in memory.
// When a file without a byte-order mark turns out not to be UTF-8 after lines were handed
// out, `restart` is called and every line comes again, decoded as GB18030. Returns why the file
// was not read (None when it was); lines handed out before a refusal are to be forgotten.
// chunkBytes: how much is read at a time (tests make it small).
struct TextLineReader {
    std::function<void()> restart;
    std::function<void(QStringView line)> line;
};
ReadRefusal readTextFileLines(const QString &path, const TextLineReader &reader, qint64 maxBytes = maxReadFileBytes,
    qint64 chunkBytes = 256 * 1024);

// The absolute path of `name` (a file name from a setting, a listing or outside text) inside
// `folder`, after following links; empty when it would resolve outside the folder, names the
// folder itself or is empty. An absolute name is judged as it stands. A name that does not
// exist yet is judged by its folder part (empty when that folder is missing).
QString containedPath(const QString &folder, const QString &name);

// One line in the log for a named file that is not read: what it is for ("code table"), the
// name as configured (shortened) and the reason. Never any of the file's content.
void logRefusedFile(const QString &what, const QString &name, const QString &reason);

// The path of `name` in `folder` for a file to read (containedPath), or empty after logging
// the refusal: a name that leaves the folder, or a file the reader would refuse. An empty
// name, a missing folder and a missing file are no refusal: no log line (and the path of the
// missing file, or empty for the others).
QString containedFileToRead(const QString &what, const QString &folder, const QString &name);

// readTextFile() of `name` inside `folder`: a refused name or file is logged once and reads
// as a missing file (empty text, *ok false). *refusal (when given) tells the two apart: Missing
// for no name, no folder or no file, another reason (Unreadable for a name outside the folder)
// for a refused one.
QString readContainedTextFile(const QString &what, const QString &folder, const QString &name, bool *ok = nullptr,
    ReadRefusal *refusal = nullptr);

// Whether `path` names a regular file or nothing at all (a link counts as what it points to).
bool isRegularFileOrNone(const QString &path);

// The same for a file that the program opens by its name (settings, records, the log, a key,
// a file it writes): anything else in its place, a FIFO, a device or a folder, would block the
// program or never end, so it is refused. The log says so once for each path ("<what>
// "<path>" not used: not a regular file"), the caller goes on as for a missing file, and
// nothing is ever written in its place.
bool regularFileOrNone(const QString &what, const QString &path);

// Replaces the content of a text file with `text` in UTF-8 without a byte-order mark, line ends
// unchanged, through QSaveFile (a crash mid-write leaves the old file whole). A missing folder
// is created; anything but a regular file in the file's place is left as it is (see
// regularFileOrNone). True when the file was written.
bool writeTextFileUtf8(const QString &path, const QString &text);

// Makes a title (from a web text, a chat window, the user) safe as one file name inside its
// folder: path separators, control characters and the characters Windows forbids in names
// (: * ? " < > |) become "_"; runs of dots become one dot and leading dots and blanks go, so no
// ".." and no hidden or "." name remain; trailing dots and blanks go; at most 80 characters.
// The empty text stays empty. Every caller that turns a title into a file name uses this.
QString safeFileName(const QString &title);
