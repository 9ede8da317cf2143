/*
 * Holds the code table to results that are either written out row by row or worked out afresh from
 * the text. One route writes bytes to a test folder and goes through load, so encodings and line
 * ends count; the other hands a string straight to parse and compares only the lookup. The last
 * test watches what load returns and how many entries remain after a failure.
 */
#include "practice/core/imetable.h"
#include "tests/support/logcapture.h"
#include "tests/support/testfolder.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QTextCodec>
#include <QtTest/QtTest>

// The input method's code table: the file forms it meets and the lookup by prefix, which must
// give what reading the whole file line by line at every key gives.
class TestImeTable : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test feeds a slot from the one with the same name plus _data, so the two must be renamed
    // together.
    void fileForms_data();
    void fileForms();
    void lookupIsTheFileScan();
    void namesThatLeaveTheFolder();
};

namespace
{

// What reading the file at every key finds: each line with a TAB whose code begins with the
// typed code, in order. The lines come split at their first TAB.
using Lines = QVector<QPair<QString, QString>>;
// Keeps the first two fields: "ab\t中\tzhong\t1" gives the pair "ab" and "中". A line with nothing
// after its TAB still counts, with an empty word.
Lines splitLines(const QString &text)
{
    Lines lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Splitting at the line feed leaves the carriage return of a CR LF file on the line, where
        // it would become part of the word.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int tab = line.indexOf(QLatin1Char('\t'));
        if (tab >= 0)
            lines.append({ line.left(tab), line.mid(tab + 1).section(QLatin1Char('\t'), 0, 0) });
    }
    return lines;
}

// An empty code would match every line here, while the table finds nothing for it, so the two may
// be compared only for codes of at least one letter.
QStringList scan(const Lines &lines, const QString &code)
{
    QStringList words;
    for (const auto &line : lines) {
        if (line.first.startsWith(code))
            words << line.second;
    }
    return words;
}

// Joins word and hint so that one string list checks both. The hint is what is left to type: "abc"
// looked up by "ab" gives "国/c", and a full match ends in a bare slash.
QStringList words(const ImeTable &table, const QString &code)
{
    QStringList found;
    for (const int entry : table.lookup(code))
        found << table.word(entry) + QLatin1Char('/') + table.hint(entry, code.size());
    return found;
}

} // namespace

void TestImeTable::fileForms_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("found"); // word/hint

    const QStringList ab = { QStringLiteral("中/"), QStringLiteral("国/c") };
    QTest::newRow("UTF-8") << QByteArray("ab\t中\nabc\t国\n") << "ab" << ab;
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and "a" and "b" are hex digits.
    QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                                "ab\t中\nabc\t国\n")
                                                  << "ab" << ab;
    // There is no mark here, so only the bytes can tell the encoding: these two characters do not
    // form valid UTF-8.
    QTest::newRow("GB18030") << QTextCodec::codecForName("GB18030")->fromUnicode(QStringLiteral("ab\t中\nabc\t国\n"))
                             << "ab" << ab;
    // Qt's codec writes the byte-order mark itself.
    QTest::newRow("UTF-16 with its mark")
        << QTextCodec::codecForName("UTF-16LE")->fromUnicode(QStringLiteral("ab\t中\r\nabc\t国\r\n")) << "ab" << ab;
    QTest::newRow("CR LF, and no line end at the end") << QByteArray("ab\t中\r\nabc\t国") << "ab" << ab;
    QTest::newRow("blank lines and lines without a TAB are no entries")
        << QByteArray("\n\nab 中\nab\n\nab\t中\n\r\nabc\t国\n") << "ab" << ab;
    QTest::newRow("further fields are ignored") << QByteArray("ab\t中\tzhong\t1\nabc\t国\t\n") << "ab" << ab;
    QTest::newRow("an empty word is a candidate")
        << QByteArray("ab\t\nab\t中\n") << "ab" << QStringList { QStringLiteral("/"), QStringLiteral("中/") };
    // "abd" stands before "ab" in the file and must in the result too, so an index sorted by code
    // still has to hand entries back in file order.
    QTest::newRow("duplicates stay, in file order")
        << QByteArray("abd\t乙\nab\t甲\nabd\t乙\nab\t甲\n") << "ab"
        << QStringList { QStringLiteral("乙/d"), QStringLiteral("甲/"), QStringLiteral("乙/d"), QStringLiteral("甲/") };
    QTest::newRow("case-sensitive") << QByteArray("AB\t大\nab\t小\naB\t中\n") << "a"
                                    << QStringList { QStringLiteral("小/b"), QStringLiteral("中/B") };
    QTest::newRow("codes with the six symbol keys")
        << QByteArray("a;\t甲\na'\t乙\na,\t丙\na.\t丁\na/\t戊\na\\\t己\nb\t庚\n") << "a"
        << QStringList { QStringLiteral("甲/;"), QStringLiteral("乙/'"), QStringLiteral("丙/,"), QStringLiteral("丁/."),
               QStringLiteral("戊//"), QStringLiteral("己/\\") };
    // "abc" sorts after the only code, so a search by position ends past the last entry and must
    // yield an empty list.
    QTest::newRow("a code past the end of every code") << QByteArray("ab\t中\n") << "abc" << QStringList();
    QTest::newRow("the empty code finds nothing") << QByteArray("ab\t中\n") << "" << QStringList();
}

