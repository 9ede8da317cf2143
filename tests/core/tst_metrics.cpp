/*
 * Checks the arithmetic and the decisions that follow a typed text, using literal inputs and
 * expected strings. The figure tests build a MetricsInput with input(), pass it to
 * Metrics::compute() and compare the formatted values; the scoring tests then hand those values to
 * writeRowFields(), scoreEnd() or extendHistories(), which write into a struct owned by the test.
 * The hand-on and advance tests skip compute() and supply their figures directly. Because results
 * are compared as text, rounding and signs are pinned as well as values. The class has no members,
 * so no slot depends on what another left behind.
 */
#include "mainwindow/core/metrics.h"

#include <QtTest/QtTest>

// Figures of a text, its end scoring and the hand-on and advance rules.
class TestMetrics : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data first to build the table, then runs its namesake once
    // for each row. The pairing rests on the names alone, so both must be renamed together.
    void figures_data();
    void figures();
    void nothingFiniteGivesZero_data();
    void nothingFiniteGivesZero();
    void typedCountCappedOutsideFreeMode();
    void histories();
    void rowFieldsAndCells();
    void endScore_data();
    void endScore();
    void unorderedRecount();
    void handOn_data();
    void handOn();
    void condition_data();
    void condition();
    void advance_data();
    void advance();
    void freeModeEndRunsOnce();
};

namespace
{

// "a|b|c" as a list, so a table row reads as one line.
QStringList cells(const char *joined)
{
    // split() keeps empty parts, so a row needs exactly one bar fewer than the values it is
    // compared with. A spare bar adds an empty cell and fails the comparison.
    return QString::fromUtf8(joined).split(QLatin1Char('|'));
}

MetricsInput input(int typed, qint64 ms, int keys = 0)
{
    MetricsInput in;
    in.typedCount = typed;
    // The length lies above the typed counts used in the tables, so the cap on typed characters
    // does not act unless a test lowers it, as typedCountCappedOutsideFreeMode() does.
    in.textLength = 1000;
    in.elapsedMs = ms;
    in.counters.keyCount = keys;
    return in;
}

} // namespace

void TestMetrics::figures_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("backspaces");
    QTest::addColumn<int>("retyped");
    QTest::addColumn<int>("wordChars");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<QStringList>("expected"); // speed, keystroke, code length, 键准, 打词, 键法

    // Values must be streamed in the order the columns were added and with the column's exact
    // type. The typed parameters turn a plain literal such as 30000 into qint64, which a bare
    // literal in a row would not do.
    auto row
        = [](const char *name, int typed, qint64 ms, int keys, int bs, int rt, int word, int l, int r,
              QStringList exp) { QTest::newRow(name) << typed << ms << keys << bs << rt << word << l << r << exp; };
    // 60 characters in 30 s are 120 a minute, 150 keys in 30 s are 5 a second, and 150 keys over
    // 60 characters are 2.50 for each character.
    row("60 chars, 150 keys, 30 s", 60, 30000, 150, 0, 0, 0, 0, 0, cells("120.00|5.00|2.50|100.00|0.00|0.00"));
    // Backspaces and retyped keys both count against key accuracy: (100 - 10 - 5) / 100 is 85 %.
    row("key accuracy 85", 100, 60000, 100, 10, 5, 0, 0, 0, cells("100.00|1.67|1.00|85.00|0.00|0.00"));
    // Key accuracy has no floor at zero: (10 - 12 - 3) / 10 is -50 %.
    row("negative key accuracy", 10, 60000, 10, 12, 3, 0, 0, 0, cells("10.00|0.17|1.00|-50.00|0.00|0.00"));
    row("word rate 75", 40, 60000, 80, 0, 0, 30, 0, 0, cells("40.00|1.33|2.00|100.00|75.00|0.00"));
    // 50 word characters over 40 typed would be 125 %, so the rate stops at 100, while 30 over 40
    // in the row above stays at 75.
    row("word rate capped", 40, 60000, 80, 0, 0, 50, 0, 0, cells("40.00|1.33|2.00|100.00|100.00|0.00"));
    row("hand balance 150", 40, 60000, 100, 0, 0, 0, 60, 40, cells("40.00|1.67|2.50|100.00|0.00|150.00"));
    // With both hands in use the figure is left over right, 60 / 40 = 150 %. With only one hand
    // there is no usable ratio, so a signed 100 tells which it was: plus for left, minus for
    // right.
    row("left hand only", 40, 60000, 100, 0, 0, 0, 60, 0, cells("40.00|1.67|2.50|100.00|0.00|+100.00"));
    row("right hand only", 40, 60000, 100, 0, 0, 0, 0, 40, cells("40.00|1.67|2.50|100.00|0.00|-100.00"));
}

