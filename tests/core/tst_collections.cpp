/*
 * Drives WrongCharCheck and SlowCharCheck with a page and a growing entry, as typing would, and
 * compares the global strings wrongCharCollection and slowCharCollection that they fill or empty.
 * The checks carry state between calls (the scanned length, the time of the last growth), so the
 * order of the calls and the times passed in matter. countPageWrong() and countWrongCharacters()
 * are tested from their arguments alone. The file tests load, change and save the global strings
 * inside a TestFolder, where a collection emptied by practice has to be told from one that had no
 * file.
 */
#include "mainwindow/core/collections.h"
#include "tests/support/logcapture.h"
#include "tests/support/testfolder.h"

#include <QtCore/QTextCodec>
#include <QtTest/QtTest>

// The wrong and slow checks, the live and final wrong counts, and the collection files.
class TestCollections : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row. The collections are globals,
    // so without it one row's characters would show up in the next.
    void init()
    {
        wrongCharCollection.clear();
        slowCharCollection.clear();
    }

    void wrongCharacterIsCollectedOnce();
    void practisingTheCollectionRemovesTypedCharacters_data();
    void practisingTheCollectionRemovesTypedCharacters();
    void slowCheck_data();
    void slowCheck();
    void slowCommitOfTwoCharactersAddsBoth();
    void newTextIsNotSlowBecauseOfThePauseBeforeIt();
    void practisingSlowCollectionRemovesFastCharacters();
    void surrogatePairsStayWhole();
    void pageWrongCount_data();
    void pageWrongCount();
    void finalComparison_data();
    void finalComparison();
    void filesRoundTripAndEmptiedCollectionIsWritten();
    void emptyCollectionLeavesExistingFileAlone();
    void collectionLinkedOutsideIsNeitherReadNorWritten();
    void hostileCollectionFilesReadAsNone_data();
    void hostileCollectionFilesReadAsNone();
};

void TestCollections::wrongCharacterIsCollectedOnce()
{
    WrongCharCheck check;
    const QString page = QStringLiteral("这是一个");
    // The entry grows to four characters, loses one and grows again. 的 stands in place of 是 from
    // the second step on; the page's 是 is collected, not the typed 的, and not a second time.
    for (const QString &entry : { QStringLiteral("这"), QStringLiteral("这的"), QStringLiteral("这的一"),
             QStringLiteral("这的一个"), QStringLiteral("这的一"), QStringLiteral("这的一个") })
        check.check(page, entry, QStringLiteral("剪切板"), &wrongCharCollection);
    QCOMPARE(wrongCharCollection, QStringLiteral("是"));
    // An empty entry changes nothing, not even the scanned length.
    check.check(page, QString(), QStringLiteral("剪切板"), &wrongCharCollection);
    QCOMPARE(check.scanLength(), 4);
}

void TestCollections::practisingTheCollectionRemovesTypedCharacters_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("after");
    QTest::newRow("practising") << QStringLiteral("错字收集") << QStringLiteral("的");
    QTest::newRow("other text") << QStringLiteral("剪切板") << QStringLiteral("是的");
}

// Under the collection's own title the typed 是 is right and leaves the collection, and 的, not
// typed yet, stays. Under another title a right character removes nothing.
void TestCollections::practisingTheCollectionRemovesTypedCharacters()
{
    QFETCH(QString, title);
    QFETCH(QString, after);
    wrongCharCollection = QStringLiteral("是的");
    WrongCharCheck check;
    check.check(QStringLiteral("是的"), QStringLiteral("是"), title, &wrongCharCollection);
    QCOMPARE(wrongCharCollection, after);
}

// The speed is 60000 divided by the gap in ms for one character, against a limit of 60 per minute.
// The 1000 ms row gives exactly 60 and shows that the limit itself counts as slow.
void TestCollections::slowCheck_data()
{
    QTest::addColumn<qint64>("gapMs");
    QTest::addColumn<QString>("collected");
    QTest::newRow("1.5 s is 40 per minute: slow") << qint64(1500) << QStringLiteral("是");
    QTest::newRow("1 s is 60 per minute: slow") << qint64(1000) << QStringLiteral("是");
    QTest::newRow("0.5 s is 120 per minute: not slow") << qint64(500) << QString();
}

