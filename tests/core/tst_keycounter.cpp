/*
 * Checks how keys are counted from two sources that have to agree: the raw key-downs a hook
 * reports through countKey() and the events the entry pane receives through entryEvent(). A local
 * Session holds the counts, tables and contexts and plays both sides, the hook first and then the
 * pane. The pane's side also starts the text, chooses the command for Return, and notices when the
 * hook has missed a key. It then asks for a reinstall, and if that fails the counting falls back
 * to the pane's events alone.
 */
#include "app/core/myapp.h"
#include "mainwindow/core/keycounter.h"
#include "tests/support/keysequence.h"

#include <QtTest/QtTest>

// The key-counting rules: the hook's countKey and the entry pane's event rules,
// driven with key facts the way the hook and the pane deliver them.
class TestKeyCounter : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every data row. The default settings must be back before a Session is built,
    // because its constructor reads the Return shortcuts from them.
    void init();

    void keyTables();
    void keySequenceHelper();
    void countKey_data();
    void countKey();
    void readyKeysBeforeTheFirstCharacter_data();
    void readyKeysBeforeTheFirstCharacter();
    void readyKeysOnceTheTextBegan_data();
    void readyKeysOnceTheTextBegan();
    void digitTypedAsText_data();
    void digitTypedAsText();
    void backspaceMark();
    void correctionsAndImeBackspaces();
    void repeatedBackspace_data();
    void repeatedBackspace();
    void handCounts_data();
    void handCounts();
    void returnKey_data();
    void returnKey();
    void chooseReturnAction_data();
    void chooseReturnAction();
    void hookWatch_data();
    void hookWatch();
    void hookWatchReadsTheEvents_data();
    void hookWatchReadsTheEvents();
    void fallbackCounting_data();
    void fallbackCounting();
    void wordCommitsAndInputMethodEvents();
    void autoRepeatIsCountedFromThePane();
    void hookTrace();
};

namespace
{

// One text's worth of counting state, fresh for each case.
struct Session {
    // The counters, the key log and the marks of one text. Assigning a new KeyState is how a new
    // text begins.
    KeyState state;
    // 0 while the hook delivers keys, 1 once the counting has fallen back to the pane's events.
    int hookUnavailable = 0;
    // Built with SymbolSelectRepeat on; a test that turns it off must replace these tables and
    // also clear entry.symbolSelectRepeat if it sends commits.
    KeyTables tables = KeyCounter::buildKeyTables(true);
    // What the pane's rules remember from one event to the next, such as the last event's text.
    EntryPaneState pane;
    KeyContext keys;
    EntryContext entry;
    // starts, reinstalls and scrolls count how often the rules called the matching action.
    int starts = 0;
    int reinstalls = 0;
    // What the reinstall action returns: 0 for success, another value for failure.
    int reinstallResult = 0;
    int scrolls = 0;

    // The shortcuts are read once, so a setting changed later does not reach an existing Session.
    Session() { entry.returnShortcuts = KeyCounter::returnShortcutSettings(); }

    // A KeyCounter is made for each call and thrown away; the counts survive because they live in
    // this Session.
    KeyCounter counter() { return KeyCounter(state, hookUnavailable, tables); }

    // The callbacks capture this, so the result must not be used after the Session is gone.
    EntryActions actions()
    {
        EntryActions a;
        a.startText = [this] {
            ++starts;
            // Setting the flag here, as a started text would, keeps the next event from starting
            // the text again.
            entry.clockStarted = true;
        };
        a.reinstallHook = [this] {
            ++reinstalls;
            return reinstallResult;
        };
        a.scrollResults = [this] { ++scrolls; };
        return a;
    }

    // The hook's side: one raw key-down. Returns whether the key was counted.
    bool hook(int vk)
    {
        keys.typedLength = typedLength;
        return counter().countKey(vk, keys);
    }

    // The pane's side: one event. Both contexts get the current length first, because tests change
    // typedLength directly between calls. The caller updates the length afterwards.
    EntryVerdict pane_(const EntryEvent &event)
    {
        keys.typedLength = typedLength;
        entry.keys = keys;
        entry.paneLength = typedLength;
        return counter().entryEvent(event, entry, pane, actions());
    }

    static EntryEvent keyEvent(const KeyStroke &s, bool autoRepeat = false) { return entryKeyEvent(s, autoRepeat); }

    // An input-method event: text is what is committed, preedit what is still being composed.
    // Either may be empty.
    static EntryEvent commit(const QString &text, const QString &preedit = QString())
    {
        EntryEvent e;
        e.type = EntryEvent::InputMethod;
        e.text = text;
        e.preedit = preedit;
        return e;
    }

    // A key that the hook sees and that then reaches the pane as a key press; a printing
    // key lengthens the entry.
    EntryVerdict type(const KeyStroke &s)
    {
        // The hook comes first, as in real use. In the reverse order the pane would find no new
        // count and take the key for one the hook missed.
        hook(s.virtualKey);
        const EntryVerdict v = pane_(keyEvent(s));
        if (s.qtKey == Qt::Key_Backspace)
            typedLength = qMax(0, typedLength - 1);
        else if (!s.text.isEmpty() && !v.consumed && s.text != QStringLiteral("\r"))
            typedLength += 1;
        return v;
    }

    // Types a whole sequence. QVERIFY2 leaves just this helper when the sequence cannot be read;
    // the calling test is marked as failed but runs on.
    void type(const QString &keys_)
    {
        const QList<KeyStroke> strokes = keySequence(keys_);
        QVERIFY2(!strokes.isEmpty(), qPrintable(keys_));
        for (const KeyStroke &s : strokes)
            type(s);
    }

    // Keys the hook sees but an input method swallows.
    void composeOnly(const QString &keys_)
    {
        // The length stays as it is, because nothing has reached the pane yet.
        for (const KeyStroke &s : keySequence(keys_))
            hook(s.virtualKey);
    }

    // Characters in the simulated pane. Tests may set it to begin in the middle of a text; 0 means
    // that the text has no character yet.
    int typedLength = 0;
};

QStringList strings(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *s : list)
        result << QString::fromUtf8(s);
    return result;
}

