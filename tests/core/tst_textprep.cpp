/*
 * Checks the steps a text goes through before and while it is typed: symbol and space clean-up,
 * finding the segment header, choosing marker characters, paging, the coloured markup of the
 * reference pane, and the typing clock. Most tests run over a table of rows. Where two ways lead
 * to one result, they are compared with each other: symbols replaced in one pass and rule by rule,
 * and formats worked out per character and parsed from the markup. Random numbers and time come
 * from lambdas in the tests, so the runs are repeatable.
 */
#include "app/core/myapp.h"
#include "mainwindow/core/pager.h"
#include "mainwindow/core/referencehtml.h"
#include "mainwindow/core/textprep.h"
#include "mainwindow/core/typingclock.h"

#include <QtTest/QtTest>

#include <climits>

// Preparing, paging and showing a text, and its clock.
class TestTextPrep : public QObject
{
    Q_OBJECT

private slots:
    void symbols_data();
    void symbols();
    void symbolsInOnePass_data();
    void symbolsInOnePass();
    void spaceRemoval_data();
    void spaceRemoval();
    void segmentHeader_data();
    void segmentHeader();
    void markersAvoidTheText();
    void markersFromAnySourceValue_data();
    void markersFromAnySourceValue();
    void pagingAtTheIntegerLimits_data();
    void pagingAtTheIntegerLimits();
    void paging();
    void pagingEdges_data();
    void pagingEdges();
    void referenceHtml_data();
    void referenceHtml();
    // Qt Test finds a test's table by its name plus _data, so this forwards to the markup table. A
    // row added there is then checked by both tests.
    void formatAtMatchesTheMarkup_data() { referenceHtml_data(); }
    void formatAtMatchesTheMarkup();
    void parsedFormatsFollowTheHtml();
    void markedTextColours_data();
    void markedTextColours();
    void markTextColoursForThePane_data();
    void markTextColoursForThePane();
    void contrast_data();
    void contrast();
    void changedRunsOnlyCoverChanges();
    void clockSkipsPauses();
    void timeTexts_data();
    void timeTexts();
};

// What a symbol becomes can depend on the character before it: after a Latin letter the Chinese
// comma, full stop and opening quote turn into ASCII, while an ASCII comma between Chinese
// characters goes the other way.
void TestTextPrep::symbols_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("comma after letter") << QStringLiteral("a，b") << QStringLiteral("a,b");
    QTest::newRow("ascii comma in chinese") << QStringLiteral("你好,世界") << QStringLiteral("你好，世界");
    QTest::newRow("full-width letter stays") << QStringLiteral("Ａ") << QStringLiteral("Ａ");
    QTest::newRow("full stop after letter") << QStringLiteral("x。") << QStringLiteral("x.");
    QTest::newRow("full-width stop has no rule") << QStringLiteral("３．") << QStringLiteral("3．");
    // The two apostrophes come out differently because only the second one follows a letter.
    QTest::newRow("apostrophes around a") << QStringLiteral("'a'") << QStringLiteral("‘a'");
    // The full-width quotes do not stop at their ASCII forms; they go on to the Chinese opening
    // quotes, so the result of one rule is input for another.
    QTest::newRow("full-width quote converted twice") << QStringLiteral("＂＇") << QStringLiteral("“‘");
    QTest::newRow("digits") << QStringLiteral("１２３４５６７８９０") << QStringLiteral("1234567890");
    QTest::newRow("brackets and question") << QStringLiteral("(好?)!") << QStringLiteral("（好？）！");
    // Colon and semicolon become full-width even right after a letter, unlike the comma.
    QTest::newRow("colon semicolon") << QStringLiteral("a:b;c") << QStringLiteral("a：b；c");
    QTest::newRow("full-width symbols") << QStringLiteral("＠＃＄％＾＆＊＿＋｛｝｜＜＞＼")
                                        << QStringLiteral("@#$%^&*_+{}|<>\\");
    QTest::newRow("chinese stop after Z") << QStringLiteral("Z。Z，Z‘") << QStringLiteral("Z.Z,Z'");
}

void TestTextPrep::symbols()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    myApp::ReplaceSymbols(in);
    QCOMPARE(in, out);
    // Pins the size of the rule table: adding or removing a rule means changing this number as
    // well.
    QCOMPARE(symbolRuleCount(), 199);
}

