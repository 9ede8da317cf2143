#include "app/core/myapp.h"
#include "mainwindow/frmmain.h"
#include "online/sectchallengefeature.h"
#include "sending/core/sendingsession.h"
#include "sending/form.h"
#include "sending/fwstate.h"
#include "sending/sendingfeature.h"
#include "sending/sendingwindows.h"
#include "tests/support/fakehttpservice.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/sendingfakes.h"
#include "tests/support/messageboxes.h"
#include "tests/support/windowtest.h"
#include "ui_frmmain.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

// Sending in the real main window: the commands that open the sending window, a sending from
// its send through the typed segments (each result line under its own segment label, the next
// segment after it), every way a sending ends, the state window going with the main window,
// and the web texts of the sending window from the test's HTTP service.
class TestSendingFeature : public MainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void commandsOpenTheSendingWindow_data();
    void commandsOpenTheSendingWindow();
    void typedSegmentsAdvance();
    void soloPracticeSharesNothingAndWaits();
    void everyStopEndsTheSending_data();
    void everyStopEndsTheSending();
    void answeringNoKeepsTheSending_data();
    void answeringNoKeepsTheSending();
    void theStateWindowGoesWithTheMainWindow();
    void savingTheProgress();
    void aChallengeNeedsTheFollowModeAndALogin_data();
    void aChallengeNeedsTheFollowModeAndALogin();
    void aRetypedChallengeGoesOn();
    void webTitlesInBothModes_data();
    void webTitlesInBothModes();
    void aWebTextFillsTheArticleAndTheNotice();
    void aLateReplyChangesNothing();

private:
    SendingFeature *feature() const { return m_fixture->feature<SendingFeature>(); }
    Form *sendingWindow() const { return feature()->windows().sendingWindow(); }
    Fwstate *stateWindow() const { return feature()->windows().stateWindow(); }
    // The sect challenges no longer take what the sending side hands them (a test's recorder
    // does instead).
    void withoutTheChallenges() const
    {
        disconnect(&context(), nullptr, m_fixture->feature<SectChallengeFeature>(), nullptr);
    }
    QString stateField(const char *name) const;
    // 发文 with the clipboard's text in segments of `size`.
    void startSending(const QString &text, int size);
    // Types the current text to its end, as tst_modes does: one character at a time, each a
    // moment after the last, with the clock's tick after each.
    void typeToEnd();
    QListWidget *sourceList() const { return sendingWindow()->findChild<QListWidget *>(QStringLiteral("sourceList")); }
    QString preview() const
    {
        return sendingWindow()->findChild<QPlainTextEdit *>(QStringLiteral("previewEdit"))->toPlainText();
    }
    QString title() const { return window().ui->lab_Title->text(); }

    FakeHttpService m_service;
    const QString m_secret = QStringLiteral("sending test secret");
};

namespace
{

// Answers the question box that `action` shows with 否, the boxes after it with their OK.
QStringList answeringNo(const std::function<void()> &action)
{
    QStringList texts;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&texts] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        auto *no = box ? box->findChild<QPushButton *>(QStringLiteral("btnCancel")) : nullptr;
        if (!no || !no->isVisible())
            return;
        texts << box->findChild<QLabel *>(QStringLiteral("labInfo"))->text();
        no->click();
    });
    timer.start();
    action();
    return texts;
}

void deleteLaterObjects()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

void TestSendingFeature::initTestCase()
{
    QVERIFY(m_service.start());
    m_service.serveAsWebService(m_secret);
}

void TestSendingFeature::init()
{
    makeWindow();
    myApp::Token.clear();
    myApp::Quchu = false;
    m_service.clearRequests();
}

void TestSendingFeature::cleanup()
{
    dropWindow();
    deleteLaterObjects();
    QVERIFY(!QApplication::activeModalWidget());
}

QString TestSendingFeature::stateField(const char *name) const
{
    return stateWindow()->findChild<QLineEdit *>(QLatin1String(name))->text();
}

void TestSendingFeature::startSending(const QString &text, int size)
{
    QApplication::clipboard()->setText(text);
    QVERIFY(context().commands().run(Command::ShowFawen));
    Form *form = sendingWindow();
    QVERIFY(form && form->isVisible());
    form->findChild<QSpinBox *>(QStringLiteral("segmentSizeSpin"))->setValue(size);
    form->findChild<QPushButton *>(QStringLiteral("sendButton"))->click();
    QVERIFY(form->isHidden());
}

