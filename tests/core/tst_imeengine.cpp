/*
 * Drives the input method's engine with a small code table and no window, and compares what it
 * leaves behind with the expected texts. The table and the settings have to be in place first,
 * because the engine looks for its table while an Ime is being built. Keys go through Ime::type()
 * and strike() to the engine, on-screen buttons go to it directly, and it answers through Pane,
 * which gathers the entry text, the code and the counters. The settings are shared by the whole
 * program, so init() and cleanup() put the defaults back around each row.
 */
#include "app/core/myapp.h"
#include "app/core/settingstable.h"
#include "practice/core/imeengine.h"
#include "practice/core/imekeyboard.h"
#include "tests/support/keysequence.h"
#include "tests/support/logcapture.h"
#include "tests/support/testfolder.h"

#include <QtTest/QtTest>

#include <memory>

// The built-in input method's engine, typed at with keys in their text form: a small table,
// the settings of the case, the keys, and what the entry pane, the cells, the code line and
// the key counters then show.
class TestImeEngine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // Qt Test calls typing_data() once to collect the rows and then typing() once for each row.
    // The other pairs with a _data slot work the same way.
    void typing_data();
    void typing();
    void heldKeys_data();
    void heldKeys();
    void paging_data();
    void paging();
    void onScreenKeys_data();
    void onScreenKeys();
    void punctuationWithoutShift();
    void keysWithoutATarget();
    void focusFollowing_data();
    void focusFollowing();
    void missingTable();

private:
    // Made anew for each row, so a table written by one row is not there for the next. The table
    // has to be written through it before an Ime is built.
    std::unique_ptr<TestFolder> folder;
};

namespace
{

// The entry pane and the counters as the engine's window would keep them. The keyboard hook
// is played as well: it counts a Backspace before the engine sees it.
struct Pane : ImeHost {
    // Holds the commits that went into the target as well as the keys the engine declined, in the
    // order in which they came.
    QString entry;
    // The last code the engine asked to show; typing() compares it with the engine's own code.
    QString code;
    QString inputType = ImeKeyboard::chinese();
    ImeCounts counts;
    // The answer to hookCountsKeys(). The "fallback" rows set it to false, and strike() then
    // counts no Backspace either.
    bool hooked = true;
    bool hidden = false;
    int commits = 0;

    void showCode(const QString &c) override { code = c; }
    // Ignored, since Ime::cells() reads the cells from the engine itself.
    void showCell(int, const QString &) override { }
    void showInputType(const QString &type) override { inputType = type; }
    // Without a target the entry stays as it is, although the engine has made a commit;
    // keysWithoutATarget() relies on that.
    void commit(const QString &text, bool intoTarget) override
    {
        ++commits;
        if (intoTarget)
            entry += text;
    }
    // The engine's own way to delete, as for the on-screen delete key. On an empty entry chop()
    // changes nothing, so surplus deletions do no harm to the expected text.
    void deleteBackward() override { entry.chop(1); }
    void hideWindow() override { hidden = true; }
    // The engine reports differences, not totals, so they are added up here.
    void count(const ImeCounts &change) override
    {
        counts.selectRepeat += change.selectRepeat;
        counts.backspace += change.backspace;
        counts.correction += change.correction;
    }
    bool hookCountsKeys() const override { return hooked; }

    // Gives the three totals in the form of the counts columns: five Backspaces and three
    // corrections read "0/5/3".
    QString countsText() const
    {
        return QStringLiteral("%1/%2/%3").arg(counts.selectRepeat).arg(counts.backspace).arg(counts.correction);
    }
};

// An engine together with the pane it talks to. The pane is declared first because members are
// built in the order of their declaration, and the engine is handed the pane when it is built.
struct Ime {
    Pane pane;
    ImeEngine engine { pane };

    // Brings the engine to the state most rows start from: table looked up, Chinese input, a
    // target to commit into. A row that needs something else changes it afterwards, as
    // focusFollowing() does with setTarget(false).
    Ime()
    {
        engine.init();
        engine.setInputType(ImeKeyboard::chinese());
        engine.setTarget(true);
    }

    // Types the keys. What the engine does not take reaches the pane: a Backspace deletes, a
    // printing key types its text, any other key shows in the entry as "{name}". With
    // `repeats`, each key is held for that many repeated presses after its own.
    void type(const QString &keys, int repeats = 0)
    {
        const QList<KeyStroke> strokes = keySequence(keys);
        // A text that yields no strokes at all is a mistake in the row and fails here; an empty
        // text is allowed. The macro returns from type() only, so the caller goes on with its own
        // checks.
        QVERIFY2(!strokes.isEmpty() || keys.isEmpty(), qPrintable(keys));
        for (const KeyStroke &s : strokes) {
            // Press 0 is the key's own press, the others are repeats. With repeats = 4 a key is
            // struck five times, the last four flagged as repeated.
            for (int press = 0; press <= repeats; ++press)
                strike(s, press > 0);
        }
    }

    void strike(const KeyStroke &s, bool repeated)
    {
        // The hook (or, for a repeat, the glue of the counting) has counted it already.
        if (pane.hooked && s.qtKey == Qt::Key_Backspace)
            pane.counts.backspace += 1;
        ImeKeyEvent event;
        event.key = s.qtKey;
        event.text = s.text;
        event.modifiers = s.modifiers;
        event.autoRepeat = repeated;
        // True means that the engine has taken the key, so it must not act on the pane a second
        // time. A taken key therefore leaves no "{name}" in the entry, and the rows use this to
        // tell taken keys from declined ones.
        if (engine.keyPress(event))
            return;
        // The engine declined the key, so the pane does what a text field would do with it. Tab
        // carries a text that does not print and so shows by its name.
        if (s.qtKey == Qt::Key_Backspace)
            pane.entry.chop(1);
        else if (!s.text.isEmpty() && s.text.at(0).isPrint())
            pane.entry += s.text;
        else
            pane.entry += QLatin1Char('{') + s.name + QLatin1Char('}');
    }

