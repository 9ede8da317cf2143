/*
 * Covers the built-in character lists, the listing and loading of articles, the loading of opened
 * files, and the small title and white-space helpers. Tests that need files build a TestFolder,
 * write into it and only then call the code under test. The article functions get no path there,
 * so the folder object has to live until the last of those calls. A load answers with a
 * LoadedText, whose ok flag is checked along with its title and content. Tests with a _data
 * partner run once for each row of it.
 */
#include "mainwindow/core/textsources.h"
#include "tests/support/logcapture.h"
#include "tests/support/testfolder.h"

#include <QtCore/QTextCodec>
#include <QtTest/QtTest>

// Built-in lists, the article folder and opened files.
class TestTextSources : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the private slots by itself. A slot ending in _data isn't a test but fills the
    // table for the slot of the same name without that ending, so the two names must be changed
    // together.
    void listsHaveTheirTitlesAndThirds_data();
    void listsHaveTheirTitlesAndThirds();
    void commonListIsFifteenHundredDistinctCharacters();
    void articlesAreListedByBaseName();
    void articlesKeepTheirFileNames_data();
    void articlesKeepTheirFileNames();
    void articleSavedOnWindowsReadsCorrectly();
    void missingFileIsReportedNotLoaded();
    void articleNameStaysInTheArticleFolder_data();
    void articleNameStaysInTheArticleFolder();
    void titleFromPath_data();
    void titleFromPath();
    void whiteSpaceRemoval();
};

// The first and last ten characters pin the borders of each list. First1500 must begin like
// First500 and end like Last500, which ties the whole list to its outer thirds.
void TestTextSources::listsHaveTheirTitlesAndThirds_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("firstTen");
    QTest::addColumn<QString>("lastTen");
    QTest::newRow("前五百") << int(BuiltinList::First500) << QStringLiteral("常用单字前五百") << 500
                            << QStringLiteral("的一是了不在有个人这") << QStringLiteral("官政类黄武七支费父统");
    QTest::newRow("中五百") << int(BuiltinList::Middle500) << QStringLiteral("常用单字中五百") << 500
                            << QStringLiteral("府查般斯倒突号树拿克") << QStringLiteral("嘴逐操午吉浪轮默毫冰");
    QTest::newRow("后五百") << int(BuiltinList::Last500) << QStringLiteral("常用单字后五百") << 500
                            << QStringLiteral("珠鼓阶孔徐固偏陆诸遗") << QStringLiteral("污赤慰饰锋覆汤寿跨羊");
    QTest::newRow("前1500") << int(BuiltinList::First1500) << QStringLiteral("常用单字前1500") << 1500
                            << QStringLiteral("的一是了不在有个人这") << QStringLiteral("污赤慰饰锋覆汤寿跨羊");
}

void TestTextSources::listsHaveTheirTitlesAndThirds()
{
    // QFETCH finds a column by the variable's name and checks its type, so both must match the
    // addColumn call. The list travels as an int and is turned back into the enum below.
    QFETCH(int, list);
    QFETCH(QString, title);
    QFETCH(int, length);
    QFETCH(QString, firstTen);
    QFETCH(QString, lastTen);
    const auto which = BuiltinList(list);
    QCOMPARE(builtinListTitle(which), title);
    const QString text = builtinListText(which);
    QCOMPARE(text.size(), length);
    QCOMPARE(text.left(10), firstTen);
    QCOMPARE(text.right(10), lastTen);
}

void TestTextSources::commonListIsFifteenHundredDistinctCharacters()
{
    const QString all = commonCharacters();
    QCOMPARE(all.size(), 1500);
    // The set drops repeated characters, so it reaches 1500 entries only if no character occurs
    // twice.
    QCOMPARE(QSet<QChar>(all.begin(), all.end()).size(), 1500);
    // Joining the thirds in order must give the whole list again, which rules out a gap, an
    // overlap or a changed order at positions 500 and 1000.
    QCOMPARE(builtinListText(BuiltinList::First500) + builtinListText(BuiltinList::Middle500)
            + builtinListText(BuiltinList::Last500),
        all);
}

