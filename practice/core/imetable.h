#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

// The code table of the built-in input method ("mb/" + Mabiao + ".txt"): one entry a line, the
// code, a TAB, the word (further TAB fields are ignored); a line without a TAB is no entry. The
// file is read into memory once; a lookup gives every entry whose code begins with the typed
// code (case-sensitive, code units as they stand), in the file's order, nothing sorted, merged
// or de-duplicated: what reading the whole file at every key would give.
class ImeTable
{
public:
    // Reads the table `name` + ".txt" of the folder "mb" (the working directory's, the program's
    // own folder). False, with an empty table, when it cannot be read: missing, no regular file,
    // too large, or a name that leaves the folder (logged).
    bool load(const QString &name);
    // The table from text already decoded (line ends LF or CR LF).
    void parse(const QString &text);
    void clear();
    int size() const { return int(m_entries.size()); }

    QString code(int entry) const;
    QString word(int entry) const;
    // What follows `typed` in the entry's code (the entry matched it).
    QString hint(int entry, int typedLength) const;

    // The entries whose code begins with `code`, in file order (none for the empty code).
    QVector<int> lookup(const QString &code) const;

private:
    struct Entry {
        int codeStart = 0;
        int codeLength = 0;
        int wordStart = 0;
        int wordLength = 0;
    };
    const QChar *codeBegin(const Entry &entry) const { return m_text.constData() + entry.codeStart; }

    QString m_text; // the decoded file; entries point into it
    QVector<Entry> m_entries; // file order
    QVector<int> m_byCode; // entry indices ordered by code (file order among equal codes)
};