void TestCollections::slowCheck()
{
    QFETCH(qint64, gapMs);
    QFETCH(QString, collected);
    SlowCharCheck check;
    const QString page = QStringLiteral("这是一个");
    // The first growth has no previous time and is never slow, however late it comes.
    check.check(page, QStringLiteral("这"), QStringLiteral("这"), QString(), 60, 100000, &slowCharCollection);
    QCOMPARE(slowCharCollection, QString());
    check.check(page, QStringLiteral("这是"), QStringLiteral("是"), QString(), 60, 100000 + gapMs, &slowCharCollection);
    QCOMPARE(slowCharCollection, collected);
}

void TestCollections::slowCommitOfTwoCharactersAddsBoth()
{
    SlowCharCheck check;
    const QString page = QStringLiteral("这是一个好");
    check.check(page, QStringLiteral("这是"), QStringLiteral("这是"), QString(), 60, 0, &slowCharCollection);
    // Two characters in 3000 ms make 40 per minute, below the limit of 60, so both are slow. The
    // earlier commit was at time 0, which must count as a real earlier time and not as none.
    check.check(page, QStringLiteral("这是一个"), QStringLiteral("一个"), QString(), 60, 3000, &slowCharCollection);
    QCOMPARE(slowCharCollection, QStringLiteral("一个"));
}

void TestCollections::newTextIsNotSlowBecauseOfThePauseBeforeIt()
{
    SlowCharCheck check;
    const QString first = QStringLiteral("一二三四五六");
    QString entry;
    for (int i = 0; i < first.size(); ++i) {
        entry += first.at(i);
        check.check(first, entry, QString(first.at(i)), QString(), 60, i * 200, &slowCharCollection);
    }
    QCOMPARE(slowCharCollection, QString());
    // A minute later a new text starts; its first two characters come quickly.
    check.startText();
    const QString second = QStringLiteral("甲乙丙");
    check.check(second, QStringLiteral("甲"), QStringLiteral("甲"), QString(), 60, 61000, &slowCharCollection);
    check.check(second, QStringLiteral("甲乙"), QStringLiteral("乙"), QString(), 60, 61200, &slowCharCollection);
    QCOMPARE(slowCharCollection, QString());
}

void TestCollections::practisingSlowCollectionRemovesFastCharacters()
{
    slowCharCollection = QStringLiteral("慢是");
    SlowCharCheck check;
    const QString page = QStringLiteral("慢是");
    check.check(
        page, QStringLiteral("慢"), QStringLiteral("慢"), QStringLiteral("慢字收集"), 60, 0, &slowCharCollection);
    check.check(
        page, QStringLiteral("慢是"), QStringLiteral("是"), QStringLiteral("慢字收集"), 60, 200, &slowCharCollection);
    // 慢 came first (no time to measure), 是 quickly: both leave the collection.
    QCOMPARE(slowCharCollection, QString());
}

void TestCollections::surrogatePairsStayWhole()
{
    // Both characters lie beyond U+FFFF and take two QChars: D840 DC00 and D840 DC01. They share
    // the first half, so work by single QChars would go wrong here.
    const QString rare = QString::fromUcs4(U"\U00020000\U00020001");
    // Dropping repeated QChars one by one would lose the second D840 and leave DC01 alone.
    QCOMPARE(firstOccurrences(rare + rare + QStringLiteral("字")), rare + QStringLiteral("字"));
    WrongCharCheck check;
    // U+20002 is D840 DC02, so against U+20000 only the second half differs; the whole pair must
    // be collected. U+20001 is not typed yet and is left out.
    check.check(QStringLiteral("字") + rare, QStringLiteral("字") + QString::fromUcs4(U"\U00020002"), QString(),
        &wrongCharCollection);
    QCOMPARE(wrongCharCollection, QString::fromUcs4(U"\U00020000"));
}