void TestMetrics::figures()
{
    QFETCH(int, typed);
    QFETCH(qint64, ms);
    QFETCH(int, keys);
    QFETCH(int, backspaces);
    QFETCH(int, retyped);
    QFETCH(int, wordChars);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(QStringList, expected);
    MetricsInput in = input(typed, ms, keys);
    in.counters.backspaceCount = backspaces;
    in.counters.retypedKeyCount = retyped;
    in.counters.leftHandKeyCount = left;
    in.counters.rightHandKeyCount = right;
    in.wordCharCount = wordChars;
    const MetricsValues v = Metrics::compute(in);
    QCOMPARE(QStringList({ v.speedText, v.keystrokeText, v.codeLengthText, v.keyAccuracyText, v.wordRateText,
                 v.handBalanceText }),
        expected);
}

void TestMetrics::nothingFiniteGivesZero_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<int>("keys");
    QTest::addColumn<QStringList>("expected"); // speed, keystroke, code length, 打词, penalised speed, accuracy
    // Only the figures divided by time drop to zero: 20 keys over 10 characters still give 2.00,
    // and 8 right out of 10 give 80.00. The qint64 cast is needed because a bare 0 streams as int
    // and does not match the column.
    QTest::newRow("no time") << 10 << qint64(0) << 20 << cells("0.00|0.00|2.00|0.00|0.00|80.00");
    // The test passes two wrong characters, each costing five: (0 - 10) characters in 5 s make
    // -120 a minute. Zero is thus the answer to a missing divisor, not a lower bound.
    QTest::newRow("no characters") << 0 << qint64(5000) << 20 << cells("0.00|4.00|0.00|0.00|-120.00|0.00");
    // The count is raised to 0 before scoring. Used as it stands, (-3 - 10) characters in 5 s
    // would give -156.00 instead of -120.00.
    QTest::newRow("negative typed count") << -3 << qint64(5000) << 0 << cells("0.00|0.00|0.00|0.00|-120.00|0.00");
    QTest::newRow("nothing at all") << 0 << qint64(0) << 0 << cells("0.00|0.00|0.00|0.00|0.00|0.00");
}

void TestMetrics::nothingFiniteGivesZero()
{
    QFETCH(int, typed);
    QFETCH(qint64, ms);
    QFETCH(int, keys);
    QFETCH(QStringList, expected);
    const MetricsValues v = Metrics::compute(input(typed, ms, keys));
    ResultFields f;
    Metrics::scoreEnd(f, v, 2, 0, QString(), QString());
    QCOMPARE(QStringList(
                 { v.speedText, v.keystrokeText, v.codeLengthText, v.wordRateText, f.resultSpeed, f.resultAccuracy }),
        expected);
    // This holds even for the row with 10 characters and no time. extendHistories() must then
    // leave all three strings untouched, so that a placeholder zero does not enter them.
    QVERIFY(!v.extendsHistories);
    ResultHistories h;
    Metrics::extendHistories(h, v);
    QVERIFY(h.speedHistory.isEmpty() && h.keystrokeHistory.isEmpty() && h.codeLengthHistory.isEmpty());
}

// The cap acts inside compute(), before the speed is worked out: 120 typed against a text of 100
// in one minute gives 100.00, not 120.00. In free mode the text length sets no limit.
void TestMetrics::typedCountCappedOutsideFreeMode()
{
    MetricsInput in = input(120, 60000, 200);
    in.textLength = 100;
    QCOMPARE(Metrics::compute(in).typedCount, 100);
    QCOMPARE(Metrics::compute(in).speedText, QStringLiteral("100.00"));
    in.freeMode = true;
    QCOMPARE(Metrics::compute(in).typedCount, 120);
}

// An accepted result appends one value and a trailing space to each of the three strings, which
// keeps them in step. The one-character result leaves no trace; in the last, 140 keys in 30 s
// round to 4.67.
void TestMetrics::histories()
{
    ResultHistories h;
    Metrics::extendHistories(h, Metrics::compute(input(1, 1000, 2))); // one character: not yet
    Metrics::extendHistories(h, Metrics::compute(input(60, 30000, 150)));
    Metrics::extendHistories(h, Metrics::compute(input(70, 30000, 140)));
    QCOMPARE(h.speedHistory, QStringLiteral("120.00 140.00 "));
    QCOMPARE(h.keystrokeHistory, QStringLiteral("5.00 4.67 "));
    QCOMPARE(h.codeLengthHistory, QStringLiteral("2.50 2.00 "));
}

