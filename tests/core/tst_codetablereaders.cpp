/*
 * Feeds the same table text to readTabEntries(), findSplitCode() and CodeTable, and pins where
 * their answers for a word agree and where they part. One data-driven test hands them strings
 * directly; another writes bytes in several encodings to a TestFolder and goes through
 * readCodeTableFile() first, so decoding is covered as well. The remaining tests cover where the
 * split reading stops, which file names count as tables and which status a read reports. A test
 * that reads files needs its TestFolder before it calls codeTableFolder() or codeTableNames(),
 * which take no folder argument.
 */
#include "mainwindow/core/codetable.h"
#include "mainwindow/core/codetablereader.h"
#include "tests/support/logcapture.h"
#include "tests/support/testfolder.h"

#include <QtCore/QTextCodec>
#include <QtTest/QtTest>

// The three readers of a code table side by side: the code-table lookup (one TAB), the
// character-split lookup (runs of white space, every line up to the match well formed) and
// the code hints (runs of white space, other lines skipped), on the same line forms.
class TestCodeTableReaders : public QObject
{
    Q_OBJECT

private slots:
    void lineForms_data();
    void lineForms();
    void fileForms_data();
    void fileForms();
    void splitReadingStopsAtTheMatch();
    void tableNames();
    void fileStatus();
};

void TestCodeTableReaders::lineForms_data()
{
    QTest::addColumn<QString>("table");
    // The lookup's entry of 中 ("-" when the line is skipped).
    QTest::addColumn<QString>("lookupCode");
    // The split lookup's answer for 中: its code, or "malformed".
    QTest::addColumn<QString>("splitCode");
    // The hint of 中 (empty when the line is skipped).
    QTest::addColumn<QString>("hintCode");
    const QString skipped = QStringLiteral("-");
    const QString malformed = QStringLiteral("malformed");
    QTest::newRow("TAB") << QStringLiteral("中\tk") << QStringLiteral("k") << QStringLiteral("k")
                         << QStringLiteral("k");
    QTest::newRow("blanks") << QStringLiteral("中   k") << skipped << QStringLiteral("k") << QStringLiteral("k");
    QTest::newRow("TAB and blank") << QStringLiteral("中\t k") << QStringLiteral(" k") << QStringLiteral("k")
                                   << QStringLiteral("k");
    QTest::newRow("trailing blank") << QStringLiteral("中\tk ") << QStringLiteral("k ") << malformed << QString();
    QTest::newRow("leading blank") << QStringLiteral(" 中\tk") << skipped << malformed << QString();
    // The match is on the second line, but the split lookup already stops at the empty first line;
    // the hints step over it.
    QTest::newRow("empty line before") << QStringLiteral("\n中\tk") << QStringLiteral("k") << malformed
                                       << QStringLiteral("k");
    QTest::newRow("three fields") << QStringLiteral("中\tk\tx") << QStringLiteral("k") << malformed << QString();
    // An empty lookupCode differs from "-": the line does give an entry, and its code is empty.
    QTest::newRow("trailing TAB") << QStringLiteral("中\t") << QString() << QString() << QString();
    // The first line has no word. The lookup must drop it (lineForms() refuses an entry with an
    // empty word), and the split lookup must pass over it without calling it malformed.
    QTest::newRow("empty word") << QStringLiteral("\tk\n中\tk") << QStringLiteral("k") << QStringLiteral("k")
                                << QStringLiteral("k");
    QTest::newRow("no separator") << QStringLiteral("中k") << skipped << malformed << QString();
    QTest::newRow("CR LF") << QStringLiteral("中\tk\r\n") << QStringLiteral("k") << QStringLiteral("k")
                           << QStringLiteral("k");
    // U+3000 counts as white space for the split lookup and the hints, but it is no TAB, so the
    // lookup finds no separator.
    QTest::newRow("ideographic space") << QStringLiteral("中\u3000k") << skipped << QStringLiteral("k")
                                       << QStringLiteral("k");
}

void TestCodeTableReaders::lineForms()
{
    QFETCH(QString, table);
    QFETCH(QString, lookupCode);
    QFETCH(QString, splitCode);
    QFETCH(QString, hintCode);

    // Starts as the mark for a skipped line, so that a missing entry can be told from an entry
    // with an empty code.
    QString lookup = QStringLiteral("-");
    for (const CodeTableEntry &entry : readTabEntries(table)) {
        QVERIFY(!entry.word.isEmpty());
        if (entry.word == QStringLiteral("中")) {
            lookup = entry.code;
            break;
        }
    }
    QCOMPARE(lookup, lookupCode);

    const SplitCode split = findSplitCode(table, QStringLiteral("中"));
    // Only Malformed is turned into a word. For Found and Absent the code is compared as it
    // stands, so the trailing TAB row checks an empty code and not which of the two verdicts came.
    QCOMPARE(split.verdict == SplitCode::Malformed ? QStringLiteral("malformed") : split.code, splitCode);

    CodeTable hints;
    hints.parse(table);
    QCOMPARE(hints.code(QStringLiteral("中")), hintCode);
}

