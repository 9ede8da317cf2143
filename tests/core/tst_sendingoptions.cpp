/*
 * Exercises the option functions of automatic sending and advance against the static settings in
 * myApp and the settings file behind them. A _data function fills a table, and the test of the
 * same name runs once for each row, each time on a new folder and default settings. To prove that
 * a value reached the file, a test resets the settings in memory and reads them again, so that
 * only the file can supply it. The last two tests hand the settings to Metrics::decideAdvance and
 * check the decision that comes back.
 */
#include "app/core/myapp.h"
#include "mainwindow/core/metrics.h"
#include "mainwindow/core/typingmodes.h"
#include "sending/core/sendingoptions.h"
#include "tests/support/testfolder.h"

#include <QtTest/QtTest>

#include <memory>

// The options of automatic sending and advance: what each control stores and shows, and that
// the advance test after a text reads exactly what the controls stored.
class TestSendingOptions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void metricTable_data();
    void metricTable();
    void thresholdsAreStored_data();
    void thresholdsAreStored();
    void visibility_data();
    void visibility();
    void warnings_data();
    void warnings();
    void conflictAtTheSend_data();
    void conflictAtTheSend();
    void theAdvanceExample();
    void unknownSecondConditionLeavesTheFirst();

private:
    std::unique_ptr<TestFolder> m_folder;
};

void TestSendingOptions::init()
{
    // Without this line the assignment below would build the new folder first and destroy the old
    // one last, so the old one's clean-up would run after the new one's set-up.
    m_folder.reset();
    m_folder = std::make_unique<TestFolder>();
    // The settings are static and would otherwise carry over from row to row. The reset touches
    // memory only; the tests that reset and then call ReadConfig() depend on that.
    myApp::ResetConfigToDefaults();
}

void TestSendingOptions::metricTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    // The sign belongs to the metric and not to the condition: metricTable() compares both
    // conditions with this one column.
    QTest::addColumn<QString>("sign");
    // The stored defaults, as the combo boxes show them for each metric.
    QTest::newRow("击键") << QStringLiteral("击键") << 10.0 << 10.0 << QStringLiteral("≥");
    // The only row whose two defaults differ, so it is the one that shows up a mix-up between the
    // first and the second condition.
    QTest::newRow("速度") << QStringLiteral("速度") << 200.0 << 0.0 << QStringLiteral("≥");
    QTest::newRow("码长") << QStringLiteral("码长") << 2.0 << 2.0 << QStringLiteral("≤");
    QTest::newRow("回改") << QStringLiteral("回改") << 0.0 << 0.0 << QStringLiteral("≤");
    QTest::newRow("退格") << QStringLiteral("退格") << 0.0 << 0.0 << QStringLiteral("≤");
    QTest::newRow("选重") << QStringLiteral("选重") << 0.0 << 0.0 << QStringLiteral("≤");
    QTest::newRow("键准") << QStringLiteral("键准") << 100.0 << 100.0 << QStringLiteral("≥");
    QTest::newRow("次数") << QStringLiteral("次数") << 1.0 << 1.0 << QStringLiteral("≥");
}

void TestSendingOptions::metricTable()
{
    QFETCH(QString, name);
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(QString, sign);
    QVERIFY(SendingOptions::metricNames().contains(name));
    // Choosing a metric does two things: it stores the name in the setting of that condition and
    // returns the threshold and sign to show beside it.
    const SendingOptions::ThresholdShown one = SendingOptions::chooseMetric(AdvanceCondition::First, name);
    QCOMPARE(one.value, first);
    QCOMPARE(one.sign, sign);
    QCOMPARE(myApp::Zdhd2, name);
    const SendingOptions::ThresholdShown two = SendingOptions::chooseMetric(AdvanceCondition::Second, name);
    QCOMPARE(two.value, second);
    QCOMPARE(two.sign, sign);
    QCOMPARE(myApp::SecondConditionStandard, name);
}

void TestSendingOptions::thresholdsAreStored_data()
{
    QTest::addColumn<QString>("name");
    // The enum travels through the table as an int, and thresholdsAreStored() casts it back.
    QTest::addColumn<int>("condition");
    QTest::addColumn<double>("typed");
    QTest::addColumn<double>("stored");
    const int first = int(AdvanceCondition::First);
    const int second = int(AdvanceCondition::Second);
    // Metrics that count whole things drop the fraction and do not round: 3.7 becomes 3 and 2.99
    // becomes 2, while 码长 keeps its 2.35.
    QTest::newRow("退格 3.7 stores 3") << QStringLiteral("退格") << first << 3.7 << 3.0;
    QTest::newRow("次数 2.99 stores 2") << QStringLiteral("次数") << second << 2.99 << 2.0;
    QTest::newRow("选重 1.5 stores 1") << QStringLiteral("选重") << first << 1.5 << 1.0;
    QTest::newRow("码长 2.35 stays") << QStringLiteral("码长") << second << 2.35 << 2.35;
    // Nine digits have to survive the trip through the file. Formatted with Qt's default of six
    // significant digits the number would become 1e+09 and come back as 1000000000.
    QTest::newRow("速度 999999999") << QStringLiteral("速度") << first << 999999999.0 << 999999999.0;
    QTest::newRow("回改 999999999") << QStringLiteral("回改") << second << 999999999.0 << 999999999.0;
}