QList<int> virtualKeys(const QString &keys)
{
    QList<int> vks;
    for (const KeyStroke &s : keySequence(keys))
        vks << s.virtualKey;
    return vks;
}

} // namespace

void TestKeyCounter::init()
{
    myApp::ResetConfigToDefaults();
}

void TestKeyCounter::keyTables()
{
    const KeyTables with = KeyCounter::buildKeyTables(true);
    const KeyTables without = KeyCounter::buildKeyTables(false);
    // The two extra entries are 186 and 222, the keys ; and ', which pick candidates only with
    // SymbolSelectRepeat.
    QCOMPARE(with.selectRepeatKeys.size(), 20);
    QCOMPARE(with.selectRepeatKeys.mid(0, 3), strings({ "186", "222", "48" }));
    QCOMPARE(without.selectRepeatKeys.size(), 18);
    QVERIFY(!without.selectRepeatKeys.contains(QStringLiteral("186")));
    // 49 and 97 are the digit 1 on the main row and on the keypad. Picking the first candidate is
    // no select-repeat, so both are left out.
    QVERIFY(!with.selectRepeatKeys.contains(QStringLiteral("49")));
    QVERIFY(!with.selectRepeatKeys.contains(QStringLiteral("97")));
    QVERIFY(with.selectRepeatKeys.contains(QStringLiteral("105")));
    QCOMPARE(with.leftHandKeys.size(), 32);
    QCOMPARE(with.rightHandKeys.size(), 69);
    // The union is as large as the two lists together, 32 + 69 = 101, so no key belongs to both
    // hands and none is listed twice.
    QCOMPARE(with.leftHandKeys.size() + with.rightHandKeys.size(),
        QSet<QString>(with.leftHandKeys.begin(), with.leftHandKeys.end())
            .unite(QSet<QString>(with.rightHandKeys.begin(), with.rightHandKeys.end()))
            .size());
    // Space, 32, is in neither list, because its hand is a setting; handCounts() covers it.
    QVERIFY(!with.leftHandKeys.contains(QStringLiteral("32")));
    QVERIFY(!with.rightHandKeys.contains(QStringLiteral("32")));
    // The texts that take a select-repeat back when they are committed. "1" is missing here for
    // the same reason that its key is missing above.
    QCOMPARE(with.digitCommitTexts, strings({ "0", "2", "3", "4", "5", "6", "7", "8", "9" }));
    QCOMPARE(with.symbolCommitTexts.size(), 10);
    QVERIFY(with.symbolCommitTexts.contains(QStringLiteral("\"")));
    QVERIFY(with.symbolCommitTexts.contains(QStringLiteral("；")));
    // 26 letters, 10 digits, Space and 11 symbol keys make 48.
    QCOMPARE(with.keyNameMap.size(), 48);
    QCOMPARE(with.keyNameMap.value(QStringLiteral("65")), QStringLiteral("a"));
    QCOMPARE(with.keyNameMap.value(QStringLiteral("90")), QStringLiteral("z"));
    QCOMPARE(with.keyNameMap.value(QStringLiteral("32")), QStringLiteral(" "));
    QCOMPARE(with.keyNameMap.value(QStringLiteral("48")), QStringLiteral("0"));
    QCOMPARE(with.keyNameMap.value(QStringLiteral("220")), QStringLiteral("\\"));
    QVERIFY(!with.keyNameMap.contains(QStringLiteral("96"))); // keypad digits have no name
}

void TestKeyCounter::keySequenceHelper()
{
    // Plain characters stand for themselves and names go in braces. The tests below rely on this
    // helper, so its codes are pinned down here.
    QCOMPARE(virtualKeys(QStringLiteral("ni hao{BackSpace}")), QList<int>({ 78, 73, 32, 72, 65, 79, 8 }));
    QCOMPARE(virtualKeys(QStringLiteral("{Shift_L}{Shift_R}{Control_L}{Control_R}{Alt_L}{Alt_R}{Super_L}{Super_R}")),
        QList<int>({ 160, 161, 162, 163, 164, 165, 91, 92 }));
    // Return and keypad Enter share the virtual key 13, so countKey(), which gets nothing but that
    // code, cannot tell them apart.
    QCOMPARE(virtualKeys(QStringLiteral("{Return}{KP_Enter}{KP_0}{KP_9}{KP_Add}{KP_Decimal}")),
        QList<int>({ 13, 13, 96, 105, 107, 110 }));
    const QList<KeyStroke> alt = keySequence(QStringLiteral("{Alt+q}A"));
    QCOMPARE(alt.size(), 2);
    // A key struck with Alt held has the modifier listed and carries no text, so it would not
    // lengthen the pane.
    QCOMPARE(alt[0].heldVirtualKeys, QVector<int>({ 164 }));
    QCOMPARE(alt[0].text, QString());
    QCOMPARE(alt[1].text, QStringLiteral("A"));
    // A capital letter is its letter key with Shift held: keycode 38 while 50 is down.
    QCOMPARE(alt[1].heldX11Keycodes, QVector<int>({ 50 }));
    QCOMPARE(alt[1].x11Keycode, 38);
    // One unknown name empties the whole sequence, even the valid "a" before it, so a misspelt key
    // cannot pass as a shorter test.
    QVERIFY(keySequence(QStringLiteral("a{NoSuchKey}")).isEmpty());
}

