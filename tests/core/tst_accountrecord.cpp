/*
 * Checks the arithmetic and date handling of AccountRecord without a window. Two table-driven
 * tests feed rows to its functions: one for the day count, key rate, code length and minutes, one
 * for the rules applied to the stored day fields. Today is passed in as 10 March 2025, so the
 * expected figures do not depend on the clock. The day rules work on static fields of myApp, which
 * the test sets from the row before the call and reads back after it.
 */
#include "app/core/accountrecord.h"
#include "app/core/myapp.h"

#include <QtTest/QtTest>

// The date rules and derived figures of the statistics record.
class TestAccountRecord : public QObject
{
    Q_OBJECT

private slots:
    void derivedFigures_data();
    void derivedFigures();
    void dayRules_data();
    void dayRules();
    void dateTextRoundTrip();
};

void TestAccountRecord::derivedFigures_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("keys");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("chars");
    QTest::addColumn<double>("keyRate");
    QTest::addColumn<double>("codeLength");
    QTest::addColumn<double>("minutes");
    const QDate today(2025, 3, 10);
    QTest::newRow("first day") << AccountRecord::dateText(today) << 1 << 0 << 0.0 << 0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("ten days") << AccountRecord::dateText(today.addDays(-9)) << 10 << 3000 << 600.0 << 1200 << 5.0 << 2.5
                              << 10.0;
    // Both ends count: 28 February 2024 and 10 March 2025 lie 376 days apart, 29 February 2024
    // included, which makes 377. The other figures are 1 / 3 keys per second, 1 / 4 keys per
    // character and 3 / 60 minutes.
    QTest::newRow("over a leap day") << AccountRecord::dateText(QDate(2024, 2, 28)) << 377 << 1 << 3.0 << 4 << 1.0 / 3.0
                                     << 0.25 << 0.05;
    // 10 keys over 0 seconds and 0 characters must give 0.0 rather than a division by zero.
    QTest::newRow("unparsable day counts as today")
        << QStringLiteral("gestern") << 1 << 10 << 0.0 << 0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("empty day") << QString() << 1 << 0 << 0.0 << 0 << 0.0 << 0.0 << 0.0;
    // A start one day ahead counts -1 + 1 = 0 days; the result is not raised to 1.
    QTest::newRow("day after today") << AccountRecord::dateText(today.addDays(1)) << 0 << 0 << 0.0 << 0 << 0.0 << 0.0
                                     << 0.0;
}

void TestAccountRecord::derivedFigures()
{
    QFETCH(QString, day);
    QFETCH(int, days);
    QFETCH(int, keys);
    QFETCH(double, seconds);
    QFETCH(int, chars);
    QFETCH(double, keyRate);
    QFETCH(double, codeLength);
    QFETCH(double, minutes);
    const QDate today(2025, 3, 10);
    QCOMPARE(AccountRecord::recordDays(day, today), days);
    QCOMPARE(AccountRecord::averageKeyRate(keys, seconds), keyRate);
    QCOMPARE(AccountRecord::averageCodeLength(keys, chars), codeLength);
    QCOMPARE(AccountRecord::totalMinutes(seconds), minutes);
}

void TestAccountRecord::dayRules_data()
{
    QTest::addColumn<int>("jilu");
    QTest::addColumn<int>("tempJilu");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("day2");
    QTest::addColumn<int>("expectedTemp");
    QTest::addColumn<QString>("expectedDay");
    QTest::addColumn<QString>("expectedDay2");
    const QDate today(2025, 3, 10);
    const QString t = AccountRecord::dateText(today);
    const QString y = AccountRecord::dateText(today.addDays(-1));
    const QString old = AccountRecord::dateText(QDate(2020, 1, 1));
    QTest::newRow("first start") << 0 << 0 << QString() << QString() << 0 << t << t;
    QTest::newRow("a new day") << 500 << 120 << old << y << 0 << old << t;
    QTest::newRow("same day keeps counting") << 500 << 120 << old << t << 120 << old << t;
    QTest::newRow("same day nothing typed") << 500 << 0 << old << t << 0 << old << t;
    // An unreadable Day2 keeps the count of 30 and its own text. With TempJilu at 0, as in the row
    // after it, Day2 is rewritten to today's text.
    QTest::newRow("unparsable Day2 counts as today")
        << 500 << 30 << old << QStringLiteral("??") << 30 << old << QStringLiteral("??");
    QTest::newRow("unparsable Day2, nothing typed") << 500 << 0 << old << QStringLiteral("??") << 0 << old << t;
    QTest::newRow("no characters yet") << 0 << 0 << old << t << 0 << t << t;
}

void TestAccountRecord::dayRules()
{
    QFETCH(int, jilu);
    QFETCH(int, tempJilu);
    QFETCH(QString, day);
    QFETCH(QString, day2);
    QFETCH(int, expectedTemp);
    QFETCH(QString, expectedDay);
    QFETCH(QString, expectedDay2);
    // The fields are static and outlive a row, so all four are set again here. Jilu steers the
    // rules (at 0, Day moves to today) but must come out unchanged.
    myApp::Jilu = jilu;
    myApp::TempJilu = tempJilu;
    myApp::Day = day;
    myApp::Day2 = day2;
    AccountRecord::applyDayRules(QDate(2025, 3, 10));
    QCOMPARE(myApp::TempJilu, expectedTemp);
    QCOMPARE(myApp::Day, expectedDay);
    QCOMPARE(myApp::Day2, expectedDay2);
    QCOMPARE(myApp::Jilu, jilu);
}

void TestAccountRecord::dateTextRoundTrip()
{
    const QDate date(2025, 12, 31);
    const QString text = AccountRecord::dateText(date);
    QCOMPARE(text, date.toString(Qt::TextDate));
    // The fallback differs from the written date, so a failed parse cannot pass for a successful
    // one.
    QCOMPARE(AccountRecord::parseDate(text, QDate(2000, 1, 1)), date);
    QCOMPARE(AccountRecord::parseDate(QString(), QDate(2000, 1, 1)), QDate(2000, 1, 1));
}

QTEST_GUILESS_MAIN(TestAccountRecord)
#include "tst_accountrecord.moc"