void TestTextPrep::symbolsInOnePass_data()
{
    QTest::addColumn<QString>("in");
    QTest::newRow("every rule's character after a letter and alone")
        << QStringLiteral("１２３４５６７８９０｀－＝［］／～＠＃＄％＾＆＊＿＋｛｝｜＜＞＇＼＂;:?!,'\"()，。‘ "
                          "a１b－c＇d＂e,f'g\"h，i。j‘");
    // Neighbouring symbols test what counts as the character before: in "x。。" only the first stop
    // stands directly after the letter.
    QTest::newRow("chains and neighbours") << QStringLiteral("a＇＇Z,,x。。'a'\"b\"");
    QTest::newRow("pair at the start and end") << QStringLiteral("，a，");
    QTest::newRow("lone quote") << QStringLiteral("‘");
    QTest::newRow("outside the basic plane") << QStringLiteral("𠀀，a𠀀，b，𠀀'𝐀，");
    QTest::newRow("empty") << QString();
    // Many characters that the rules touch, next to each other in every order.
    QString mixed;
    // Characters are drawn by UTF-16 unit, so the two halves of 𠀀 can turn up alone or in the
    // wrong order, and the replacement has to cope with that too. The ASCII comma is listed twice
    // and is drawn twice as often.
    const QString alphabet = QStringLiteral("aZ,，。‘'\"＇＂１:;?!()中 𠀀\n");
    // A fixed seed gives the same 20000 units in each run, so a failure can be repeated.
    quint32 state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1103515245u + 12345u;
        // Takes the upper bits because the low bits of such a generator repeat after a short
        // period. The size is cast to unsigned so that the remainder is a valid index.
        const int at = int((state >> 16) % quint32(alphabet.size()));
        mixed.append(alphabet.at(at));
    }
    QTest::newRow("generated") << mixed;
}

// The one-pass replacement gives exactly what the rules give applied one after another.
void TestTextPrep::symbolsInOnePass()
{
    QFETCH(QString, in);
    // Both functions change their argument in place, so each gets its own copy. The comparison
    // shows only that they agree; a rule that is wrong in both passes here and is left to the rows
    // of symbols().
    QString onePass = in;
    QString ruleByRule = in;
    myApp::ReplaceSymbols(onePass);
    replaceSymbolsRuleByRule(ruleByRule);
    QCOMPARE(onePass, ruleByRule);
}

void TestTextPrep::spaceRemoval_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QString>("out");
    QTest::newRow("chinese") << QStringLiteral("今天 天气\n很好") << 0 << QStringLiteral("今天天气很好");
    // With Latin letters in the text a space may separate words, so it stays, even in front of the
    // Chinese part.
    QTest::newRow("latin keeps") << QStringLiteral("Hello 世界") << 0 << QStringLiteral("Hello 世界");
    // Pattern 6 turns off the removal of spaces but not the symbol rules: the comma still becomes
    // full-width.
    QTest::newRow("raw mode keeps, symbols apply")
        << QStringLiteral("今天 天气,") << 6 << QStringLiteral("今天 天气，");
    QTest::newRow("tabs and crlf") << QStringLiteral(" 一\t二\r\n三 ") << 0 << QStringLiteral("一二三");
}

