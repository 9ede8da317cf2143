/*
 * Runs searchCodes() on tables given as text, and CodeLookupTable on table files in a temporary
 * folder. Table lines act in file order: a line replaces its word wherever the text is still
 * unsettled, and what it puts in is closed to later lines. A _data slot fills the rows for the
 * slot it is named after. The file tests write a table, open it and then search; where the table
 * cannot be read, they expect the input text back.
 */
#include "practice/core/bmcxsearch.h"
#include "tests/support/logcapture.h"
#include "tests/support/testfolder.h"

#include <QtTest/QtTest>

// The code-table search: both results from the text and the table's lines, and the table the
// lookup window opens by name.
class TestBmcxSearch : public QObject
{
    Q_OBJECT

private slots:
    void search_data();
    void search();
    void tableReopenedAndSearchedAgain();
    void tableThatCannotBeRead_data();
    void tableThatCannotBeRead();
    void tableGoneBeforeTheSearch();
};

void TestBmcxSearch::search_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("textAndCodes");
    const QString words = QStringLiteral("中国\tkhlg\n中\tk\n国\tl\n");
    // The same three lines in another order. 中 and 国 are used up first, so "中国" has become "k l "
    // before the line for the whole word is reached, and khlg does not appear.
    const QString characters = QStringLiteral("中\tk\n国\tl\n中国\tkhlg\n");
    QTest::newRow("long word first") << words << QStringLiteral("中国人中") << QStringLiteral("khlg 人k ")
                                     << QStringLiteral("中国khlg 人中k ");
    QTest::newRow("characters first: the word is gone")
        << characters << QStringLiteral("中国人中") << QStringLiteral("k l 人k ") << QStringLiteral("中k 国l 人中k ");
    QTest::newRow("empty text") << words << QString() << QString() << QString();
    QTest::newRow("code at the end gets its blank")
        << words << QStringLiteral("人中") << QStringLiteral("人k ") << QStringLiteral("人中k ");
    QTest::newRow("three fields") << QStringLiteral("中\tk\tzhong\n") << QStringLiteral("中") << QStringLiteral("k ")
                                  << QStringLiteral("中k ");
    // An empty code still brings its blank: 中 becomes one blank in the first result, and 中 with a
    // blank after it in the second.
    QTest::newRow("trailing TAB: empty code")
        << QStringLiteral("中\t\n") << QStringLiteral("一中二") << QStringLiteral("一 二") << QStringLiteral("一中 二");
    QTest::newRow("case-sensitive") << QStringLiteral("ab\tx\n") << QStringLiteral("AB ab") << QStringLiteral("AB x ")
                                    << QStringLiteral("AB abx ");
    // An earlier code is settled: 国's line must not match inside "khlg", nor "lg" inside it.
    QTest::newRow("no match inside a code") << QStringLiteral("中国\tkhlg\nlg\tQQ\ng\tG\n") << QStringLiteral("中国g")
                                            << QStringLiteral("khlg G ") << QStringLiteral("中国khlg gG ");
    // The k put in for 中 is settled, so it cannot join the following 国 to form the word of the
    // second line.
    QTest::newRow("no match across a replacement") << QStringLiteral("中\tk\nk国\tX\n") << QStringLiteral("中国")
                                                   << QStringLiteral("k 国") << QStringLiteral("中k 国");
    // In "aaa" the match at position 0 takes two characters; the one left is too short for another
    // match and stays.
    QTest::newRow("matches left to right without overlap")
        << QStringLiteral("aa\tX\n") << QStringLiteral("aaa") << QStringLiteral("X a") << QStringLiteral("aaX a");
    QTest::newRow("empty word skipped") << QStringLiteral("\tz\n中\tk\n") << QStringLiteral("中人")
                                        << QStringLiteral("k 人") << QStringLiteral("中k 人");
    QTest::newRow("line without TAB skipped")
        << QStringLiteral("中 k\n") << QStringLiteral("中") << QStringLiteral("中") << QStringLiteral("中");
    QTest::newRow("markup stays literal")
        << words << QStringLiteral("<b>中国</b>  人") << QStringLiteral("<b>khlg </b>  人")
        << QStringLiteral("<b>中国khlg </b>  人");
    QTest::newRow("blanks, punctuation and line ends stay")
        << words << QStringLiteral("中，\n 国") << QStringLiteral("k ，\n l ") << QStringLiteral("中k ，\n 国l ");
    // Both characters start with the same UTF-16 surrogate and differ in the second, so a match on
    // half a character would show up at 𠀁.
    QTest::newRow("a character outside the basic plane")
        << QStringLiteral("𠀀\tx\n") << QStringLiteral("𠀀𠀁") << QStringLiteral("x 𠀁") << QStringLiteral("𠀀x 𠀁");
}