void TestKeyCounter::countKey_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("typedLength");
    QTest::addColumn<bool>("focus");
    QTest::addColumn<int>("hookUnavailable");
    QTest::addColumn<bool>("externalIme");
    QTest::addColumn<bool>("symbolSelectRepeat");
    QTest::addColumn<QString>("skillKey");
    // keys, enters, backspaces, select-repeats, left, right, skill hits
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<QString>("keyLog");

    // Only the "a" is a left-hand key. The other four letters and Space, which counts as
    // right-hand by default, make 5.
    QTest::newRow("letters and space") << "ni hao" << 1 << true << 0 << true << true << QString()
                                       << QList<int>({ 6, 0, 0, 0, 1, 5, 0 }) << "ni hao";
    QTest::newRow("not focused") << "abc" << 1 << false << 0 << true << true << QString()
                                 << QList<int>({ 0, 0, 0, 0, 0, 0, 0 }) << "";
    QTest::newRow("fallback mode counts nothing here")
        << "abc" << 1 << true << 1 << true << true << QString() << QList<int>({ 0, 0, 0, 0, 0, 0, 0 }) << "";
    QTest::newRow("Return and keypad Enter") << "{Return}{KP_Enter}" << 1 << true << 0 << true << true << QString()
                                             << QList<int>({ 2, 2, 0, 0, 0, 2, 0 }) << "";
    QTest::newRow("Backspace") << "{BackSpace}{BackSpace}" << 3 << true << 0 << true << true << QString()
                               << QList<int>({ 2, 0, 2, 0, 0, 2, 0 }) << "";
    // The skill key is given as the decimal text of its virtual key: 74 is J, struck twice here.
    QTest::newRow("skill key J") << "jkj" << 1 << true << 0 << true << true << QStringLiteral("74")
                                 << QList<int>({ 3, 0, 0, 0, 0, 3, 2 }) << "jkj";
    QTest::newRow("digits 2 3 select, 1 does not")
        << "231" << 1 << true << 0 << true << true << QString() << QList<int>({ 3, 0, 0, 2, 3, 0, 0 }) << "231";
    // Keypad digits select like the main row but have no name in the key map, so they count while
    // the log stays empty.
    QTest::newRow("keypad digits 2 0 select, 1 does not") << "{KP_2}{KP_0}{KP_1}" << 1 << true << 0 << true << true
                                                          << QString() << QList<int>({ 3, 0, 0, 2, 0, 3, 0 }) << "";
    QTest::newRow("; and ' select with SymbolSelectRepeat")
        << ";'" << 1 << true << 0 << true << true << QString() << QList<int>({ 2, 0, 0, 2, 0, 2, 0 }) << ";'";
    QTest::newRow("; and ' without SymbolSelectRepeat")
        << ";'" << 1 << true << 0 << true << false << QString() << QList<int>({ 2, 0, 0, 0, 0, 2, 0 }) << ";'";
    // With externalIme off the digits still count as keys, but the hook's side adds no
    // select-repeats, or they would be counted twice.
    QTest::newRow("built-in input method counts its own select-repeats")
        << "23" << 1 << true << 0 << false << true << QString() << QList<int>({ 2, 0, 0, 0, 2, 0, 0 }) << "23";
    // The backquote is the one left-hand key of the eleven.
    QTest::newRow("symbol keys in the key log") << "`-=[]\\;',./" << 1 << true << 0 << true << false << QString()
                                                << QList<int>({ 11, 0, 0, 0, 1, 10, 0 }) << "`-=[]\\;',./";
    // A key missing from the name map is left out of the log alone; its key count and hand count
    // still rise.
    QTest::newRow("keys without a name still count") << "{F1}{Up}{KP_Multiply}" << 1 << true << 0 << true << true
                                                     << QString() << QList<int>({ 3, 0, 0, 0, 1, 2, 0 }) << "";
}

void TestKeyCounter::countKey()
{
    QFETCH(QString, keys);
    QFETCH(int, typedLength);
    QFETCH(bool, focus);
    QFETCH(int, hookUnavailable);
    QFETCH(bool, externalIme);
    QFETCH(bool, symbolSelectRepeat);
    QFETCH(QString, skillKey);
    QFETCH(QList<int>, expected);
    QFETCH(QString, keyLog);

    Session s;
    s.tables = KeyCounter::buildKeyTables(symbolSelectRepeat);
    s.hookUnavailable = hookUnavailable;
    s.typedLength = typedLength;
    s.keys.entryHasFocus = focus;
    s.keys.externalImeMode = externalIme;
    s.keys.skillKey = skillKey;
    // Only the hook's side runs here, and typedLength stays fixed, so the figures come from
    // countKey() alone.
    for (const int vk : virtualKeys(keys))
        s.hook(vk);
    const KeyCounters &c = s.state.counters;
    QCOMPARE(QList<int>({ c.keyCount, c.enterCount, c.backspaceCount, c.selectRepeatCount, c.leftHandKeyCount,
                 c.rightHandKeyCount, c.skillHitCount }),
        expected);
    QCOMPARE(s.state.keyLog, keyLog);
}

void TestKeyCounter::readyKeysBeforeTheFirstCharacter_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("counted");
    QTest::addColumn<int>("rightHand");
    QTest::newRow("left Shift") << "{Shift_L}" << false << 0;
    QTest::newRow("left Ctrl") << "{Control_L}" << false << 0;
    QTest::newRow("left Alt") << "{Alt_L}" << false << 0;
    QTest::newRow("left Windows") << "{Super_L}" << false << 0;
    QTest::newRow("Tab") << "{Tab}" << false << 0;
    // The right-hand modifiers are not among the keys that wait for the text: they count at once,
    // and for the right hand.
    QTest::newRow("right Shift") << "{Shift_R}" << true << 1;
    QTest::newRow("right Ctrl") << "{Control_R}" << true << 1;
    QTest::newRow("right Alt") << "{Alt_R}" << true << 1;
}

void TestKeyCounter::readyKeysBeforeTheFirstCharacter()
{
    QFETCH(QString, key);
    QFETCH(bool, counted);
    QFETCH(int, rightHand);
    Session s;
    const KeyStroke stroke = keySequence(key).value(0);
    QCOMPARE(s.hook(stroke.virtualKey), counted);
    // The refusal is remembered for the pane's event that follows. Without it the unchanged count
    // would look like a key the hook missed, and the reinstall count below would not stay 0.
    QCOMPARE(s.state.lastKeyCountable, counted);
    const EntryVerdict v = s.pane_(Session::keyEvent(stroke));
    QVERIFY(!v.consumed);
    const KeyCounters &c = s.state.counters;
    QCOMPARE(c.keyCount, counted ? 1 : 0);
    QCOMPARE(c.rightHandKeyCount, rightHand);
    QCOMPARE(c.leftHandKeyCount, 0);
    // A counted key on an empty pane starts the text (and its clock); the others leave it stopped.
    QCOMPARE(s.starts, counted ? 1 : 0);
    QCOMPARE(s.reinstalls, 0);

    // After the first character the same key counts.
    Session later;
    // One character in the pane is enough to end the getting-ready phase.
    later.typedLength = 1;
    QVERIFY(later.hook(stroke.virtualKey));
    QCOMPARE(later.state.counters.keyCount, 1);
}