    // The cells that show something, joined by blanks.
    QString cells() const
    {
        // Unused cells are left out, so the expected texts don't depend on how many cells the
        // engine keeps.
        QStringList shown;
        for (const QString &cell : engine.cells()) {
            if (!cell.isEmpty())
                shown << cell;
        }
        return shown.join(QLatin1Char(' '));
    }
};

// A table written compactly: entries separated by "|", code and word by a blank.
QByteArray table(const QString &compact)
{
    // "ab P|ab Q" becomes the lines "ab", tab, "P" and "ab", tab, "Q". Blanks and bars are
    // replaced wherever they stand, so a word in a test table can contain neither.
    QString text = compact;
    text.replace(QLatin1Char(' '), QLatin1Char('\t'));
    text.replace(QLatin1Char('|'), QLatin1Char('\n'));
    // The last entry gets its line end here, and the bytes are UTF-8; typing() converts them again
    // for its GB18030 row.
    return text.toUtf8() + '\n';
}

// Settings written as "Key=value Key=value"; the value "-" is the empty text.
void applySettings(const QString &settings)
{
    // Blanks separate the pairs, so a value can't contain one. An empty text gives no pairs and
    // leaves the defaults.
    for (const QString &pair : settings.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = pair.section(QLatin1Char('='), 0, 0);
        // Takes all that follows the first "=", further equals signs included.
        QString value = pair.section(QLatin1Char('='), 1);
        if (value == QLatin1String("-"))
            value.clear();
        const SettingRow *row = SettingsTable::find(key);
        // Also guards the next line: with an unknown key the macro fails the test and returns
        // before the null row is used.
        QVERIFY2(row, qPrintable(key));
        // Passed on as text even for switches and numbers, which lets a row store something like
        // "abc" as a code length.
        row->setValue(QVariant(value));
    }
}

// Twelve words under the code a, for the paging.
QString twelve(int count)
{
    // The number of words is the caller's: a count of 3 gives "a w1|a w2|a w3", ready for table().
    // All share the code a, so a single key brings up every candidate.
    QStringList entries;
    for (int i = 1; i <= count; ++i)
        entries << QStringLiteral("a w%1").arg(i);
    return entries.join(QLatin1Char('|'));
}

} // namespace

// Qt Test calls this before each row, not just once for each test function, so every row starts
// from the defaults and an empty folder of its own.
void TestImeEngine::init()
{
    myApp::ResetConfigToDefaults();
    folder = std::make_unique<TestFolder>();
}

// Also runs after a failed row, so settings changed by that row don't reach the next one.
void TestImeEngine::cleanup()
{
    folder.reset();
    myApp::ResetConfigToDefaults();
}