void TestSendingFeature::typeToEnd()
{
    const QString text = session().text.currentText;
    for (int i = 0; i < text.size(); ++i) {
        m_fixture->now += 400;
        commit(text.mid(i, 1));
        window().updateTimeInfo();
    }
}

void TestSendingFeature::commandsOpenTheSendingWindow_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("mode");
    QTest::newRow("发文") << int(Command::ShowFawen) << QStringLiteral("分段练习");
    QTest::newRow("自由挑战") << int(Command::FreeChallenge) << QStringLiteral("挑战");
}

void TestSendingFeature::commandsOpenTheSendingWindow()
{
    QFETCH(int, command);
    QFETCH(QString, mode);
    QVERIFY(context().commands().run(Command(command)));
    QCOMPARE(session().sending.sendingWindowMode, mode);
    QVERIFY(sendingWindow() && sendingWindow()->isVisible());
    QCOMPARE(sendingWindow()->findChild<QPushButton *>(QStringLiteral("sendButton"))->text(), mode);
    QCOMPARE(sendingWindow()->windowModality(), Qt::ApplicationModal);
    // The list of web titles is asked of the service for the window's mode.
    QVERIFY(m_service.waitForRequests(1));
    QCOMPARE(m_service.requestsTo("/index.php/Api/Text/getTxt").value(0).field(QStringLiteral("getType")),
        mode == QStringLiteral("挑战") ? QStringLiteral("challenge") : QStringLiteral("normal"));
}

void TestSendingFeature::typedSegmentsAdvance()
{
    QSignalSpy shares(&context(), &MainWindowContext::segmentShareRequested);
    QSignalSpy posts(&context(), &MainWindowContext::resultPostRequested);
    const QString text = distinctCharacters(250);
    startSending(text, 100);
    QCOMPARE(session().text.currentText, text.left(100));
    QCOMPARE(session().text.textTitle, QStringLiteral("剪切板"));
    QVERIFY(stateWindow() && stateWindow()->isVisible());
    // The main window stands at the screen's left edge: the state window stands on the screen.
    QCOMPARE(myApp::X, 0);
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(stateWindow()->geometry()));
    QCOMPARE(shares.count(), 1);

    // Each typed segment's result goes to the group under its own label, then the next
    // segment comes and is shared.
    const QStringList labels = { QStringLiteral("第1段"), QStringLiteral("第2段"), QStringLiteral("第3段") };
    const QStringList rests = { QStringLiteral("150"), QStringLiteral("50"), QStringLiteral("0") };
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(session().sending.segmentLabel, labels[i]);
        QCOMPARE(stateField("lineEdit2"), labels[i]);
        QCOMPARE(stateField("lineEdit5"), rests[i]);
        QCOMPARE(context().statusLabels.segmentInfo->text(), QStringLiteral("段号: ") + labels[i]);
        typeToEnd();
        QVERIFY(session().resultBody.startsWith(labels[i] + QLatin1Char(' ')));
        QCOMPARE(posts.count(), i + 1);
        QCOMPARE(shares.count(), i + 2);
        QCOMPARE(session().text.currentText, i < 2 ? text.mid(100 * (i + 1), 100) : text.left(100));
        // What the share put on the clipboard for the group.
        const QString next
            = i < 2 ? labels[i + 1] + QStringLiteral("-余") + rests[i + 1] : QStringLiteral("第1段-余150");
        QCOMPARE(QApplication::clipboard()->text(),
            QStringLiteral("剪切板\n") + session().text.currentText + QStringLiteral("\n-----") + next
                + QStringLiteral("字"));
    }
    // The fourth serving is the first segment again, counted afresh.
    QCOMPARE(session().sending.segmentLabel, QStringLiteral("第1段"));
    QCOMPARE(session().text.segmentNumber, 1);
    QCOMPARE(stateField("lineEdit3"), QStringLiteral("100"));
    QCOMPARE(stateField("lineEdit6"), QStringLiteral("40.00%"));
    QCOMPARE(session().sending.typingRound, 1);
}

void TestSendingFeature::soloPracticeSharesNothingAndWaits()
{
    myApp::Dl = true;
    QSignalSpy posts(&context(), &MainWindowContext::resultPostRequested);
    const QString text = distinctCharacters(250);
    startSending(text, 100);
    typeToEnd();
    // The result is handed to the group, which refuses it in solo practice; no next segment.
    QCOMPARE(posts.count(), 1);
    QCOMPARE(session().text.currentText, text.left(100));
    QVERIFY(progress().textFinished);
    // 发下一段 still serves by hand.
    QVERIFY(context().commands().run(Command::NextSegment));
    QCOMPARE(session().text.currentText, text.mid(100, 100));
    QCOMPARE(session().sending.segmentLabel, QStringLiteral("第2段"));
}

