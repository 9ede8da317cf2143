/*
 * Drives a TypingRecords object with typed lengths and finished texts, then checks the shared
 * myApp totals, the object's pending counters and the texts built from them. The records object
 * gets a save callback at construction, which lets the tests count saves without writing anything
 * themselves. Amounts go from the pending counters through saveSessionRecords to takeIncrements,
 * which hands them to an upload. The myApp totals are global, so they go back to zero before every
 * test.
 */
#include "app/core/myapp.h"
#include "mainwindow/core/typingrecords.h"

#include <QtTest/QtTest>

// Typing records: what each change and each finished text adds, the label and summary
// texts, and the increments handed to the uploads.
class TestTypingRecords : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before each test function and before each data row, so no row sees the
    // totals of another.
    void init();
    void entryChangesCountEachCommitOnce();
    void finishedTextGrowsTotalsAndSaves();
    void incrementsKeptUntilTaken();
    void recordsLabel_data();
    void recordsLabel();
    void summary();
    void recordDays_data();
    void recordDays();
    void systemText_data();
    void systemText();

private:
    // Raised by the callbacks that capture this; it counts the saves of one test.
    int m_saves = 0;
};

void TestTypingRecords::init()
{
    myApp::Jilu = myApp::TempJilu = myApp::Totaljs = myApp::Totalco = 0;
    myApp::Totalti = 0;
    m_saves = 0;
}

void TestTypingRecords::entryChangesCountEachCommitOnce()
{
    // The callback returns true each time, since the raised count is above 0, so every save counts
    // as successful.
    TypingRecords records([this] { return ++m_saves > 0; });
    int lastInputLength = 2; // a two-character commit into a non-empty pane
    records.addTyped(lastInputLength, true);
    QCOMPARE(myApp::TempJilu, 2);
    QCOMPARE(myApp::Jilu, 2);
    QCOMPARE(records.pendingDailyChars, 2);
    // A page turn clears the pane and refills it: two more changes for the same commit.
    records.addTyped(lastInputLength, false);
    // The same variable is passed again without a new commit. The total must stay 2; counting this
    // call would make it 4.
    records.addTyped(lastInputLength, true);
    QCOMPARE(myApp::Jilu, 2);
    lastInputLength = 1;
    records.addTyped(lastInputLength, false); // the pane left empty: nothing added
    QCOMPARE(myApp::Jilu, 2);
    QCOMPARE(m_saves, 0); // nothing is saved on an entry change
}

void TestTypingRecords::finishedTextGrowsTotalsAndSaves()
{
    TypingRecords records([this] { return ++m_saves > 0; });
    // The arguments are keystrokes, word count and seconds, in that order: 150 + 50 = 200, 60 + 20
    // = 80, 30.5 + 10 = 40.5. Each call saves once, hence two saves.
    QVERIFY(records.addFinishedText(150, 60, 30.5));
    QVERIFY(records.addFinishedText(50, 20, 10));
    QCOMPARE(myApp::Totaljs, 200);
    QCOMPARE(myApp::Totalco, 80);
    QCOMPARE(myApp::Totalti, 40.5);
    QCOMPARE(records.pendingKeystrokes, 200);
    QCOMPARE(records.pendingWordNum, 80);
    QCOMPARE(records.pendingSeconds, 40.5);
    QCOMPARE(m_saves, 2);
}

void TestTypingRecords::incrementsKeptUntilTaken()
{
    TypingRecords records([this] { return ++m_saves > 0; });
    int length = 5;
    records.addTyped(length, true);
    records.addFinishedText(100, 40, 20);
    QVERIFY(records.saveSessionRecords());
    // Saving moves the pending amounts on to where takeIncrements finds them, so the pending
    // counters start again from zero.
    QCOMPARE(records.pendingDailyChars + records.pendingKeystrokes + records.pendingWordNum, 0);
    QCOMPARE(records.pendingSeconds, 0.0);
    // No upload took them (no login): a second save must neither lose nor double them.
    QVERIFY(records.saveSessionRecords());
    RecordIncrements taken = records.takeIncrements();
    QCOMPARE(taken.dailyChars, 5);
    QCOMPARE(taken.keystrokes, 100);
    QCOMPARE(taken.wordNum, 40);
    QCOMPARE(taken.seconds, 20.0);
    // Handed on once: the next upload gets only what came after.
    records.saveSessionRecords();
    taken = records.takeIncrements();
    QCOMPARE(taken.dailyChars + taken.keystrokes + taken.wordNum, 0);
    QCOMPARE(taken.seconds, 0.0);
    // One save comes from addFinishedText and three from saveSessionRecords; taking the increments
    // does not save.
    QCOMPARE(m_saves, 4);
}