// A row gives the table, the settings and the keys, then what must be seen after the last key. Two
// texts steer typing() itself: the settings "fallback" and a row name that contains "GB18030".
void TestImeEngine::typing_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("counts"); // select-repeats / backspaces / corrections

    // P and Q share the code ab and R has the longer code abc, so "ab" finds three candidates and
    // "abc" finds one.
    const QString pqr = QStringLiteral("ab P|ab Q|abc R");
    QTest::newRow("every line that begins with the code, in file order") << pqr << QString() << "ab"
                                                                         << ""
                                                                         << "1.P 2.Q 3.R"
                                                                         << "ab"
                                                                         << "0/0/0";
    // The hint is what remains to be typed: R has the code abc, of which ab is typed, so it shows
    // "Rc". P and Q are complete and get none.
    QTest::newRow("hints: the rest of each code") << pqr << "Tishi=true"
                                                  << "ab"
                                                  << ""
                                                  << "1.P 2.Q 3.Rc"
                                                  << "ab"
                                                  << "0/0/0";
    // One candidate is left, but three keys are fewer than the four from which a single candidate
    // is committed without being asked for.
    QTest::newRow("a longer code narrows, three keys commit nothing") << pqr << QString() << "abc"
                                                                      << ""
                                                                      << "1.R"
                                                                      << "abc"
                                                                      << "0/0/0";
    // The first match decides for the whole list: X fits ab exactly, so Y shows no "c" although
    // its code is longer.
    QTest::newRow("hints only when the first match is not exact: exact") << "ab X|abc Y"
                                                                         << "Tishi=true Onlye=true"
                                                                         << "ab"
                                                                         << ""
                                                                         << "1.X 2.Y"
                                                                         << "ab"
                                                                         << "0/0/0";
    // The same two words in the other order. Now the first match is not exact and Y shows its "c".
    QTest::newRow("hints only when the first match is not exact: not exact") << "abc Y|ab X"
                                                                             << "Tishi=true Onlye=true"
                                                                             << "ab"
                                                                             << ""
                                                                             << "1.Yc 2.X"
                                                                             << "ab"
                                                                             << "0/0/0";
    QTest::newRow("codes are case-sensitive") << "AB 大|ab 小" << QString() << "ab"
                                              << ""
                                              << "1.小"
                                              << "ab"
                                              << "0/0/0";

    // The code-length rules with their defaults (4, 4, 4).
    QTest::newRow("four keys, one candidate: committed at once") << "abcd 甲|abce 乙" << QString() << "abcd"
                                                                 << "甲"
                                                                 << ""
                                                                 << ""
                                                                 << "0/0/0";
    // The length is reached, but with two candidates the choice is left to the user.
    QTest::newRow("four keys, two candidates: waits") << "abcd 甲|abcd 乙" << QString() << "abcd"
                                                      << ""
                                                      << "1.甲 2.乙"
                                                      << "abcd"
                                                      << "0/0/0";
    // At the fifth key the code abcd still waits with two candidates. Its first one, 甲, is
    // committed, and e becomes the first key of a new code, which finds e and ef.
    QTest::newRow("a fifth key commits the first and begins anew")
        << "abcd 甲|abcd 乙|e 戊|ef 己" << QString() << "abcde"
        << "甲"
        << "1.戊 2.己"
        << "e"
        << "0/0/0";
    // Nothing is committed, not even 丙, which was still offered for abc one key earlier.
    QTest::newRow("four keys without candidates are cleared") << "abc 丙" << QString() << "abcx"
                                                              << ""
                                                              << ""
                                                              << ""
                                                              << "0/0/0";
    // One cell to a page shows 甲 alone, but 乙 waits on the next page. A rule that counted the
    // visible cells would commit here.
    QTest::newRow("a unique candidate needs one in all, not one on the page") << "abcd 甲|abcd 乙"
                                                                              << "Hxnum=1"
                                                                              << "abcd"
                                                                              << ""
                                                                              << "1.甲"
                                                                              << "abcd"
                                                                              << "0/0/0";
    // With 0 one key is enough: a has a single candidate, which is committed at once. The b after
    // it starts a new code and waits, because two words fit.
    QTest::newRow("unique-candidate length 0 commits every single candidate") << "a 啊|bc 不|bc 部"
                                                                              << "Zdmc=0"
                                                                              << "ab"
                                                                              << "啊"
                                                                              << "1.不 2.部"
                                                                              << "b"
                                                                              << "0/0/0";
    // Four keys are fewer than twelve, so the single candidate waits. The length has to be
    // compared as a number, not by its first digit.
    QTest::newRow("unique-candidate length 12 typed as text") << "abcd 甲"
                                                              << "Zdmc=12"
                                                              << "abcd"
                                                              << ""
                                                              << "1.甲"
                                                              << "abcd"
                                                              << "0/0/0";
    // The 9 keeps 叉 from being committed on its own after x. Then xq finds nothing, so the
    // candidate of x goes out and q begins a new code, which has no candidates either.
    QTest::newRow("restart length 0: two keys without candidates begin anew") << "x 叉"
                                                                              << "Dpmc=0 Zdmc=9"
                                                                              << "xq"
                                                                              << "叉"
                                                                              << ""
                                                                              << "q"
                                                                              << "0/0/0";
    // Read as 0, the length is reached by the first key, and the single candidate goes out at
    // once.
    QTest::newRow("a code length that is not a number reads as 0") << "a 啊"
                                                                   << "Zdmc=abc"
                                                                   << "a"
                                                                   << "啊"
                                                                   << ""
                                                                   << ""
                                                                   << "0/0/0";

    // The space bar and Enter.
    QTest::newRow("space commits the first candidate") << pqr << QString() << "ab "
                                                       << "P"
                                                       << ""
                                                       << ""
                                                       << "0/0/0";
    // The engine declines the key, and the blank in the entry is the one the pane typed.
    QTest::newRow("space without a code reaches the pane") << pqr << QString() << " "
                                                           << " "
                                                           << ""
                                                           << ""
                                                           << "0/0/0";
    // The default action: the two letters are dropped and no blank is typed.
    QTest::newRow("space on a code without candidates: 清屏") << pqr << QString() << "xy "
                                                              << ""
                                                              << ""
                                                              << ""
                                                              << "0/0/0";
    // The letters themselves are committed in place of a word, again without a blank after them.
    QTest::newRow("space on a code without candidates: 上屏英文") << pqr << "Kgaction=上屏英文"
                                                                  << "xy "
                                                                  << "xy"
                                                                  << ""
                                                                  << ""
                                                                  << "0/0/0";
    // Enter passes over the candidates: the entry gets "ab", not P.
    QTest::newRow("Enter commits the letters") << pqr << QString() << "ab{Return}"
                                               << "ab"
                                               << ""
                                               << ""
                                               << "0/0/0";
    // Both Enter keys are taken even though there is nothing to commit; a declined one would show
    // as "{Return}" or "{KP_Enter}" in the entry.
    QTest::newRow("Enter on an empty code inserts nothing and is taken") << pqr << QString() << "{Return}{KP_Enter}"
                                                                         << ""
                                                                         << ""
                                                                         << ""
                                                                         << "0/0/0";
    // The key is still taken, since no "{Return}" appears, but the code and its candidates stay.
    QTest::newRow("Enter with another value does nothing") << pqr << "Hcaction=x"
                                                           << "ab{Return}"
                                                           << ""
                                                           << "1.P 2.Q 3.R"
                                                           << "ab"
                                                           << "0/0/0";
    QTest::newRow("Enter with 清屏 drops the code") << pqr << "Hcaction=清屏"
                                                    << "ab{Return}"
                                                    << ""
                                                    << ""
                                                    << ""
                                                    << "0/0/0";

    // Number keys.
    QTest::newRow("a number picks its candidate and counts a select-repeat") << pqr << QString() << "ab3"
                                                                             << "R"
                                                                             << ""
                                                                             << ""
                                                                             << "1/0/0";
    // A select-repeat is a choice other than the first candidate, so 1 gives the same result and
    // counts as the space bar.
    QTest::newRow("1 picks the first: no select-repeat") << pqr << QString() << "ab1"
                                                         << "P"
                                                         << ""
                                                         << ""
                                                         << "0/0/0";
    // The count goes by the key and not by its success: no fifth candidate exists, the code stays,
    // and still one select-repeat is added.
    QTest::newRow("5 on three candidates commits nothing but counts") << pqr << QString() << "ab5"
                                                                      << ""
                                                                      << "1.P 2.Q 3.R"
                                                                      << "ab"
                                                                      << "1/0/0";
    // Declined without a code, so the pane types the digit and nothing is counted.
    QTest::newRow("a number without a code is typed") << pqr << QString() << "7"
                                                      << "7"
                                                      << ""
                                                      << ""
                                                      << "0/0/0";

    // The symbol keys.
    QTest::newRow("; alone is the full-width semicolon") << pqr << QString() << ";"
                                                         << "；"
                                                         << ""
                                                         << ""
                                                         << "0/0/0";
    QTest::newRow("\\ alone is the enumeration comma") << pqr << QString() << "\\"
                                                       << "、"
                                                       << ""
                                                       << ""
                                                       << "0/0/0";
    // With a code pending the key is a choice, like 2, so it counts a select-repeat and types no
    // semicolon.
    QTest::newRow("ab; picks the second candidate") << pqr << QString() << "ab;"
                                                    << "Q"
                                                    << ""
                                                    << ""
                                                    << "1/0/0";
    // The same for the apostrophe, which stands for 3.
    QTest::newRow("ab' picks the third candidate") << pqr << QString() << "ab'"
                                                   << "R"
                                                   << ""
                                                   << ""
                                                   << "1/0/0";
    // With the choice by symbol switched off, the semicolon pushes out the first candidate and
    // follows it in full width. That is no select-repeat, so the counter stays at 0.
    QTest::newRow("ab; with only 顶字上屏: the first and the symbol") << pqr << "Fyxc=false"
                                                                      << "ab;"
                                                                      << "P；"
                                                                      << ""
                                                                      << ""
                                                                      << "0/0/0";
    // The comma chooses no candidate, so even with the defaults it pushes out the first one, P,
    // and follows it.
    QTest::newRow("ab, pushes the first out") << pqr << QString() << "ab,"
                                              << "P，"
                                              << ""
                                              << ""
                                              << "0/0/0";
    // The full stop is the fourth key and no code "abc." exists, so the rule that clears a code at
    // four keys would apply too. Pushing out has to win, or 丙 would be lost.
    QTest::newRow("abc, pushes out though four keys clear the code") << "abc 丙|abc 乙" << QString() << "abc."
                                                                     << "丙。"
                                                                     << ""
                                                                     << ""
                                                                     << "0/0/0";
    // A letter as the fifth key would commit 甲 and begin a new code, as in the abcde row. A symbol
    // must not do so: the code is dropped, 甲 is not committed and no code "," is left.
    QTest::newRow("a code ending in a symbol does not begin anew") << "abcd 甲|abcd 乙"
                                                                   << "Dingzi=false"
                                                                   << "abcd,"
                                                                   << ""
                                                                   << ""
                                                                   << ""
                                                                   << "0/0/0";
    // Three keys are below the length at which a code without candidates is cleared, so "ab;"
    // stays, with nothing to offer.
    QTest::newRow("neither rule: the symbol stays in the code") << pqr << "Fyxc=false Dingzi=false"
                                                                << "ab;"
                                                                << ""
                                                                << ""
                                                                << "ab;"
                                                                << "0/0/0";
    // Candidates for the longer code come before the symbol rules. After a alone 甲 and 乙 are on
    // offer as well, yet the semicolon neither chooses nor pushes out, because "a;" finds words
    // itself.
    QTest::newRow("a table may give words to codes with symbols") << "a; 甲|a;b 乙" << QString() << "a;"
                                                                  << ""
                                                                  << "1.甲 2.乙"
                                                                  << "a;"
                                                                  << "0/0/0";

    // The code z offers the last commit again.
    QTest::newRow("z after a commit") << pqr << QString() << "ab z"
                                      << "P"
                                      << "1.P"
                                      << "z"
                                      << "0/0/0";
    // P is committed first by its code and then from the offer of z, hence twice.
    QTest::newRow("z then space commits it again") << pqr << QString() << "ab z "
                                                   << "PP"
                                                   << ""
                                                   << ""
                                                   << "0/0/0";
    // Nothing has been committed yet, so there is nothing to repeat, and z looks in the table like
    // any other letter.
    QTest::newRow("z before any commit is a code") << "z 在|zz 仔" << QString() << "z"
                                                   << ""
                                                   << "1.在 2.仔"
                                                   << "z"
                                                   << "0/0/0";
    // The space commits 中, so there would be something to repeat, but with the switch off the
    // table's words for z are offered.
    QTest::newRow("z with Zchongfu off is a code") << "ab 中|z 在|zz 仔"
                                                   << "Zchongfu=false"
                                                   << "ab z"
                                                   << "中"
                                                   << "1.在 2.仔"
                                                   << "z"
                                                   << "0/0/0";

    // Codes given up leave nothing for a later symbol to push out.
    QTest::newRow("Escape after ab, then v,") << pqr << QString() << "ab{Escape}v,"
                                              << ""
                                              << ""
                                              << "v,"
                                              << "0/0/0";
    // The fourth key clears abcx. 丙, found at abc, must be forgotten with it, or the comma after v
    // would push it out.
    QTest::newRow("cleared at four keys, then v,") << "abc 丙" << QString() << "abcxv,"
                                                   << ""
                                                   << ""
                                                   << "v,"
                                                   << "0/0/0";
    // The a alone still finds candidates, ay does not, and the space clears it. The comma after v
    // must not bring back what a had found.
    QTest::newRow("清屏, then v,") << pqr << QString() << "ay v,"
                                   << ""
                                   << ""
                                   << "v,"
                                   << "0/0/0";
    // Both Backspaces shorten the code, so they are counted as Backspaces but not as corrections.
    QTest::newRow("deleted to empty, then v,") << pqr << QString() << "ab{BackSpace}{BackSpace}v,"
                                               << ""
                                               << ""
                                               << "v,"
                                               << "0/2/0";

    // Delete and Escape with their counts.
    QTest::newRow("Backspace in a code shortens it") << pqr << QString() << "abc{BackSpace}"
                                                     << ""
                                                     << "1.P 2.Q 3.R"
                                                     << "ab"
                                                     << "0/1/0";
    // The space commits P, so the Backspace meets an empty code and deletes P. The hook counts the
    // Backspace and the engine adds the correction.
    QTest::newRow("Backspace on an empty code deletes in the pane") << pqr << QString() << "ab {BackSpace}"
                                                                    << ""
                                                                    << ""
                                                                    << ""
                                                                    << "0/1/1";
    // No "{Escape}" appears in the entry: the key is taken although there is no code to drop.
    QTest::newRow("Escape on an empty code counts a correction") << pqr << QString() << "{Escape}"
                                                                 << ""
                                                                 << ""
                                                                 << ""
                                                                 << "0/0/1";
    // Here "fallback" is no setting; typing() turns the hook off for it. P is committed and
    // deleted, abc is shortened and dropped, and the last Escape meets an empty code. None of this
    // may reach the counters.
    QTest::newRow("fallback: the Backspaces it takes are not counted") << pqr << "fallback"
                                                                       << "ab {BackSpace}abc{BackSpace}{Escape}{Escape}"
                                                                       << ""
                                                                       << ""
                                                                       << ""
                                                                       << "0/0/0";

    // Keys that reach the pane.
    QTest::newRow("= and - without a code") << pqr << QString() << "=-"
                                            << "=-"
                                            << ""
                                            << ""
                                            << "0/0/0";
    // Neither belongs to a code, so both reach the pane, which shows them by name.
    QTest::newRow("a function key and Tab") << pqr << QString() << "{F5}{Tab}"
                                            << "{F5}{Tab}"
                                            << ""
                                            << ""
                                            << "0/0/0";
    // The sign is the half-width one, which shows that the type had changed before the key was
    // handled.
    QTest::newRow("Shift with 1 switches to lower case and types !") << pqr << QString() << "{Shift+1}"
                                                                     << "!"
                                                                     << ""
                                                                     << ""
                                                                     << "0/0/0";
    // The first press gives the half-width sign of lower case, the second is back in Chinese and
    // gives the full-width one.
    QTest::newRow("the next Shift switches back") << pqr << QString() << "{Shift+1}{Shift+1}"
                                                  << "!！"
                                                  << ""
                                                  << ""
                                                  << "0/0/0";
    // The press reaches the pane, but the type stays Chinese: the letters after it form a code and
    // are not typed.
    QTest::newRow("Shift alone switches nothing") << pqr << QString() << "{Shift_L}ab"
                                                  << "{Shift_L}"
                                                  << "1.P 2.Q 3.R"
                                                  << "ab"
                                                  << "0/0/0";
    // Some presses of Shift already carry the Shift modifier. Such an event must not be taken for
    // Shift with another key.
    QTest::newRow("Shift's own press carrying Shift switches nothing") << pqr << QString() << "{Shift+Shift_L}ab"
                                                                       << "{Shift_L}"
                                                                       << "1.P 2.Q 3.R"
                                                                       << "ab"
                                                                       << "0/0/0";
    // The key itself is taken, so its name does not appear. The semicolon is half-width, as
    // outside Chinese input.
    QTest::newRow("Caps Lock: upper case") << pqr << QString() << "{Caps_Lock}a;"
                                           << "A;"
                                           << ""
                                           << ""
                                           << "0/0/0";
    // The second press leads to lower case and not back to Chinese, so the a is typed and forms no
    // code.
    QTest::newRow("Caps Lock twice: lower case") << pqr << QString() << "{Caps_Lock}{Caps_Lock}a."
                                                 << "a."
                                                 << ""
                                                 << ""
                                                 << "0/0/0";
    QTest::newRow("& has no key of its caption") << pqr << QString() << "{Shift+7}"
                                                 << "&"
                                                 << ""
                                                 << ""
                                                 << "0/0/0";
    // The word GB18030 in this name makes typing() write the table in that encoding. If the name
    // loses it, the row tests UTF-8 once more.
    QTest::newRow("text and symbols of the table read from GB18030 as well") << "ab 中" << QString() << "ab "
                                                                             << "中"
                                                                             << ""
                                                                             << ""
                                                                             << "0/0/0";
}