void TestCollections::pageWrongCount_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("textLength");
    QTest::addColumn<QString>("chars");
    QTest::addColumn<int>("wrongCount");
    // Page size 5, look-back 2, 3 wrong characters on turned pages.
    QTest::newRow("all right") << QStringLiteral("一二三四五") << QStringLiteral("一二") << 5 << QString() << 3;
    QTest::newRow("two wrong") << QStringLiteral("一二三四五") << QStringLiteral("一三三五") << 5
                               << QStringLiteral("二四") << 5;
    // A long text looks only at the page less its look-back.
    QTest::newRow("look-back") << QStringLiteral("一二三四五六七") << QStringLiteral("一二三四五") << 20 << QString()
                               << 3;
    QTest::newRow("look-back wrong") << QStringLiteral("一二三四五六七") << QStringLiteral("甲二三四五") << 20
                                     << QStringLiteral("一") << 4;
}

void TestCollections::pageWrongCount()
{
    QFETCH(QString, page);
    QFETCH(QString, entry);
    QFETCH(int, textLength);
    QFETCH(QString, chars);
    QFETCH(int, wrongCount);
    const PageWrong wrong = countPageWrong(page, entry, textLength, 5, 2, 3);
    QCOMPARE(wrong.pageWrongChars, chars);
    QCOMPARE(wrong.pageWrongCount, chars.size());
    // This count includes the turned pages: for 一三三五 against 一二三四五 it is 3 + 2 = 5, while
    // pageWrongCount stays 2.
    QCOMPARE(wrong.wrongCount, wrongCount);
}

void TestCollections::finalComparison_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("timed");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("typedWrong");
    QTest::addColumn<int>("count");
    QTest::newRow("whole text") << QStringLiteral("一二三四") << QStringLiteral("一三三五") << false << qint64(5000)
                                << QStringLiteral("二四") << QStringLiteral("三五") << 2;
    // Characters typed past the end of the text have nothing to be compared with and are not
    // counted.
    QTest::newRow("typed longer") << QStringLiteral("一二") << QStringLiteral("一二三") << false << qint64(5000)
                                  << QString() << QString() << 0;
    // 95 s against a 90 s limit: whole minutes would say 60 s and miss the cut.
    QTest::newRow("time limit cuts") << QStringLiteral("一二三四") << QStringLiteral("一甲") << true << qint64(95000)
                                     << QStringLiteral("二") << QStringLiteral("甲") << 1;
    // At 89999 ms the 90 s are not over, so the comparison covers the whole text: 三 and 四, not
    // typed, count as wrong beside 二, which makes three expected characters against one typed one.
    QTest::newRow("before the limit") << QStringLiteral("一二三四") << QStringLiteral("一甲") << true << qint64(89999)
                                      << QStringLiteral("二三四") << QStringLiteral("甲") << 3;
}

void TestCollections::finalComparison()
{
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(bool, timed);
    QFETCH(qint64, elapsedMs);
    QFETCH(QString, expected);
    QFETCH(QString, typedWrong);
    QFETCH(int, count);
    const WrongCharacters wrong = countWrongCharacters(text, typed, timed, elapsedMs, 90);
    QCOMPARE(wrong.expected, expected);
    QCOMPARE(wrong.typed, typedWrong);
    QCOMPARE(wrong.count, count);
}

