/*
 * Exercises the total Zdzs that myApp keeps for a text in an ini file under 跟打进度, named after
 * Zdname. Input and result pass through static variables of myApp, so init() sets them anew and
 * makes a new TestFolder before every test. ReadProgress() either takes the total from the record
 * or, without one, starts from sendingWindowTextLength and tries to store it; WriteProgress()
 * reports whether a record was stored. The later tests check that neither an odd title nor an
 * entry planted in the record's place leads reads or writes elsewhere.
 */
#include "app/core/myapp.h"
#include "tests/support/logcapture.h"
#include "tests/support/testfolder.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtTest/QtTest>

#include <memory>

// The progress record of a sending text: made once, then read, and kept inside its folder.
class TestProgressRecord : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void progressWithoutNameOrTextMakesNoFile();
    void progressIsCreatedOnceAndThenRead();
    void progressTitleStaysInsideItsFolder();
    void progressRecordPlantedOutsideIsNotUsed_data();
    void progressRecordPlantedOutsideIsNotUsed();

private:
    std::unique_ptr<TestFolder> folder;
};

void TestProgressRecord::init()
{
    folder = std::make_unique<TestFolder>();
    myApp::ResetConfigToDefaults();
    myApp::Zdzs = 0;
    myApp::sendingWindowTextLength = 0;
}

void TestProgressRecord::cleanup()
{
    folder.reset();
}

void TestProgressRecord::progressWithoutNameOrTextMakesNoFile()
{
    myApp::Zdname.clear();
    myApp::sendingWindowTextLength = 0;
    // The 99 is a leftover that ReadProgress() has to replace with the text length, here 0.
    myApp::Zdzs = 99;
    myApp::ReadProgress();
    QCOMPARE(myApp::Zdzs, 0);
    QVERIFY(!QFileInfo::exists(folder->filePath(QStringLiteral("跟打进度"))));
    // A nameless record is never written, even with a text loaded.
    myApp::sendingWindowTextLength = 10;
    myApp::ReadProgress();
    QCOMPARE(myApp::Zdzs, 10);
    QVERIFY(!myApp::WriteProgress());
    QVERIFY(!QFileInfo::exists(folder->filePath(QStringLiteral("跟打进度"))));
}

void TestProgressRecord::progressIsCreatedOnceAndThenRead()
{
    myApp::Zdname = QStringLiteral("红楼梦");
    myApp::sendingWindowTextLength = 5000;
    myApp::ReadProgress();
    QCOMPARE(myApp::Zdzs, 5000);
    const QString record = folder->filePath(QStringLiteral("跟打进度/红楼梦.ini"));
    QVERIFY(QFileInfo::exists(record));
    QSettings ini(record, QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("AppConfig/Zdzs")).toInt(), 5000);

    // Later loads only read it; the saved rest of 1200 characters gives 76.00%.
    myApp::sendingWindowTextLength = 1200;
    // With Zdzs cleared, 5000 can come only from the record; a record made anew would hold 1200.
    // The percentage is then (5000 - 1200) / 5000 * 100 = 76.
    myApp::Zdzs = 0;
    myApp::ReadProgress();
    QCOMPARE(myApp::Zdzs, 5000);
    const double progress = double(myApp::Zdzs - myApp::sendingWindowTextLength) / myApp::Zdzs * 100;
    QCOMPARE(QString::number(progress, 'f', 2), QStringLiteral("76.00"));

    // A record without the key reads 0.
    QVERIFY(folder->writeFile(QStringLiteral("跟打进度/空.ini"), "[AppConfig]\r\n"));
    myApp::Zdname = QStringLiteral("空");
    myApp::ReadProgress();
    // Before this read Zdzs was 5000 and the text length 1200, so 0 shows that neither stands in
    // for a missing key.
    QCOMPARE(myApp::Zdzs, 0);
}

void TestProgressRecord::progressTitleStaysInsideItsFolder()
{
    myApp::Zdname = QStringLiteral("../../逃出去/..\\标题\x01");
    myApp::Zdzs = 321;
    QVERIFY(myApp::WriteProgress());
    const QDir progressDir(folder->filePath(QStringLiteral("跟打进度")));
    // Hidden entries are listed too, otherwise a record whose name begins with a dot would escape
    // the count.
    const QStringList files = progressDir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(files.size(), 1);
    QVERIFY(!files.first().contains(QLatin1String("..")));
    QVERIFY(!files.first().startsWith(QLatin1Char('.')));
    QVERIFY(files.first().endsWith(QLatin1String(".ini")));
    // Nothing was written outside the folder.
    QCOMPARE(QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("跟打进度") });
    // Taken literally, 跟打进度/../../逃出去 is a neighbour of the test folder, so the check looks one
    // level above it.
    QVERIFY(!QFileInfo::exists(QFileInfo(folder->path()).dir().filePath(QStringLiteral("逃出去"))));
    myApp::Zdzs = 0;
    myApp::ReadProgress();
    // Reading must turn the title into the same file name as writing did. The text length is 0
    // here, so 321 can come only from the record.
    QCOMPARE(myApp::Zdzs, 321);
}

void TestProgressRecord::progressRecordPlantedOutsideIsNotUsed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("link out of the folder") << QStringLiteral("link");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("100 MB") << QStringLiteral("large");
}

void TestProgressRecord::progressRecordPlantedOutsideIsNotUsed()
{
    QFETCH(QString, kind);
    // A record planted under the name: reading it would block, fill the memory or read and
    // later overwrite a file elsewhere.
    QVERIFY(folder->writeFile(QStringLiteral("elsewhere.ini"), "[AppConfig]\nZdzs=77\n"));
    const QString record = QStringLiteral("跟打进度/长文.ini");
    if (kind == QLatin1String("link"))
        QVERIFY(folder->makeLink(folder->filePath(QStringLiteral("elsewhere.ini")), record));
    else if (kind == QLatin1String("fifo"))
        QVERIFY(folder->makeFifo(record));
    else
        QVERIFY(folder->makeSparseFile(record, 100 * 1000 * 1000));
    myApp::Zdname = QStringLiteral("长文");
    myApp::sendingWindowTextLength = 5000;
    LogCapture log;
    myApp::ReadProgress();
    // The result is the text length, as if no record existed, and not the 77 that lies behind the
    // link.
    QCOMPARE(myApp::Zdzs, 5000);
    QCOMPARE(log.lines.size(), 1);
    QVERIFY(!myApp::WriteProgress());
    // Writing through the link would have changed this file, so its bytes are compared whole.
    QCOMPARE(folder->readFile(QStringLiteral("elsewhere.ini")), QByteArray("[AppConfig]\nZdzs=77\n"));
    myApp::sendingWindowTextLength = 0;
}

QTEST_GUILESS_MAIN(TestProgressRecord)
#include "tst_progressrecord.moc"