void TestImeEngine::typing()
{
    QFETCH(QString, table);
    QFETCH(QString, settings);
    QFETCH(QString, keys);
    QFETCH(QString, entry);
    QFETCH(QString, cells);
    QFETCH(QString, code);
    QFETCH(QString, counts);

    // A marker and not a "Key=value" pair, so it must not reach applySettings(), which would fail
    // on it as an unknown key.
    const bool fallback = settings == QLatin1String("fallback");
    if (!fallback)
        applySettings(settings);
    // The fetched variable has the name of the helper function and hides it, hence the "::".
    QByteArray bytes = ::table(table);
    // The bytes are decoded from UTF-8 and encoded again, so the same words reach the file in the
    // other encoding.
    if (QByteArray(QTest::currentDataTag()).contains("GB18030"))
        bytes = QTextCodec::codecForName("GB18030")->fromUnicode(QString::fromUtf8(bytes));
    // Before the Ime below, whose constructor has the engine look for this file.
    QVERIFY(folder->writeFile(QStringLiteral("mb/五笔.txt"), bytes));

    Ime ime;
    // Has to be set before the first key, because both strike() and the engine go by it when they
    // count.
    ime.pane.hooked = !fallback;
    ime.type(keys);
    QCOMPARE(ime.pane.entry, entry);
    QCOMPARE(ime.cells(), cells);
    QCOMPARE(ime.engine.code(), code);
    // The same text as the line before, but as the window was told it: a change of the code that
    // is not reported would show here.
    QCOMPARE(ime.pane.code, code);
    QCOMPARE(ime.pane.countsText(), counts);
}