void TestSendingFeature::everyStopEndsTheSending_data()
{
    QTest::addColumn<QString>("stop");
    QTest::newRow("停止发文") << QStringLiteral("command");
    QTest::newRow("Return set to 停止发文") << QStringLiteral("return");
    QTest::newRow("the state window's button") << QStringLiteral("button");
    QTest::newRow("the clipboard loaded") << QStringLiteral("clipboard");
    QTest::newRow("a text loaded with its number") << QStringLiteral("loadText");
    QTest::newRow("a chat's segment") << QStringLiteral("segment");
    QTest::newRow("发文 again, answered yes") << QStringLiteral("again");
}

void TestSendingFeature::everyStopEndsTheSending()
{
    QFETCH(QString, stop);
    const QString text = distinctCharacters(250);
    startSending(text, 100);
    QPointer<Fwstate> state = stateWindow();
    if (stop == QStringLiteral("command")) {
        QVERIFY(context().commands().run(Command::StopSending));
    } else if (stop == QStringLiteral("return")) {
        myApp::Kjzt = QStringLiteral("F6");
        myApp::Kjtz = QStringLiteral("Return");
        QTest::keyClick(entryPane(), Qt::Key_Return);
    } else if (stop == QStringLiteral("button")) {
        state->findChild<QPushButton *>(QStringLiteral("button"))->click();
    } else if (stop == QStringLiteral("clipboard")) {
        QVERIFY(context().commands().run(Command::LoadClipboard));
    } else if (stop == QStringLiteral("loadText")) {
        window().loadText(5, QStringLiteral("春晓"), QStringLiteral("春眠不觉晓"));
    } else if (stop == QStringLiteral("segment")) {
        QVERIFY(window().parseSegmentText(QStringLiteral("春晓\n春眠不觉晓\n-----第5段-余0字")));
    } else {
        const QStringList boxes = answerMessageBoxes([this] { context().commands().run(Command::ShowFawen); });
        QCOMPARE(boxes, QStringList { QStringLiteral("正在发文，是否结束发文？") });
        QVERIFY(sendingWindow() && sendingWindow()->isVisible());
        sendingWindow()->close();
    }
    deleteLaterObjects();
    QVERIFY(!state);
    const SendingState &sending = session().sending;
    QVERIFY(sending.sendingStopped);
    QCOMPARE(sending.sendSegmentSize, 0);
    QCOMPARE(sending.sendOffset, 0);
    QVERIFY(!sending.stateWindowOpen);
    QCOMPARE(sending.sendStoppedByStateWindow, stop == QStringLiteral("button"));
    // Nothing more is served, and the progress cannot be saved.
    const QString current = session().text.currentText;
    QVERIFY(context().commands().run(Command::NextSegment));
    QCOMPARE(session().text.currentText, current);
    const QStringList boxes = answerMessageBoxes([this] { context().commands().run(Command::SaveProgress); });
    QCOMPARE(boxes, QStringList { QStringLiteral("只能在发文状态下使用！") });
}

void TestSendingFeature::answeringNoKeepsTheSending_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::newRow("normal window") << false;
    QTest::newRow("maximised window") << true;
}

void TestSendingFeature::answeringNoKeepsTheSending()
{
    QFETCH(bool, maximised);
    startSending(distinctCharacters(250), 100);
    QPointer<Form> first = sendingWindow();
    stateWindow()->hide();
    context().windowMaximised = maximised;
    window().ui->lab_Title->setFocus();
    const QStringList boxes = answeringNo([this] { context().commands().run(Command::ShowFawen); });
    QCOMPARE(boxes, QStringList { QStringLiteral("正在发文，是否结束发文？") });
    QVERIFY(!session().sending.sendingStopped);
    QVERIFY(sendingWindow() == first.data() || !sendingWindow());
    QCOMPARE(stateWindow()->isVisible(), !maximised);
    // Restoring the window shows the state window again while the sending runs.
    emit context().stateWindowRequested(true);
    QVERIFY(stateWindow()->isVisible());
}