void TestSendingOptions::thresholdsAreStored()
{
    QFETCH(QString, name);
    QFETCH(int, condition);
    QFETCH(double, typed);
    QFETCH(double, stored);
    const auto which = AdvanceCondition(condition);
    SendingOptions::storeThresholdOf(which, name, typed);
    QCOMPARE(SendingOptions::shownThreshold(which, name).value, stored);
    // Written to the settings file, under the metric's own key for that condition.
    myApp::ResetConfigToDefaults();
    myApp::ReadConfig();
    QCOMPARE(SendingOptions::shownThreshold(which, name).value, stored);
    // decideAdvance() takes this map, so it has to hold the same number that the control shows.
    QCOMPARE(storedThresholds(which).value(name), stored);
    const auto other = which == AdvanceCondition::First ? AdvanceCondition::Second : AdvanceCondition::First;
    // The other condition still has its default here. The check works because no row stores a
    // number equal to that default, for example 2 for the second 次数 against 1 for the first; a new
    // row has to keep to this.
    QVERIFY(SendingOptions::shownThreshold(other, name).value != stored);
}

void TestSendingOptions::visibility_data()
{
    QTest::addColumn<QString>("fw");
    QTest::addColumn<bool>("solo");
    QTest::addColumn<bool>("periodVisible");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("period") << QStringLiteral("周期发文") << false << true << true;
    QTest::newRow("after typing") << QStringLiteral("跟打结束自动发文") << false << false << true;
    QTest::newRow("nothing") << QStringLiteral("不处理") << false << false << true;
    // Solo disables automatic sending but does not hide the period, whose visibility follows the
    // chosen mode alone.
    QTest::newRow("solo, period") << QStringLiteral("周期发文") << true << true << false;
}

void TestSendingOptions::visibility()
{
    QFETCH(QString, fw);
    QFETCH(bool, solo);
    QFETCH(bool, periodVisible);
    QFETCH(bool, enabled);
    // visibility() takes no arguments and reads the stored settings, so both setters have to run
    // before it.
    SendingOptions::chooseAutoSend(fw);
    SendingOptions::setSolo(solo);
    const SendingOptions::Visibility v = SendingOptions::visibility();
    QCOMPARE(v.periodVisible, periodVisible);
    QCOMPARE(v.autoSendEnabled, enabled);
}

void TestSendingOptions::warnings_data()
{
    QTest::addColumn<bool>("solo");
    QTest::addColumn<QString>("fw");
    QTest::addColumn<bool>("advance");
    QTest::addColumn<QString>("checkWarning"); // turning 开启 on
    QTest::addColumn<QString>("comboWarning"); // choosing fw
    const QString after = QStringLiteral("跟打结束自动发文");
    const QString above = QStringLiteral("和上方跟打结束自动发文功能重复，请选择不处理。");
    const QString below = QStringLiteral("和下方自动换段功能重复，请选择不处理。");
    QTest::newRow("both on") << false << after << true << above << below;
    QTest::newRow("solo: no conflict") << true << after << true << QString() << QString();
    QTest::newRow("period: no conflict") << false << QStringLiteral("周期发文") << true << QString() << QString();
    // The check warning is expected here too, because warnings() first turns advance on in every
    // row; the advance column only takes effect before the choice of fw.
    QTest::newRow("advance off") << false << after << false << above << QString();
}

void TestSendingOptions::warnings()
{
    QFETCH(bool, solo);
    QFETCH(QString, fw);
    QFETCH(bool, advance);
    QFETCH(QString, checkWarning);
    QFETCH(QString, comboWarning);
    // Assigned directly, so that the first function able to notice a conflict is setAutoAdvance().
    myApp::Dl = solo;
    myApp::Fw = fw;
    QCOMPARE(SendingOptions::setAutoAdvance(true), checkWarning);
    QVERIFY(myApp::Zdhd); // stored all the same
    SendingOptions::setAutoAdvance(advance);
    QCOMPARE(SendingOptions::chooseAutoSend(fw), comboWarning);
    // A warning does not block the choice: fw is stored whether or not a text came back.
    QCOMPARE(myApp::Fw, fw);
    QVERIFY(SendingOptions::setAutoAdvance(false).isEmpty());
}