void TestMetrics::rowFieldsAndCells()
{
    MetricsInput in = input(60, 30000, 150);
    in.counters.correctionCount = 3;
    // The backspace cell leaves out corrections, 7 - 3 = 4, whereas key accuracy charges all
    // seven: (150 - 7) / 150 = 95.33 %.
    in.counters.backspaceCount = 7;
    in.counters.enterCount = 1;
    in.counters.selectRepeatCount = 2;
    const MetricsValues v = Metrics::compute(in);
    ResultFields f;
    const QString time = Metrics::resultTimeText(QStringLiteral("00"), QStringLiteral("30"), QStringLiteral("007"));
    QCOMPARE(time, QStringLiteral("00:30.007"));
    Metrics::writeRowFields(f, v, in.counters, 60, 4, 1, time);
    const QStringList follow = cells("120.00|5.00|2.50|60|00:30.007|3|4|1|150|2|95.33%|0.00%|1|0.00%|4");
    QCOMPARE(Metrics::rowCells(f, 0), follow);
    // Modes 3 and 4 replace just the last cell, the wrong count. The mask belongs to rowCells();
    // the field in f still holds "4" afterwards.
    QStringList listen = follow;
    listen.last() = QStringLiteral("--");
    QCOMPARE(Metrics::rowCells(f, 3), listen);
    QCOMPARE(Metrics::rowCells(f, 4), listen);
    QCOMPARE(f.resultWrongCount, QStringLiteral("4"));
}

void TestMetrics::endScore_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typedText");
    QTest::addColumn<QStringList>("expected"); // resultSpeed, display, accuracy, wrong count

    // Three wrong characters cost fifteen, so 100 in one minute becomes 85. The display adds the
    // speed before the penalty after a slash, but shows a single figure when nothing is wrong.
    QTest::newRow("3 wrong of 100") << 100 << 3 << 0 << QString() << QString() << cells("85.00|85.00/100.00|97.00|3");
    QTest::newRow("penalty above typed") << 4 << 1 << 0 << QString() << QString() << cells("-1.00|-1.00/4.00|75.00|1");
    QTest::newRow("none wrong") << 50 << 0 << 0 << QString() << QString() << cells("50.00|50.00|100.00|0");
    // Listen mode: the wrong positions are counted again without regard to order.
    QTest::newRow("listen, all present") << 4 << 2 << 3 << QStringLiteral("天地玄黄") << QStringLiteral("地天玄黄")
                                         << cells("4.00|4.00|100.00|0");
    // 黄 is absent and the second 玄 cannot take its place, so the two wrong positions become one
    // wrong character, and 4 - 5 gives -1.00.
    QTest::newRow("listen, one missing") << 4 << 2 << 3 << QStringLiteral("天地玄黄") << QStringLiteral("地天玄玄")
                                         << cells("-1.00|-1.00/4.00|75.00|1");
}

void TestMetrics::endScore()
{
    QFETCH(int, typed);
    QFETCH(int, wrong);
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QString, typedText);
    QFETCH(QStringList, expected);
    const MetricsValues v = Metrics::compute(input(typed, 60000, typed));
    ResultFields f;
    // The row is filled first because scoreEnd() works on top of it; the comparison below sees the
    // outcome of both calls.
    Metrics::writeRowFields(f, v, KeyCounters(), typed, wrong, 0, QString());
    const EndScore score = Metrics::scoreEnd(f, v, wrong, mode, text, typedText);
    QCOMPARE(QStringList({ f.resultSpeed, f.resultSpeedDisplay, f.resultAccuracy, f.resultWrongCount }), expected);
    QCOMPARE(score.wrongCount, expected.at(3).toInt());
    // The two flags follow different counts: this one the count passed in, the next one the count
    // after any recount. When a listen text has all its characters, 2 becomes 0, so the wrong cell
    // changes while the speed cell does not.
    QCOMPARE(score.wrongCellChanged, wrong > 0);
    QCOMPARE(score.speedCellChanged, score.wrongCount > 0);
}