void TestTextPrep::spaceRemoval()
{
    QFETCH(QString, in);
    QFETCH(int, pattern);
    QFETCH(QString, out);
    QCOMPARE(prepareTypingText(in, true, true, pattern), out);
    // With both switches off, line ends are still unified whatever the pattern: " 一\t二\r\n三 "
    // keeps its spaces and tab and loses only the CR.
    QCOMPARE(prepareTypingText(in, false, false, pattern),
        QString(in).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TestTextPrep::segmentHeader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("content");
    // The content is the line directly above the header and the title the line above that. What
    // follows 段 on the header line does not matter.
    QTest::newRow("chat text") << QStringLiteral("标题\n内容\n-----第12段-余300字") << true << 12
                               << QStringLiteral("标题") << QStringLiteral("内容");
    // Lines above the title, such as a chat's sender and time, belong to neither field, and CR LF
    // must not leave a CR in them.
    QTest::newRow("crlf and earlier lines") << QStringLiteral("某人 12:00\r\n标题\r\n内容\r\n-----第3段") << true << 3
                                            << QStringLiteral("标题") << QStringLiteral("内容");
    QTest::newRow("last header wins") << QStringLiteral("a\nb\n-----第1段\n标题\n内容\n-----第2段") << true << 2
                                      << QStringLiteral("标题") << QStringLiteral("内容");
    QTest::newRow("no header") << QStringLiteral("标题\n内容") << false << 0 << QString() << QString();
    // There is just one line above the header, and it is empty, so title and content cannot both
    // be found.
    QTest::newRow("nothing before") << QStringLiteral("\n-----第12段") << false << 0 << QString() << QString();
    QTest::newRow("empty") << QString() << false << 0 << QString() << QString();
    // 99999999999 is more than an int can hold (2147483647). The header is refused instead of
    // giving a wrapped number.
    QTest::newRow("number too large") << QStringLiteral("标题\n内容\n-----第99999999999段") << false << 0 << QString()
                                      << QString();
}

void TestTextPrep::segmentHeader()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, number);
    QFETCH(QString, title);
    QFETCH(QString, content);
    const SegmentHeader h = parseSegmentHeader(text);
    QCOMPARE(h.ok, ok);
    // When no header is found the other fields are not compared, so nothing is promised about
    // their contents.
    if (!ok)
        return;
    QCOMPARE(h.number, number);
    QCOMPARE(h.title, title);
    QCOMPARE(h.content, content);
}

void TestTextPrep::markersAvoidTheText()
{
    QCOMPARE(markerPool().size(), 467);
    // The C library's generator, in unsigned arithmetic: its products wrap by design.
    quint32 seed = 1;
    // The seed is captured by reference, so each call of pickMarkerCharacters below goes on where
    // the last one stopped. The mask keeps 15 bits, so draws range from 0 to 32767.
    const auto draw = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) & 0x7fff);
    };
    // A text holding all but two pool characters leaves only those two.
    const QString pool = markerPool();
    // Drops the first two pool characters, which are then the only ones that the text does not
    // hold.
    const QString text = pool.mid(2);
    const MarkerCharacters m = pickMarkerCharacters(text, draw);
    QVERIFY(m.tries <= 1000);
    // The search ends after 1000 tries and may then return characters that do occur in the text,
    // so their absence is checked only when it stopped earlier.
    if (m.tries < 1000) {
        QVERIFY(!text.contains(m.ampersand));
        QVERIFY(!text.contains(m.lessThan));
    }
    const MarkerCharacters plain = pickMarkerCharacters(QStringLiteral("普通文本"), draw);
    // None of these four characters is in the pool, so whatever is drawn first already fits.
    QCOMPARE(plain.tries, 1);
    QCOMPARE(plain.ampersand.size(), 1);
    // Every pool character in the text: the last draw is used as drawn.
    QCOMPARE(pickMarkerCharacters(pool, draw).tries, 1000);
}

void TestTextPrep::markersFromAnySourceValue_data()
{
    QTest::addColumn<int>("value");
    // In C++ the remainder keeps the sign of the dividend: -7 % 467 is -7, which is no index into
    // the pool.
    QTest::newRow("negative") << -7;
    // Taking the absolute value does not help here, since INT_MIN has no positive counterpart in
    // an int.
    QTest::newRow("most negative") << INT_MIN;
    QTest::newRow("largest") << INT_MAX;
}

void TestTextPrep::markersFromAnySourceValue()
{
    // The source is the C library's generator, but a replaced one may give any value.
    QFETCH(int, value);
    const QString text = QStringLiteral("普通文本");
    // The source repeats one value for ever, so the search must not wait for a different one, and
    // the test does not ask that the two markers differ.
    const MarkerCharacters m = pickMarkerCharacters(text, [value]() { return value; });
    QVERIFY(markerPool().contains(m.ampersand));
    QVERIFY(markerPool().contains(m.lessThan));
    // contains() is true for an empty string, so the size is checked as well.
    QCOMPARE(m.ampersand.size(), 1);
}