void TestKeyCounter::readyKeysOnceTheTextBegan_data()
{
    QTest::addColumn<QString>("before"); // keys the hook counted while the pane is still empty
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("counted");
    // An input method commits the first word late: its keys have begun the text.
    QTest::newRow("after a letter") << "n"
                                    << "{Shift_L}" << true;
    // Space, symbols and keypad digits begin a text just as letters do, although keypad digits
    // leave no trace in the key log.
    QTest::newRow("after Space") << " "
                                 << "{Tab}" << true;
    QTest::newRow("after a symbol") << ";"
                                    << "{Control_L}" << true;
    QTest::newRow("after a keypad digit") << "{KP_1}"
                                          << "{Alt_L}" << true;
    QTest::newRow("after a digit") << "7"
                                   << "{Super_L}" << true;
    // Keys that type nothing leave the typist still getting ready.
    QTest::newRow("after F9") << "{F9}"
                              << "{Shift_L}" << false;
    QTest::newRow("after right Shift") << "{Shift_R}"
                                       << "{Alt_L}" << false;
    QTest::newRow("after Backspace") << "{BackSpace}"
                                     << "{Shift_L}" << false;
    QTest::newRow("after Return") << "{Return}"
                                  << "{Control_L}" << false;
}

void TestKeyCounter::readyKeysOnceTheTextBegan()
{
    QFETCH(QString, before);
    QFETCH(QString, key);
    QFETCH(bool, counted);
    Session s;
    // Only the hook sees these keys, so the pane stays empty and the length cannot be what makes
    // the next key count. Each of them is counted, including those that do not begin the text.
    for (const KeyStroke &stroke : keySequence(before))
        QVERIFY(s.hook(stroke.virtualKey));
    const int keys = s.state.counters.keyCount;
    QCOMPARE(s.hook(keySequence(key).value(0).virtualKey), counted);
    QCOMPARE(s.state.counters.keyCount, keys + (counted ? 1 : 0));
    // The next text begins afresh: its first Shift is a typist getting ready again.
    s.state = KeyState();
    QVERIFY(!s.hook(keySequence(key).value(0).virtualKey));
}

void TestKeyCounter::digitTypedAsText_data()
{
    QTest::addColumn<bool>("symbolSelectRepeat");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<int>("selectRepeats");
    // The key raises the count to 1 when the hook sees it. The committed "3" then shows that it
    // was meant as text, and the count goes back to 0.
    QTest::newRow("3 typed as text nets 0") << true << "3"
                                            << "3" << 0;
    QTest::newRow("1 changes nothing") << true << "1"
                                       << "1" << 0;
    QTest::newRow("3 picks a candidate") << true << "3"
                                         << "你" << 1;
    // The commit is the full-width form of the key's symbol, which counts as typed text too.
    QTest::newRow("; typed as text nets 0") << true << ";"
                                            << "；" << 0;
    QTest::newRow("; picks a candidate") << true << ";"
                                         << "好" << 1;
    QTest::newRow("without SymbolSelectRepeat ; is no select-repeat") << false << ";"
                                                                      << "；" << 0;
    QTest::newRow("without SymbolSelectRepeat a digit still selects") << false << "2"
                                                                      << "你" << 1;
}

void TestKeyCounter::digitTypedAsText()
{
    QFETCH(bool, symbolSelectRepeat);
    QFETCH(QString, key);
    QFETCH(QString, committed);
    QFETCH(int, selectRepeats);
    Session s;
    s.tables = KeyCounter::buildKeyTables(symbolSelectRepeat);
    s.entry.symbolSelectRepeat = symbolSelectRepeat;
    // Well into a text, so that no rule about the first character takes part.
    s.typedLength = 2;
    s.entry.clockStarted = true;
    s.hook(keySequence(key).value(0).virtualKey);
    s.pane_(Session::commit(committed));
    QCOMPARE(s.state.counters.selectRepeatCount, selectRepeats);

    // Without SymbolSelectRepeat a committed "；" does not lower a count a digit made.
    Session t;
    t.tables = KeyCounter::buildKeyTables(false);
    t.entry.symbolSelectRepeat = false;
    t.typedLength = 2;
    // 50 is the digit 2, which selects with either setting and so brings the count to 1.
    t.hook(50);
    t.pane_(Session::commit(QStringLiteral("；")));
    QCOMPARE(t.state.counters.selectRepeatCount, 1);
    // Never below 0.
    t.pane_(Session::commit(QStringLiteral("5")));
    t.pane_(Session::commit(QStringLiteral("5")));
    QCOMPARE(t.state.counters.selectRepeatCount, 0);
}

void TestKeyCounter::backspaceMark()
{
    // Four characters typed, three Backspaces (the mark is 4), five keys while the entry is
    // still shorter than 4 characters: five re-typed keys. The key struck at 4 clears the mark.
    Session s;
    s.entry.clockStarted = true;
    s.type(QStringLiteral("abcd"));
    QCOMPARE(s.typedLength, 4);
    // The mark takes the length before the deletion, 4, and not the 3 that are left afterwards.
    s.type(QStringLiteral("{BackSpace}"));
    QCOMPARE(s.state.counters.backspaceMark, 4);
    s.type(QStringLiteral("{BackSpace}{BackSpace}"));
    QCOMPARE(s.state.counters.backspaceMark, 4);
    QCOMPARE(s.typedLength, 1);
    // An input method: two keys composing, then three typed characters.
    s.composeOnly(QStringLiteral("xy"));
    s.type(QStringLiteral("bcd"));
    QCOMPARE(s.typedLength, 4);
    QCOMPARE(s.state.counters.retypedKeyCount, 5);
    // Struck at length 4, this key has caught up with the mark: it clears it and is not counted as
    // re-typed.
    s.type(QStringLiteral("e"));
    QCOMPARE(s.state.counters.retypedKeyCount, 5);
    QCOMPARE(s.state.counters.backspaceMark, 0);

    // A second Backspace at or above the mark ends the run: the next one starts a new run.
    Session t;
    t.typedLength = 3;
    t.hook(8);
    QCOMPARE(t.state.counters.backspaceMark, 3);
    // 5 is above the mark of 3, so this Backspace clears the mark instead of moving it, and the
    // one at length 4 sets a new mark.
    t.typedLength = 5;
    t.hook(8);
    QCOMPARE(t.state.counters.backspaceMark, 0);
    t.typedLength = 4;
    t.hook(8);
    QCOMPARE(t.state.counters.backspaceMark, 4);
}

