#include "app/core/myapp.h"
#include "mainwindow/core/textend.h"
#include "mainwindow/core/typingsession.h"

#include <QtTest/QtTest>

// What follows the result line of a text: the hand-on, the question and what each answer
// adds, the reset and the advance of a running sending, as one ordered plan.
class TestTextEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void plan_data();
    void plan();
    void answerChoosesTheSteps_data();
    void answerChoosesTheSteps();
    void sessionGivesTheEndedTextsFigures();
};

namespace
{

// A running sending whose text met both advance conditions (击键 at least 5, second
// condition 次数 at least 1), or failed the first (击键 at least 9).
TextEndInput advancing(const QString &advance)
{
    TextEndInput in;
    in.speedText = QStringLiteral("120.00");
    in.resultWrongCount = QStringLiteral("0");
    in.figures.resultKeystroke = QStringLiteral("6.00");
    in.figures.typingRound = 1;
    in.firstCondition = QStringLiteral("击键");
    in.secondCondition = QStringLiteral("次数");
    in.secondThresholds.insert(QStringLiteral("次数"), 1);
    in.autoAdvance = !advance.isEmpty();
    in.sendingStopped = advance.isEmpty();
    in.firstThresholds.insert(QStringLiteral("击键"), advance == QStringLiteral("next") ? 5 : 9);
    return in;
}

} // namespace

void TestTextEnd::init()
{
    myApp::ResetConfigToDefaults();
}

void TestTextEnd::plan_data()
{
    QTest::addColumn<bool>("free");
    QTest::addColumn<bool>("popUp"); // TanChuang
    QTest::addColumn<bool>("limit"); // Limit, with Limitsudu 200
    QTest::addColumn<QString>("speed");
    QTest::addColumn<bool>("uploadAfterYes"); // Uploadcj
    QTest::addColumn<bool>("resetAfterQuestion"); // GbtanChuang
    QTest::addColumn<bool>("rowFilled");
    QTest::addColumn<QString>("advance"); // "" no sending, "next" both conditions met, "afterText" not
    QTest::addColumn<QString>("plan");
    // Without the pop-up the result goes out at once: the chat first, then the service.
    QTest::newRow("no pop-up") << false << false << false << "120.00" << true << true << false << ""
                               << "post upload";
    QTest::newRow("no pop-up, advancing") << false << false << false << "120.00" << false << false << false << "next"
                                          << "post upload next";
    QTest::newRow("no pop-up, not advancing")
        << false << false << false << "120.00" << false << false << false << "afterText"
        << "post upload afterText";
    // A speed within the limit only goes to the service, and no question is asked.
    QTest::newRow("within the speed limit") << false << true << true << "200.00" << true << true << false << ""
                                            << "upload";
    QTest::newRow("above the speed limit: the question")
        << false << true << true << "200.01" << false << false << false << ""
        << "ask yes:post";
    // The question: yes posts and, with Uploadcj, uploads; GbtanChuang resets whatever the
    // answer; the advance comes last, on the figures of the ended text.
    QTest::newRow("question") << false << true << false << "120.00" << false << false << false << ""
                              << "ask yes:post";
    QTest::newRow("question, upload after yes") << false << true << false << "120.00" << true << false << false << ""
                                                << "ask yes:post yes:uploadByHand";
    QTest::newRow("question, reset after it") << false << true << false << "120.00" << false << true << false << ""
                                              << "ask yes:post reset";
    QTest::newRow("question, all of it, advancing")
        << false << true << false << "120.00" << true << true << false << "next"
        << "ask yes:post yes:uploadByHand reset next";
    QTest::newRow("question, reset, not advancing")
        << false << true << false << "120.00" << false << true << false << "afterText"
        << "ask yes:post reset afterText";
    // Free mode always asks; no uploads and no advance; its row moves on when it holds a
    // result.
    QTest::newRow("free mode") << true << false << false << "120.00" << true << false << true << "next"
                               << "ask yes:post nextRow";
    QTest::newRow("free mode, empty row, reset") << true << true << false << "120.00" << true << true << false << ""
                                                 << "ask yes:post reset";
    QTest::newRow("free mode, row and reset") << true << true << false << "120.00" << false << true << true << ""
                                              << "ask yes:post nextRow reset";
}

void TestTextEnd::plan()
{
    QFETCH(bool, free);
    QFETCH(bool, popUp);
    QFETCH(bool, limit);
    QFETCH(QString, speed);
    QFETCH(bool, uploadAfterYes);
    QFETCH(bool, resetAfterQuestion);
    QFETCH(bool, rowFilled);
    QFETCH(QString, advance);
    QFETCH(QString, plan);
    TextEndInput in = advancing(advance);
    in.freeMode = free;
    in.popUp = popUp;
    in.limit = limit;
    in.limitSpeed = 200;
    in.speedText = speed;
    in.uploadAfterYes = uploadAfterYes;
    in.resetAfterQuestion = resetAfterQuestion;
    in.rowFilled = rowFilled;
    QCOMPARE(planTextEnd(in).toString(), plan);
}

void TestTextEnd::answerChoosesTheSteps_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QVector<TextEndStep>>("steps");
    using S = TextEndStep;
    QTest::newRow("yes") << true << QVector<S>({ S::Ask, S::PostToChat, S::UploadByHand, S::Reset, S::NextSegment });
    QTest::newRow("no") << false << QVector<S>({ S::Ask, S::Reset, S::NextSegment });
}

void TestTextEnd::answerChoosesTheSteps()
{
    QFETCH(bool, yes);
    QFETCH(QVector<TextEndStep>, steps);
    TextEndInput in = advancing(QStringLiteral("next"));
    in.uploadAfterYes = true;
    QCOMPARE(planTextEnd(in).stepsFor(yes), steps);
}

void TestTextEnd::sessionGivesTheEndedTextsFigures()
{
    myApp::TanChuang = true;
    myApp::Uploadcj = true;
    myApp::GbtanChuang = false;
    myApp::Zdhd = true;
    myApp::Zdhd2 = QStringLiteral("次数");
    myApp::Fwnum = 2;
    myApp::SecondConditionStandard = QStringLiteral("none of the eight");
    TypingSession session([]() { return qint64(0); }, []() { return QDateTime(); });
    session.sending.sendingStopped = false;
    session.sending.wholeTextSent = false;
    session.resultFields.resultWrongCount = QStringLiteral("0");
    session.sending.typingRound = 2;
    QCOMPARE(planTextEnd(session.textEndInput()).toString(), QStringLiteral("ask yes:post yes:uploadByHand next"));
    session.sending.typingRound = 1;
    QCOMPARE(planTextEnd(session.textEndInput()).toString(), QStringLiteral("ask yes:post yes:uploadByHand afterText"));
    // A text of the service is a whole text: no segment follows it.
    session.sending.wholeTextSent = true;
    QCOMPARE(planTextEnd(session.textEndInput()).toString(), QStringLiteral("ask yes:post yes:uploadByHand"));
    session.typingMode = FreeMode;
    session.resultFields.resultKeystroke = QStringLiteral("5.00");
    QCOMPARE(planTextEnd(session.textEndInput()).toString(), QStringLiteral("ask yes:post nextRow"));
}

QTEST_GUILESS_MAIN(TestTextEnd)
#include "tst_textend.moc"
