#pragma once

#include "practice/core/imetable.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>
#include <QtCore/Qt>

// Changes of the typing session's key counters.
struct ImeCounts {
    int selectRepeat = 0;
    int backspace = 0;
    int correction = 0;
};

// One key press as the engine reads it.
struct ImeKeyEvent {
    int key = 0; // Qt::Key
    QString text;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat = false; // a held key's repeated press
};

// What the engine tells its window, and the one thing it asks of it.
class ImeHost
{
public:
    virtual ~ImeHost() = default;
    // The code line shows the code.
    virtual void showCode(const QString &code) = 0;
    // Cell `index` (0 to 9) shows the text, as plain text.
    virtual void showCell(int index, const QString &text) = 0;
    // The key captions and the input-type line follow the input type.
    virtual void showInputType(const QString &inputType) = 0;
    // Every commit, also without a target; `intoTarget`: a target is recorded and takes it.
    virtual void commit(const QString &text, bool intoTarget) = 0;
    // In the target: the selection goes, or else the character before the cursor.
    virtual void deleteBackward() = 0;
    virtual void hideWindow() = 0;
    virtual void count(const ImeCounts &change) = 0;
    // Whether the keyboard hook counts the keys (and their Backspaces) before the engine sees
    // them. False in the fallback counting, which cannot see what the input method takes:
    // those keys then change no counter.
    virtual bool hookCountsKeys() const = 0;
};

// A change of the program's keyboard focus as the engine reads it.
struct ImeFocus {
    bool oldWidget = false; // there was a focus widget before
    bool nowWidget = false; // there is one now
    bool nowInsideWindow = false; // it is the input method window or one of its widgets
    bool nowEntryPane = false; // it is the entry pane ("textEdit2")
    bool externalImeMode = true; // the built-in input method is not in use
};

struct ImeFocusStep {
    enum Visibility { Unchanged, Show, Hide };
    bool handled = false;
    Visibility visibility = Unchanged;
    // Place the window by its position mode (the setting Position is "跟随光标").
    bool place = false;
};

// The built-in input method: the table, the code, the candidates and the rules that commit
// them into the entry pane, and the key actions of the on-screen keys and of the keyboard.
// The window shows what the engine reports and hands it the keys; the settings (Mabiao,
// Hxnum, Zdmc ...) are read at each use.
class ImeEngine
{
public:
    explicit ImeEngine(ImeHost &host);

    // Opens the table named by Mabiao; on failure writes "can't open this bm.txt!!" to the log
    // and every lookup finds nothing (the rules still run).
    bool init();
    const ImeTable &table() const { return m_table; }

    // ---- operations ----
    // Looks the code up and runs the automatic rules.
    void lookupCode();
    void showCandidatePage();
    // Commits the word of cell index + 1 (an index beyond the page commits nothing).
    void selectCandidate(int index);
    void insertText(const QString &text);
    void deleteBackward();
    // Empties the ten cells and the candidates; the code, the remembered candidates and the
    // last commit stay.
    void clearCandidates();

    // ---- key actions ----
    // A letter or symbol key in "chinese": `t` extends the code.
    void codeKey(const QString &name, const QString &t);
    void numberKey(const QString &name, const QString &caption);
    void otherKey(const QString &caption);
    void spaceKey();
    void enterKey();
    // btnDelete; `counted` is false for the Backspace key in the fallback counting.
    void deleteKey(bool counted = true);
    // A held Escape's repeats drop nothing more and count nothing: no correction of its own.
    void escapeKey(bool repeated = false);
    void previousPage();
    void nextPage();

    // A click on the on-screen key of that name.
    void clickKey(const QString &name);
    // A key press while the window is shown: true when the engine took it (the entry pane
    // must not see it). Nothing is taken while no target is recorded.
    bool keyPress(const ImeKeyEvent &event);
    // Records or drops the target (a focus change); dropping resets the input type.
    ImeFocusStep focusChanged(const ImeFocus &focus);

    void setInputType(const QString &type);
    void setTarget(bool recorded);

    // ---- state ----
    const QString &code() const { return m_code; }
    const QString &cell(int index) const { return m_cells[index]; }
    QStringList cells() const;
    QStringList candidateWords() const;
    QStringList candidateHints() const;
    const QStringList &pageWords() const { return m_pageWords; }
    int candidateCursor() const { return m_cursor; }
    int candidateCount() const { return m_candidates.size(); }
    const QString &firstCandidate() const { return m_first; }
    const QString &secondCandidate() const { return m_second; }
    const QString &thirdCandidate() const { return m_third; }
    const QString &lastCommit() const { return m_lastCommit; }
    const QString &carriedKey() const { return m_carriedKey; }
    const QString &targetKind() const { return m_targetKind; }
    const QString &inputType() const { return m_inputType; }
    bool quoteOpen() const { return m_quoteOpen; }

    // The page size (Hxnum): 1 to 10; an empty, non-numeric or other value reads as 10.
    static int pageSize();
    // A code length setting (Zdmc, Dpmc, Qpmc): a whole number; empty or not a number reads as 0.
    static int codeLength(const QString &setting);

private:
    void setCode(const QString &code);
    void setCell(int index, const QString &text);
    // A code given up without a commit: the remembered candidates go with it, so a symbol key
    // never pushes out a word of an abandoned code. Inside a symbol key's own lookup they stay
    // until its rules have run: "abc," with a four-key clear rule still commits abc's word.
    void dropCode();
    void forgetCandidates();
    void backspaceKey();

    ImeHost &m_host;
    ImeTable m_table;
    QString m_code; // the code line
    QString m_cells[10];
    QVector<int> m_candidates; // table entries of the last lookup, in file order
    int m_lookupLength = 0; // the length of the code they were looked up for
    QStringList m_pageWords;
    int m_cursor = 0;
    QString m_first;
    QString m_second;
    QString m_third;
    QString m_lastCommit;
    QString m_carriedKey;
    QString m_targetKind;
    QString m_inputType;
    bool m_quoteOpen = false;
    bool m_firstFocus = true;
    bool m_inSymbolKey = false;
    bool m_forgetAfterSymbol = false;
};