// A row types some keys normally and then holds others down. The rows show that the two deleting
// keys treat repeats differently.
void TestImeEngine::heldKeys_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("counts"); // select-repeats / backspaces / corrections

    // Each held key is its own press and four repeats.
    QTest::newRow("Escape on an empty code: one correction, its repeats none") << QString() << "ab "
                                                                               << "{Escape}"
                                                                               << "P"
                                                                               << ""
                                                                               << "0/0/1";
    // The first press drops the code, so the four repeats meet an empty one. If repeats of Escape
    // counted, this would give four corrections.
    QTest::newRow("Escape on a code: dropped, no correction") << QString() << "ab"
                                                              << "{Escape}"
                                                              << ""
                                                              << ""
                                                              << "0/0/0";
    // The entry holds P and the code is ab. The first two presses empty the code, the third
    // deletes P, and the last two find nothing left to delete. That makes five Backspaces and,
    // from the third press on, three corrections: repeats count for this key.
    QTest::newRow("Backspace: each press one Backspace, a correction once the code is empty") << QString() << "ab ab"
                                                                                              << "{BackSpace}"
                                                                                              << ""
                                                                                              << ""
                                                                                              << "0/5/3";
    // The same text, then both keys held for five presses each. The entry and the code end up
    // empty and no counter moves.
    QTest::newRow("fallback: nothing counted") << "fallback"
                                               << "ab ab"
                                               << "{BackSpace}{Escape}"
                                               << ""
                                               << ""
                                               << "0/0/0";
}

