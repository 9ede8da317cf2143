/*
 * Checks the text reader and the file-name cleaner on real files and literal strings. Before a
 * test function or data row runs, a fresh folder is made, and the tests write their bytes there
 * and read them back by the same relative name. The whole-file reader is compared with literal
 * text, and its result then serves as the expected answer for the reader that delivers lines in
 * chunks. So a fault in the whole-file reader can upset both groups of tests. The file-name rows
 * need no file and call the function directly.
 */
#include "app/core/textfile.h"
#include "tests/support/testfolder.h"

#include <QtCore/QTextCodec>
#include <QtTest/QtTest>

#include <memory>

// The one text reader (every encoding the program meets) and the safe file name of a title.
class TestTextFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readerDecodesEveryEncodingAlike_data();
    void readerDecodesEveryEncodingAlike();
    void readerReportsAMissingFile();
    void linesInPiecesReadAsTheWhole_data();
    void linesInPiecesReadAsTheWhole();
    void safeFileName_data();
    void safeFileName();

private:
    // Files are written through this object and read back by relative name, so it has to stay
    // alive until the last read of a test.
    std::unique_ptr<TestFolder> folder;
};

void TestTextFile::init()
{
    folder = std::make_unique<TestFolder>();
}

void TestTextFile::cleanup()
{
    // Destroyed here and not left to the next init(), where make_unique would build the new folder
    // before the assignment destroyed the old one.
    folder.reset();
}

void TestTextFile::readerDecodesEveryEncodingAlike_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The text holds a CR LF, a character outside the basic plane (two UTF-16 units, four bytes in
    // UTF-8 and GB18030) and plain ASCII, so a decoder that handles only the common case fails on
    // some part of it.
    const QString text = QStringLiteral("中文跟打，第1段\r\nabc 𠀀 齄");
    QTest::newRow("UTF-8") << text.toUtf8();
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("GB18030") << QTextCodec::codecForName("GB18030")->fromUnicode(text);
    QByteArray utf16le("\xFF\xFE", 2);
    // Goes by UTF-16 unit, not by character, low byte first: 𠀀 is the pair D840 DC00 and becomes
    // the bytes 40 D8 00 DC. In the big-endian loop below it becomes D8 40 DC 00.
    for (const QChar c : text) {
        utf16le.append(char(c.unicode() & 0xFF));
        utf16le.append(char(c.unicode() >> 8));
    }
    QTest::newRow("UTF-16 LE with BOM") << utf16le;
    QByteArray utf16be("\xFE\xFF", 2);
    for (const QChar c : text) {
        utf16be.append(char(c.unicode() >> 8));
        utf16be.append(char(c.unicode() & 0xFF));
    }
    QTest::newRow("UTF-16 BE with BOM") << utf16be;
}

void TestTextFile::readerDecodesEveryEncodingAlike()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(folder->writeFile(QStringLiteral("文章/t.txt"), bytes));
    // Starts as false, so the check after the first read proves that the reader set it.
    bool ok = false;
    // By default CR LF comes back as a single LF; with LineEnds::Keep the same bytes keep their
    // CR.
    QCOMPARE(readTextFile(QStringLiteral("文章/t.txt"), &ok), QStringLiteral("中文跟打，第1段\nabc 𠀀 齄"));
    QVERIFY(ok);
    QCOMPARE(readTextFile(QStringLiteral("文章/t.txt"), &ok, LineEnds::Keep),
        QStringLiteral("中文跟打，第1段\r\nabc 𠀀 齄"));
    // A GB18030 text that is not valid UTF-8 is not taken for UTF-8; pure ASCII reads the same either way.
    QCOMPARE(decodeText(QByteArray("\xD6\xD0\xCE\xC4")), QStringLiteral("中文"));
    QCOMPARE(decodeText(QByteArray("plain ascii")), QStringLiteral("plain ascii"));
    // A UTF-8 text cut in the middle of a character is no valid UTF-8.
    QVERIFY(decodeText(QByteArray("\xE4\xB8\xAD\xE6")) != QStringLiteral("中"));
}

void TestTextFile::readerReportsAMissingFile()
{
    // Starts as true, the opposite of what is expected, so a reader that leaves the flag alone
    // fails here.
    bool ok = true;
    QVERIFY(readTextFile(QStringLiteral("nowhere.txt"), &ok).isEmpty());
    QVERIFY(!ok);
    // An empty file and a missing one both give an empty string; the flag alone tells them apart.
    // It is still false from the read above, so the reader has to set it to true again.
    QVERIFY(folder->writeFile(QStringLiteral("empty.txt"), QByteArray()));
    QVERIFY(readTextFile(QStringLiteral("empty.txt"), &ok).isEmpty());
    QVERIFY(ok);
}

