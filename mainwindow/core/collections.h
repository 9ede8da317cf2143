#pragma once

#include <QtCore/QString>

// The characters the user found hard: wrongly typed ones (错字收集) and slowly typed ones
// (慢字收集), each character once, in the order of first collection. Read at start,
// extended while typing, written at exit, offered as texts by the sending window.
extern QString wrongCharCollection;
extern QString slowCharCollection;

QString wrongCollectionFileName(); // "错字收集.txt", in the working directory
QString slowCollectionFileName(); // "慢字收集.txt"
QString wrongCollectionTitle(); // "错字收集": the collection itself is being practised
QString slowCollectionTitle(); // "慢字收集"

// Each character (a surrogate pair counts as one) at its first occurrence, order kept.
QString firstOccurrences(const QString &text);

// Reads both collections; a missing file gives an empty collection.
void loadWrongCharCollection();
void loadSlowCharCollection();
// Writes each collection that holds characters, or that practice emptied since it was read
// (so practised characters do not come back at the next start). An empty collection that
// was empty from the start leaves its file alone. Returns false when a write failed.
bool saveCharCollections();

// Collects the expected characters at the wrong positions of the page shown. Runs on every
// change of the entry pane; scans only when the entry has grown past what was scanned.
class WrongCharCheck
{
public:
    void check(const QString &page, const QString &entry, const QString &title, QString *collection);
    int scanLength() const { return m_scanLength; }

private:
    int m_scanLength = 0;
};

// Collects the reference characters of input that arrived slower than the limit, measured
// between two growths of the entry.
class SlowCharCheck
{
public:
    // A new text or a retype: the pause before its first characters says nothing about
    // them, so the check forgets the previous text's length and time.
    void startText();
    // lastInput: the key text or commit string that last reached the entry pane.
    // nowMs: a monotonic time in milliseconds.
    void check(const QString &page, const QString &entry, const QString &lastInput, const QString &title,
        int limitPerMinute, qint64 nowMs, QString *collection);
    int scanLength() const { return m_scanLength; }

private:
    int m_scanLength = 0;
    qint64 m_lastMs = 0;
    bool m_hasTime = false;
};

// The live count of wrong characters on the page shown (handleWrongWord).
struct PageWrong {
    QString pageWrongChars;
    int pageWrongCount = 0;
    int wrongCount = 0;
};
PageWrong countPageWrong(
    const QString &page, const QString &entry, int textLength, int pageSize, int lookBack, int turnedPagesWrongCount);

// The comparison of the whole text with what was typed, at its end.
struct WrongCharacters {
    QString expected; // wrongExpectedChars
    QString typed; // wrongTypedChars
    int count = 0;
};
// timed: 计时模式 on; elapsedMs: the typing time; limitSeconds: its limit.
WrongCharacters countWrongCharacters(
    const QString &currentText, const QString &typedText, bool timed, qint64 elapsedMs, int limitSeconds);