void TestTextPrep::pagingAtTheIntegerLimits_data()
{
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("lookBack");
    QTest::addColumn<int>("lookAhead");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("step");
    // Page plus look-ahead must stop at INT_MAX instead of overflowing. A look-back as large as
    // the page would leave a step of 0, so the step is the whole page.
    QTest::newRow("all largest") << INT_MAX << INT_MAX << INT_MAX << INT_MAX << INT_MAX;
    // Subtracting INT_MIN from the page size would overflow; the step stays at INT_MAX.
    QTest::newRow("page largest, look-back most negative") << INT_MAX << INT_MIN << 10 << INT_MAX << INT_MAX;
    // A negative page size counts as 0: a plain sum with the look-ahead would be -1, not INT_MAX.
    // The step is at least 1, so that paging still moves forward.
    QTest::newRow("page most negative") << INT_MIN << 10 << INT_MAX << INT_MAX << 1;
}

void TestTextPrep::pagingAtTheIntegerLimits()
{
    // The paging settings come from a file anything may have written.
    QFETCH(int, pageSize);
    QFETCH(int, lookBack);
    QFETCH(int, lookAhead);
    QFETCH(int, shown);
    QFETCH(int, step);
    Pager p;
    p.pageSize = pageSize;
    p.lookBack = lookBack;
    p.lookAhead = lookAhead;
    QCOMPARE(p.shownLength(), shown);
    QCOMPARE(p.step(), step);
    const QString text = QStringLiteral("春眠不觉晓");
    QCOMPARE(p.firstPage(text), shown > 0 ? text : QString());
}

void TestTextPrep::paging()
{
    Pager p; // 500, 10, 10
    QString text;
    // Consecutive code points make each character different, so a page that starts one place off
    // cannot compare equal.
    for (int i = 0; i < 1200; ++i)
        text.append(QChar(0x4E00 + i));
    // A page shows its 500 characters and 10 of look-ahead.
    QCOMPARE(p.firstPage(text).size(), 510);
    // The next page begins at 490, the page size less the look-back, so 1200 - 490 = 710
    // characters remain.
    QCOMPARE(p.remainingAfterFirstPage(text), text.mid(490));
    QCOMPARE(p.remainingAfterFirstPage(text).size(), 710);
    const Pager::Turn t = p.turn(p.remainingAfterFirstPage(text), text.left(500));
    QCOMPARE(t.page, text.mid(490, 510));
    // The carry is the look-back, characters 490 to 499. They were typed on the first page and
    // stand in the entry again on the second.
    QCOMPARE(t.carry, text.mid(490, 10));
    QVERIFY(!t.wholeTextTyped);
    // One step of 490 for the page left behind plus the 10 carried characters makes 500: a page
    // turn neither adds to the typed count nor takes from it.
    QCOMPARE(p.typedCount(t.carry.size(), 2), 500);
    // A text that just fills one page is not paged; one character more is.
    QVERIFY(!p.pages(500));
    QVERIFY(p.pages(501));
}

void TestTextPrep::pagingEdges_data()
{
    QTest::addColumn<int>("fanye");
    QTest::addColumn<int>("yulanq");
    QTest::addColumn<int>("length");
    // The length is exactly two pages, so the second page ends where the text ends and no short
    // page follows.
    QTest::newRow("exact multiple, no look-back") << 500 << 0 << 1000;
    // Page size less look-back is -5 here, and stepping by that would never reach the end of the
    // text.
    QTest::newRow("look-back larger than page") << 5 << 10 << 40;
    QTest::newRow("look-back equal to page") << 10 << 10 << 35;
    // With a step of 490 the pages start at 0, 490 and 980, and the last has only 254 characters
    // left.
    QTest::newRow("default") << 500 << 10 << 1234;
}

