/*
 * Checks how CodeTable reads a table of words and codes and what it derives from it: the hint for
 * the next character, the tagging of phrases in a text, and the theoretical code length. Tagging
 * runs first and yields a PhraseTagging, which colourPhrases() then turns into coloured markup and
 * updates, so the same object has to be passed on from call to call. Tables come from strings
 * through parse(), from files through load(), or through a CodeTableLoader that reads on another
 * thread and signals when the table is ready. The order of the lines matters throughout: it
 * settles which code wins, which phrase is tagged first and what number its tag gets.
 */
#include "mainwindow/core/codetable.h"
#include "mainwindow/core/codetableloader.h"
#include "tests/support/logcapture.h"
#include "tests/support/testfolder.h"

#include <QtCore/QTextCodec>
#include <QtTest/QtTest>

// Code hints, phrase tagging, phrase colouring and the theoretical code length.
class TestCodeTable : public QObject
{
    Q_OBJECT

private slots:
    void hintLineRules_data();
    void hintLineRules();
    void hintOfTheNextCharacter();
    void missingTableGivesNothing();
    void tableSavedOnWindowsReads();
    void fileReadInPiecesIsItsText();
    void tableNamedBySettingStaysInItsFolder_data();
    void tableNamedBySettingStaysInItsFolder();
    void loaderKeepsTheLatestLoad();
    void tagMarkers();
    void longPhrasesBeforeTheirParts();
    void tableOrderDecides();
    void lineWithoutWhiteSpaceTagsWithoutCode();
    void numberWordsDoNotBreakTags();
    void colouringAlternatesAndKeepsMarkup();
    void colouringCountsTypedPhrases();
    void phraseAtTheStartGivesItsCode();
    void codeLength_data();
    void codeLength();
};

// A hint needs a line of exactly two fields, word and code. An empty code in a row means the line
// gave none.
void TestCodeTable::hintLineRules_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("code");
    QTest::newRow("tab") << QStringLiteral("中\tkhk\n") << QStringLiteral("中") << QStringLiteral("khk");
    // A run of blanks counts as one separator, and the carriage return must not end up in the
    // code.
    QTest::newRow("blanks, CRLF") << QStringLiteral("中   khk\r\n") << QStringLiteral("中") << QStringLiteral("khk");
    QTest::newRow("first line wins") << QStringLiteral("中\tk\n中\tkhk\n") << QStringLiteral("中")
                                     << QStringLiteral("k");
    // The first line for a word wins only if it has a code; here 中 followed by a blank has none,
    // so the second line supplies khk.
    QTest::newRow("empty code does not win")
        << QStringLiteral("中 \n中\tkhk\n") << QStringLiteral("中") << QStringLiteral("khk");
    // A third field spoils the line for hints instead of being ignored.
    QTest::newRow("three fields") << QStringLiteral("中\tk\tx\n") << QStringLiteral("中") << QString();
    QTest::newRow("leading blank") << QStringLiteral(" 中\tk\n") << QStringLiteral("中") << QString();
    QTest::newRow("no white space") << QStringLiteral("中k\n") << QStringLiteral("中k") << QString();
}

void TestCodeTable::hintLineRules()
{
    QFETCH(QString, table);
    QFETCH(QString, word);
    QFETCH(QString, code);
    CodeTable t;
    t.parse(table);
    QCOMPARE(t.code(word), code);
}

void TestCodeTable::hintOfTheNextCharacter()
{
    CodeTable t;
    t.parse(QStringLiteral("的\tr\n是\tj\n"));
    const QString page = QStringLiteral("的是你");
    // The hint looks one character past the typed text: with 的 typed, the next on the page is 是,
    // whose code is j.
    QCOMPARE(t.hintFor(page, QStringLiteral("的"), QStringLiteral("#FF3030")),
        QStringLiteral("是 <font color='#FF3030';><b>j</b></font>"));
    QCOMPARE(t.hintFor(page, QStringLiteral("的是"), QStringLiteral("#FF3030")), QString()); // 你 has no code
    QCOMPARE(t.hintFor(page, QStringLiteral("的是你"), QStringLiteral("#FF3030")), QString()); // page typed
}