void TestSendingFeature::theStateWindowGoesWithTheMainWindow()
{
    startSending(distinctCharacters(250), 100);
    QPointer<Fwstate> state = stateWindow();
    // The boss key hides and shows it with the main window.
    QVERIFY(context().commands().run(Command::BossKey));
    QVERIFY(!window().isVisible());
    QVERIFY(state->isHidden());
    QVERIFY(context().commands().run(Command::BossKey));
    QVERIFY(window().isVisible());
    QVERIFY(state->isVisible());
    // Dragged along: the main window has stored its place before it tells.
    myApp::X = 700;
    myApp::Y = 120;
    emit context().zbgb(700, 120);
    QCOMPARE(state->pos(), QPoint(406, 120));
    // Not after the sending ended.
    QVERIFY(context().commands().run(Command::StopSending));
    deleteLaterObjects();
    QVERIFY(!state);
    QVERIFY(context().commands().run(Command::BossKey));
    QVERIFY(context().commands().run(Command::BossKey));
    QVERIFY(!stateWindow());
    // Closing the main window closes the state window of a running sending.
    startSending(distinctCharacters(250), 100);
    state = stateWindow();
    window().close();
    deleteLaterObjects();
    QVERIFY(!state);
}

void TestSendingFeature::savingTheProgress()
{
    startSending(distinctCharacters(250), 100);
    QVERIFY(context().commands().run(Command::NextSegment));
    QVERIFY(context().commands().run(Command::NextSegment));
    QCOMPARE(session().sending.segmentLabel, QStringLiteral("第3段"));
    const QStringList boxes = answerMessageBoxes([this] { context().commands().run(Command::SaveProgress); });
    QCOMPARE(boxes, QStringList { QStringLiteral("保存成功！在发文--跟打进度中可载入进度！") });
    QCOMPARE(QString::fromUtf8(m_fixture->folder().readFile(QStringLiteral("跟打进度/剪切板.txt"))),
        distinctCharacters(250).mid(200));
    QCOMPARE(myApp::Zdname, QStringLiteral("剪切板"));
}

void TestSendingFeature::aChallengeNeedsTheFollowModeAndALogin_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("box");
    QTest::newRow("free mode") << int(FreeMode) << QStringLiteral("token") << QStringLiteral("请先切换至跟打模式！");
    QTest::newRow("not logged in") << int(FollowMode) << QString()
                                   << QStringLiteral("请先登录！（软件最大化后点击顶部菜单右侧登录按钮）");
    QTest::newRow("ready") << int(FollowMode) << QStringLiteral("token") << QString();
}

void TestSendingFeature::aChallengeNeedsTheFollowModeAndALogin()
{
    QFETCH(int, mode);
    QFETCH(QString, token);
    QFETCH(QString, box);
    session().typingMode = TypingMode(mode);
    myApp::Token = token;
    // Without the challenges: what they test before anything else.
    withoutTheChallenges();
    const QStringList boxes
        = answerMessageBoxes([this] { emit feature()->windows().challengeSend(QStringLiteral("一篇文")); });
    QCOMPARE(boxes, box.isEmpty() ? QStringList() : QStringList { box });
    // Once the challenges are there, they take it.
    QStringList challenged;
    connect(&context(), &MainWindowContext::textChallengeRequested, this,
        [&challenged](const QString &name) { challenged << name; });
    QCOMPARE(answerMessageBoxes([this] { emit feature()->windows().challengeSend(QStringLiteral("一篇文")); }),
        QStringList());
    QCOMPARE(challenged, QStringList { QStringLiteral("一篇文") });
    disconnect(&context(), nullptr, this, nullptr);
}

void TestSendingFeature::aRetypedChallengeGoesOn()
{
    withoutTheChallenges();
    // After a free challenge's text: the sending window again, in challenge mode.
    context().continueChallenge(TypingModes::ChallengeNext::FreeChallenge);
    QCOMPARE(session().sending.sendingWindowMode, QStringLiteral("挑战"));
    QVERIFY(sendingWindow() && sendingWindow()->isVisible());
    QVERIFY(m_service.waitForRequests(1)); // its list of challenge texts
    sendingWindow()->close();
    // After a text challenge's text: the challenge of the same title.
    QStringList challenged;
    connect(&context(), &MainWindowContext::textChallengeRequested, this,
        [&challenged](const QString &name) { challenged << name; });
    session().text.textTitle = QStringLiteral("一篇文");
    context().continueChallenge(TypingModes::ChallengeNext::TextChallenge);
    QCOMPARE(challenged, QStringList { QStringLiteral("一篇文") });
    // The others belong to the competitions.
    context().continueChallenge(TypingModes::ChallengeNext::Cup);
    QCOMPARE(challenged.size(), 1);
    disconnect(&context(), nullptr, this, nullptr);
}

