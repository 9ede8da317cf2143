/*
 * Pins down the rules of TypingModes, mostly as tables with one row for each case, and checks both
 * shuffles. The shuffles take their random numbers from a callable, so a test can pass a seeded
 * engine or a fixed series of draws and get a repeatable result. Shuffled text is compared through
 * sortedCharacters, which ignores order but notices a lost, doubled or torn character. Enum
 * results are carried through the tables as int, which spares them a metatype declaration.
 */
#include "app/core/myapp.h"
#include "mainwindow/core/typingmodes.h"

#include <QtTest/QtTest>

#include <algorithm>
#include <random>

namespace
{

// A repeatable random source for the shuffles.
RandomDraw seeded(unsigned seed)
{
    // The engine sits behind a shared pointer so that copies of the returned callable go on with
    // one sequence. With an engine held by value, each copy would repeat the same numbers.
    auto engine = std::make_shared<std::mt19937>(seed);
    // The engine yields 32 bits. Masking off the top one keeps the int from being negative, which
    // matters because a remainder of a negative draw could be a negative index. For example,
    // 0xffffffff becomes 2147483647.
    return [engine] { return static_cast<int>((*engine)() & 0x7fffffff); };
}

// Splits the text into characters, not UTF-16 units, and sorts them. Two texts give equal lists
// exactly when they hold the same characters equally often.
QStringList sortedCharacters(const QString &text)
{
    QStringList chars;
    for (int i = 0; i < text.size(); ++i) {
        // A character outside the basic plane takes two units and must stay in one piece. In 「甲𠀀丙」
        // the pieces start at units 0, 1 and 3: at i=1, n is 2, so i moves to 2 here and to 3 by
        // the loop's own step.
        const int n = text.at(i).isHighSurrogate() ? 2 : 1;
        chars << text.mid(i, n);
        i += n - 1;
    }
    chars.sort();
    return chars;
}

} // namespace

// Mode rules, the two shuffles, the choice after a text and retyping.
class TestTypingModes : public QObject
{
    Q_OBJECT

private slots:
    void modeRules_data();
    void modeRules();
    void masterCompetitionRefusesModeChange();
    void hiddenEntryStyle();
    void characterShuffleIsAPermutation_data();
    void characterShuffleIsAPermutation();
    void characterShuffleRepeatsForTheSameSeed();
    void characterShuffleSwapsAsTold();
    void phraseShuffleKeepsBlanksAndPhrases();
    void phraseShuffleIsForward();
    void afterText_data();
    void afterText();
    void retype_data();
    void retype();
    void rawTextCompetition_data();
    void rawTextCompetition();
    void certifiedSegment_data();
    void certifiedSegment();
    void challengeAfterRetype();
};

// The last five flags vary independently enough that one can't stand in for another. Blind mode,
// for instance, holds back the wrong marks but still shows how far the text is typed, while Master
// and Hell hold back both.
void TestTypingModes::modeRules_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("reference");
    QTest::addColumn<bool>("shuffles");
    QTest::addColumn<bool>("hidesEntry");
    QTest::addColumn<bool>("marksWait"); // the wrong marks wait for the end of the text
    QTest::addColumn<bool>("hidesTyped"); // how far the text is typed waits as well
    QTest::addColumn<bool>("unordered"); // what was typed is scored whatever its order
    QTest::newRow("跟打") << int(FollowMode) << QStringLiteral("模式") << true << true << false << false << false
                          << false;
    QTest::newRow("自由") << int(FreeMode) << QStringLiteral("自由模式") << false << false << false << false << false
                          << false;
    QTest::newRow("盲打") << int(BlindMode) << QStringLiteral("盲打模式") << true << true << false << true << false
                          << false;
    // Voice mode has an empty menu title, and like Master mode it scores without regard to order.
    QTest::newRow("听打") << int(VoiceMode) << QString() << true << true << false << false << false << true;
    QTest::newRow("大师") << int(MasterMode) << QStringLiteral("大师模式") << true << true << false << true << true
                          << true;
    // Hell is the one mode in this table that hides the entry text. Unlike Master, it does score
    // by order.
    QTest::newRow("地狱") << int(HellMode) << QStringLiteral("地狱模式") << true << true << true << true << true
                          << false;
    QTest::newRow("原始") << int(OriginalMode) << QStringLiteral("原始模式") << true << true << false << false << false
                          << false;
}