void TestCodeTableReaders::fileForms_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString table = QStringLiteral("中国\tkhlg\r\n中\tk\r\n");
    QTest::newRow("UTF-8") << table.toUtf8();
    QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF") + table.toUtf8();
    QTest::newRow("GB18030") << QTextCodec::codecForName("GB18030")->fromUnicode(table);
    // Little-endian units as this machine holds them.
    QTest::newRow("UTF-16 with a byte-order mark")
        << QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(table.utf16()), table.size() * 2);
}

void TestCodeTableReaders::fileForms()
{
    QFETCH(QByteArray, bytes);
    TestFolder folder;
    QVERIFY(folder.writeFile(QStringLiteral("编码文件/86.txt"), bytes));
    const CodeTableFile file = readCodeTableFile(codeTableFolder(), QStringLiteral("86.txt"));
    QCOMPARE(file.status, CodeTableFile::Read);
    const QVector<CodeTableEntry> entries = readTabEntries(file.text);
    QCOMPARE(entries.size(), 2);
    // A byte-order mark left in the text would be part of the first word and fail here.
    QCOMPARE(entries.at(0).word, QStringLiteral("中国"));
    QCOMPARE(entries.at(0).code, QStringLiteral("khlg"));
    QCOMPARE(entries.at(1).code, QStringLiteral("k"));
    QCOMPARE(findSplitCode(file.text, QStringLiteral("中")).code, QStringLiteral("k"));
    CodeTable hints;
    QVERIFY(hints.load(codeTableFolder(), QStringLiteral("86.txt")));
    QCOMPARE(hints.code(QStringLiteral("中国")), QStringLiteral("khlg"));
}

void TestCodeTableReaders::splitReadingStopsAtTheMatch()
{
    // The reading ends at the match: a malformed line after it is never read.
    const QString table = QStringLiteral("王\tg\n工\ta \n");
    QCOMPARE(findSplitCode(table, QStringLiteral("王")).verdict, SplitCode::Found);
    QCOMPARE(findSplitCode(table, QStringLiteral("王")).code, QStringLiteral("g"));
    QCOMPARE(findSplitCode(table, QStringLiteral("工")).verdict, SplitCode::Malformed);
    // 人 is in no line, yet the answer is not Absent: the search runs into the malformed second
    // line before it reaches the end.
    QCOMPARE(findSplitCode(table, QStringLiteral("人")).verdict, SplitCode::Malformed);
    // A valid table without the character; the comparison is whole and case-sensitive.
    const QString valid = QStringLiteral("工 a\n王\tg\nA\tx\n");
    QCOMPARE(findSplitCode(valid, QStringLiteral("人")).verdict, SplitCode::Absent);
    // "a" is the code of the first line and differs from the word "A" by case; neither may count
    // as a match.
    QCOMPARE(findSplitCode(valid, QStringLiteral("a")).verdict, SplitCode::Absent);
    QCOMPARE(findSplitCode(valid, QStringLiteral("工")).code, QStringLiteral("a"));
    // No text at all is a valid table without the character, unlike an empty line inside a table,
    // which is malformed.
    QCOMPARE(findSplitCode(QString(), QStringLiteral("工")).verdict, SplitCode::Absent);
}

void TestCodeTableReaders::tableNames()
{
    TestFolder folder;
    // Written out of order, with two names that do not end in .txt, so that the result shows both
    // the sorting and the filter.
    for (const char *name : { "b.txt", "A.txt", "c.TXT.bak", "98.txt", "86.rcc" })
        QVERIFY(folder.writeFile(QStringLiteral("编码文件/") + QLatin1String(name), "中\tk\n"));
    QCOMPARE(
        codeTableNames(), QStringList({ QStringLiteral("98.txt"), QStringLiteral("A.txt"), QStringLiteral("b.txt") }));
    QVERIFY(QDir(folder.path()).removeRecursively());
    QVERIFY(codeTableNames().isEmpty());
}

void TestCodeTableReaders::fileStatus()
{
    TestFolder folder;
    QCOMPARE(readCodeTableFile(codeTableFolder(), QStringLiteral("86.txt")).status, CodeTableFile::Missing);
    QVERIFY(folder.writeFile(QStringLiteral("编码文件/86.txt"), "中\tk\n"));
    // Lies beside the table folder, so ../secret.txt names a file that exists and Refused cannot
    // come from its absence.
    QVERIFY(folder.writeFile(QStringLiteral("secret.txt"), "中\tk\n"));
    // Opening a FIFO for reading normally blocks until a writer comes, so the reader has to turn
    // it away without waiting.
    QVERIFY(folder.makeFifo(QStringLiteral("编码文件/fifo.txt")));
    QCOMPARE(readCodeTableFile(codeTableFolder(), QStringLiteral("86.txt")).status, CodeTableFile::Read);
    QCOMPARE(readCodeTableFile(codeTableFolder(), QStringLiteral("none.txt")).status, CodeTableFile::Missing);
    LogCapture log;
    // Refused names are logged once each and are no missing table.
    QCOMPARE(readCodeTableFile(codeTableFolder(), QStringLiteral("fifo.txt")).status, CodeTableFile::Refused);
    QCOMPARE(readCodeTableFile(codeTableFolder(), QStringLiteral("../secret.txt")).status, CodeTableFile::Refused);
    QCOMPARE(log.lines.size(), 2);
}

QTEST_GUILESS_MAIN(TestCodeTableReaders)
#include "tst_codetablereaders.moc"