void TestTextPrep::pagingEdges()
{
    QFETCH(int, fanye);
    QFETCH(int, yulanq);
    QFETCH(int, length);
    Pager p;
    p.pageSize = fanye;
    p.lookBack = yulanq;
    QString text;
    for (int i = 0; i < length; ++i)
        text.append(QChar(0x4E00 + i));
    // Type the whole text the way the entry pane does: page turns whenever the entry reaches
    // the page size and something remains.
    QString remaining = p.remainingAfterFirstPage(text);
    QString page = p.firstPage(text);
    QString entry;
    int pageNumber = 1;
    int typed = 0;
    int turns = 0;
    while (typed < length) {
        const int start = p.step() * (pageNumber - 1);
        // Each pass types one more character, taken from the current page's start and never past
        // what that page shows.
        entry = text.mid(start, qMin(page.size(), entry.size() + 1));
        if (p.pages(length) && entry.size() >= fanye && !remaining.isEmpty()) {
            const Pager::Turn t = p.turn(remaining, entry);
            // Must go up before the typed count is worked out below, since the carry belongs to
            // the new page.
            ++pageNumber;
            // Fewer turns than characters: if paging stops moving forward, the test fails here
            // instead of looping for ever.
            QVERIFY(++turns < length);
            page = t.page;
            remaining = t.remaining;
            entry = t.carry;
            // The turn itself can report that the text is finished. The count is then set
            // directly, and the checks by page position below are skipped.
            if (t.wholeTextTyped) {
                typed = length;
                break;
            }
        }
        typed = p.typedCount(entry.size(), pageNumber);
        QVERIFY2(typed <= length, "typed count overshoots");
        // Also runs right after a turn, when the entry is the carry: a carry of the wrong
        // characters, or a wrong step, shows up here.
        QCOMPARE(text.mid(p.step() * (pageNumber - 1), entry.size()), entry);
    }
    QCOMPARE(typed, length);
}

void TestTextPrep::referenceHtml_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("reveal");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("html");
    const QString wrong = QStringLiteral("<span style='background-color:#FF3030;white-space:pre-wrap;'>");
    const QString typed = QStringLiteral("<span style='background-color:#ccc;white-space:pre-wrap;'>");
    const QString rest = QStringLiteral("<span style='white-space:pre-wrap;'>");
    const QString end = QStringLiteral("</span>");
    // The wrong mark is nested inside the typed one, and it covers the page's character 好, not the
    // 坏 that was typed.
    QTest::newRow("follow") << 0 << false << QStringLiteral("你好世界") << QStringLiteral("你坏")
                            << QStringList { typed, QStringLiteral("你"), wrong, QStringLiteral("好"), end, end, rest,
                                   QStringLiteral("世界"), end }
                                   .join(QString());
    // The mistake gets the same mark as a right character. With as many characters typed as the
    // page has, the span of the rest is still written, but empty.
    QTest::newRow("blind hides marks") << 2 << false << QStringLiteral("你好") << QStringLiteral("你坏")
                                       << typed + QStringLiteral("你好") + end + rest + end;
    // Typed text gets no span at all, so not even the progress can be seen.
    QTest::newRow("master hides all") << 4 << false << QStringLiteral("你好") << QStringLiteral("坏")
                                      << QStringLiteral("你") + rest + QStringLiteral("好") + end;
    // Revealing brings back both marks in a mode that otherwise hides them.
    QTest::newRow("hell revealed") << 5 << true << QStringLiteral("你") << QStringLiteral("坏")
                                   << typed + wrong + QStringLiteral("你") + end + end + rest + end;
    // The two characters are escaped in the typed part and in the rest alike, so text cannot be
    // taken for markup.
    QTest::newRow("ampersand and less-than")
        << 0 << false << QStringLiteral("a&<b") << QStringLiteral("a&")
        << typed + QStringLiteral("a&amp;") + end + rest + QStringLiteral("&lt;b") + end;
    // The extra typed character is ignored, and unlike an entry of the page's exact length, no
    // empty span follows.
    QTest::newRow("entry longer than page")
        << 0 << false << QStringLiteral("一") << QStringLiteral("一二") << typed + QStringLiteral("一") + end;
}

namespace
{

// The reference pane's input of the markup table's rows.
ReferenceInput referenceInput(int mode, bool reveal, const QString &page, const QString &entry)
{
    ReferenceInput in;
    in.page = page;
    in.entry = entry;
    in.typingMode = mode;
    in.revealMarks = reveal;
    in.wrongColour = QStringLiteral("#FF3030");
    in.typedColour = QStringLiteral("#ccc");
    // Fixed markers that occur in none of the pages used here, so the rows do not depend on a
    // random choice.
    in.ampersandMarker = QStringLiteral("Ж");
    in.lessThanMarker = QStringLiteral("Ё");
    return in;
}

} // namespace