void TestTextFile::linesInPiecesReadAsTheWhole_data()
{
    // Read a few bytes at a time, every character and line end falls apart somewhere: the lines
    // are those of the whole text read at once.
    QTest::addColumn<QByteArray>("bytes");
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("中文𠀀%1\t码\r\n").arg(i) + (i % 7 == 0 ? QStringLiteral("\r\r\n\n") : QString());
    const auto in = [&text](const char *codec) {
        // IgnoreHeader keeps the codec from writing a byte order mark of its own. The rows that
        // want one put it in front by hand, and a second mark would become part of the text.
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        return QTextCodec::codecForName(codec)->fromUnicode(text.constData(), text.size(), &state);
    };
    QTest::newRow("UTF-8") << in("UTF-8");
    QTest::newRow("GB18030") << in("GB18030");
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + in("UTF-8");
    QTest::newRow("UTF-16 LE with BOM") << QByteArray("\xFF\xFE", 2) + in("UTF-16LE");
    // The length must be given: this mark begins with zero bytes, and without the 4 QByteArray
    // would stop at the first of them and be empty.
    QTest::newRow("UTF-32 BE with BOM") << QByteArray("\x00\x00\xFE\xFF", 4) + in("UTF-32BE");
    // Proved not UTF-8 only at its end.
    QTest::newRow("UTF-8 until the last bytes") << in("UTF-8") + "\xE4\xB8";
    // The replacement works on the encoded text before the mark is put in front, so the damage
    // lies at byte 43 of the file. E5 opens a three-byte character, but 71 is the letter q and
    // cannot continue it.
    QTest::newRow("damaged, with BOM") << QByteArray("\xEF\xBB\xBF") + in("UTF-8").replace(40, 1, "\xE5\x71");
    // 81 opens a GB18030 character and a line feed cannot complete it. Both readers must agree on
    // whether that line feed still ends a line.
    QTest::newRow("damaged GB18030") << in("GB18030").replace(30, 1, "\x81\x0A");
    QTest::newRow("no line end at the end") << QByteArray("a\nb");
    QTest::newRow("empty") << QByteArray();
}

void TestTextFile::linesInPiecesReadAsTheWhole()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(folder->writeFile(QStringLiteral("t.txt"), bytes));
    bool ok = false;
    QStringList whole = readTextFile(QStringLiteral("t.txt"), &ok).split(QLatin1Char('\n'));
    QVERIFY(ok);
    // A text that ends in LF splits into one empty piece too many: "a\nb\n" gives a, b and an
    // empty string. That piece is no line to the line reader, and an empty file has no lines at
    // all.
    if (whole.last().isEmpty())
        whole.removeLast();
    // The small sizes cut characters, surrogate pairs and CR LF pairs at different places; 64 KiB
    // takes each of these texts in one piece.
    for (const qint64 chunk : { 1, 2, 3, 5, 7, 64 * 1024 }) {
        QStringList lines;
        int restarts = 0;
        // The first callback drops the lines collected so far. When the reader has to start over,
        // as with bytes that fail as UTF-8 only at the very end, lines already delivered would
        // otherwise stand in the list twice.
        const TextLineReader reader { [&]() {
                                         lines.clear();
                                         ++restarts;
                                     },
            [&lines](QStringView line) { lines << line.toString(); } };
        QCOMPARE(readTextFileLines(QStringLiteral("t.txt"), reader, maxReadFileBytes, chunk), ReadRefusal::None);
        QCOMPARE(lines, whole);
        QVERIFY(restarts <= 2);
    }
    // Refused as the whole-file reader refuses.
    const TextLineReader none { [] {}, [](QStringView) {} };
    // One byte below the file's size is the tightest limit that must refuse it. For an empty file
    // that would be -1, so the row is left out.
    if (!bytes.isEmpty())
        QCOMPARE(readTextFileLines(QStringLiteral("t.txt"), none, bytes.size() - 1), ReadRefusal::TooLarge);
    QVERIFY(folder->makeFifo(QStringLiteral("fifo.txt")));
    QCOMPARE(readTextFileLines(QStringLiteral("fifo.txt"), none), ReadRefusal::NotRegular);
}

void TestTextFile::safeFileName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << QStringLiteral("红楼梦 第一回") << QStringLiteral("红楼梦 第一回");
    QTest::newRow("empty") << QString() << QString();
    // The run of dots shrinks to one and the slash becomes an underscore, giving "._x"; then the
    // leading dot goes.
    QTest::newRow("parent") << QStringLiteral("../x") << QStringLiteral("_x");
    QTest::newRow("deep") << QStringLiteral("../../etc/passwd") << QStringLiteral("_._etc_passwd");
    QTest::newRow("backslash") << QStringLiteral("..\\..\\win") << QStringLiteral("_._win");
    // A title made only of dots would leave nothing, so it becomes an underscore, while an empty
    // title stays empty.
    QTest::newRow("dots only") << QStringLiteral("..") << QStringLiteral("_");
    QTest::newRow("dot") << QStringLiteral(".") << QStringLiteral("_");
    QTest::newRow("hidden") << QStringLiteral(".hidden") << QStringLiteral("hidden");
    QTest::newRow("inner dots") << QStringLiteral("a...b") << QStringLiteral("a.b");
    QTest::newRow("controls") << QStringLiteral("a\tb\nc\x7F") << QStringLiteral("a_b_c_");
    QTest::newRow("windows") << QStringLiteral("a:b*c?d\"e<f>g|h") << QStringLiteral("a_b_c_d_e_f_g_h");
    QTest::newRow("trailing") << QStringLiteral("标题. ") << QStringLiteral("标题");
    QTest::newRow("long") << QString(100, QChar(0x5B57)) << QString(80, QChar(0x5B57));
    // A cut at 80 units would fall between the two halves of the first 𠀀, so the whole character
    // goes and 79 units remain.
    QTest::newRow("surrogate at the cut")
        << QString(79, QLatin1Char('a')) + QStringLiteral("𠀀𠀀") << QString(79, QLatin1Char('a'));
}

void TestTextFile::safeFileName()
{
    QFETCH(QString, title);
    QFETCH(QString, expected);
    // The leading :: is needed: inside the class the plain name finds the test slot, which takes
    // no argument and hides the free function.
    const QString name = ::safeFileName(title);
    QCOMPARE(name, expected);
    QVERIFY(!name.contains(QLatin1Char('/')));
    QVERIFY(!name.contains(QLatin1String("..")));
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
