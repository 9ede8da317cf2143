#include "mainwindow/core/keycounter.h"

#include "app/core/myapp.h"
#include "mainwindow/core/typingmodes.h"
#include "platform/core/keycodemap.h"

#include <QtCore/QDebug>
#include <QtCore/qnamespace.h>

namespace
{

void appendRange(QStringList &list, int first, int last)
{
    for (int code = first; code <= last; ++code)
        list << QString::number(code);
}

QStringList codes(std::initializer_list<int> list)
{
    QStringList result;
    for (const int code : list)
        result << QString::number(code);
    return result;
}

} // namespace

KeyCounter::KeyCounter(KeyState &state, int &hookUnavailable, const KeyTables &tables)
    : m_state(state)
    , m_hookUnavailable(hookUnavailable)
    , m_tables(tables)
{
}

KeyTables KeyCounter::buildKeyTables(bool symbolSelectRepeat)
{
    KeyTables t;
    // The digit 1 picks the first candidate, so it is no select-repeat.
    if (symbolSelectRepeat)
        t.selectRepeatKeys << QStringLiteral("186") << QStringLiteral("222");
    t.selectRepeatKeys << QStringLiteral("48");
    appendRange(t.selectRepeatKeys, 50, 57);
    t.selectRepeatKeys << QStringLiteral("96");
    appendRange(t.selectRepeatKeys, 98, 105);

    t.leftHandKeys << QStringLiteral("27");
    appendRange(t.leftHandKeys, 112, 115);
    appendRange(t.leftHandKeys, 49, 53);
    appendRange(t.leftHandKeys, 65, 71);
    t.leftHandKeys << codes({ 81, 82, 83, 84, 86, 87, 88, 90, 9, 20, 160, 162, 91, 164, 192 });

    appendRange(t.rightHandKeys, 116, 123);
    t.rightHandKeys << QStringLiteral("48");
    appendRange(t.rightHandKeys, 54, 57);
    appendRange(t.rightHandKeys, 72, 80);
    t.rightHandKeys << codes({ 85, 89, 144 });
    appendRange(t.rightHandKeys, 96, 105);
    t.rightHandKeys << codes({ 107, 109, 106, 111, 110, 13, 45, 46 });
    appendRange(t.rightHandKeys, 33, 40);
    t.rightHandKeys << codes({ 161, 163, 92, 165, 189, 187, 8, 219, 221, 220, 186, 222, 188, 190, 191, 19, 44, 145 });

    t.digitCommitTexts << QStringLiteral("0");
    for (int digit = 2; digit <= 9; ++digit)
        t.digitCommitTexts << QString::number(digit);

    t.symbolCommitTexts << QStringLiteral(";") << QStringLiteral("'") << QStringLiteral("；") << QStringLiteral("‘")
                        << QStringLiteral("’") << QStringLiteral("：") << QStringLiteral("“") << QStringLiteral("”")
                        << QStringLiteral(":") << QStringLiteral("\"");

    for (int code = 65; code <= 90; ++code)
        t.keyNameMap.insert(QString::number(code), QString(QChar(code - 65 + 'a')));
    t.keyNameMap.insert(QStringLiteral("32"), QStringLiteral(" "));
    t.keyNameMap.insert(QStringLiteral("192"), QStringLiteral("`"));
    for (int code = 49; code <= 57; ++code)
        t.keyNameMap.insert(QString::number(code), QString::number(code - 48));
    t.keyNameMap.insert(QStringLiteral("48"), QStringLiteral("0"));
    const std::pair<int, const char *> symbols[] = { { 189, "-" }, { 187, "=" }, { 219, "[" }, { 221, "]" },
        { 220, "\\" }, { 186, ";" }, { 222, "'" }, { 188, "," }, { 190, "." }, { 191, "/" } };
    for (const auto &symbol : symbols)
        t.keyNameMap.insert(QString::number(symbol.first), QLatin1String(symbol.second));
    return t;
}

