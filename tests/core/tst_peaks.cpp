/*
 * Checks the plain functions behind the chart: the peaks of the three histories, the points drawn
 * from them and the texts beside them. A history is a string of numbers separated by blanks.
 * computePeaks() gets a pointer because it also trims the strings, and the charting functions work
 * on one history at a time. Nothing is shared between the tests.
 */
#include "mainwindow/core/peaks.h"
#include "mainwindow/core/session.h"

#include <QtTest/QtTest>

// Peaks of the value histories and the values the chart draws.
class TestPeaks : public QObject
{
    Q_OBJECT

private slots:
    void peaks_data();
    void peaks();
    void historiesAreTrimmedInPlace();
    void chartValues_data();
    void chartValues();
    void infoLine();
};

// Speed and keystroke look for the highest value, the code length for the lowest, since fewer keys
// per character are better.
void TestPeaks::peaks_data()
{
    QTest::addColumn<QString>("speeds");
    QTest::addColumn<QString>("keystrokes");
    QTest::addColumn<QString>("codeLengths");
    QTest::addColumn<double>("speed");
    QTest::addColumn<double>("keystroke");
    QTest::addColumn<double>("codeLength");
    // Gives 120.9, 7.25 and 2.1, values from the middle of each history, so taking the first or
    // the last one would fail.
    QTest::newRow("rising and falling") << QStringLiteral("80.50 120.90 100.00 ") << QStringLiteral("5.10 7.25 6.00 ")
                                        << QStringLiteral("2.50 2.10 2.30 ") << 120.9 << 7.25 << 2.1;
    // A later value replaces the lowest code length only when it is smaller and above 0.
    QTest::newRow("code length starting with 0")
        << QStringLiteral("1 ") << QStringLiteral("1 ") << QStringLiteral("0.00 2.50 2.10 ") << 1.0 << 1.0 << 0.0;
    // Starts at 2.5, passes over the 0 and ends at 2.1. In the row above the 0 comes first and
    // stays, because 2.50 is not smaller than it.
    QTest::newRow("zeros later") << QStringLiteral("1 ") << QStringLiteral("1 ") << QStringLiteral("2.5 0 2.1 ") << 1.0
                                 << 1.0 << 2.1;
    // No value at all reads as 0 for each peak.
    QTest::newRow("empty") << QString() << QString() << QString() << 0.0 << 0.0 << 0.0;
}

void TestPeaks::peaks()
{
    QFETCH(QString, speeds);
    QFETCH(QString, keystrokes);
    QFETCH(QString, codeLengths);
    QFETCH(double, speed);
    QFETCH(double, keystroke);
    QFETCH(double, codeLength);
    // Filled by position, so the order speed, keystroke, code length has to match the members of
    // the struct.
    ResultHistories histories { speeds, keystrokes, codeLengths };
    const Peaks peaks = computePeaks(&histories);
    QCOMPARE(peaks.speed, speed);
    QCOMPARE(peaks.keystroke, keystroke);
    QCOMPARE(peaks.codeLength, codeLength);
}

// The caller's strings change: blanks at both ends go, the one between two values stays. An
// untrimmed blank would otherwise count as another, empty value when the history is split.
void TestPeaks::historiesAreTrimmedInPlace()
{
    ResultHistories histories { QStringLiteral(" 100.5 120.9 "), QStringLiteral("1 "), QString() };
    computePeaks(&histories);
    QCOMPARE(histories.speedHistory, QStringLiteral("100.5 120.9"));
    QCOMPARE(histories.keystrokeHistory, QStringLiteral("1"));
}

void TestPeaks::chartValues_data()
{
    QTest::addColumn<QString>("history");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<double>>("values");
    QTest::newRow("two values") << QStringLiteral("100.5 120.9") << 2 << QVector<double> { 100, 120 };
    // 2.96 becomes 2 and -1.5 becomes -1, so this is neither rounding nor rounding down.
    QTest::newRow("truncated toward zero") << QStringLiteral("2.96 -1.5") << 2 << QVector<double> { 2, -1 };
    // An empty history still counts as one point, and its value is 0.
    QTest::newRow("empty history is one 0") << QString() << 1 << QVector<double> { 0 };
    // A text that is no number keeps its place as 0, so the values after it do not move to another
    // point.
    QTest::newRow("not a number") << QStringLiteral("abc 3") << 2 << QVector<double> { 0, 3 };
}

void TestPeaks::chartValues()
{
    QFETCH(QString, history);
    QFETCH(int, count);
    QFETCH(QVector<double>, values);
    QCOMPARE(chartPointCount(history), count);
    // The :: is needed because the test slot of the same name hides the free function inside this
    // class.
    QCOMPARE(::chartValues(history, count), values);
    // A shorter list than the speed list reads 0 where it has no value.
    QCOMPARE(::chartValues(history, count + 1).last(), 0.0);
    QCOMPARE(chartCountText(count), QStringLiteral("共 %1 条数据").arg(count));
}

// The part with the user name is left out completely when the name is empty; the other parts are
// shown in both cases.
void TestPeaks::infoLine()
{
    QCOMPARE(chartInfoText(QString(), QStringLiteral("剪切板"), 20, QStringLiteral("100.00"), QStringLiteral("5.00"),
                 QStringLiteral("3.00")),
        QStringLiteral("标题：剪切板 字数：20 速度：100.00 击键：5.00 码长：3.00"));
    QCOMPARE(chartInfoText(QStringLiteral("小明"), QStringLiteral("t"), 1, QStringLiteral("1"), QStringLiteral("2"),
                 QStringLiteral("3")),
        QStringLiteral("用户名：小明 标题：t 字数：1 速度：1 击键：2 码长：3"));
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestPeaks)
#include "tst_peaks.moc"