void TestMetrics::unorderedRecount()
{
    // A character outside the basic plane is one character, not two halves.
    QCOMPARE(Metrics::unorderedWrongCount(QStringLiteral("a\U00020000b"), QStringLiteral("ab")), 1);
    // Occurrences are matched one for one, so both missing a's count. Only what the text lacks is
    // wrong: an extra typed character costs nothing, as the empty text below shows.
    QCOMPARE(Metrics::unorderedWrongCount(QStringLiteral("aab"), QStringLiteral("b")), 2);
    QCOMPARE(Metrics::unorderedWrongCount(QString(), QStringLiteral("b")), 0);
}

void TestMetrics::handOn_data()
{
    QTest::addColumn<bool>("popUp");
    QTest::addColumn<bool>("limit");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<int>("expected");
    QTest::newRow("no pop-up") << false << true << QStringLiteral("100.00") << int(HandOn::SendAndUpload);
    // The limit itself still belongs to the quiet side: 200.00 uploads without asking, and only a
    // speed above it asks. With the limit off, even 10.00 asks.
    QTest::newRow("at the limit") << true << true << QStringLiteral("200.00") << int(HandOn::UploadOnly);
    QTest::newRow("above the limit") << true << true << QStringLiteral("200.01") << int(HandOn::AskUser);
    QTest::newRow("limit off") << true << false << QStringLiteral("10.00") << int(HandOn::AskUser);
}

void TestMetrics::handOn()
{
    QFETCH(bool, popUp);
    QFETCH(bool, limit);
    QFETCH(QString, speed);
    QFETCH(int, expected);
    // The limit is 200 for the whole table, while the speed arrives as formatted text. Comparing
    // as int spares the column a metatype for the enum.
    QCOMPARE(int(Metrics::handOn(popUp, limit, 200, speed)), expected);
}

namespace
{

AdvanceFigures advanceFigures()
{
    AdvanceFigures f;
    f.resultKeystroke = QStringLiteral("8.00");
    f.speedText = QStringLiteral("150.00");
    f.codeLengthText = QStringLiteral("2.50");
    f.keyAccuracyText = QStringLiteral("97.50");
    // This count feeds two conditions, 回改 directly and 退格 as the amount taken off the backspaces,
    // so changing it moves the rows of both.
    f.correctionCount = 2;
    f.backspaceCount = 5; // 退格 = 3
    f.selectRepeatCount = 1;
    f.typingRound = 2;
    return f;
}

// Every known metric gets the same threshold, so a row can name whichever it likes. Metrics with
// integer thresholds lose the fraction: 2.5 is stored as 2.
AdvanceThresholds thresholds(double v)
{
    AdvanceThresholds t;
    for (const AdvanceMetric &metric : advanceMetrics())
        t.insert(metric.name, isIntegerThreshold(metric.firstKey) ? static_cast<int>(v) : v);
    return t;
}

} // namespace

void TestMetrics::condition_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("threshold");
    QTest::addColumn<int>("expected");
    const int met = int(Metrics::Condition::Met);
    const int notMet = int(Metrics::Condition::NotMet);
    // 击键, 速度, 键准 and 次数 must reach their threshold, while 码长, 回改, 退格 and 选重 must not exceed it.
    // Equality meets the condition in both directions.
    QTest::newRow("击键 8 >= 8") << QStringLiteral("击键") << 8.0 << met;
    QTest::newRow("击键 8 >= 8.5") << QStringLiteral("击键") << 8.5 << notMet;
    QTest::newRow("速度 150 >= 150") << QStringLiteral("速度") << 150.0 << met;
    QTest::newRow("码长 2.50 <= 2.5") << QStringLiteral("码长") << 2.5 << met;
    QTest::newRow("码长 2.50 <= 2.49") << QStringLiteral("码长") << 2.49 << notMet;
    QTest::newRow("回改 2 <= 2") << QStringLiteral("回改") << 2.0 << met;
    QTest::newRow("回改 2 <= 1") << QStringLiteral("回改") << 1.0 << notMet;
    QTest::newRow("退格 3 <= 3") << QStringLiteral("退格") << 3.0 << met;
    QTest::newRow("退格 3 <= 2") << QStringLiteral("退格") << 2.0 << notMet;
    QTest::newRow("选重 1 <= 0") << QStringLiteral("选重") << 0.0 << notMet;
    QTest::newRow("键准 97.5 >= 97.5") << QStringLiteral("键准") << 97.5 << met;
    QTest::newRow("次数 2 >= 3") << QStringLiteral("次数") << 3.0 << notMet;
    QTest::newRow("unknown") << QStringLiteral("码率") << 0.0 << int(Metrics::Condition::Unknown);
    QTest::newRow("not trimmed") << QStringLiteral(" 击键") << 0.0 << int(Metrics::Condition::Unknown);
}