void TestTypingModes::modeRules()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(bool, reference);
    QFETCH(bool, shuffles);
    QFETCH(bool, hidesEntry);
    QFETCH(bool, marksWait);
    QFETCH(bool, hidesTyped);
    QFETCH(bool, unordered);
    QCOMPARE(TypingModes::menuTitle(mode), title);
    QCOMPARE(TypingModes::marksWaitForTheEnd(mode), marksWait);
    QCOMPARE(TypingModes::hidesTypedPartUntilTheEnd(mode), hidesTyped);
    QCOMPARE(TypingModes::scoresWithoutOrder(mode), unordered);
    QCOMPARE(TypingModes::showsReference(mode), reference);
    QCOMPARE(TypingModes::shufflesAllowed(mode), shuffles);
    QCOMPARE(TypingModes::hidesEntryText(mode), hidesEntry);
}

// Only the segment number is passed in. 100005 blocks the change, while its neighbour 100004 and
// an ordinary number allow it.
void TestTypingModes::masterCompetitionRefusesModeChange()
{
    QVERIFY(!TypingModes::changeAllowed(100005));
    QVERIFY(TypingModes::changeAllowed(100004));
    QVERIFY(TypingModes::changeAllowed(1));
}

void TestTypingModes::hiddenEntryStyle()
{
    // Text and background get the same colour, so what is typed can't be seen though it is still
    // in the entry.
    QCOMPARE(TypingModes::hiddenEntryStyle(QStringLiteral("#f4f7fc")),
        QStringLiteral("background-color:#f4f7fc;color:#f4f7fc;"));
}

void TestTypingModes::characterShuffleIsAPermutation_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one character") << QStringLiteral("字");
    // Holds two characters that are surrogate pairs in UTF-16. A shuffle that moved single units
    // would tear them apart.
    QTest::newRow("outside the basic plane")
        << (QStringLiteral("我们𠀀去") + QString::fromUcs4(U"\U0002A6A5") + QStringLiteral("吃饭吧好不好"));
    QTest::newRow("list") << QStringLiteral("的一是了不在有个人这上中大为来我到出要以");
}

void TestTypingModes::characterShuffleIsAPermutation()
{
    QFETCH(QString, text);
    // Twenty fixed seeds try many orders, and a failure can be repeated with the same seed.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const QString shuffled = TypingModes::shuffleCharacters(text, seeded(seed));
        QCOMPARE(shuffled.size(), text.size());
        QCOMPARE(sortedCharacters(shuffled), sortedCharacters(text));
        for (int i = 0; i < shuffled.size(); ++i) {
            // Checks that each high surrogate is directly followed by its low one. The bounds test
            // comes first so that at() isn't called past the end, and ++i steps over the low half,
            // which the else branch would otherwise report as a stray.
            if (shuffled.at(i).isHighSurrogate())
                QVERIFY(i + 1 < shuffled.size() && shuffled.at(++i).isLowSurrogate());
            else
                QVERIFY(!shuffled.at(i).isLowSurrogate());
        }
    }
}

void TestTypingModes::characterShuffleRepeatsForTheSameSeed()
{
    const QString text = QStringLiteral("的一是了不在有个人这上中大为来我到出要以");
    // Each seeded(7) starts a new engine at the beginning of its sequence, so the two calls see
    // the same draws.
    QCOMPARE(TypingModes::shuffleCharacters(text, seeded(7)), TypingModes::shuffleCharacters(text, seeded(7)));
    // The C++ standard fixes the sequence of mt19937, so this inequality doesn't fail now and then
    // by chance.
    QVERIFY(TypingModes::shuffleCharacters(text, seeded(7)) != TypingModes::shuffleCharacters(text, seeded(8)));
    // The sending side's shuffle is the same one.
    QCOMPARE(sortedCharacters(myApp::ShuffleText(text)), sortedCharacters(text));
    QCOMPARE(myApp::ShuffleText(QString()), QString());
}

void TestTypingModes::characterShuffleSwapsAsTold()
{
    // Draws 2, 0, 1 over 「甲𠀀丙」: i=0 swaps with 2 (丙𠀀甲), i=1 with 0 (𠀀丙甲), i=2 with 1.
    int draws[] = { 2, 0, 1 };
    // The lambda counts its draws here, and the array has three. The shuffle may therefore draw
    // only once per character, with the surrogate pair counting as one although the text has four
    // units. The draw at i=1 also shows that a swap may go back to an earlier place.
    int next = 0;
    const QString rare = QString::fromUcs4(U"\U00020000");
    QCOMPARE(TypingModes::shuffleCharacters(
                 QStringLiteral("甲") + rare + QStringLiteral("丙"), [&] { return draws[next++]; }),
        rare + QStringLiteral("甲丙"));
}