void TestCodeTable::missingTableGivesNothing()
{
    TestFolder folder;
    CodeTable t;
    // Loaded first so that the failed load has something to clear. An old table that stayed would
    // keep giving codes for a file that is not there.
    t.parse(QStringLiteral("中国\tkhlg\n中\tk\n"));
    QVERIFY(!t.load(QStringLiteral("编码文件/86.txt")));
    QVERIFY(t.isEmpty());
    QCOMPARE(t.code(QStringLiteral("中")), QString());
    QVERIFY(t.tagPhrases(QStringLiteral("中国"), QStringLiteral("中国")).phraseTags.isEmpty());
    QCOMPARE(t.theoreticalCodeLength(QStringLiteral("中国")), QString());
}

void TestCodeTable::tableSavedOnWindowsReads()
{
    TestFolder folder;
    // Bytes in GB18030 with CRLF line ends, the way such a table is saved on Windows. load() has
    // to recognise the encoding by itself, since nothing tells it.
    QVERIFY(folder.writeFile(QStringLiteral("编码文件/86.txt"),
        QTextCodec::codecForName("GB18030")->fromUnicode(QStringLiteral("中国\tkhlg\r\n中\tk\r\n"))));
    CodeTable t;
    QVERIFY(t.load(QStringLiteral("编码文件/86.txt")));
    QCOMPARE(t.code(QStringLiteral("中国")), QStringLiteral("khlg"));
    QCOMPARE(t.code(QStringLiteral("中")), QStringLiteral("k"));
}