// Only the .txt files may show up, so notes.md is left out. The name loses just its last ending:
// "a.b.txt" becomes "a.b", not "a".
void TestTextSources::articlesAreListedByBaseName()
{
    TestFolder folder;
    QVERIFY(folder.writeFile(QStringLiteral("文章/春晓.txt"), "x"));
    QVERIFY(folder.writeFile(QStringLiteral("文章/a.b.txt"), "x"));
    QVERIFY(folder.writeFile(QStringLiteral("文章/notes.md"), "x"));
    QCOMPARE(articleNames(), QStringList({ QStringLiteral("a.b"), QStringLiteral("春晓") }));
    // A folder that doesn't exist gives an empty list.
    QCOMPARE(articleNames(QStringLiteral("missing")), QStringList());
}

// In each row, names and fileNames run in parallel: entry i of one belongs to entry i of the
// other. The files column is the order of writing, which may differ from the listed order, as with
// b.txt before a.txt.
void TestTextSources::articlesKeepTheirFileNames_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("fileNames");
    QTest::newRow("listed by name") << QStringList { QStringLiteral("b.txt"), QStringLiteral("a.txt") }
                                    << QStringList { QStringLiteral("a"), QStringLiteral("b") }
                                    << QStringList { QStringLiteral("a.txt"), QStringLiteral("b.txt") };
    // The ending matches in any case, as the listing's filter does, and only the last one goes.
    QTest::newRow("capital ending") << QStringList { QStringLiteral("A.TXT") } << QStringList { QStringLiteral("A") }
                                    << QStringList { QStringLiteral("A.TXT") };
    QTest::newRow("two endings") << QStringList { QStringLiteral("x.txt.txt") }
                                 << QStringList { QStringLiteral("x.txt") }
                                 << QStringList { QStringLiteral("x.txt.txt") };
    QTest::newRow("case ignored in the order")
        << QStringList { QStringLiteral("b.txt"), QStringLiteral("A.txt"), QStringLiteral("c.Txt") }
        << QStringList { QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c") }
        << QStringList { QStringLiteral("A.txt"), QStringLiteral("b.txt"), QStringLiteral("c.Txt") };
    // The name must keep its blanks and a single ampersand. Qt menus read "&" as a shortcut mark,
    // so any escaping for display mustn't leak into the name.
    QTest::newRow("blanks and ampersands")
        << QStringList { QStringLiteral("诗 & 词.txt") } << QStringList { QStringLiteral("诗 & 词") }
        << QStringList { QStringLiteral("诗 & 词.txt") };
}

void TestTextSources::articlesKeepTheirFileNames()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, names);
    QFETCH(QStringList, fileNames);
    TestFolder folder;
    // Each file holds its own name as content, so a load that opened the wrong file shows up when
    // the content is compared below.
    for (const QString &file : files)
        QVERIFY(folder.writeFile(QStringLiteral("文章/") + file, file.toUtf8()));
    const QVector<ArticleEntry> entries = articleEntries();
    QStringList listedNames;
    QStringList listedFiles;
    for (const ArticleEntry &entry : entries) {
        listedNames << entry.name;
        listedFiles << entry.fileName;
        // Each opens under its listed name, with its own file's content.
        const LoadedText article = loadArticleFile(entry.fileName);
        QVERIFY2(article.ok, qPrintable(entry.fileName));
        QCOMPARE(article.title, entry.name);
        QCOMPARE(article.content, entry.fileName);
    }
    // The loop would pass with no entries at all. Comparing the full lists also catches missing,
    // extra or misordered ones.
    QCOMPARE(listedNames, names);
    QCOMPARE(listedFiles, fileNames);
    QCOMPARE(articleNames(), names);
}

// A GB18030 file with CRLF line ends must load as the same text with plain "\n", so both the
// decoding and the line ends are covered.
void TestTextSources::articleSavedOnWindowsReadsCorrectly()
{
    TestFolder folder;
    const QString text = QStringLiteral("春眠不觉晓\n处处闻啼鸟");
    QByteArray gb = QTextCodec::codecForName("GB18030")->fromUnicode(text);
    // Replacing bytes after encoding is sound here: no multi-byte GB18030 character contains the
    // byte 0x0A, so only real line breaks are hit.
    gb.replace("\n", "\r\n");
    QVERIFY(folder.writeFile(QStringLiteral("文章/春晓.txt"), gb));
    const LoadedText article = loadArticle(QStringLiteral("春晓"));
    QVERIFY(article.ok);
    QCOMPARE(article.title, QStringLiteral("春晓"));
    QCOMPARE(article.content, text);
    QVERIFY(!loadArticle(QStringLiteral("没有")).ok);
}