void TestSendingFeature::webTitlesInBothModes_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("getType");
    QTest::addColumn<int>("localRows");
    QTest::newRow("发文") << int(Command::ShowFawen) << QStringLiteral("normal") << 5;
    QTest::newRow("自由挑战") << int(Command::FreeChallenge) << QStringLiteral("challenge") << 1;
}

void TestSendingFeature::webTitlesInBothModes()
{
    QFETCH(int, command);
    QFETCH(QString, getType);
    QFETCH(int, localRows);
    m_service.setReply("/index.php/Api/Text/getTxt", R"({"error":0,"msg":"[\"春晓\",\"静夜思\"]"})");
    QVERIFY(context().commands().run(Command(command)));
    QTRY_COMPARE(sourceList()->count(), localRows + 2);
    QCOMPARE(sourceList()->item(localRows)->text(), QStringLiteral("春晓"));
    QCOMPARE(sourceList()->item(localRows + 1)->text(), QStringLiteral("静夜思"));
    const auto requests = m_service.requestsTo("/index.php/Api/Text/getTxt");
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().field(QStringLiteral("getType")), getType);
    QCOMPARE(requests.first().signature, FakeHttpService::Signature::Valid);
}

void TestSendingFeature::aWebTextFillsTheArticleAndTheNotice()
{
    m_service.setReply("/index.php/Api/Text/getTxt", R"({"error":0,"msg":"[\"春晓\"]"})");
    m_service.setReply("/index.php/Api/Text/getContent",
        R"({"error":0,"msg":"{\"content\":\"春眠不觉晓\",\"tips\":\"今日赛文\",\"winner_username\":\"甲\",\"skill_key\":\"c\"}"})");
    QVERIFY(context().commands().run(Command::ShowFawen));
    QTRY_COMPARE(sourceList()->count(), 6);
    session().resultUploadAllowed = false;
    sourceList()->setCurrentRow(5);
    QTRY_COMPARE(preview(), QStringLiteral("春眠不觉晓"));
    QCOMPARE(m_service.requestsTo("/index.php/Api/Text/getContent").first().field(QStringLiteral("options")),
        QStringLiteral("春晓"));
    QVERIFY(session().resultUploadAllowed);
    QCOMPARE(session().sendingWindow.challengeWinnerName, QStringLiteral("甲"));
    QCOMPARE(session().sendingWindow.webTextSkillKey, QStringLiteral("67"));
    // The send carries the notice, which stays in the title.
    sendingWindow()->findChild<QPushButton *>(QStringLiteral("sendButton"))->click();
    QCOMPARE(session().text.textTitle, QStringLiteral("春晓"));
    QCOMPARE(session().text.currentText, QStringLiteral("春眠不觉晓"));
    QVERIFY2(title().endsWith(QStringLiteral("[<font color='red';>今日赛文</font>]")), qPrintable(title()));
}

void TestSendingFeature::aLateReplyChangesNothing()
{
    m_service.setReply("/index.php/Api/Text/getTxt", R"({"error":0,"msg":"[\"春晓\"]"})");
    FakeHttpService::Fixture slow;
    slow.delayMs = 300;
    slow.body = R"({"error":0,"msg":"{\"content\":\"春眠不觉晓\",\"tips\":\"今日赛文\"}"})";
    m_service.setFixture("/index.php/Api/Text/getContent", slow);
    QApplication::clipboard()->setText(QStringLiteral("剪切板的字"));
    QVERIFY(context().commands().run(Command::ShowFawen));
    QTRY_COMPARE(sourceList()->count(), 6);
    session().resultUploadAllowed = false;
    sourceList()->setCurrentRow(5);
    // Back to the clipboard before the text arrives.
    sourceList()->setCurrentRow(0);
    QVERIFY(m_service.waitForRequests(2));
    QTest::qWait(600);
    QCOMPARE(preview(), QStringLiteral("剪切板的字"));
    QVERIFY(!session().resultUploadAllowed);
    QCOMPARE(session().sendingWindow.formSourceTitle, QStringLiteral("剪切板"));
}

XS_WINDOW_TEST_MAIN(TestSendingFeature)

#include "tst_sendingfeature.moc"
