#pragma once

#include "app/core/textfile.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>
#include <QtCore/QVector>

// What phrase tagging found in the current text. A tag stands for one phrase: the tag
// marker, the 1-based number of the table line that defined the phrase, the marker again.
struct PhraseTagging {
    QString tagMarker; // first symbol of the marker list absent from the page (" " when none)
    QString phraseMarker; // next symbol absent from the page and unlike the tag marker
    QStringList phraseTags; // in table order
    QHash<QString, QString> tagToPhrase;
    QHash<QString, QString> phraseToCode;
    // The text with every tagged phrase as " " + tag + " ".
    QString phraseList;
    // The same as pieces: runs of untagged text and tags, the text's own blanks inside the
    // runs (the blanks around the tags of phraseList are no part of the text).
    QStringList phrasePieces;
    int phraseColourIndex = 0;
};

// The symbols from which both markers are drawn, in order of preference.
QString phraseMarkerSymbols();

// One line of a code table that counts for something: its word, then its code, stand one after
// the other in the table's characters from `start`; the code ends where the next entry begins.
struct CodeTableLine {
    quint32 start = 0;
    quint32 wordLength = 0;
    quint32 lineAndUse = 0; // the 1-based line number, and its uses in the top bits
};
// Moved, not copied, when the entries grow: a large table never stands twice in memory.
Q_DECLARE_TYPEINFO(CodeTableLine, Q_PRIMITIVE_TYPE);

// The code table ("编码文件/" + BianMa): one word and its code per line, separated by white
// space. Parsed once into memory whenever the table or its setting changes; the hint, the
// phrase tagging and the theoretical code length all read the parsed form. A file is read a
// piece at a time and kept compact (the words and codes in one text, a few numbers a line),
// so a table takes about twice its size on disk, also while it is read.
class CodeTable
{
public:
    // Reads and parses the file. A missing or unreadable file leaves the table empty (no
    // hints, no phrases, no code length) and returns false.
    bool load(const QString &path);
    // The table `name` (a setting) of `folder`: a name that leaves the folder, or a file that
    // is no regular file or too large, is logged in one line and loads as a missing table.
    bool load(const QString &folder, const QString &name);
    // The same load in three steps, so that the read can run on another thread while the
    // checks and the log stay on the caller's: the path of the table `name` of `folder`
    // (empty after logging a refusal), the read of that path (any thread), and the log line
    // of a refusal the read met.
    static QString pathToRead(const QString &folder, const QString &name);
    ReadRefusal read(const QString &path);
    static void logRefusal(const QString &name, ReadRefusal refusal);
    // Same rules, from text already in memory.
    void parse(const QString &content);
    void clear();
    bool isEmpty() const;

    // Code of a word for the code hint; the first line of a word wins. Empty when none.
    QString code(const QString &word) const;
    // The hint of the next character to type: c + " " + the code in colour, or empty when
    // the entry has reached the end of the page or the character has no code.
    QString hintFor(const QString &page, const QString &entry, const QString &colour) const;

    // Finds the table's multi-character words in text; phrases win in table order, so a
    // table that lists long phrases before their parts tags the long phrases.
    PhraseTagging tagPhrases(const QString &text, const QString &page) const;

    // Code keys per character when every word of the table is typed by its code, in table
    // order; characters without an entry count one key. "1.40"; empty when the table gives
    // no value (empty text, no table, or a malformed last line).
    QString theoreticalCodeLength(const QString &text) const;

private:
    using Entry = CodeTableLine;
    enum Use : quint32 {
        Tag = 1u << 31, // a word of two or more characters: a phrase to tag
        Hint = 1u << 30, // exactly a word and a code: a hint (when it has a code)
        Length = 1u << 29, // such a line without "_" in its word: a step of the code length
        LineMask = (1u << 29) - 1,
    };
    void beginParse();
    void parseLine(QStringView line);
    void endParse();
    QStringView wordOf(int entry) const;
    QStringView codeOf(int entry) const;
    // The entry whose code is the word's hint, or -1.
    int hintEntry(QStringView word) const;

    QString m_chars;
    QVector<Entry> m_entries;
    // The entries with a hint, one for each word (its first line with a code), hashed by
    // word: entry + 1, or 0 for a free slot.
    QVector<quint32> m_hintIndex;
    int m_lineNumber = 0;
    // The last line with white space had exactly two parts (a well-formed table).
    bool m_lastSpacedLineWellFormed = false;
    bool m_loaded = false;
};

// Colouring of the tagged phrases in the untyped part of the reference pane. html is the
// reference markup; only its text changes, never the markup around it.
struct PhraseColourOptions {
    QString colourOne; // Bjone
    QString colourTwo; // Bjtwo
    bool codeHint = false; // 编码提示 on and not in free mode
    QString hintColour; // Bmcolor
};
// first: the page is shown anew (the colour count restarts). Returns the coloured markup;
// extraHint receives the hint of a phrase that begins the untyped part (empty otherwise,
// untouched when codeHint is off).
QString colourPhrases(
    const QString &html, bool first, PhraseTagging *tagging, const PhraseColourOptions &options, QString *extraHint);
