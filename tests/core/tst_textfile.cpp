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
    void safeFileName_data();
    void safeFileName();

private:
    std::unique_ptr<TestFolder> folder;
};

void TestTextFile::init()
{
    folder = std::make_unique<TestFolder>();
}

void TestTextFile::cleanup()
{
    folder.reset();
}

void TestTextFile::readerDecodesEveryEncodingAlike_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QStringLiteral("中文跟打，第1段\r\nabc 𠀀 齄");
    QTest::newRow("UTF-8") << text.toUtf8();
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("GB18030") << QTextCodec::codecForName("GB18030")->fromUnicode(text);
    QByteArray utf16le("\xFF\xFE", 2);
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
    bool ok = false;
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
    bool ok = true;
    QVERIFY(readTextFile(QStringLiteral("nowhere.txt"), &ok).isEmpty());
    QVERIFY(!ok);
    QVERIFY(folder->writeFile(QStringLiteral("empty.txt"), QByteArray()));
    QVERIFY(readTextFile(QStringLiteral("empty.txt"), &ok).isEmpty());
    QVERIFY(ok);
}

void TestTextFile::safeFileName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << QStringLiteral("红楼梦 第一回") << QStringLiteral("红楼梦 第一回");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("parent") << QStringLiteral("../x") << QStringLiteral("_x");
    QTest::newRow("deep") << QStringLiteral("../../etc/passwd") << QStringLiteral("_._etc_passwd");
    QTest::newRow("backslash") << QStringLiteral("..\\..\\win") << QStringLiteral("_._win");
    QTest::newRow("dots only") << QStringLiteral("..") << QStringLiteral("_");
    QTest::newRow("dot") << QStringLiteral(".") << QStringLiteral("_");
    QTest::newRow("hidden") << QStringLiteral(".hidden") << QStringLiteral("hidden");
    QTest::newRow("inner dots") << QStringLiteral("a...b") << QStringLiteral("a.b");
    QTest::newRow("controls") << QStringLiteral("a\tb\nc\x7F") << QStringLiteral("a_b_c_");
    QTest::newRow("windows") << QStringLiteral("a:b*c?d\"e<f>g|h") << QStringLiteral("a_b_c_d_e_f_g_h");
    QTest::newRow("trailing") << QStringLiteral("标题. ") << QStringLiteral("标题");
    QTest::newRow("long") << QString(100, QChar(0x5B57)) << QString(80, QChar(0x5B57));
    QTest::newRow("surrogate at the cut")
        << QString(79, QLatin1Char('a')) + QStringLiteral("𠀀𠀀") << QString(79, QLatin1Char('a'));
}

void TestTextFile::safeFileName()
{
    QFETCH(QString, title);
    QFETCH(QString, expected);
    const QString name = ::safeFileName(title);
    QCOMPARE(name, expected);
    QVERIFY(!name.contains(QLatin1Char('/')));
    QVERIFY(!name.contains(QLatin1String("..")));
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
