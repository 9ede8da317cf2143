#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// The one text reader and writer of the program.

// Decodes the bytes of a text file: a byte-order mark decides (UTF-8, UTF-16 LE/BE, UTF-32
// LE/BE; the mark itself is dropped); otherwise strict UTF-8 when the bytes are valid UTF-8;
// otherwise GB18030 (files made on Windows). Line ends are left as they are.
QString decodeText(const QByteArray &bytes);

// Line ends of a text read: Text (as a file opened in text mode: every CR LF becomes LF) or Keep.
enum class LineEnds { Text, Keep };

// Reads a whole text file with decodeText(), by default in text mode (CR LF becomes LF). *ok
// (when given) is false when the file could not be opened; the result is then empty.
QString readTextFile(const QString &path, bool *ok = nullptr, LineEnds lineEnds = LineEnds::Text);

// Replaces the content of a text file with `text` in UTF-8 without a byte-order mark, line ends
// unchanged, through QSaveFile (a crash mid-write leaves the old file whole). A missing folder
// is created. True when the file was written.
bool writeTextFileUtf8(const QString &path, const QString &text);

// Makes a title (from a web text, a chat window, the user) safe as one file name inside its
// folder: path separators, control characters and the characters Windows forbids in names
// (: * ? " < > |) become "_"; runs of dots become one dot and leading dots and blanks go, so no
// ".." and no hidden or "." name remain; trailing dots and blanks go; at most 80 characters.
// The empty text stays empty. Every caller that turns a title into a file name uses this.
QString safeFileName(const QString &title);