void TestImeEngine::heldKeys()
{
    QFETCH(QString, settings);
    QFETCH(QString, typed);
    QFETCH(QString, held);
    QFETCH(QString, entry);
    QFETCH(QString, code);
    QFETCH(QString, counts);

    // The table of most typing rows: P and Q for ab, R for abc.
    QVERIFY(folder->writeFile(QStringLiteral("mb/五笔.txt"), table(QStringLiteral("ab P|ab Q|abc R"))));
    Ime ime;
    ime.pane.hooked = settings != QLatin1String("fallback");
    ime.type(typed);
    // Four repeats after the key's own press, which is what the expected counts are worked out
    // for.
    ime.type(held, 4);
    QCOMPARE(ime.pane.entry, entry);
    QCOMPARE(ime.engine.code(), code);
    QCOMPARE(ime.pane.countsText(), counts);
}

// The words are w1, w2 and so on, all for the code a; "=" goes a page forward and "-" a page back.
// The number before a word is its place on the page, the number in the word its place in the list.
void TestImeEngine::paging_data()
{
    QTest::addColumn<int>("candidates");
    QTest::addColumn<QString>("pageSize");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("cells");

    QTest::newRow("12 by 5: the first page") << 12 << "5"
                                             << "a"
                                             << "1.w1 2.w2 3.w3 4.w4 5.w5";
    // The numbering starts again at 1 on each page, so w6 is chosen with 1.
    QTest::newRow("12 by 5: next") << 12 << "5"
                                   << "a="
                                   << "1.w6 2.w7 3.w8 4.w9 5.w10";
    // Twelve words by five leave two for the third page.
    QTest::newRow("12 by 5: the last page") << 12 << "5"
                                            << "a=="
                                            << "1.w11 2.w12";
    // There is no fourth page: the key changes nothing and does not wrap round to the first.
    QTest::newRow("12 by 5: next on the last page stays") << 12 << "5"
                                                          << "a==="
                                                          << "1.w11 2.w12";
    // Going back has to step by the page size and not by the two words shown, or the page would
    // start at w9.
    QTest::newRow("12 by 5: back from the last page") << 12 << "5"
                                                      << "a==-"
                                                      << "1.w6 2.w7 3.w8 4.w9 5.w10";
    QTest::newRow("12 by 5: back again") << 12 << "5"
                                         << "a==--"
                                         << "1.w1 2.w2 3.w3 4.w4 5.w5";
    // The first page is the lower limit, and here too there is no wrapping round.
    QTest::newRow("12 by 5: back on the first page stays") << 12 << "5"
                                                           << "a-"
                                                           << "1.w1 2.w2 3.w3 4.w4 5.w5";
    // Ten words fill exactly two pages, so the last one is full. One step back must still land on
    // w1.
    QTest::newRow("10 by 5: back from a full last page") << 10 << "5"
                                                         << "a=-"
                                                         << "1.w1 2.w2 3.w3 4.w4 5.w5";
    // The smallest last page, a single word, at the largest page size in these rows.
    QTest::newRow("11 by 10: the eleventh alone") << 11 << "10"
                                                  << "a="
                                                  << "1.w11";
    // Ten cells are shown although there are twelve words, and "-" stays on this first page.
    QTest::newRow("a page size of 0 reads as 10") << 12 << "0"
                                                  << "a-"
                                                  << "1.w1 2.w2 3.w3 4.w4 5.w5 6.w6 7.w7 8.w8 "
                                                     "9.w9 10.w10";
    // Twelve would put all the words on one page. Read as 10, it leaves w11 and w12 for the
    // second.
    QTest::newRow("a page size of 12 reads as 10") << 12 << "12"
                                                   << "a="
                                                   << "1.w11 2.w12";
    QTest::newRow("a page size that is no number reads as 10") << 12 << "abc"
                                                               << "a="
                                                               << "1.w11 2.w12";
    // The "-" in this column is the sign applySettings() reads as the empty text, not a key.
    QTest::newRow("an empty page size reads as 10") << 12 << "-"
                                                    << "a="
                                                    << "1.w11 2.w12";
    // After "=" the page shows w6 to w10, so 2 means w7. The commit empties the cells; paging()
    // checks the word itself.
    QTest::newRow("the number picks from the page shown") << 12 << "5"
                                                          << "a=2"
                                                          << "";
}

void TestImeEngine::paging()
{
    QFETCH(int, candidates);
    QFETCH(QString, pageSize);
    QFETCH(QString, keys);
    QFETCH(QString, cells);

    applySettings(QStringLiteral("Hxnum=") + pageSize);
    // As many words as the row asks for, whatever the name of the helper says.
    QVERIFY(folder->writeFile(QStringLiteral("mb/五笔.txt"), table(twelve(candidates))));
    Ime ime;
    ime.type(keys);
    QCOMPARE(ime.cells(), cells);
    // This row alone commits a word, so it is picked out by its keys. A row with other keys that
    // commits something would not be checked here.
    if (keys == QLatin1String("a=2"))
        QCOMPARE(ime.pane.entry, QStringLiteral("w7"));
}