void TestCollections::filesRoundTripAndEmptiedCollectionIsWritten()
{
    TestFolder folder;
    QVERIFY(folder.writeFile(
        QStringLiteral("错字收集.txt"), QTextCodec::codecForName("GB18030")->fromUnicode(QStringLiteral("是的"))));
    loadWrongCharCollection();
    loadSlowCharCollection();
    QCOMPARE(wrongCharCollection, QStringLiteral("是的"));
    QCOMPARE(slowCharCollection, QString());

    // Practice empties the wrong collection; the slow one collects something.
    WrongCharCheck check;
    check.check(QStringLiteral("是的"), QStringLiteral("是的"), QStringLiteral("错字收集"), &wrongCharCollection);
    QCOMPARE(wrongCharCollection, QString());
    slowCharCollection = QStringLiteral("慢");
    QVERIFY(saveCharCollections());
    // The old file must be emptied: left alone, it would bring 是的 back at the next load.
    QCOMPARE(folder.readFile(QStringLiteral("错字收集.txt")), QByteArray());
    // Tells an emptied file from a deleted one, which the bytes alone might not.
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("错字收集.txt"))));
    // Saving writes UTF-8, so the loader has to take this as well as the GB18030 file above.
    QCOMPARE(QString::fromUtf8(folder.readFile(QStringLiteral("慢字收集.txt"))), QStringLiteral("慢"));

    loadWrongCharCollection();
    loadSlowCharCollection();
    QCOMPARE(wrongCharCollection, QString());
    QCOMPARE(slowCharCollection, QStringLiteral("慢"));
}

void TestCollections::emptyCollectionLeavesExistingFileAlone()
{
    TestFolder folder;
    // Finding no files here is what sets this empty collection apart from the emptied one in the
    // test before, which is written. init() clears the strings but loads nothing.
    loadWrongCharCollection();
    loadSlowCharCollection();
    // A file that appears while the program runs with an empty collection stays as it is.
    QVERIFY(folder.writeFile(QStringLiteral("慢字收集.txt"), "x"));
    // Having nothing to write counts as success.
    QVERIFY(saveCharCollections());
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("错字收集.txt"))));
    QCOMPARE(folder.readFile(QStringLiteral("慢字收集.txt")), QByteArray("x"));
}

void TestCollections::collectionLinkedOutsideIsNeitherReadNorWritten()
{
    TestFolder folder;
    QVERIFY(folder.writeFile(QStringLiteral("elsewhere/notes.txt"), "notes"));
    QVERIFY(folder.makeLink(
        folder.filePath(QStringLiteral("elsewhere/notes.txt")), QStringLiteral("program/错字收集.txt")));
    // From here on the collection files are looked for in program, so elsewhere lies outside.
    QDir::setCurrent(folder.filePath(QStringLiteral("program")));
    LogCapture log;
    loadWrongCharCollection();
    loadSlowCharCollection();
    QCOMPARE(wrongCharCollection, QString());
    // One line for the linked file; the slow collection's file is just missing and logs nothing.
    QCOMPARE(log.lines.size(), 1);
    // Something has to be there to save, or the call would succeed without touching the link.
    wrongCharCollection = QStringLiteral("错");
    QVERIFY(!saveCharCollections());
    QCOMPARE(log.lines.size(), 2);
    QCOMPARE(folder.readFile(QStringLiteral("elsewhere/notes.txt")), QByteArray("notes"));
}

void TestCollections::hostileCollectionFilesReadAsNone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("100 MB") << QStringLiteral("large");
    QTest::newRow("folder") << QStringLiteral("folder");
    // /dev/zero has no end, so a loader that reads until the end would not come back.
    QTest::newRow("link to /dev/zero") << QStringLiteral("zero");
}

void TestCollections::hostileCollectionFilesReadAsNone()
{
    QFETCH(QString, kind);
    TestFolder folder;
    const QString name = wrongCollectionFileName();
    if (kind == QLatin1String("fifo"))
        QVERIFY(folder.makeFifo(name));
    else if (kind == QLatin1String("large"))
        QVERIFY(folder.makeSparseFile(name, 100 * 1000 * 1000));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(folder.path()).mkdir(name));
    else
        QVERIFY(folder.makeLink(QStringLiteral("/dev/zero"), name));
    LogCapture log;
    loadWrongCharCollection();
    QCOMPARE(wrongCharCollection, QString());
    QCOMPARE(log.lines.size(), 1);
}

QTEST_GUILESS_MAIN(TestCollections)
#include "tst_collections.moc"