void TestCodeTable::fileReadInPiecesIsItsText()
{
    // A table larger than a piece of reading, as a Windows installation keeps it: what it gives
    // is what its whole text parsed gives, lines after the first piece included.
    TestFolder folder;
    QString text;
    // The word depends only on i % 5000, so each one occurs eight times with different codes, and
    // the first must win across pieces too. Separators and line ends are mixed: i = 33 divides by
    // 3 and by 11, so that line has two blanks, the code x (33 in base 36) and a bare LF.
    for (int i = 0; i < 40000; ++i) {
        const QString word = QString(QChar(0x4E00 + i % 5000)) + QChar(0x4E00 + (i * 7) % 5000);
        text += word + (i % 3 ? QStringLiteral("\t") : QStringLiteral("  ")) + QString::number(i, 36)
            + (i % 11 ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    }
    QVERIFY(
        folder.writeFile(QStringLiteral("编码文件/86.txt"), QTextCodec::codecForName("GB18030")->fromUnicode(text)));
    CodeTable fromFile;
    QVERIFY(fromFile.load(QStringLiteral("编码文件"), QStringLiteral("86.txt")));
    CodeTable fromText;
    // replace() changes text itself, so this has to come after the file has been written with its
    // CRLF line ends.
    fromText.parse(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // A sample of 41 lines instead of all of them. i = 5982 gives the same word as i = 982, so
    // both tables must answer with the earlier code, ra.
    for (int i = 0; i < 40000; i += 997) {
        const QString word = QString(QChar(0x4E00 + i % 5000)) + QChar(0x4E00 + (i * 7) % 5000);
        QCOMPARE(fromFile.code(word), fromText.code(word));
        QVERIFY(!fromFile.code(word).isEmpty());
    }
    // The last two characters form the word of the final line, i = 39999.
    const QString typed = QStringLiteral("一丁七万丈三上下丌不与丏") + QChar(0x4E00 + 39999 % 5000)
        + QChar(0x4E00 + (39999 * 7) % 5000);
    const PhraseTagging a = fromFile.tagPhrases(typed, typed);
    const PhraseTagging b = fromText.tagPhrases(typed, typed);
    QCOMPARE(a.phraseTags, b.phraseTags);
    QCOMPARE(a.phraseToCode, b.phraseToCode);
    // Two empty results would compare equal as well, so this makes sure that there was something
    // to tag.
    QVERIFY(!a.phraseTags.isEmpty());
    QCOMPARE(fromFile.theoreticalCodeLength(typed), fromText.theoreticalCodeLength(typed));
}

// The two flags separate a table that is absent from one that is refused: a missing file or an
// empty name fails quietly, while a refusal leaves one line in the log.
void TestCodeTable::tableNamedBySettingStaysInItsFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<bool>("logged");
    QTest::newRow("table inside") << QStringLiteral("86.txt") << true << false;
    QTest::newRow("table in a subfolder") << QStringLiteral("sub/wubi.txt") << true << false;
    QTest::newRow("missing table") << QStringLiteral("none.txt") << false << false;
    QTest::newRow("no name") << QString() << false << false;
    // This device has no end, so reading it to the end would not return.
    QTest::newRow("up to /dev/zero") << QStringLiteral("../../../../../../../../../dev/zero") << false << true;
    QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << false << true;
    QTest::newRow("file beside the folder") << QStringLiteral("../secret.txt") << false << true;
    // The name itself lies inside the folder; only following the link shows that the file does
    // not.
    QTest::newRow("link out of the folder") << QStringLiteral("link.txt") << false << true;
    // Opening a FIFO for reading can block until something writes to it, so it has to be turned
    // down before that.
    QTest::newRow("FIFO") << QStringLiteral("fifo.txt") << false << true;
    // Refused for its size alone. The file is created sparse, so it costs hardly any disk space.
    QTest::newRow("100 MB file") << QStringLiteral("large.txt") << false << true;
    QTest::newRow("folder") << QStringLiteral("sub") << false << true;
}

void TestCodeTable::tableNamedBySettingStaysInItsFolder()
{
    QFETCH(QString, name);
    QFETCH(bool, loads);
    QFETCH(bool, logged);
    TestFolder folder;
    QVERIFY(folder.writeFile(QStringLiteral("编码文件/86.txt"), "中\tk\n"));
    QVERIFY(folder.writeFile(QStringLiteral("编码文件/sub/wubi.txt"), "中\tk\n"));
    QVERIFY(folder.writeFile(QStringLiteral("secret.txt"), "中\tsecret\n"));
    QVERIFY(folder.makeLink(folder.filePath(QStringLiteral("secret.txt")), QStringLiteral("编码文件/link.txt")));
    QVERIFY(folder.makeFifo(QStringLiteral("编码文件/fifo.txt")));
    QVERIFY(folder.makeSparseFile(QStringLiteral("编码文件/large.txt"), 100 * 1000 * 1000));

    CodeTable t;
    t.parse(QStringLiteral("国\tl\n")); // a table loaded before: a refused one replaces it
    LogCapture log;
    QCOMPARE(t.load(QStringLiteral("编码文件"), name), loads);
    // Both characters are asked for: 中 tells whether the named table was read, and 国 whether the
    // earlier one is really gone.
    QCOMPARE(t.code(QStringLiteral("中")), loads ? QStringLiteral("k") : QString());
    QCOMPARE(t.code(QStringLiteral("国")), QString());
    QCOMPARE(log.lines.size(), logged ? 1 : 0);
    if (logged) {
        // One line: what and why, never what the file holds.
        QVERIFY2(log.lines.first().startsWith(QStringLiteral("Code table")), qPrintable(log.lines.first()));
        // The name secret.txt may well appear in the line, so plain "secret" cannot be searched
        // for. Followed by a quotation mark, it would be the code held in the file.
        QVERIFY(!log.lines.first().contains(QLatin1String("secret\"")));
        QVERIFY(!log.lines.first().contains(QLatin1Char('\n')));
    }

    // Read on a thread of its own: the same table and the same one line.
    CodeTable threaded;
    threaded.parse(QStringLiteral("国\tl\n"));
    CodeTableLoader loader(threaded);
    QSignalSpy loaded(&loader, &CodeTableLoader::loaded);
    LogCapture threadLog;
    loader.load(QStringLiteral("编码文件"), name);
    QVERIFY(!loader.isReady());
    // The old table is emptied as soon as the load starts, so nobody gets its codes while the new
    // one is being read.
    QCOMPARE(threaded.code(QStringLiteral("国")), QString());
    // The signal arrives through the event loop, which this macro keeps running. It comes for
    // refused and missing tables too, so a listener is not left waiting.
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 60000);
    QVERIFY(loader.isReady());
    QCOMPARE(threaded.code(QStringLiteral("中")), loads ? QStringLiteral("k") : QString());
    QCOMPARE(threadLog.lines, log.lines);
}

