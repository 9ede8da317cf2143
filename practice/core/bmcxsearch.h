#pragma once

#include "mainwindow/core/codetablereader.h"

#include <QtCore/QString>
#include <QtCore/QVector>

// The two results of a code-table search (编码查询).
struct CodeSearchResult {
    QString codes; // every found word replaced by its code and one blank
    QString textAndCodes; // every found word followed by its code and one blank
};

// The search: the table's entries in file order; an entry whose word stands in what is left
// of the text (exact, case-sensitive) replaces every occurrence there, left to right without
// overlap. What an earlier entry replaced is settled: a later word never matches inside it,
// inside the code put in its place, nor across its edge, so the text-and-code result gives
// each replaced word once, followed by its code. Whatever no entry matched stays as it is.
CodeSearchResult searchCodes(const QString &text, const QVector<CodeTableEntry> &entries);

// The table of the code-table lookup window: opened by name from the table folder and read
// whole at once (the window searches the table last opened, from its first line, each time).
class CodeLookupTable
{
public:
    // Opens the table `name` of `folder`; a table that cannot be read says "can't open this
    // zk.txt!!" in the log and leaves the table empty. True when it was read.
    bool open(const QString &folder, const QString &name);
    // The search of the text against the table. While the table's file is gone, or no table
    // was read, both results are the text unchanged.
    CodeSearchResult search(const QString &text) const;
    int size() const { return m_entries.size(); }

private:
    QString m_path;
    QVector<CodeTableEntry> m_entries;
};