void TestKeyCounter::correctionsAndImeBackspaces()
{
    Session s;
    s.entry.clockStarted = true;
    s.type(QStringLiteral("ab"));
    // Inside a composition the input method takes the Backspace: 退格 + 1.
    s.composeOnly(QStringLiteral("{BackSpace}"));
    QCOMPARE(s.state.counters.backspaceCount, 1);
    QCOMPARE(s.state.counters.correctionCount, 0);
    // A Backspace that deletes a character in the pane raises both.
    const EntryVerdict v = s.type(keySequence(QStringLiteral("{BackSpace}")).value(0));
    QVERIFY(!v.consumed);
    QCOMPARE(s.state.counters.backspaceCount, 2);
    QCOMPARE(s.state.counters.correctionCount, 1);
    QCOMPARE(s.pane.lastInputLength, 0); // "\b" is one character, less the deleted one
}

void TestKeyCounter::repeatedBackspace_data()
{
    // The previous text's 退格 plays no part: the rules see this text's counters only (the key
    // chain's test runs a held Backspace after a text with a 退格 of its own).
    QTest::addColumn<bool>("hookReportsRepeats");
    // 1 makes the hook report two Backspaces for each repeat that the pane receives.
    QTest::addColumn<int>("extraHookBackspaces"); // per repeat, besides the repeat itself
    QTest::newRow("X11: repeats counted from the pane") << false << 0;
    QTest::newRow("hook reports the repeats") << true << 0;
    QTest::newRow("a repeat counted twice by the hook") << true << 1;
}

void TestKeyCounter::repeatedBackspace()
{
    QFETCH(bool, hookReportsRepeats);
    QFETCH(int, extraHookBackspaces);

    Session s;
    s.entry.clockStarted = true;
    // Tells the pane's side whether a repeat has been counted already. When it is false, the
    // pane's event has to supply the count itself.
    s.entry.hookReportsRepeats = hookReportsRepeats;
    s.type(QStringLiteral("abcdefgh"));
    s.composeOnly(QStringLiteral("{BackSpace}{BackSpace}")); // 退格 2 of this text
    const KeyStroke backspace = keySequence(QStringLiteral("{BackSpace}")).value(0);
    s.type(backspace); // the press that starts the hold
    // 3 Backspaces less 1 correction: the gap of 2 that must hold for as long as the key is held.
    QCOMPARE(s.state.counters.backspaceCount - s.state.counters.correctionCount, 2);
    for (int i = 0; i < 4; ++i) {
        if (hookReportsRepeats) {
            // The bound is inclusive: the repeat itself plus the extra ones, so one call for 0 and
            // two calls for 1.
            for (int extra = 0; extra <= extraHookBackspaces; ++extra)
                s.hook(8);
        }
        s.pane_(Session::keyEvent(backspace, true));
        s.typedLength -= 1;
    }
    const KeyCounters &c = s.state.counters;
    // Every repeat that reached the pane is a correction, and the 退格 figure stays at 2
    // even when the hook counted more Backspaces than reached the pane.
    QCOMPARE(c.correctionCount, 5 + 4 * extraHookBackspaces);
    QCOMPARE(c.backspaceCount - c.correctionCount, 2);
    QCOMPARE(s.pane.repeatBackspaceGap, 2);
    // 8 letters, 2 Backspaces in the composition and 5 from the held key make 15, or 19 with the
    // extra reports.
    QCOMPARE(c.keyCount, 8 + 2 + 5 + 4 * extraHookBackspaces);
}

void TestKeyCounter::handCounts_data()
{
    QTest::addColumn<int>("kongGe");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    // "a b" : a left, b left, two Spaces
    QTest::newRow("KongGe 0: Space is right-hand") << 0 << 2 << 2;
    QTest::newRow("KongGe 1: Space is left-hand") << 1 << 4 << 0;
    QTest::newRow("KongGe 2: Space is neither") << 2 << 2 << 0;
}

void TestKeyCounter::handCounts()
{
    QFETCH(int, kongGe);
    QFETCH(int, left);
    QFETCH(int, right);
    Session s;
    s.typedLength = 1;
    s.keys.kongGe = kongGe;
    for (const int vk : virtualKeys(QStringLiteral("a b ")))
        s.hook(vk);
    // The setting moves Space between the hands and never changes the number of keys, so with
    // KongGe 2 the hands add up to 2 of 4.
    QCOMPARE(s.state.counters.keyCount, 4);
    QCOMPARE(s.state.counters.leftHandKeyCount, left);
    QCOMPARE(s.state.counters.rightHandKeyCount, right);
}

void TestKeyCounter::returnKey_data()
{
    QTest::addColumn<QString>("key");
    // The typing mode as a number; 6 is 原始模式, where Return is text and not a command.
    QTest::addColumn<int>("pattern");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<int>("action");
    QTest::newRow("Return pauses by default (Kjzt)") << "{Return}" << 0 << false << true << int(Command::Pause);
    QTest::newRow("Return reaches the pane in 原始模式") << "{Return}" << 6 << false << false << int(Command::None);
    // Keypad Enter is consumed in both modes and runs no command, although the hook sees the same
    // virtual key as for Return.
    QTest::newRow("keypad Enter never reaches the pane") << "{KP_Enter}" << 0 << false << true << int(Command::None);
    QTest::newRow("keypad Enter, 原始模式") << "{KP_Enter}" << 6 << false << true << int(Command::None);
    QTest::newRow("paste is refused") << "{Ctrl+v}" << 0 << true << true << int(Command::None);
    QTest::newRow("other keys pass") << "x" << 0 << false << false << int(Command::None);
}