void TestCodeTable::loaderKeepsTheLatestLoad()
{
    TestFolder folder;
    // A table that takes a while to read, made in one piece (growing it line by line copies it
    // over and over under the sanitizers).
    QStringList lines;
    // The bulk comes first and the line for 中 last, so the code big would show only after the
    // whole file had been read.
    for (int i = 0; i < 200000; ++i)
        lines << QStringLiteral("词") + QString::number(i) + QStringLiteral("\tabc");
    const QString big = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    QVERIFY(folder.writeFile(QStringLiteral("编码文件/big.txt"), big.toUtf8() + "中\tbig\n"));
    QVERIFY(folder.writeFile(QStringLiteral("编码文件/small.txt"), "中\tsmall\n"));
    CodeTable t;
    CodeTableLoader loader(t);
    QSignalSpy loaded(&loader, &CodeTableLoader::loaded);
    // A setting changed while the first table is read: the second one is the table.
    loader.load(QStringLiteral("编码文件"), QStringLiteral("big.txt"));
    loader.load(QStringLiteral("编码文件"), QStringLiteral("small.txt"));
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 60000);
    // If the older read could still deliver its table, this would be big.
    QCOMPARE(t.code(QStringLiteral("中")), QStringLiteral("small"));
    // The older read ends later and changes nothing.
    QTRY_VERIFY_WITH_TIMEOUT(loader.findChildren<QThread *>().isEmpty(), 60000);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(t.code(QStringLiteral("中")), QStringLiteral("small"));

    // A loader that goes while it reads waits for its read: nothing is left to write anywhere.
    auto gone = std::make_unique<CodeTable>();
    auto goingLoader = std::make_unique<CodeTableLoader>(*gone);
    goingLoader->load(QStringLiteral("编码文件"), QStringLiteral("big.txt"));
    // The loader goes first, while its read may still be running, and the table it writes to goes
    // after it. The other order would leave the thread with a table that no longer exists.
    goingLoader.reset();
    gone.reset();
}

void TestCodeTable::tagMarkers()
{
    CodeTable t;
    t.parse(QStringLiteral("x\tx\n中国\tkhlg\n"));
    // The page holds the first two symbols: the tag marker is the third, the phrase marker the fourth.
    const PhraseTagging tagging = t.tagPhrases(QStringLiteral("◆■中国"), QStringLiteral("◆■中国"));
    QCOMPARE(tagging.tagMarker, QStringLiteral("●"));
    QCOMPARE(tagging.phraseMarker, QStringLiteral("▲"));
    // The number in a tag is the place of the line in the table, counted from 1: 中国 is on the
    // second line. In the list below a tag stands with a blank on either side.
    QCOMPARE(tagging.phraseTags, QStringList({ QStringLiteral("●2●") }));
    QCOMPARE(tagging.phraseList, QStringLiteral("◆■ ●2● "));
    // Every symbol in the page: both markers are a blank.
    const QString all = phraseMarkerSymbols();
    const PhraseTagging none = t.tagPhrases(all, all);
    QCOMPARE(none.tagMarker, QStringLiteral(" "));
    QCOMPARE(none.phraseMarker, QStringLiteral(" "));
}

void TestCodeTable::longPhrasesBeforeTheirParts()
{
    CodeTable t;
    t.parse(QStringLiteral("中国\tkhlg\n中\tk\n中心\tkhny\n"));
    const QString text = QStringLiteral("中国人在中间");
    const PhraseTagging tagging = t.tagPhrases(text, text);
    // 中 is a single character: never a phrase, even where it stands outside 中国.
    QCOMPARE(tagging.phraseTags, QStringList({ QStringLiteral("◆1◆") }));
    QCOMPARE(tagging.tagToPhrase.value(QStringLiteral("◆1◆")), QStringLiteral("中国"));
    QCOMPARE(tagging.phraseToCode.value(QStringLiteral("中国")), QStringLiteral("khlg"));
    QCOMPARE(tagging.phrasePieces, QStringList({ QStringLiteral("◆1◆"), QStringLiteral("人在中间") }));
}