void TestTypingRecords::recordsLabel_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("average");
    // The label shows today's count, the total and the days; the average is a whole number, 1000 /
    // 3 = 333.
    QTest::newRow("3 days") << 3 << QStringLiteral("打字记录: 12/1000/3天") << QStringLiteral("平均每天:333字");
    // Without a positive day count the average is 0 instead of a division, while the label still
    // prints the days as given.
    QTest::newRow("0 days") << 0 << QStringLiteral("打字记录: 12/1000/0天") << QStringLiteral("平均每天:0字");
    QTest::newRow("negative days") << -2 << QStringLiteral("打字记录: 12/1000/-2天") << QStringLiteral("平均每天:0字");
}

void TestTypingRecords::recordsLabel()
{
    QFETCH(int, days);
    QFETCH(QString, text);
    QFETCH(QString, average);
    myApp::TempJilu = 12;
    myApp::Jilu = 1000;
    const TypingRecords::Label label = TypingRecords::recordsText(days);
    QCOMPARE(label.text, text);
    QCOMPARE(label.toolTip,
        QStringLiteral("今日跟打:12字\n总跟打数:1000字\n记录天数:") + QString::number(days) + QStringLiteral("天\n")
            + average);
}

void TestTypingRecords::summary()
{
    TypingRecords records([] { return true; });
    TypingRecords::Summary s = records.summary();
    QCOMPARE(s.keystrokeButton, QStringLiteral("平均击键:"));
    QCOMPARE(s.codeLengthButton, QStringLiteral("平均码长:"));
    myApp::Totaljs = 450;
    myApp::Totalti = 90;
    myApp::Totalco = 200;
    // 450 keystrokes / 90 s = 5.00 per second, 450 / 200 characters = 2.25, and 90 s = 1.50 min.
    // Before there were totals, the buttons carried their captions alone.
    s = records.summary();
    QCOMPARE(s.keystrokeButton, QStringLiteral("平均击键:5.00"));
    QCOMPARE(s.codeLengthButton, QStringLiteral("平均码长:2.25"));
    QCOMPARE(s.toolTip, QStringLiteral("总击键数:450\n总跟打用时(min):1.50\n平均击键:5.00\n平均码长:2.25"));
    // Totals back at 0 (a record replaced by the service): the last averages stay.
    myApp::Totalti = 0;
    myApp::Totalco = 0;
    // The averages are remembered in the object, so this has to be the same records that computed
    // 5.00 above.
    QCOMPARE(records.summary().keystrokeButton, QStringLiteral("平均击键:5.00"));
}

void TestTypingRecords::recordDays_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<int>("days");
    const QDate today(2024, 3, 10);
    QTest::newRow("today") << today.toString(Qt::TextDate) << 1;
    // Both end days count: 8, 9 and 10 March make 3. A day that can't be parsed counts as 1, like
    // today.
    QTest::newRow("two days ago") << today.addDays(-2).toString(Qt::TextDate) << 3;
    QTest::newRow("garbage") << QStringLiteral("not a day") << 1;
}

void TestTypingRecords::recordDays()
{
    QFETCH(QString, day);
    QFETCH(int, days);
    // This date must match today in the data function, or the expected day counts shift.
    QCOMPARE(TypingRecords::recordDaysSince(day, QDate(2024, 3, 10)), days);
}

void TestTypingRecords::systemText_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("expected");
    // A text qualifies when it is whole and its title is none of the three reserved ones below; a
    // segment fails even with an ordinary title.
    QTest::newRow("whole article") << true << QStringLiteral("春") << true;
    QTest::newRow("clipboard") << true << QStringLiteral("剪切板") << false;
    QTest::newRow("wrong collection") << true << QStringLiteral("错字收集") << false;
    QTest::newRow("slow collection") << true << QStringLiteral("慢字收集") << false;
    QTest::newRow("segment") << false << QStringLiteral("春") << false;
}

void TestTypingRecords::systemText()
{
    QFETCH(bool, whole);
    QFETCH(QString, title);
    QFETCH(bool, expected);
    QCOMPARE(isRecordSystemText(whole, title), expected);
}

QTEST_GUILESS_MAIN(TestTypingRecords)
#include "tst_typingrecords.moc"