void TestKeyCounter::returnKey()
{
    QFETCH(QString, key);
    QFETCH(int, pattern);
    QFETCH(bool, paste);
    QFETCH(bool, consumed);
    QFETCH(int, action);
    Session s;
    // The text is already running and has 3 characters, so starting it plays no part in the
    // verdict.
    s.entry.clockStarted = true;
    s.entry.typingMode = pattern;
    s.typedLength = 3;
    const KeyStroke stroke = keySequence(key).value(0);
    s.hook(stroke.virtualKey);
    EntryEvent event = Session::keyEvent(stroke);
    event.isPaste = paste;
    const EntryVerdict v = s.pane_(event);
    QCOMPARE(v.consumed, consumed);
    // The verdict just names the command; running it is left to the caller.
    QCOMPARE(int(v.returnCommand), action);
}

void TestKeyCounter::chooseReturnAction_data()
{
    QTest::addColumn<QStringList>("returnSettings"); // settings set to "Return"
    QTest::addColumn<int>("action");
    QTest::newRow("none: Return does nothing") << QStringList() << int(Command::None);
    QTest::newRow("Kjzt alone") << strings({ "Kjzt" }) << int(Command::Pause);
    // The settings are listed in reverse on purpose: the order of the table decides, not the order
    // in which they were set.
    QTest::newRow("Kjcd and Kjzt: the earlier (retype) runs") << strings({ "Kjzt", "Kjcd" }) << int(Command::Retype);
    QTest::newRow("Kjsz first of all") << strings({ "Kjzw", "Kjsz" }) << int(Command::ShowSetting);
    QTest::newRow("Kjfw") << strings({ "Kjfw" }) << int(Command::ShowFawen);
    QTest::newRow("Kjlx") << strings({ "Kjlx" }) << int(Command::Shuffle);
    QTest::newRow("Kjzj") << strings({ "Kjzj" }) << int(Command::PauseOrEndFree);
    QTest::newRow("Kjfx") << strings({ "Kjfx" }) << int(Command::NextSegment);
    QTest::newRow("Kjtz") << strings({ "Kjtz" }) << int(Command::StopSending);
    QTest::newRow("Kjsd") << strings({ "Kjsd" }) << int(Command::LoadFromChatClipboard);
    QTest::newRow("Kjzd") << strings({ "Kjzd" }) << int(Command::LoadFromChat);
    QTest::newRow("Kjhq") << strings({ "Kjhq" }) << int(Command::ChangeGroup);
    QTest::newRow("Kjcj") << strings({ "Kjcj" }) << int(Command::SendResult);
    QTest::newRow("Kjlb") << strings({ "Kjlb" }) << int(Command::BossKey);
    QTest::newRow("Kjjy") << strings({ "Kjjy" }) << int(Command::CheckResult);
    QTest::newRow("Kjcf") << strings({ "Kjcf" }) << int(Command::CharacterSplit);
    QTest::newRow("Kjsh") << strings({ "Kjsh" }) << int(Command::ShareSegment);
    QTest::newRow("Kjzw") << strings({ "Kjzw" }) << int(Command::LoadClipboard);
    // These three settings may hold "Return" too, but have no command to choose, so Return does
    // nothing.
    QTest::newRow("Kjcz, Kjsw, Kjsj have no action") << strings({ "Kjcz", "Kjsw", "Kjsj" }) << int(Command::None);
}

void TestKeyCounter::chooseReturnAction()
{
    QFETCH(QStringList, returnSettings);
    QFETCH(int, action);
    // Every shortcut off "Return" first (Kjzt defaults to it).
    for (const QString &key : myApp::settingKeys()) {
        // Clearing every shortcut that holds "Return" leaves the row's own settings as the only
        // candidates. Otherwise the default Kjzt would win over those that come later in the
        // table.
        if (key.startsWith(QStringLiteral("Kj")) && myApp::settingValue(key).toString() == QStringLiteral("Return"))
            myApp::setSettingValue(key, QStringLiteral("F12"));
    }
    for (const QString &key : returnSettings)
        QVERIFY(myApp::setSettingValue(key, QStringLiteral("Return")));
    QCOMPARE(int(KeyCounter::chooseReturnAction(KeyCounter::returnShortcutSettings())), action);
    // Exact and case-sensitive.
    QCOMPARE(KeyCounter::chooseReturnAction({ QStringLiteral("return") }), Command::None);
}

void TestKeyCounter::hookWatch_data()
{
    QTest::addColumn<bool>("hookCountedTheKey");
    // Above 0, one key was counted and seen by the pane beforehand; 0 means that the missed key is
    // the first one.
    QTest::addColumn<int>("lastKeyNum");
    QTest::addColumn<int>("reinstallResult");
    QTest::addColumn<int>("reinstalls");
    QTest::addColumn<int>("hookUnavailable");
    QTest::addColumn<int>("keyCount");
    QTest::newRow("hook counted: nothing to do") << true << 0 << 0 << 0 << 0 << 1;
    // The first key is made good even when the reinstall works, so the count is 1.
    QTest::newRow("hook missed the first key, reinstall works") << false << 0 << 0 << 1 << 0 << 1;
    // Counted twice before (set to 1, then the fallback's + 1).
    QTest::newRow("hook missed the first key, reinstall fails: counted once") << false << 0 << 3 << 1 << 1 << 1;
    // Later in a text a successful reinstall does not add the missed key: the count stays at the 1
    // from before.
    QTest::newRow("hook stalled, reinstall works") << false << 1 << 0 << 1 << 0 << 1;
    // A failed reinstall switches to fallback counting, which counts this very event: 1 + 1 = 2.
    QTest::newRow("hook stalled, reinstall fails") << false << 1 << 4 << 1 << 1 << 2;
}