// Names are given without ".txt", as loadArticle takes them. For "../secret", "link" and "fifo"
// the test creates a matching .txt file, so those refusals can't come from a file that is merely
// absent.
void TestTextSources::articleNameStaysInTheArticleFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loads");
    QTest::newRow("article") << QStringLiteral("春晓") << true;
    QTest::newRow("beside the folder") << QStringLiteral("../secret") << false;
    QTest::newRow("absolute") << QStringLiteral("/etc/hostname") << false;
    QTest::newRow("link out of the folder") << QStringLiteral("link") << false;
    QTest::newRow("FIFO") << QStringLiteral("fifo") << false;
}

void TestTextSources::articleNameStaysInTheArticleFolder()
{
    QFETCH(QString, name);
    QFETCH(bool, loads);
    TestFolder folder;
    QVERIFY(folder.writeFile(QStringLiteral("文章/春晓.txt"), "春眠不觉晓"));
    QVERIFY(folder.writeFile(QStringLiteral("secret.txt"), "secret"));
    QVERIFY(folder.makeLink(folder.filePath(QStringLiteral("secret.txt")), QStringLiteral("文章/link.txt")));
    // Opening a FIFO for reading normally blocks until a writer appears. None does here, so
    // loadArticle has to refuse it without waiting, or the test would hang.
    QVERIFY(folder.makeFifo(QStringLiteral("文章/fifo.txt")));
    // Capturing starts after the files are set up and just before the load, so the count below
    // belongs to loadArticle.
    LogCapture log;
    const LoadedText article = loadArticle(name);
    QCOMPARE(article.ok, loads);
    QCOMPARE(article.content, loads ? QStringLiteral("春眠不觉晓") : QString());
    // A refusal must log exactly one line and a successful load none.
    QCOMPARE(log.lines.size(), loads ? 0 : 1);
}

void TestTextSources::missingFileIsReportedNotLoaded()
{
    TestFolder folder;
    const LoadedText missing = loadTextFile(folder.filePath(QStringLiteral("none.txt")));
    QVERIFY(!missing.ok);
    QVERIFY(missing.content.isEmpty());
    // These six bytes are 你好 in UTF-8 without a byte order mark. Together with the GB18030
    // article, this means that both encodings must be read correctly.
    QVERIFY(folder.writeFile(QStringLiteral("b.c.txt"), "\xe4\xbd\xa0\xe5\xa5\xbd"));
    const LoadedText found = loadTextFile(folder.filePath(QStringLiteral("b.c.txt")));
    QVERIFY(found.ok);
    QCOMPARE(found.title, QStringLiteral("b.c"));
    QCOMPARE(found.content, QStringLiteral("你好"));
}

void TestTextSources::titleFromPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("two dots") << QStringLiteral("/home/u/b.c.txt") << QStringLiteral("b.c");
    QTest::newRow("no dot") << QStringLiteral("/home/u/readme") << QStringLiteral("readme");
    // Only a dot in the last path part may count. Cutting the whole path at its last dot would
    // leave "/home/u" here and give the title "u".
    QTest::newRow("dot in folder") << QStringLiteral("/home/u.v/readme") << QStringLiteral("readme");
    QTest::newRow("relative") << QStringLiteral("文章.txty") << QStringLiteral("文章");
}

void TestTextSources::titleFromPath()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    // The leading :: is needed because this slot has the same name and hides the free function
    // inside the class.
    QCOMPARE(::titleFromPath(path), title);
}

// White space goes from the middle of the text as well as from its ends. That includes tabs, both
// line end characters and the full-width blank U+3000.
void TestTextSources::whiteSpaceRemoval()
{
    QCOMPARE(
        withoutWhiteSpace(QStringLiteral(" 今天 天气\n很好\r\n\t明天\u3000见 ")), QStringLiteral("今天天气很好明天见"));
}

// Builds a main with a QCoreApplication, so the tests run without a display. Code that needs
// widgets can't be tested under it.
QTEST_GUILESS_MAIN(TestTextSources)
#include "tst_textsources.moc"