void TestBmcxSearch::search()
{
    QFETCH(QString, table);
    QFETCH(QString, text);
    QFETCH(QString, codes);
    QFETCH(QString, textAndCodes);
    // The table text goes through readTabEntries() here, so the rows on extra fields, empty words
    // and missing TABs test the parsing together with the search.
    const CodeSearchResult result = searchCodes(text, readTabEntries(table));
    QCOMPARE(result.codes, codes);
    QCOMPARE(result.textAndCodes, textAndCodes);
}

void TestBmcxSearch::tableReopenedAndSearchedAgain()
{
    TestFolder folder;
    QVERIFY(folder.writeFile(QStringLiteral("编码文件/86.txt"), "中国\tkhlg\n中\tk\n国\tl\n"));
    CodeLookupTable table;
    QVERIFY(table.open(codeTableFolder(), QStringLiteral("86.txt")));
    const CodeSearchResult first = table.search(QStringLiteral("中国人中"));
    QCOMPARE(first.codes, QStringLiteral("khlg 人k "));
    // Searching twice, and after choosing the same table again, gives the same.
    QCOMPARE(table.search(QStringLiteral("中国人中")).codes, first.codes);
    QVERIFY(table.open(codeTableFolder(), QStringLiteral("86.txt")));
    QCOMPARE(table.search(QStringLiteral("中国人中")).textAndCodes, first.textAndCodes);
    // Three entries, not six: opening the table again replaces what the first open() counted.
    QCOMPARE(table.size(), 3);
}

void TestBmcxSearch::tableThatCannotBeRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("makeFolder");
    QTest::newRow("no folder") << QStringLiteral("86.txt") << false;
    QTest::newRow("no table files") << QString() << true;
    QTest::newRow("a folder named like a table") << QStringLiteral("sub.txt") << true;
    QTest::newRow("outside the folder") << QStringLiteral("../secret.txt") << true;
}

void TestBmcxSearch::tableThatCannotBeRead()
{
    QFETCH(QString, name);
    QFETCH(bool, makeFolder);
    TestFolder folder;
    // This file lies beside 编码文件 and holds a valid line. If "../secret.txt" were accepted, the
    // search below would turn 中国 into "k 国".
    QVERIFY(folder.writeFile(QStringLiteral("secret.txt"), "中\tk\n"));
    // One mkpath() call makes the table folder and, inside it, a folder called sub.txt. The row
    // without it has no table folder at all.
    if (makeFolder)
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("编码文件/sub.txt")));
    // The capture must exist before open() runs, because the message is logged during that call.
    LogCapture log;
    CodeLookupTable table;
    QVERIFY(!table.open(codeTableFolder(), name));
    QVERIFY2(log.lines.contains(QStringLiteral("can't open this zk.txt!!")), qPrintable(log.all()));
    // The search never fails: the text comes back unchanged.
    QCOMPARE(table.search(QStringLiteral("中国")).codes, QStringLiteral("中国"));
    QCOMPARE(table.search(QStringLiteral("中国")).textAndCodes, QStringLiteral("中国"));
}

// A search after the file has gone must give the text back. With entries kept from open(), 中 would
// come out as "k ", so the result depends on the file being there at search time.
void TestBmcxSearch::tableGoneBeforeTheSearch()
{
    TestFolder folder;
    QVERIFY(folder.writeFile(QStringLiteral("编码文件/86.txt"), "中\tk\n"));
    CodeLookupTable table;
    QVERIFY(table.open(codeTableFolder(), QStringLiteral("86.txt")));
    QVERIFY(QFile::remove(folder.filePath(QStringLiteral("编码文件/86.txt"))));
    QCOMPARE(table.search(QStringLiteral("中")).codes, QStringLiteral("中"));
}

// A core application without a GUI is enough here. The moc file has to be included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestBmcxSearch)
#include "tst_bmcxsearch.moc"