void TestKeyCounter::hookWatch()
{
    QFETCH(bool, hookCountedTheKey);
    QFETCH(int, lastKeyNum);
    QFETCH(int, reinstallResult);
    QFETCH(int, reinstalls);
    QFETCH(int, hookUnavailable);
    QFETCH(int, keyCount);
    Session s;
    s.reinstallResult = reinstallResult;
    s.entry.clockStarted = true;
    s.typedLength = 1;
    if (lastKeyNum > 0) {
        // One key was counted and seen by the pane; the next key reaches the pane uncounted.
        s.hook(65);
        s.pane_(Session::keyEvent(keySequence(QStringLiteral("a")).value(0)));
        // The count the pane saw at its last event. If the next event finds the count still at 1,
        // no key has arrived from the hook in between.
        QCOMPARE(s.state.lastKeyNum, 1);
        // Has to be announced before the event that logs it. Qt Test also fails the test if the
        // message never comes, so this checks that the stall is reported.
        QTest::ignoreMessage(
            QtDebugMsg, qPrintable(QStringLiteral("发起reHook，E:1LastKeyNum:1hook结果：%1").arg(reinstallResult)));
    }
    const KeyStroke b = keySequence(QStringLiteral("b")).value(0);
    // Skipping this call is what makes the hook miss the key.
    if (hookCountedTheKey)
        s.hook(b.virtualKey);
    s.pane_(Session::keyEvent(b));
    QCOMPARE(s.reinstalls, reinstalls);
    QCOMPARE(s.hookUnavailable, hookUnavailable);
    QCOMPARE(s.state.counters.keyCount, keyCount);
}

void TestKeyCounter::hookWatchReadsTheEvents_data()
{
    // Each event: "h:KEYS" keys the hook counts and the input method takes, "c:COMMIT|PREEDIT"
    // an input-method event on the pane, "p:KEY" a key press on the pane whose raw press the
    // hook saw, "u:KEY" one whose raw press it did not see.
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("reinstalls");
    QTest::addColumn<int>("keyCount");
    // One key, two events: the second brings no key, and the hook missed nothing.
    QTest::newRow("the commit, then the preedit emptied")
        << strings({ "h:n", "c:|n", "h:i", "c:|ni", "h: ", "c:你|", "c:|" }) << 0 << 3;
    QTest::newRow("the preedit emptied, then the commit")
        << strings({ "h:n", "c:|n", "h:i", "c:|ni", "h: ", "c:|", "c:你|" }) << 0 << 3;
    QTest::newRow("an event that changes nothing") << strings({ "h:n", "c:|n", "c:|n", "h:i", "c:|ni" }) << 0 << 2;
    QTest::newRow("an empty event before any key") << strings({ "c:|", "h:n", "c:|n" }) << 0 << 1;
    // n, i, Space, h and 2 make 5 keys, spread over seven pane events.
    QTest::newRow("words at a typist's pace")
        << strings({ "h:n", "c:|n", "h:i", "c:|ni", "h: ", "c:你|", "c:|", "h:h", "c:|h", "h:2", "c:好|", "c:|" }) << 0
        << 5;
    // What only a key makes, with no key counted: the hook missed it.
    QTest::newRow("a missed key in the composition") << strings({ "h:n", "c:|n", "c:|ni" }) << 1 << 1;
    QTest::newRow("a missed Space") << strings({ "h:n", "c:|n", "h:i", "c:|ni", "c:你|" }) << 1 << 2;
    QTest::newRow("a missed key after a commit") << strings({ "h:n", "c:|n", "h: ", "c:你|", "c:|", "c:|h" }) << 1 << 2;
    // Events in batches: the hook reads the raw presses of two keys before the pane gets the
    // first of their presses.
    QTest::newRow("presses the hook read ahead") << strings({ "h:a", "p:a", "h:bc", "p:b", "p:c" }) << 0 << 3;
    QTest::newRow("a press the hook never saw") << strings({ "h:a", "p:a", "h:b", "p:b", "u:c" }) << 1 << 2;
    // A commit needs a key: the 1 accounts for 你, and nothing accounts for 好.
    QTest::newRow("a second commit without a key")
        << strings({ "h:n", "c:|n", "h:1", "c:你|", "c:|", "c:好|" }) << 1 << 2;
}

void TestKeyCounter::hookWatchReadsTheEvents()
{
    QFETCH(QStringList, events);
    QFETCH(int, reinstalls);
    QFETCH(int, keyCount);
    Session s;
    for (const QString &e : events) {
        if (e.startsWith(QStringLiteral("h:"))) {
            // The pane is not told here; its events are written out in the list, so a row controls
            // how the two sides interleave.
            s.composeOnly(e.mid(2));
            continue;
        }
        if (e.startsWith(QStringLiteral("p:")) || e.startsWith(QStringLiteral("u:"))) {
            EntryEvent press = Session::keyEvent(keySequence(e.mid(2)).value(0));
            // Set for both kinds of press, since this flag is the only difference between "p:" and
            // "u:".
            press.hookSawIt = e.startsWith(QStringLiteral("p:"));
            s.pane_(press);
            s.typedLength += 1;
            continue;
        }
        const QStringList parts = e.mid(2).split(QLatin1Char('|'));
        // Both parts are read without a check, so a "c:" event must contain the "|" even when a
        // side is empty.
        s.pane_(Session::commit(parts[0], parts[1]));
        // Only the commit lengthens the pane; text still being composed does not count as typed.
        s.typedLength += parts[0].size();
    }
    QCOMPARE(s.reinstalls, reinstalls);
    // The reinstall result is left at 0, so a missed key costs a reinstall but never leads to
    // fallback counting.
    QCOMPARE(s.hookUnavailable, 0);
    QCOMPARE(s.state.counters.keyCount, keyCount);
}