void TestTextPrep::referenceHtml()
{
    QFETCH(int, mode);
    QFETCH(bool, reveal);
    QFETCH(QString, page);
    QFETCH(QString, entry);
    QFETCH(QString, html);
    const ReferenceInput in = referenceInput(mode, reveal, page, entry);
    QCOMPARE(buildReferenceHtml(in), html);
}

// The format of a single character, worked out directly, has to equal the one parsed from the full
// markup. A change to how marks are built therefore has to be made in both ways.
void TestTextPrep::formatAtMatchesTheMarkup()
{
    QFETCH(int, mode);
    QFETCH(bool, reveal);
    QFETCH(QString, page);
    QFETCH(QString, entry);
    const ReferenceInput in = referenceInput(mode, reveal, page, entry);
    QString text;
    QVector<CharFormatSpec> formats;
    QVERIFY(parseReferenceHtml(buildReferenceHtml(in), &text, &formats));
    // One format for each UTF-16 unit of the page, not of the markup: "a&<b" has 4 although its &
    // is written as &amp;.
    QCOMPARE(formats.size(), page.size());
    for (int i = 0; i < page.size(); ++i)
        QVERIFY2(referenceFormatAt(in, i) == formats.at(i), qPrintable(QString::number(i)));
}

void TestTextPrep::parsedFormatsFollowTheHtml()
{
    ReferenceInput in;
    // By UTF-16 unit: & is at 2, 世界 at 3 and 4, < at 5, 𠀀 at 6 and 7, and 啊 at 8. The indexes
    // below count this way.
    in.page = QStringLiteral("你好&世界<𠀀啊");
    in.entry = QStringLiteral("你坏&");
    in.wrongColour = QStringLiteral("#FF3030");
    in.typedColour = QStringLiteral("#ccc");
    in.ampersandMarker = QStringLiteral("Ж");
    in.lessThanMarker = QStringLiteral("Ё");
    // Lets a caller colour the part not yet typed. Its font tag has to come through the parser as
    // a foreground colour, without changing the text.
    in.colourUntyped = [](const QString &html) {
        QString h = html;
        return h.replace(QStringLiteral("世界"), QStringLiteral("<font color='#0000ff'>世界</font>"));
    };
    QString text;
    QVector<CharFormatSpec> formats;
    QVERIFY(parseReferenceHtml(buildReferenceHtml(in), &text, &formats));
    // Neither a marker nor an escaped form may be left behind: the parsed text is the page itself.
    QCOMPARE(text, in.page);
    QCOMPARE(formats[0].background, QStringLiteral("#ccc"));
    QCOMPARE(formats[1].background, QStringLiteral("#FF3030"));
    QCOMPARE(formats[2].background, QStringLiteral("#ccc"));
    QCOMPARE(formats[3].background, QString());
    QCOMPARE(formats[3].foreground, QStringLiteral("#0000ff"));
    QCOMPARE(formats[5].foreground, QString());
    // Asks for 100 characters from index 6, where only 3 are left; the underline must stop at the
    // end of the list.
    underlineLookAhead(&formats, 6, 100);
    QVERIFY(!formats[5].underline);
    QVERIFY(formats[6].underline);
    QVERIFY(formats.last().underline);
    // A tag that the pane's markup does not use makes the parser fail instead of being skipped.
    QVERIFY(!parseReferenceHtml(QStringLiteral("<b>x</b>"), &text, &formats));
}

void TestTextPrep::markedTextColours_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("reveal");
    QTest::addColumn<QString>("typedText"); // of the first character, typed right
    QTest::addColumn<QString>("wrongText"); // of the second, typed wrong
    QTest::newRow("follow") << 0 << false << "#000000"
                            << "#dcdcdc";
    QTest::newRow("blind: no wrong mark yet") << 2 << false << "#000000"
                                              << "#000000";
    // Without a mark there is no text colour either, so the pane's own colour stays on both
    // characters.
    QTest::newRow("master: nothing marked yet") << 4 << false << ""
                                                << "";
    QTest::newRow("hell revealed") << 5 << true << "#000000"
                                   << "#dcdcdc";
}