bool KeyCounter::countKey(int virtualKey, const KeyContext &context)
{
    KeyCounters &c = m_state.counters;
    m_state.lastKeyCountable = true;
    // Modifiers and Tab before the text begins are how a typist gets ready, not typing; the
    // right-hand modifiers are not on this list and count. The text has begun with its first
    // character, or with the first key that types, which an input method may commit later.
    if (context.typedLength == 0 && !m_state.typingKeyCounted
        && (virtualKey == VirtualKey::Tab || virtualKey == VirtualKey::LeftAlt || virtualKey == VirtualKey::LeftShift
            || virtualKey == VirtualKey::LeftControl || virtualKey == VirtualKey::LeftWindows))
        m_state.lastKeyCountable = false;
    if (m_hookUnavailable != 0 || !context.entryHasFocus || !m_state.lastKeyCountable)
        return false;

    c.keyCount += 1;
    if (typesText(virtualKey))
        m_state.typingKeyCounted = true;
    const QString s = QString::number(virtualKey);
    m_state.keyLog += m_tables.keyNameMap.value(s);
    if (s == context.skillKey)
        c.skillHitCount += 1;
    if (virtualKey == VirtualKey::Return)
        c.enterCount += 1;

    const int typed = context.typedLength;
    if (virtualKey == VirtualKey::Backspace) {
        c.backspaceCount += 1;
        if (c.backspaceMark == 0)
            c.backspaceMark = typed;
        else if (c.backspaceMark <= typed)
            c.backspaceMark = 0; // the next Backspace starts a new run
    } else if (c.backspaceMark > 0) {
        if (c.backspaceMark > typed)
            c.retypedKeyCount += 1;
        else
            c.backspaceMark = 0; // the typing has caught up with where the run began
    }

    if (context.externalImeMode && m_tables.selectRepeatKeys.contains(s))
        c.selectRepeatCount += 1;
    if (m_tables.leftHandKeys.contains(s))
        c.leftHandKeyCount += 1;
    if (m_tables.rightHandKeys.contains(s))
        c.rightHandKeyCount += 1;
    if (virtualKey == VirtualKey::Space) {
        if (context.kongGe == 0)
            c.rightHandKeyCount += 1;
        else if (context.kongGe == 1)
            c.leftHandKeyCount += 1;
    }
    return true;
}

bool KeyCounter::typesText(int virtualKey)
{
    return virtualKey == VirtualKey::Space || (virtualKey >= '0' && virtualKey <= '9')
        || (virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= 96 && virtualKey <= 111) // the keypad
        || (virtualKey >= 186 && virtualKey <= 192) || (virtualKey >= 219 && virtualKey <= 223) || virtualKey == 226;
}

bool KeyCounter::bringsNoKey(const EntryEvent &event, const EntryPaneState &pane)
{
    if (event.type != EntryEvent::InputMethod)
        return false;
    if (event.text.isEmpty())
        return event.preedit == pane.watchedPreedit;
    return event.preedit.isEmpty() && pane.preeditClearedWithoutCommit;
}

