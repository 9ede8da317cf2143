#pragma once

#include "mainwindow/core/commandtable.h"
#include "mainwindow/core/session.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// The key-counting rules, kept apart from the window so that tests can drive them
// with tables of key facts: countKey for each hooked key-down, entryEvent for each key press
// and input-method event that reaches the entry pane.

// Keys as the decimal text of their Windows virtual-key code ("65" for A).
struct KeyTables {
    QStringList selectRepeatKeys;
    QStringList leftHandKeys;
    QStringList rightHandKeys;
    QStringList digitCommitTexts;
    QStringList symbolCommitTexts;
    QHash<QString, QString> keyNameMap; // key -> character appended to the key log
};

// What countKey needs to know about the moment of the key.
struct KeyContext {
    int typedLength = 0; // length before the key takes effect (the hook runs first)
    bool entryHasFocus = true;
    bool externalImeMode = true;
    QString skillKey;
    int kongGe = 0; // myApp::KongGe: 0 Space is a right-hand key, 1 left-hand, other values neither
};

// Main-window members that the entry pane's rules keep.
struct EntryPaneState {
    QString lastEventText; // text of the last key press, or commit string of the last input-method event
    QString lastPreeditText; // preedit of the last input-method event (fallback counting only)
    int lastInputLength = 0;
    int wordCharCount = 0; // characters of commits of two or more characters
    int repeatBackspaceGap = 0; // 退格 figure recorded at the last Backspace that reached the pane
    // What the hook watch knows of the input method's last events: its preedit, and whether the
    // last event on the pane emptied the preedit without a commit.
    QString watchedPreedit;
    bool preeditClearedWithoutCommit = false;
};

// One event of the entry pane (or of the title label, which shares the window's double click
// and resize rules with it). Only key presses and input-method events are counted.
struct EntryEvent {
    enum Type { KeyPress, InputMethod, FocusOut, DoubleClick, Resize, Other };
    enum Source { EntryPane, TitleLabel };
    Type type = KeyPress;
    Source source = EntryPane;
    int key = 0; // Qt::Key of a key press
    bool autoRepeat = false;
    bool isPaste = false; // the key press matches the platform's paste sequence
    QString text; // a key press's text, or an input-method event's commit string
    QString preedit; // an input-method event's preedit string
    int virtualKey = 0; // the key's virtual-key code (for auto-repeated presses)
    // The hook saw this key press's own raw press, so it had its chance to count the key
    // before the pane got it (perhaps together with the next keys, when events come in batches).
    bool hookSawIt = false;
};

struct EntryContext {
    KeyContext keys;
    int paneLength = 0; // length of the pane's text before the event
    bool clockStarted = false;
    bool symbolSelectRepeat = true;
    int typingMode = 0; // 原始模式 lets Return into the pane
    // Does the hook report auto-repeated key-downs itself? The Windows hook does; XInput2
    // raw events do not, so the pane's repeated key presses are counted here instead.
    bool hookReportsRepeats = false;
    QStringList returnShortcuts; // the settings of the Return-key table, in table order
};

struct EntryVerdict {
    bool consumed = false; // the event must not reach the pane
    Command returnCommand = Command::None; // what the Return key runs
};

// What the rules ask of the window while they run.
struct EntryActions {
    std::function<void()> startText; // frmMain::startSlot
    std::function<int()> reinstallHook; // 0 on success
    std::function<void()> scrollResults; // scroll the results table to its last row
};

class KeyCounter
{
public:
    KeyCounter(KeyState &state, int &hookUnavailable, const KeyTables &tables);

    static KeyTables buildKeyTables(bool symbolSelectRepeat);

    // The counting of one hooked key-down; true when it was counted.
    bool countKey(int virtualKey, const KeyContext &context);
    // A key that types text: a letter, digit, symbol, keypad key or Space.
    static bool typesText(int virtualKey);
    // An input method may answer one key with two events (the commit, then the emptied preedit;
    // or the emptied preedit, then the commit) or send an event that changes nothing: such an
    // event brings no key of its own, and the hook that counted nothing for it missed nothing.
    static bool bringsNoKey(const EntryEvent &event, const EntryPaneState &pane);

    // The entry pane's rules for one key press or input-method event.
    EntryVerdict entryEvent(
        const EntryEvent &event, const EntryContext &context, EntryPaneState &pane, const EntryActions &actions);

    // The values of the Return-key table's settings (myApp::Kjsz ... myApp::Kjzw) in table order.
    static QStringList returnShortcutSettings();
    // The first command of the Return-key table whose setting is exactly "Return".
    static Command chooseReturnAction(const QStringList &returnShortcuts);

    // Debug lines of the hook procedure for this call: only in fallback mode and only for
    // the first 100 calls of the run (hookTraceCount counts them).
    static QStringList hookTrace(int hookUnavailable, int &hookTraceCount, int keyCount);

private:
    KeyState &m_state;
    int &m_hookUnavailable;
    const KeyTables &m_tables;
};