// A row lists the names of the buttons clicked, separated by blanks. The buttons share the rules
// of the keys, so several rows repeat a typing case by mouse.
void TestImeEngine::onScreenKeys_data()
{
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("inputType");
    QTest::addColumn<QString>("counts");

    QTest::newRow("letters and a candidate") << "btna btnb btnSpace"
                                             << "P"
                                             << "chinese"
                                             << "0/0/0";
    // Its caption in Chinese is the full-width semicolon, yet with a code pending it must choose
    // the second candidate, just as the plain key does, and count a select-repeat.
    QTest::newRow("the full-width caption stands for the plain symbol") << "btna btnb btnOther14"
                                                                        << "Q"
                                                                        << "chinese"
                                                                        << "1/0/0";
    // Without a code the captions go in as they are, full-width or not, and btn00 puts in both
    // zeros at once.
    QTest::newRow("other keys commit their captions without a code") << "btnOther1 btnOther20 btnOther7 btn00"
                                                                     << "！（&00"
                                                                     << "chinese"
                                                                     << "0/0/0";
    // Unlike the semicolon, this button has no part in the choice. The a stays pending and nothing
    // is pushed out.
    QTest::newRow("other keys do nothing with a code") << "btna btnOther1"
                                                       << ""
                                                       << "chinese"
                                                       << "0/0/0";
    // There are three candidates and no tenth, so nothing is committed, but the select-repeat
    // counts as it does for the key 5 in typing_data().
    QTest::newRow("btn0 picks the tenth") << "btna btnb btn0"
                                          << ""
                                          << "chinese"
                                          << "1/0/0";
    // No place in the list belongs to this button, so not even a select-repeat is counted.
    QTest::newRow("btn00 with a code does nothing") << "btna btnb btn00"
                                                    << ""
                                                    << "chinese"
                                                    << "0/0/0";
    // From Chinese the first click leads to min, which types "a"; the next to max, which types "A"
    // and a plain semicolon. Two more clicks pass Chinese and end in min, with a plain semicolon
    // again.
    QTest::newRow("the type goes min, max, chinese, min")
        << "btnType btna btnType btna btnOther14 btnType btnType btnOther14"
        << "aA;;"
        << "min"
        << "0/0/0";
    // No hook sees a click, so the engine has to report the Backspace as well as the correction.
    // It deletes the sign through deleteBackward().
    QTest::newRow("the delete key counts itself") << "btnOther1 btnDelete"
                                                  << ""
                                                  << "chinese"
                                                  << "0/1/1";
    QTest::newRow("the space key in min types a blank") << "btnType btnSpace"
                                                        << " "
                                                        << "min"
                                                        << "0/0/0";
}

void TestImeEngine::onScreenKeys()
{
    QFETCH(QString, clicks);
    QFETCH(QString, entry);
    QFETCH(QString, inputType);
    QFETCH(QString, counts);

    QVERIFY(folder->writeFile(QStringLiteral("mb/五笔.txt"), table(QStringLiteral("ab P|ab Q|abc R"))));
    Ime ime;
    // On-screen keys are no hooked keys: nothing is counted before them.
    for (const QString &name : clicks.split(QLatin1Char(' ')))
        ime.engine.clickKey(name);
    QCOMPARE(ime.pane.entry, entry);
    QCOMPARE(ime.engine.inputType(), inputType);
    // The pane must have been told of each change of the type, not only the engine have made it.
    QCOMPARE(ime.pane.inputType, inputType);
    QCOMPARE(ime.pane.countsText(), counts);
}

void TestImeEngine::punctuationWithoutShift()
{
    // Keyboards that type these without Shift: the Chinese forms go in, a pending code stays.
    QVERIFY(folder->writeFile(QStringLiteral("mb/五笔.txt"), table(QStringLiteral("ab P|ab Q"))));
    Ime ime;
    ime.type(QStringLiteral("ab"));
    // None of these events carries a modifier, so the type stays Chinese throughout.
    const QString texts = QStringLiteral(":!?()@$^_<>");
    for (const QChar c : texts) {
        ImeKeyEvent event;
        // For these ASCII characters the Qt key code equals the character code.
        event.key = c.unicode();
        event.text = QString(c);
        QVERIFY(ime.engine.keyPress(event));
    }
    // Eleven keys give more than eleven characters, because "^" and "_" stand for two each. "@"
    // gives the middle dot and "$" the yuan sign.
    QCOMPARE(ime.pane.entry, QStringLiteral("：！？（）·￥……——《》"));
    QCOMPARE(ime.engine.code(), QStringLiteral("ab"));
    // They were commits: no earlier candidate is left for the symbol to push out.
    ime.type(QStringLiteral("x,"));
    // The x makes the code abx, which finds nothing, and the comma makes it four keys without
    // candidates, so it is cleared. P, found for ab, must not come out.
    QCOMPARE(ime.engine.code(), QString());
    QCOMPARE(ime.pane.entry, QStringLiteral("：！？（）·￥……——《》"));

    ImeKeyEvent quote;
    quote.key = Qt::Key_QuoteDbl;
    quote.text = QStringLiteral("\"");
    QVERIFY(ime.engine.keyPress(quote));
    QVERIFY(ime.engine.keyPress(quote));
    QVERIFY(ime.engine.keyPress(quote));
    // Opening and closing marks take turns, so the third press opens again.
    QCOMPARE(ime.pane.entry, QStringLiteral("：！？（）·￥……——《》“”“"));
    // With Shift the type changes first, and lower case has no key of that caption.
    quote.modifiers = Qt::ShiftModifier;
    // The key is declined and still has an effect: the type is min afterwards. The entry is not
    // checked again, since this event goes to the engine and not through strike().
    QVERIFY(!ime.engine.keyPress(quote));
    QCOMPARE(ime.engine.inputType(), ImeKeyboard::min());
}