EntryVerdict KeyCounter::entryEvent(
    const EntryEvent &event, const EntryContext &context, EntryPaneState &pane, const EntryActions &actions)
{
    KeyCounters &c = m_state.counters;
    const bool keyPress = event.type == EntryEvent::KeyPress;

    // A held key repeats without raw events; its repeated presses reach the pane and are
    // counted as the hook would have counted them, before any rule below looks at the count.
    if (keyPress && event.autoRepeat && m_hookUnavailable == 0 && !context.hookReportsRepeats)
        countKey(event.virtualKey, context.keys);

    if (m_hookUnavailable == 0 && context.keys.typedLength == 0 && !m_state.lastKeyCountable)
        return {};

    if (!context.clockStarted && actions.startText)
        actions.startText();

    const bool noKey = bringsNoKey(event, pane);
    if (keyPress) {
        pane.preeditClearedWithoutCommit = false;
    } else {
        pane.preeditClearedWithoutCommit
            = event.text.isEmpty() && event.preedit.isEmpty() && !pane.watchedPreedit.isEmpty();
        pane.watchedPreedit = event.preedit;
    }

    if (noKey) {
        // Nothing to watch: the key of this event was the one before.
    } else if (c.keyCount == 0) {
        // The hook missed this key. It is counted here only when the fallback below will not
        // count it, so the first key of a text is one key in fallback mode too.
        if (m_hookUnavailable == 0) {
            if (actions.reinstallHook && actions.reinstallHook() != 0)
                m_hookUnavailable = 1;
            else
                c.keyCount = 1;
        }
    } else if (m_hookUnavailable == 0 && !(keyPress && event.hookSawIt) && m_state.lastKeyNum > 0
        && m_state.lastKeyNum >= c.keyCount && !m_state.keyLog.isEmpty()) {
        // Keys reach the pane but the hook has counted none since the previous one. A press
        // whose raw press the hook saw is no sign of that: the hook read it, with the next
        // ones, before the pane's events of the same moment came through.
        const int result = actions.reinstallHook ? actions.reinstallHook() : 0;
        if (result != 0)
            m_hookUnavailable = 1;
        qDebug().noquote() << QStringLiteral("发起reHook，E:%1LastKeyNum:%2hook结果：%3")
                                  .arg(c.keyCount)
                                  .arg(m_state.lastKeyNum)
                                  .arg(result);
    }
    m_state.lastKeyNum = c.keyCount;

    pane.lastEventText = event.text;

    if (m_hookUnavailable == 1) {
        c.keyCount += 1;
        // The commit of what was just composed is no key of its own.
        if (!pane.lastEventText.isEmpty() && pane.lastEventText == pane.lastPreeditText)
            c.keyCount -= 1;
        if (!keyPress) {
            if (pane.lastPreeditText.isEmpty() && event.preedit.isEmpty())
                c.keyCount -= 1;
            pane.lastPreeditText = event.preedit;
        }
    }

    // A digit or symbol that arrives as text was typed, not used to pick a candidate.
    if (context.keys.externalImeMode) {
        if (m_tables.digitCommitTexts.contains(pane.lastEventText))
            c.selectRepeatCount -= 1;
        if (context.symbolSelectRepeat && m_tables.symbolCommitTexts.contains(pane.lastEventText))
            c.selectRepeatCount -= 1;
    }
    if (c.selectRepeatCount < 0)
        c.selectRepeatCount = 0;

    pane.lastInputLength = pane.lastEventText.length();
    if (pane.lastInputLength > 1)
        pane.wordCharCount += pane.lastInputLength;

    if (context.paneLength <= 1 && actions.scrollResults)
        actions.scrollResults();

    // Commits come from the system's input method; while the built-in one is open they are its.
    if (!keyPress)
        return { !context.keys.externalImeMode, Command::None };

    if (event.key == Qt::Key_Backspace) {
        if (m_hookUnavailable == 1)
            c.backspaceCount += 1;
        c.correctionCount += 1;
        pane.lastInputLength -= 1;
        int gap = c.backspaceCount - c.correctionCount;
        // Every repeated Backspace that reaches the pane is a correction, so the 退格 figure
        // must not grow during a run of them. The reference is the current text's gap before
        // the repeat, not the 退格 of the results row, which is the previous text's until the
        // row is refreshed.
        if (event.autoRepeat && gap > pane.repeatBackspaceGap) {
            c.correctionCount += gap - pane.repeatBackspaceGap;
            gap = c.backspaceCount - c.correctionCount;
        }
        if (gap < 0)
            c.correctionCount = c.backspaceCount;
        pane.repeatBackspaceGap = c.backspaceCount - c.correctionCount;
        return {};
    }

    if (event.isPaste)
        return { true, Command::None };

    if (event.key == Qt::Key_Return) {
        if (m_hookUnavailable == 1)
            c.enterCount += 1;
        if (context.typingMode == OriginalMode)
            return {};
        return { true, chooseReturnAction(context.returnShortcuts) };
    }

    if (event.key == Qt::Key_Enter) {
        if (m_hookUnavailable == 1)
            c.enterCount += 1;
        return { true, Command::None };
    }
    return {};
}

QStringList KeyCounter::returnShortcutSettings()
{
    QStringList settings;
    for (const Command command : CommandTable::returnKeyCommands())
        settings << *CommandTable::info(command).shortcut;
    return settings;
}

Command KeyCounter::chooseReturnAction(const QStringList &returnShortcuts)
{
    const int index = returnShortcuts.indexOf(QStringLiteral("Return"));
    const QVector<Command> &commands = CommandTable::returnKeyCommands();
    return index >= 0 && index < commands.size() ? commands.at(index) : Command::None;
}

QStringList KeyCounter::hookTrace(int hookUnavailable, int &hookTraceCount, int keyCount)
{
    QStringList lines;
    if (hookUnavailable != 1 || hookTraceCount >= 100)
        return lines;
    hookTraceCount += 1;
    lines << QStringLiteral("HC_ACTION: 0 nCode: 0 E: %1").arg(keyCount);
    if (hookTraceCount < 100)
        lines << QStringLiteral("WM_KEYDOWN: 256 wParam: 256 WM_SYSKEYDOWN: 260");
    return lines;
}