void TestTextPrep::markedTextColours()
{
    QFETCH(int, mode);
    QFETCH(bool, reveal);
    QFETCH(QString, typedText);
    QFETCH(QString, wrongText);
    ReferenceInput in = referenceInput(mode, reveal, QStringLiteral("你好世界"), QStringLiteral("你坏"));
    in.typedTextColour = QStringLiteral("#000000");
    in.wrongTextColour = QStringLiteral("#dcdcdc");
    QString text;
    QVector<CharFormatSpec> formats;
    QVERIFY(parseReferenceHtml(buildReferenceHtml(in), &text, &formats));
    QCOMPARE(text, in.page);
    QCOMPARE(formats.at(0).foreground, typedText);
    QCOMPARE(formats.at(1).foreground, wrongText);
    // The untyped rest keeps the pane's own colour.
    QCOMPARE(formats.at(2).foreground, QString());
    // Piece by piece the pane shows what the whole markup shows.
    for (int i = 0; i < in.page.size(); ++i)
        QVERIFY2(referenceFormatAt(in, i) == formats.at(i), qPrintable(QString::number(i)));
    // Without text colours the markup is the plain one.
    in.typedTextColour.clear();
    in.wrongTextColour.clear();
    // The semicolon in front matters: "background-color:" is present in the plain markup too and
    // must not match.
    QVERIFY(!buildReferenceHtml(in).contains(QStringLiteral(";color:")));
}

// An empty result means that the pane's own text colour can stay on that mark. Otherwise the
// result names black or white, whichever can be read on it.
void TestTextPrep::markTextColoursForThePane_data()
{
    QTest::addColumn<QString>("paneText");
    QTest::addColumn<QString>("typedMark");
    QTest::addColumn<QString>("wrongMark");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("wrong");
    QTest::newRow("light skin: black text stays") << "#000000"
                                                  << "#ccc"
                                                  << "#FF3030"
                                                  << ""
                                                  << "";
    // #dcdcdc on #ccc has a contrast of only 1.17 (see the contrast table), and on #FF3030 about
    // 2.7. Both are below 3, so both marks get black text.
    QTest::newRow("dark skin: light text goes black on both marks") << "#dcdcdc"
                                                                    << "#ccc"
                                                                    << "#FF3030"
                                                                    << "#000000"
                                                                    << "#000000";
    QTest::newRow("dark marks under light text") << "#dcdcdc"
                                                 << "#202020"
                                                 << "#FF3030"
                                                 << ""
                                                 << "#000000";
    // Black on blue is about 2.4:1, so the typed text turns white. Black would do on the red mark,
    // but that span lies inside the typed one and would inherit the white, so it has to name black
    // itself.
    QTest::newRow("the wrong mark inside a recoloured typed one names the pane's") << "#000000"
                                                                                   << "#0000ff"
                                                                                   << "#FF3030"
                                                                                   << "#ffffff"
                                                                                   << "#000000";
    QTest::newRow("3.03:1 is readable") << "#000000"
                                        << "#5a5a5a"
                                        << "#ffffff"
                                        << ""
                                        << "";
    // With the row above, this holds the limit at 3:1: a slightly darker grey, and black text
    // gives way to white.
    QTest::newRow("2.95:1 is not") << "#000000"
                                   << "#585858"
                                   << "#ffffff"
                                   << "#ffffff"
                                   << "#000000";
    // The contrast of a named colour cannot be worked out and comes back as 0. That must count as
    // unknown, not as unreadable, so the typed text keeps its colour while the wrong mark is still
    // judged by itself.
    QTest::newRow("a colour by name changes nothing") << "#dcdcdc"
                                                      << "silver"
                                                      << "#FF3030"
                                                      << ""
                                                      << "#000000";
}

void TestTextPrep::markTextColoursForThePane()
{
    QFETCH(QString, paneText);
    QFETCH(QString, typedMark);
    QFETCH(QString, wrongMark);
    QFETCH(QString, typed);
    QFETCH(QString, wrong);
    const MarkTextColours colours = markTextColours(typedMark, wrongMark, paneText);
    QCOMPARE(colours.typed, typed);
    QCOMPARE(colours.wrong, wrong);
}