void TestImeTable::fileForms()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, code);
    QFETCH(QStringList, found);

    TestFolder folder;
    QVERIFY(folder.writeFile(QStringLiteral("mb/表.txt"), bytes));
    ImeTable table;
    // load takes the bare name: "表" stands for mb/表.txt.
    QVERIFY(table.load(QStringLiteral("表")));
    QCOMPARE(words(table, code), found);
}

void TestImeTable::lookupIsTheFileScan()
{
    // 100,000 entries of codes of one to four letters, some of them repeated, in no order.
    QRandomGenerator random(27);
    // Lengths run from 1 to 4 over the letters a to e, which allows 5 + 25 + 125 + 625 = 780
    // codes, so 100,000 entries must share them heavily. The fixed seed repeats the same data on
    // every run.
    const auto code = [&random]() {
        QString c;
        const int length = 1 + random.bounded(4);
        for (int i = 0; i < length; ++i)
            c += QChar('a' + random.bounded(5));
        return c;
    };
    QString text;
    // Each word is the number of its line, so a wrong, missing or misplaced entry shows up even
    // among equal codes.
    for (int i = 0; i < 100000; ++i)
        text += code() + QLatin1Char('\t') + QString::number(i) + QLatin1Char('\n');
    ImeTable table;
    table.parse(text);
    QCOMPARE(table.size(), 100000);
    // Split once, outside the loop, so that the 200 scans do not each split the whole text again.
    const Lines lines = splitLines(text);
    for (int i = 0; i < 200; ++i) {
        const QString typed = code();
        QStringList found;
        for (const int entry : table.lookup(typed))
            found << table.word(entry);
        QCOMPARE(found, scan(lines, typed));
    }
}

void TestImeTable::namesThatLeaveTheFolder()
{
    TestFolder folder;
    // This file really exists one level above mb, so the refusal below cannot be put down to a
    // missing file.
    QVERIFY(folder.writeFile(QStringLiteral("secret.txt"), "ab\t中\n"));
    QVERIFY(folder.writeFile(QStringLiteral("mb/五笔.txt"), "ab\t中\n"));
    LogCapture log;
    ImeTable table;
    QVERIFY(!table.load(QStringLiteral("../secret")));
    QCOMPARE(table.size(), 0);
    QVERIFY(log.all().contains(QStringLiteral("not read")));
    QVERIFY(!table.load(QStringLiteral("none")));
    QVERIFY(table.load(QStringLiteral("五笔")));
    QCOMPARE(table.size(), 1);
    // A table that cannot be read empties the one before.
    QVERIFY(folder.makeFifo(QStringLiteral("mb/fifo.txt")));
    // Opening a FIFO for reading normally waits for a writer, so load has to turn it down without
    // blocking.
    QVERIFY(!table.load(QStringLiteral("fifo")));
    QCOMPARE(table.size(), 0);
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestImeTable)
#include "tst_imetable.moc"