void TestImeEngine::keysWithoutATarget()
{
    QVERIFY(folder->writeFile(QStringLiteral("mb/五笔.txt"), table(QStringLiteral("ab P"))));
    Ime ime;
    // After the constructor, which has set a target.
    ime.engine.setTarget(false);
    // Shown from the tray with no target: keys go where they were typed, the on-screen keys do
    // nothing, and the close button still closes.
    ime.type(QStringLiteral("ab{BackSpace}{Return}"));
    QCOMPARE(ime.engine.code(), QString());
    // The letters are typed and form no code, the Backspace deletes the b, and Enter passes
    // through. None of the four keys is taken.
    QCOMPARE(ime.pane.entry, QStringLiteral("a{Return}"));
    ime.engine.clickKey(QStringLiteral("btna"));
    ime.engine.clickKey(QStringLiteral("btnType"));
    QCOMPARE(ime.engine.code(), QString());
    // The click on btnType had no effect either, so the next target would still start from Chinese
    // input.
    QCOMPARE(ime.engine.inputType(), ImeKeyboard::chinese());
    QVERIFY(!ime.pane.hidden);
    ime.engine.clickKey(QStringLiteral("btnClose"));
    // The one button that has to work without a target, or a window opened this way could not be
    // closed by it.
    QVERIFY(ime.pane.hidden);
    // Commits without a target still take effect on the engine (the z rule offers them).
    ime.engine.insertText(QStringLiteral("中"));
    // The engine made the commit but passed it on as not meant for the target, so the entry is
    // unchanged.
    QCOMPARE(ime.pane.entry, QStringLiteral("a{Return}"));
    QCOMPARE(ime.engine.lastCommit(), QStringLiteral("中"));
}

// A row describes one change of the focus and what the engine should answer: whether to show, hide
// or leave the window, whether to place it, and which kind of target it now has.
void TestImeEngine::focusFollowing_data()
{
    QTest::addColumn<bool>("external");
    QTest::addColumn<bool>("oldWidget");
    QTest::addColumn<bool>("nowWidget");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<bool>("entryPane");
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("visibility");
    QTest::addColumn<bool>("place");
    QTest::addColumn<QString>("target");

    // Held as int because the column is one; focusFollowing() converts the engine's answer in the
    // same way.
    const int keep = ImeFocusStep::Unchanged, show = ImeFocusStep::Show, hide = ImeFocusStep::Hide;
    const QString follow = QStringLiteral("跟随光标"), fixed = QStringLiteral("固定位置");
    QTest::newRow("the entry pane: shown and placed")
        << false << true << true << false << true << follow << show << true << "QTextEdit";
    // Hiding does not rule out placing: the answer asks for both, and the kind of target is empty.
    QTest::newRow("another widget: hidden") << false << true << true << false << false << follow << hide << true << "";
    // The fixed position affects the placing alone. The window is shown and the target is set as
    // in the first row.
    QTest::newRow("fixed position: not placed")
        << false << true << true << false << true << fixed << show << false << "QTextEdit";
    QTest::newRow("the program lost the focus")
        << false << true << false << false << false << follow << keep << false << "";
    // A click into the input window moves the focus there. It must not hide the window or move it
    // away under the pointer.
    QTest::newRow("a widget of the window itself")
        << false << true << true << true << false << follow << keep << false << "";
    // The entry pane has the focus as in the first row, but the visibility is left alone and no
    // target is taken.
    QTest::newRow("not in use: only placed") << true << true << true << false << true << follow << keep << true << "";
}

void TestImeEngine::focusFollowing()
{
    QFETCH(bool, external);
    QFETCH(bool, oldWidget);
    QFETCH(bool, nowWidget);
    QFETCH(bool, inside);
    QFETCH(bool, entryPane);
    QFETCH(QString, position);
    QFETCH(int, visibility);
    QFETCH(bool, place);
    QFETCH(QString, target);

    // Set directly and not through applySettings(); cleanup() puts the default back.
    myApp::Position = position;
    Ime ime;
    ime.engine.setTarget(false);
    ime.engine.clickKey(QStringLiteral("btnType")); // no target: stays "chinese"
    // The members follow another order than the columns: external comes last here and first in the
    // rows. All five are bool, so a mix-up would still compile.
    ImeFocus focus { oldWidget, nowWidget, inside, entryPane, external };
    const ImeFocusStep step = ime.engine.focusChanged(focus);
    QCOMPARE(int(step.visibility), visibility);
    QCOMPARE(step.place, place);
    QCOMPARE(ime.engine.targetKind(), target);

    // After the first change, one from no widget (the program coming back) is ignored.
    ime.engine.setTarget(true);
    // A type other than Chinese, so that a return to Chinese by the next change can be seen.
    ime.engine.setInputType(ImeKeyboard::max());
    // No old widget, a new one that is neither inside the window nor the entry pane.
    const ImeFocusStep back = ime.engine.focusChanged({ false, true, false, false, external });
    // Exactly one of the two changes is handled: if the first was, this one is ignored, and if the
    // first was not, this one takes its place.
    QCOMPARE(back.handled, !step.handled);
    // A handled change returns the type to Chinese, except in the external case, where max stays.
    // An ignored one leaves max as well.
    QCOMPARE(ime.engine.inputType(), back.handled && !external ? ImeKeyboard::chinese() : ImeKeyboard::max());
}

void TestImeEngine::missingTable()
{
    // Before the Ime, because the message is logged while that is being built. No table is written
    // in this test, and the folder is new.
    LogCapture log;
    Ime ime;
    QVERIFY(log.all().contains(QStringLiteral("can't open this bm.txt!!")));
    // No candidates, and the rules still run: four keys clear the code.
    ime.type(QStringLiteral("abc"));
    // Without a table no key finds a candidate, yet letters are still collected as a code up to
    // three.
    QCOMPARE(ime.engine.code(), QStringLiteral("abc"));
    ime.type(QStringLiteral("d"));
    QCOMPARE(ime.engine.code(), QString());
    QCOMPARE(ime.pane.entry, QString());
}

// A program without a GUI is enough, because Pane takes the place of the window and the keys are
// made by hand.
QTEST_GUILESS_MAIN(TestImeEngine)
#include "tst_imeengine.moc"