void TestTypingModes::phraseShuffleKeepsBlanksAndPhrases()
{
    // Stands in for the phrase lookup. An empty answer means that the piece isn't a phrase mark.
    const auto phraseOf
        = [](const QString &piece) { return piece == QStringLiteral("◆3◆") ? QStringLiteral("中国") : QString(); };
    // A piece without a phrase is split into its characters, blanks included, while a mark is
    // replaced by its whole phrase. So "我 爱" gives three pieces, "◆3◆" gives one and "  好" gives
    // three.
    const QStringList pieces = TypingModes::phraseShufflePieces(
        { QStringLiteral("我 爱"), QStringLiteral("◆3◆"), QStringLiteral("  好") }, phraseOf);
    QCOMPARE(pieces,
        QStringList({ QStringLiteral("我"), QStringLiteral(" "), QStringLiteral("爱"), QStringLiteral("中国"),
            QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("好") }));
    const QString shuffled = TypingModes::shufflePieces(pieces, seeded(3)).join(QString());
    QCOMPARE(shuffled.count(QLatin1Char(' ')), 3);
    // 中国 went in as a single piece, so its two characters must still stand side by side after any
    // shuffle.
    QVERIFY(shuffled.contains(QStringLiteral("中国")));
    QVERIFY(!shuffled.contains(QStringLiteral("◆")));
    // Here the phrase is split into characters again on both sides, which shows that nothing was
    // lost or added.
    QCOMPARE(sortedCharacters(shuffled), sortedCharacters(QStringLiteral("我 爱中国  好")));
}