void TestCodeTable::tableOrderDecides()
{
    CodeTable t;
    // 中国人 comes first and takes 中国 with it; 国人民 cannot overlap it.
    t.parse(QStringLiteral("中国人\tkhlw\n中国\tkhlg\n人民\twwnb\n国人\tlgww\n"));
    const QString text = QStringLiteral("中国人民中国");
    const PhraseTagging tagging = t.tagPhrases(text, text);
    QCOMPARE(tagging.phraseTags, QStringList({ QStringLiteral("◆1◆"), QStringLiteral("◆2◆") }));
    QCOMPARE(tagging.phraseList, QStringLiteral(" ◆1◆ 民 ◆2◆ "));
}

// The tagger accepts a line that consists of a word alone, although hintLineRules_data() shows
// that such a line gives no hint. The phrase is tagged and its code is empty.
void TestCodeTable::lineWithoutWhiteSpaceTagsWithoutCode()
{
    CodeTable t;
    t.parse(QStringLiteral("天气\n"));
    const PhraseTagging tagging = t.tagPhrases(QStringLiteral("今天天气"), QStringLiteral("今天天气"));
    QCOMPARE(tagging.phraseTags, QStringList({ QStringLiteral("◆1◆") }));
    QCOMPARE(tagging.phraseToCode.value(QStringLiteral("天气")), QString());
}

void TestCodeTable::numberWordsDoNotBreakTags()
{
    CodeTable t;
    QString table;
    for (int i = 1; i < 12; ++i)
        table += QStringLiteral("x%1\tx\n").arg(i);
    table += QStringLiteral("中国\tkhlg\n12\tab\n");
    t.parse(table);
    const QString text = QStringLiteral("中国12");
    const PhraseTagging tagging = t.tagPhrases(text, text);
    QCOMPARE(tagging.phraseTags, QStringList({ QStringLiteral("◆12◆"), QStringLiteral("◆13◆") }));
    QCOMPARE(tagging.tagToPhrase.value(QStringLiteral("◆12◆")), QStringLiteral("中国"));
    // The digits inside ◆12◆ must stay untouched when the word 12 is looked for; only the 12 of
    // the text becomes ◆13◆. The two blanks in the middle come from the two tags, one each.
    QCOMPARE(tagging.phraseList, QStringLiteral(" ◆12◆  ◆13◆ "));
}

void TestCodeTable::colouringAlternatesAndKeepsMarkup()
{
    CodeTable t;
    // English words of a table must not reach into the markup.
    t.parse(QStringLiteral("今天\tww\n天气\tgd\nstyle\ts\nspan\ts\n"));
    // style is both a word of the text and an attribute name in the markup around it, and span is
    // a tag name, so a plain search through the HTML would hit the markup too.
    const QString text = QStringLiteral("今天天气style");
    PhraseTagging tagging = t.tagPhrases(text, text);
    const PhraseColourOptions options { QStringLiteral("#111"), QStringLiteral("#222"), false, QString() };
    QString extra = QStringLiteral("kept");
    const QString html = QStringLiteral("<span style='white-space:pre-wrap;'>") + text + QStringLiteral("</span>");
    const QString coloured = colourPhrases(html, true, &tagging, options, &extra);
    QCOMPARE(coloured,
        QStringLiteral(
            "<span style='white-space:pre-wrap;'><font color='#222'>今天</font><font color='#111'>天气</font>"
            "<font color='#222'>style</font></span>"));
    // The index counts coloured phrases, and odd ones take the second colour: 今天 is 1 and gets
    // #222, 天气 is 2 and gets #111, style is 3 and gets #222.
    QCOMPARE(tagging.phraseColourIndex, 3);
    // Colouring also puts the phrases back in place of their tags in the list.
    QCOMPARE(tagging.phraseList, QStringLiteral(" 今天  天气  style "));
    QCOMPARE(extra, QStringLiteral("kept")); // hints off: untouched
}

void TestCodeTable::colouringCountsTypedPhrases()
{
    CodeTable t;
    t.parse(QStringLiteral("今天\tww\n天气\tgd\n很好\tth\n"));
    const QString text = QStringLiteral("今天天气很好");
    PhraseTagging tagging = t.tagPhrases(text, text);
    const PhraseColourOptions options { QStringLiteral("#111"), QStringLiteral("#222"), false, QString() };
    // The first call, with true, colours the whole text. It leaves in tagging what the second
    // call, with false, needs to continue. With hints off, a null pointer for the hint text is
    // accepted.
    colourPhrases(text, true, &tagging, options, nullptr);
    // 今天 typed: 天气 and 很好 keep the colours they had.
    const QString rest = colourPhrases(QStringLiteral("天气很好"), false, &tagging, options, nullptr);
    // If counting started anew with the rest, 天气 would be the first phrase and turn #222.
    QCOMPARE(rest, QStringLiteral("<font color='#111'>天气</font><font color='#222'>很好</font>"));
}

