#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringRef>
#include <QtCore/QVector>

// The code tables of "编码文件": one entry a line, the word first, then its code. Three readers
// take them, each in its own way: the code hints (CodeTable), the code-table lookup and the
// character-split lookup. All of them read the file here and cut it into lines here; they
// differ only in how a line splits.

// The folder of the code tables, relative to the program's folder (its working directory).
QString codeTableFolder();

// The names of the folder's entries that match "*.txt", sorted by name with case ignored.
QStringList codeTableNames(const QString &folder = codeTableFolder());

// A table file as read: its text (byte-order mark, else UTF-8, else GB18030; CR LF as LF).
struct CodeTableFile {
    enum Status { Read, Missing, Refused };
    Status status = Missing;
    QString text;
};
// The table `name` of `folder` through the program's one text reader. Refused: a name that
// leaves the folder, or a file that is no regular file, too large or unreadable (logged once).
CodeTableFile readCodeTableFile(const QString &folder, const QString &name);

// The lines of a table's text: LF ends a line, a CR before it is dropped, and a final line
// end starts no further line.
QVector<QStringRef> codeTableLines(const QString &text);

// Splits at every run of white space, empty parts kept: leading white space gives an empty
// first part, trailing white space an empty last one. One part means no white space.
QVector<QStringRef> splitAtWhiteSpace(const QStringRef &line);

struct CodeTableEntry {
    QString word;
    QString code;
};

// The code-table lookup's reading, in file order: one TAB separates and empty fields count;
// the first field is the word, the second the code (it may be empty), others are ignored. A
// line without a TAB is skipped, and so is one whose word is empty (its code would otherwise
// go in at every position of the text).
QVector<CodeTableEntry> readTabEntries(const QString &text);

// The character-split lookup's reading: lines split at runs of white space, read from the
// first until the one whose first field is the character (whole, case-sensitive). Every line
// up to and including that one must have exactly two fields; the first that does not ends
// the reading as Malformed.
struct SplitCode {
    enum Verdict { Found, Absent, Malformed };
    Verdict verdict = Absent;
    QString code;
};
SplitCode findSplitCode(const QString &text, const QString &character);