void TestKeyCounter::fallbackCounting_data()
{
    // Each event: "k:TEXT" a key press with that text ("k:{BackSpace}" a named key),
    // "c:COMMIT|PREEDIT" an input-method event.
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QList<int>>("expected"); // keys, enters, backspaces, corrections
    QTest::newRow("key presses") << strings({ "k:a", "k:b", "k:c" }) << QList<int>({ 3, 0, 0, 0 });
    // Two changes of the preedit and the commit that ends it are three events, hence three keys.
    QTest::newRow("composing then committing: one key per event")
        << strings({ "c:|n", "c:|ni", "c:你|" }) << QList<int>({ 3, 0, 0, 0 });
    // The preedit counts 1. The commit repeats the same text and is taken as its end, not as
    // another key.
    QTest::newRow("commit equal to the preedit is no key of its own")
        << strings({ "c:|abc", "c:abc|" }) << QList<int>({ 1, 0, 0, 0 });
    QTest::newRow("input-method event without preedit before and after")
        << strings({ "c:，|" }) << QList<int>({ 0, 0, 0, 0 });
    // Both Enter keys raise the key count and the enter count, and the Backspace is a correction
    // as well, since it reached the pane: 4, 2, 1, 1.
    QTest::newRow("Backspace, Return and keypad Enter")
        << strings({ "k:a", "k:{BackSpace}", "k:{Return}", "k:{KP_Enter}" }) << QList<int>({ 4, 2, 1, 1 });
    QTest::newRow("first key of a text counted once") << strings({ "k:x" }) << QList<int>({ 1, 0, 0, 0 });
}

void TestKeyCounter::fallbackCounting()
{
    QFETCH(QStringList, events);
    QFETCH(QList<int>, expected);
    Session s;
    // Fallback mode from the first event on, as after a reinstall that failed.
    s.hookUnavailable = 1;
    s.typedLength = 0;
    for (const QString &e : events) {
        if (e.startsWith(QStringLiteral("k:"))) {
            const KeyStroke stroke = keySequence(e.mid(2)).value(0);
            QVERIFY(!s.hook(stroke.virtualKey)); // countKey counts nothing in fallback mode
            s.pane_(Session::keyEvent(stroke));
        } else {
            const QStringList parts = e.mid(2).split(QLatin1Char('|'));
            s.pane_(Session::commit(parts[0], parts[1]));
        }
        // A rough length: one more for every event, whatever it did. It serves to make the pane
        // count as empty for the first event alone.
        s.typedLength += 1;
    }
    const KeyCounters &c = s.state.counters;
    QCOMPARE(QList<int>({ c.keyCount, c.enterCount, c.backspaceCount, c.correctionCount }), expected);
    QCOMPARE(s.reinstalls, 0); // nothing to win: fallback mode is for the rest of the run
    // The first event starts the text even in the row that counts no key at all, and later events
    // do not start it again.
    QCOMPARE(s.starts, 1);
}

void TestKeyCounter::wordCommitsAndInputMethodEvents()
{
    Session s;
    s.typedLength = 0;
    // n, i and Space as the hook sees them, while the input method composes the word.
    s.hook(78);
    s.hook(73);
    s.hook(32);
    EntryVerdict v = s.pane_(Session::commit(QStringLiteral("你好")));
    QVERIFY(!v.consumed); // the system's input method: the commit reaches the pane
    QCOMPARE(s.pane.wordCharCount, 2);
    QCOMPARE(s.pane.lastInputLength, 2);
    QCOMPARE(s.pane.lastEventText, QStringLiteral("你好"));
    QCOMPARE(s.scrolls, 1); // the pane held at most one character
    s.typedLength = 2;
    s.hook(32);
    s.pane_(Session::commit(QStringLiteral("们")));
    // A commit of one character adds nothing to the word characters, so the 2 from 你好 stay.
    QCOMPARE(s.pane.wordCharCount, 2);
    // The pane now holds 2 characters, so the results are not scrolled again.
    QCOMPARE(s.scrolls, 1);
    // While the built-in input method is open its commits are its own.
    s.keys.externalImeMode = false;
    s.hook(65);
    v = s.pane_(Session::commit(QStringLiteral("啊")));
    QVERIFY(v.consumed);
}

void TestKeyCounter::autoRepeatIsCountedFromThePane()
{
    // Raw events carry no auto-repeat: a held key's repeats are counted from the pane's
    // key presses, once each; a hook that reports repeats is not counted twice.
    const KeyStroke a = keySequence(QStringLiteral("a")).value(0);
    // Both kinds of hook must end with the same figures: one press and three repeats, 4 keys.
    for (const bool reports : { false, true }) {
        Session s;
        s.entry.clockStarted = true;
        s.entry.hookReportsRepeats = reports;
        s.typedLength = 1;
        s.hook(a.virtualKey);
        s.pane_(Session::keyEvent(a));
        for (int i = 0; i < 3; ++i) {
            // The hook's repeat is counted here, so the pane's event below must not count it
            // again.
            if (reports)
                s.hook(a.virtualKey);
            s.pane_(Session::keyEvent(a, true));
        }
        QCOMPARE(s.state.counters.keyCount, 4);
        QCOMPARE(s.state.keyLog, QStringLiteral("aaaa"));
        // An unchanged count on a repeat is normal without repeat reports and must not pass for a
        // hook that has stopped.
        QCOMPARE(s.reinstalls, 0);
    }
}

void TestKeyCounter::hookTrace()
{
    int traced = 0;
    // With 0 as the first argument nothing is traced, and the running number does not move.
    QVERIFY(KeyCounter::hookTrace(0, traced, 5).isEmpty());
    QCOMPARE(traced, 0);
    // The first traced call returns two lines, the second with fixed values; a later call returns
    // one.
    QCOMPARE(KeyCounter::hookTrace(1, traced, 5),
        strings({ "HC_ACTION: 0 nCode: 0 E: 5", "WM_KEYDOWN: 256 wParam: 256 WM_SYSKEYDOWN: 260" }));
    QCOMPARE(traced, 1);
    // The trace stops at 100: from 99 one more line comes and the number becomes 100, then the
    // result is empty and the number stays.
    traced = 99;
    QCOMPARE(KeyCounter::hookTrace(1, traced, 7).size(), 1);
    QCOMPARE(traced, 100);
    QVERIFY(KeyCounter::hookTrace(1, traced, 7).isEmpty());
    QCOMPARE(traced, 100);
}

// Runs with a QCoreApplication and no GUI, so the pane has to be simulated throughout. The moc
// include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestKeyCounter)
#include "tst_keycounter.moc"