void TestCodeTable::phraseAtTheStartGivesItsCode()
{
    CodeTable t;
    t.parse(QStringLiteral("天气\tgdrn\n"));
    PhraseTagging tagging = t.tagPhrases(QStringLiteral("今天天气"), QStringLiteral("今天天气"));
    const PhraseColourOptions options { QStringLiteral("#111"), QStringLiteral("#222"), true, QStringLiteral("#f00") };
    const QString span = QStringLiteral("<span style='white-space:pre-wrap;'>");
    // A leftover value, so that the first call has to show that it clears the hint when no phrase
    // stands at the start.
    QString extra = QStringLiteral("old");
    // The text begins with 今, and 天气 only comes later, so there is no code to give yet.
    colourPhrases(span + QStringLiteral("今天天气</span>"), true, &tagging, options, &extra);
    QCOMPARE(extra, QString());
    // With 今天 typed, 天气 stands at the start and its code is written to extra.
    colourPhrases(span + QStringLiteral("天气</span>"), false, &tagging, options, &extra);
    QCOMPARE(extra, QStringLiteral("&nbsp;&nbsp;天气 <font color='#f00';><b>gdrn</b></font>"));
}

// The value is the length of the text after its words have been replaced by their codes, divided
// by its original length and given with two decimals. An empty string means that there is no
// value.
void TestCodeTable::codeLength_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    // Ten characters, two two-character words with four-letter codes: (10 - 4 + 8) / 10.
    QTest::newRow("example") << QStringLiteral("今天\twygd\n天气\tgdrn\n") << QStringLiteral("今天天气很好我们出去")
                             << QStringLiteral("1.40");
    // 天天 is replaced first and leaves 今aa, in which 今天 no longer occurs: 3 / 3 = 1.00. Going by 今天
    // first would give wygd天, 5 / 3.
    QTest::newRow("table order") << QStringLiteral("天天\taa\n今天\twygd\n") << QStringLiteral("今天天")
                                 << QStringLiteral("1.00");
    // The line with the underscore is passed over and 今天 becomes w: 1 / 2 = 0.50.
    QTest::newRow("underscore skipped") << QStringLiteral("今_\tx\n今天\tw\n") << QStringLiteral("今天")
                                        << QStringLiteral("0.50");
    // A third field on the last line leaves the whole text without a value, even though 今天 has a
    // good line and 天气 is not in the text.
    QTest::newRow("malformed last line") << QStringLiteral("今天\tw\n天气\tg\tx\n") << QStringLiteral("今天")
                                         << QString();
    // There is no length to divide by, so the result is empty rather than a number.
    QTest::newRow("empty text") << QStringLiteral("今天\tw\n") << QString() << QString();
    // A code brings letters that a later word of the table may then match.
    // 天天天 holds 天天 once as replace() sees it; the count must not go by overlaps.
    QTest::newRow("overlapping occurrences")
        << QStringLiteral("天天\tx\n天\tyy\n") << QStringLiteral("天天天") << QStringLiteral("1.00");
    // 今天 becomes ab, which the next line turns into z: 1 / 2 = 0.50. Counting each word in the
    // original text would miss the second step.
    QTest::newRow("codes feed later words")
        << QStringLiteral("今天\tab\nab\tz\n") << QStringLiteral("今天") << QStringLiteral("0.50");
}

void TestCodeTable::codeLength()
{
    QFETCH(QString, table);
    QFETCH(QString, text);
    QFETCH(QString, value);
    CodeTable t;
    t.parse(table);
    QCOMPARE(t.theoreticalCodeLength(text), value);
}

// The loader's signal crosses from another thread and needs the event loop of the QCoreApplication
// that this macro creates; no GUI is involved.
QTEST_GUILESS_MAIN(TestCodeTable)
#include "tst_codetable.moc"