void TestSendingOptions::conflictAtTheSend_data()
{
    QTest::addColumn<QString>("fw");
    QTest::addColumn<bool>("advance");
    QTest::addColumn<QString>("fwAfter");
    QTest::addColumn<bool>("message");
    QTest::newRow("conflict") << QStringLiteral("跟打结束自动发文") << true << QStringLiteral("不处理") << true;
    QTest::newRow("advance off") << QStringLiteral("跟打结束自动发文") << false << QStringLiteral("跟打结束自动发文")
                                 << false;
    QTest::newRow("period") << QStringLiteral("周期发文") << true << QStringLiteral("周期发文") << false;
}

void TestSendingOptions::conflictAtTheSend()
{
    QFETCH(QString, fw);
    QFETCH(bool, advance);
    QFETCH(QString, fwAfter);
    QFETCH(bool, message);
    myApp::Fw = fw;
    myApp::Zdhd = advance;
    // In a conflict the advance wins: automatic sending is set to 不处理 and the message is returned.
    // Without one the result is empty.
    const QString said = SendingOptions::resolveConflictAtSend();
    QCOMPARE(said, message ? QStringLiteral("配置冲突，已关闭自动发文，当前为达标自动换段模式") : QString());
    myApp::ResetConfigToDefaults();
    myApp::ReadConfig();
    // A conflict writes the new choice to the file, so the reload gives 不处理. Otherwise nothing was
    // written, as fw was only assigned in memory, and the reload gives the default 跟打结束自动发文, even
    // in the period row.
    QCOMPARE(myApp::Fw, message ? fwAfter : QStringLiteral("跟打结束自动发文"));
}

// 速度 ≥ 200, 次数 ≥ 2, otherwise 重打: the first clean result at 250 retypes the segment;
// the second, on the same segment, serves the next one.
void TestSendingOptions::theAdvanceExample()
{
    SendingOptions::setAutoAdvance(true);
    SendingOptions::chooseMetric(AdvanceCondition::First, QStringLiteral("速度"));
    SendingOptions::storeThresholdOf(AdvanceCondition::First, QStringLiteral("速度"), 200);
    SendingOptions::chooseMetric(AdvanceCondition::Second, QStringLiteral("次数"));
    SendingOptions::storeThresholdOf(AdvanceCondition::Second, QStringLiteral("次数"), 2);
    SendingOptions::chooseAction(QStringLiteral("重打"));
    myApp::ResetConfigToDefaults();
    myApp::ReadConfig();

    AdvanceFigures figures;
    figures.speedText = QStringLiteral("250.00");
    // Captures figures by reference, so a speed changed between two calls counts in the next one.
    auto decide = [&](int round) {
        figures.typingRound = round;
        return Metrics::decideAdvance(myApp::Zdhd, QStringLiteral("0"), false, false, myApp::Zdhd2,
            storedThresholds(AdvanceCondition::First), myApp::SecondConditionStandard,
            storedThresholds(AdvanceCondition::Second), figures);
    };
    // Round 1: 250 ≥ 200 holds but 1 ≥ 2 does not, and both conditions are needed. In round 2 both
    // hold.
    QCOMPARE(int(decide(1)), int(Advance::AfterTextAction));
    QCOMPARE(int(TypingModes::afterTextAction(myApp::Zdhd5)), int(TypingModes::AfterText::Retype));
    QCOMPARE(int(decide(2)), int(Advance::NextSegment));
    // Now the second condition holds, 2 ≥ 2, and the first just fails, 199.99 against 200.
    figures.speedText = QStringLiteral("199.99");
    QCOMPARE(int(decide(2)), int(Advance::AfterTextAction));
}

void TestSendingOptions::unknownSecondConditionLeavesTheFirst()
{
    myApp::Zdhd = true;
    myApp::Zdhd2 = QStringLiteral("击键");
    myApp::SecondConditionStandard = QStringLiteral("编辑过的名字");
    // An empty sign is how a name that is no metric shows itself.
    QCOMPARE(SendingOptions::shownThreshold(AdvanceCondition::Second, myApp::SecondConditionStandard).sign, QString());
    AdvanceFigures figures;
    figures.resultKeystroke = QStringLiteral("10.00");
    const auto decide = [&] {
        return Metrics::decideAdvance(true, QStringLiteral("0"), false, false, myApp::Zdhd2,
            storedThresholds(AdvanceCondition::First), myApp::SecondConditionStandard,
            storedThresholds(AdvanceCondition::Second), figures);
    };
    // 10.00 meets the default threshold of 10 for 击键. Were the unknown second condition counted as
    // failed, this could not reach the next segment; 9.99 below shows that the first one still
    // decides.
    QCOMPARE(int(decide()), int(Advance::NextSegment));
    figures.resultKeystroke = QStringLiteral("9.99");
    QCOMPARE(int(decide()), int(Advance::AfterTextAction));
}

// No test needs a window, so a QCoreApplication is enough. The include below brings in the moc
// output that a Q_OBJECT class declared in a .cpp file needs.
QTEST_GUILESS_MAIN(TestSendingOptions)
#include "tst_sendingoptions.moc"