void TestTextPrep::contrast_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<double>("ratio");
    // The widest ratio there is: (1 + 0.05) / (0 + 0.05) = 21.
    QTest::newRow("black on white") << "#000000"
                                    << "#FFFFFF" << 21.0;
    QTest::newRow("short form") << "#ccc"
                                << "#cccccc" << 1.0;
    QTest::newRow("light text on the default mark") << "#DCDCDC"
                                                    << "#ccc" << 1.17;
    QTest::newRow("the default wrong mark") << "#000000"
                                            << "#FF3030" << 5.72;
    // Two equal colours give 1, so 0 can never be a real ratio; it says that one of the colours is
    // not # with 3 or 6 hexadecimal digits.
    QTest::newRow("a name") << "red"
                            << "#000000" << 0.0;
    QTest::newRow("five digits") << "#12345"
                                 << "#000000" << 0.0;
    QTest::newRow("not hexadecimal") << "#000000"
                                     << "#gggggg" << 0.0;
    QTest::newRow("no hash") << "000000"
                             << "#000000" << 0.0;
}

void TestTextPrep::contrast()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(double, ratio);
    // The table gives the ratios to two decimals, hence the tolerance.
    QVERIFY2(qAbs(contrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(contrastRatio(a, b))));
    // The lighter colour is the numerator whichever argument it comes in, so the order must not
    // matter.
    QCOMPARE(contrastRatio(b, a), contrastRatio(a, b));
}

void TestTextPrep::changedRunsOnlyCoverChanges()
{
    QVector<CharFormatSpec> before(6), after(6);
    // Two neighbours with the same change make one run, from 1 with length 2; the unchanged
    // character at 3 keeps it apart from the run at 4.
    after[1].background = after[2].background = QStringLiteral("#ccc");
    after[4].underline = true;
    const QVector<FormatRun> runs = changedRuns(before, after);
    QCOMPARE(runs.size(), 2);
    QCOMPARE(runs[0].start, 1);
    QCOMPARE(runs[0].length, 2);
    QCOMPARE(runs[1].start, 4);
    QVERIFY(changedRuns(after, after).isEmpty());
    // With no earlier formats all six characters count as changed, even the plain ones. Runs break
    // where the new format changes: 0, 1 to 2, 3, 4 and 5.
    QCOMPARE(changedRuns(QVector<CharFormatSpec>(), after).size(), 5);
}

void TestTextPrep::clockSkipsPauses()
{
    qint64 now = 1000;
    // The clock reads its time from this variable, so the test moves time forward by hand and
    // never waits.
    TypingClock clock([&now]() { return now; });
    QCOMPARE(clock.elapsedMs(), qint64(0));
    clock.start();
    now += 5000;
    QCOMPARE(clock.elapsedMs(), qint64(5000));
    clock.stop();
    now += 10000; // paused for 10 s
    QCOMPARE(clock.elapsedMs(), qint64(5000));
    clock.start();
    now += 1500;
    // The 5000 ms before the pause and the 1500 ms after it; the 10 s between them are left out.
    QCOMPARE(clock.elapsedMs(), qint64(6500));
    clock.start(); // a running clock is not restarted
    QCOMPARE(clock.elapsedMs(), qint64(6500));
    clock.clear();
    QVERIFY(!clock.hasStarted());
}

void TestTextPrep::timeTexts_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("joined");
    QTest::newRow("zero") << qint64(0) << QStringLiteral("00:00.000 0");
    // 61234 ms is one minute (60000), one second (1000) and 234 ms.
    QTest::newRow("one minute and a bit") << qint64(61234) << QStringLiteral("01:01.234 61234");
    // Minutes are not carried into hours and may take three digits, while seconds and milliseconds
    // are padded with zeros. The last part is the plain number of milliseconds.
    QTest::newRow("hundred minutes") << qint64(6000000 + 5007) << QStringLiteral("100:05.007 6005007");
}

void TestTextPrep::timeTexts()
{
    QFETCH(qint64, ms);
    QFETCH(QString, joined);
    const TypingClock::Texts t = TypingClock::texts(ms);
    // Joined into one string, so that a failure shows all four parts at once.
    QCOMPARE(
        t.minutes + QLatin1Char(':') + t.seconds + QLatin1Char('.') + t.milliseconds + QLatin1Char(' ') + t.elapsedMs,
        joined);
}

QTEST_GUILESS_MAIN(TestTextPrep)
#include "tst_textprep.moc"