void TestMetrics::condition()
{
    QFETCH(QString, name);
    QFETCH(double, threshold);
    QFETCH(int, expected);
    QCOMPARE(int(Metrics::testCondition(name, advanceFigures(), thresholds(threshold))), expected);
    // The second condition is lenient: a name that is not recognised passes, and only a clear
    // NotMet fails. testCondition() keeps Unknown apart so that the first condition can treat it
    // differently.
    QCOMPARE(Metrics::meetsSecondCondition(name, advanceFigures(), thresholds(threshold)),
        expected != int(Metrics::Condition::NotMet));
}

void TestMetrics::advance_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("wrong");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QString>("first");
    QTest::addColumn<double>("firstThreshold");
    QTest::addColumn<QString>("second");
    QTest::addColumn<double>("secondThreshold");
    QTest::addColumn<int>("expected");
    const QString ks = QStringLiteral("击键");
    const QString sp = QStringLiteral("速度");
    const int next = int(Advance::NextSegment);
    const int after = int(Advance::AfterTextAction);
    const int nothing = int(Advance::Nothing);
    // A failed condition still leads to the after-text action. Nothing comes from an unknown first
    // condition or from a gate: switched off, a wrong count other than "0", a whole text, or
    // sending stopped.
    QTest::newRow("both met") << true << QStringLiteral("0") << false << false << ks << 8.0 << sp << 100.0 << next;
    QTest::newRow("second not met") << true << QStringLiteral("0") << false << false << ks << 8.0 << sp << 200.0
                                    << after;
    QTest::newRow("first not met") << true << QStringLiteral("0") << false << false << ks << 9.0 << sp << 100.0
                                   << after;
    QTest::newRow("unknown second counts as met")
        << true << QStringLiteral("0") << false << false << ks << 8.0 << QStringLiteral("?") << 0.0 << next;
    QTest::newRow("unknown first: nothing")
        << true << QStringLiteral("0") << false << false << QStringLiteral("?") << 0.0 << sp << 100.0 << nothing;
    QTest::newRow("off") << false << QStringLiteral("0") << false << false << ks << 8.0 << sp << 100.0 << nothing;
    QTest::newRow("one wrong") << true << QStringLiteral("1") << false << false << ks << 8.0 << sp << 100.0 << nothing;
    QTest::newRow("whole text") << true << QStringLiteral("0") << true << false << ks << 8.0 << sp << 100.0 << nothing;
    QTest::newRow("no sending") << true << QStringLiteral("0") << false << true << ks << 8.0 << sp << 100.0 << nothing;
}

void TestMetrics::advance()
{
    QFETCH(bool, on);
    QFETCH(QString, wrong);
    QFETCH(bool, whole);
    QFETCH(bool, stopped);
    QFETCH(QString, first);
    QFETCH(double, firstThreshold);
    QFETCH(QString, second);
    QFETCH(double, secondThreshold);
    QFETCH(int, expected);
    // Each condition reads its own threshold map, so the same metric could serve as first and
    // second with different limits.
    const Advance a = Metrics::decideAdvance(on, wrong, whole, stopped, first, thresholds(firstThreshold), second,
        thresholds(secondThreshold), advanceFigures());
    QCOMPARE(int(a), expected);
}

void TestMetrics::freeModeEndRunsOnce()
{
    int finishCount = 0;
    // A pause in free mode with nothing typed yet must not use up the text's one end.
    QVERIFY(!Metrics::freeModeEndRuns(finishCount, 1, 0));
    // Neither refusal may touch finishCount, which is passed by reference; the call that succeeds
    // raises it to 1 and thereby blocks the next.
    QVERIFY(!Metrics::freeModeEndRuns(finishCount, 0, 10)); // pause in another mode
    QCOMPARE(finishCount, 0);
    QVERIFY(Metrics::freeModeEndRuns(finishCount, 1, 10));
    QVERIFY(!Metrics::freeModeEndRuns(finishCount, 1, 10));
    QCOMPARE(finishCount, 1);
}

// The guiless main creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestMetrics)
#include "tst_metrics.moc"