void TestTypingModes::phraseShuffleIsForward()
{
    // j := i + draw mod (k - i): draws of 0 keep the order, draws of 1 rotate it.
    const QStringList pieces { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") };
    QCOMPARE(TypingModes::shufflePieces(pieces, [] { return 0; }), pieces);
    // With k=3 and draws of 1, i=0 swaps with 1 (b a c), i=1 swaps with 2 (b c a), and i=2 has 1
    // mod 1 = 0 and stays.
    QCOMPARE(TypingModes::shufflePieces(pieces, [] { return 1; }),
        QStringList({ QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a") }));
    // An empty list comes back empty. There is no step to take, so the remainder by k - i is never
    // formed with zero.
    QCOMPARE(TypingModes::shufflePieces(QStringList(), [] { return 1; }), QStringList());
}

// The setting is matched by its text. Both an unknown word and an empty setting lead to Nothing,
// not to an error.
void TestTypingModes::afterText_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("action");
    QTest::newRow("乱序") << QStringLiteral("乱序") << int(TypingModes::AfterText::Shuffle);
    QTest::newRow("词组乱序") << QStringLiteral("词组乱序") << int(TypingModes::AfterText::PhraseShuffle);
    QTest::newRow("重打") << QStringLiteral("重打") << int(TypingModes::AfterText::Retype);
    QTest::newRow("other") << QStringLiteral("无") << int(TypingModes::AfterText::Nothing);
    QTest::newRow("empty") << QString() << int(TypingModes::AfterText::Nothing);
}

void TestTypingModes::afterText()
{
    QFETCH(QString, setting);
    QFETCH(int, action);
    QCOMPARE(int(TypingModes::afterTextAction(setting)), action);
}

// Raw text is the stricter case. Once typing has begun, a retype is refused until the text has
// ended, and then the saved text is loaded again. With nothing typed, both kinds simply restart.
void TestTypingModes::retype_data()
{
    QTest::addColumn<bool>("raw");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("decision");
    using TypingModes::Retype;
    QTest::newRow("typed text counts") << false << true << 10 << int(Retype::RestartCounted);
    QTest::newRow("nothing typed") << false << false << 0 << int(Retype::Restart);
    QTest::newRow("raw, ended") << true << true << 10 << int(Retype::ReloadSaved);
    QTest::newRow("raw, typing") << true << false << 3 << int(Retype::Refused);
    QTest::newRow("raw, not begun") << true << false << 0 << int(Retype::Restart);
}

void TestTypingModes::retype()
{
    QFETCH(bool, raw);
    QFETCH(bool, finished);
    QFETCH(int, typed);
    QFETCH(int, decision);
    QCOMPARE(int(TypingModes::retypeDecision(raw, finished, typed)), decision);
}

// There are two ways to be a raw-text competition: a service text with segment 100000 or 100005,
// or segment 999 in the configured raw-text group. Neither the number nor the group is enough
// alone.
void TestTypingModes::rawTextCompetition_data()
{
    QTest::addColumn<bool>("systemText");
    QTest::addColumn<int>("segment");
    QTest::addColumn<QString>("group"); // the chosen cloud group's number
    QTest::addColumn<QString>("rawGroup"); // the raw-text competition group of the deployment
    QTest::addColumn<bool>("raw");
    const QString g = QStringLiteral("123456");
    QTest::newRow("tournament text") << true << 100000 << QString() << g << true;
    QTest::newRow("master text") << true << 100005 << QString() << g << true;
    // The same number as the row before, but without the service flag it doesn't count.
    QTest::newRow("master number, not a service text") << false << 100005 << QString() << g << false;
    QTest::newRow("cup text") << true << 99999 << QString() << g << false;
    // A matching group helps only segment 999. It doesn't turn 100003 into a raw text.
    QTest::newRow("key-god text") << true << 100003 << g << g << false;
    QTest::newRow("999 of the raw-text group") << false << 999 << g << g << true;
    QTest::newRow("999 of the raw-text group, checked") << true << 999 << g << g << true;
    QTest::newRow("999 of another group") << false << 999 << QStringLiteral("1") << g << false;
    QTest::newRow("999 without a group") << false << 999 << QString() << g << false;
    // Both group values are equal here, so a bare comparison would say yes. An unconfigured
    // raw-text group must match nothing.
    QTest::newRow("999, no raw-text group configured") << false << 999 << QString() << QString() << false;
    QTest::newRow("9999 of the raw-text group") << false << 9999 << g << g << false;
}

void TestTypingModes::rawTextCompetition()
{
    QFETCH(bool, systemText);
    QFETCH(int, segment);
    QFETCH(QString, group);
    QFETCH(QString, rawGroup);
    QFETCH(bool, raw);
    QCOMPARE(TypingModes::isRawTextCompetition(systemText, segment, group, rawGroup), raw);
}

// The rows sit on both sides of the edges: 998 and 999, 99998 and 99999, 100005 and 100006.
// Segment 9999 is certified too, although it isn't a raw-text competition above.
void TestTypingModes::certifiedSegment_data()
{
    QTest::addColumn<int>("segment");
    QTest::addColumn<bool>("certified");
    QTest::newRow("1") << 1 << false;
    QTest::newRow("998") << 998 << false;
    QTest::newRow("999") << 999 << true;
    QTest::newRow("9999") << 9999 << true;
    QTest::newRow("99998") << 99998 << false;
    QTest::newRow("99999") << 99999 << true;
    QTest::newRow("100000") << 100000 << true;
    QTest::newRow("100005") << 100005 << true;
    QTest::newRow("100006") << 100006 << false;
}

void TestTypingModes::certifiedSegment()
{
    QFETCH(int, segment);
    QFETCH(bool, certified);
    QCOMPARE(TypingModes::isCertifiedSegment(segment), certified);
}

// The first argument picks the kind of challenge, and 1 and 5 share the sect dialog. The second is
// seen to matter for kind 3, where "-1" leads to a free challenge and "42" to a text challenge.
void TestTypingModes::challengeAfterRetype()
{
    using TypingModes::ChallengeNext;
    QCOMPARE(TypingModes::challengeAfterRetype(0, QStringLiteral("-1")), ChallengeNext::Cup);
    QCOMPARE(TypingModes::challengeAfterRetype(1, QStringLiteral("-1")), ChallengeNext::SectDialog);
    QCOMPARE(TypingModes::challengeAfterRetype(5, QStringLiteral("-1")), ChallengeNext::SectDialog);
    QCOMPARE(TypingModes::challengeAfterRetype(2, QStringLiteral("-1")), ChallengeNext::Tournament);
    QCOMPARE(TypingModes::challengeAfterRetype(4, QStringLiteral("-1")), ChallengeNext::KeyGod);
    QCOMPARE(TypingModes::challengeAfterRetype(3, QStringLiteral("-1")), ChallengeNext::FreeChallenge);
    QCOMPARE(TypingModes::challengeAfterRetype(3, QStringLiteral("42")), ChallengeNext::TextChallenge);
}

QTEST_GUILESS_MAIN(TestTypingModes)
#include "tst_typingmodes.moc"
