#include "app/core/myapp.h"
#include "mainwindow/chart.h"
#include "tests/support/chartplot.h"
#include "mainwindow/chartfeature.h"
#include "mainwindow/frmmain.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/windowtest.h"
#include "ui_frmmain.h"

#include <QtCore/QTimer>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QActionGroup>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

#include <qcustomplot.h>

// The typing modes, the shuffles, retyping and the chart window in the real main window.
class TestModes : public MainWindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void modeSwitchShowsTheModesPanes_data();
    void modeSwitchShowsTheModesPanes();
    void restoringTheSavedModeWritesNothing_data();
    void restoringTheSavedModeWritesNothing();
    void masterCompetitionRefusesModeChange();
    void characterShuffle();
    void phraseShuffle();
    void retypeCounts();
    void rawTextCompetitionRetype();
    void afterTextActionAtTheEnd_data();
    void afterTextActionAtTheEnd();
    void chartReceivesTheHistories();
    void freeModeResultReachesTheChart();

private:
    // One character at a time, the clock 400 ms further for each and a tick after each.
    void typeToEnd(const QString &text);
    void switchTo(int mode);
    QString settingsFile() const;
    // Draws that repeat `draws` over and over; counts the shuffles that asked for a source.
    RandomDraw sequence(QVector<int> draws);

    int m_sourcesMade = 0;
    std::function<RandomDraw()> m_characterSource;
    std::function<RandomDraw()> m_phraseSource;
};

namespace
{

QStringList sortedCharacters(const QString &text)
{
    QStringList chars;
    for (int i = 0; i < text.size(); ++i) {
        const int n = text.at(i).isHighSurrogate() ? 2 : 1;
        chars << text.mid(i, n);
        i += n - 1;
    }
    chars.sort();
    return chars;
}

// Clicks the named button of the modal box that the next call shows.
void answerBox(const char *buttonName)
{
    QTimer::singleShot(0, [buttonName]() {
        QWidget *box = QApplication::activeModalWidget();
        QVERIFY(box);
        auto *button = box->findChild<QPushButton *>(QLatin1String(buttonName));
        QVERIFY(button);
        button->click();
    });
}

} // namespace

void TestModes::init()
{
    m_characterSource = frmMain::characterShuffleSource;
    m_phraseSource = frmMain::phraseShuffleSource;
    m_sourcesMade = 0;
    makeWindow();
}

void TestModes::cleanup()
{
    dropWindow();
    frmMain::characterShuffleSource = m_characterSource;
    frmMain::phraseShuffleSource = m_phraseSource;
}

void TestModes::typeToEnd(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        m_fixture->now += 400;
        commit(text.mid(i, 1));
        window().updateTimeInfo();
    }
}

void TestModes::switchTo(int mode)
{
    switch (mode) {
    case FollowMode:
        window().gdSlot();
        break;
    case FreeMode:
        window().zySlot();
        break;
    case BlindMode:
        window().mdSlot();
        break;
    case MasterMode:
        window().masterModeSlot();
        break;
    case HellMode:
        window().hellModeSlot();
        break;
    case OriginalMode:
        window().originalModeSlot();
        break;
    default:
        QFAIL("no slot for this mode");
    }
}

QString TestModes::settingsFile() const
{
    return m_fixture->folder().filePath(myApp::settingsFilePath());
}

RandomDraw TestModes::sequence(QVector<int> draws)
{
    ++m_sourcesMade;
    auto next = std::make_shared<int>(0);
    return [draws, next]() { return draws.at((*next)++ % draws.size()); };
}

void TestModes::modeSwitchShowsTheModesPanes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("menuTitle");
    QTest::addColumn<bool>("reference");
    QTest::addColumn<bool>("entryHidden");
    QTest::newRow("自由") << int(FreeMode) << QStringLiteral("自由模式") << false << false;
    QTest::newRow("盲打") << int(BlindMode) << QStringLiteral("盲打模式") << true << false;
    QTest::newRow("大师") << int(MasterMode) << QStringLiteral("大师模式") << true << false;
    QTest::newRow("地狱") << int(HellMode) << QStringLiteral("地狱模式") << true << true;
    QTest::newRow("原始") << int(OriginalMode) << QStringLiteral("原始模式") << true << false;
}

void TestModes::modeSwitchShowsTheModesPanes()
{
    QFETCH(int, mode);
    QFETCH(QString, menuTitle);
    QFETCH(bool, reference);
    QFETCH(bool, entryHidden);
    QMenu menu;
    QActionGroup group(&menu);
    for (int i = 0; i < 7; ++i) {
        QAction *action = group.addAction(QString::number(i));
        action->setCheckable(true);
        context().modeActions << action;
    }
    context().modeMenu = &menu;
    myApp::StylePriorityFlag = true;
    setText(QStringLiteral("春眠不觉晓"));
    commit(QStringLiteral("春眠"));

    switchTo(mode);
    QCOMPARE(int(session().typingMode), mode);
    QVERIFY(context().modeActions.at(mode)->isChecked());
    QCOMPARE(menu.title(), menuTitle);
    // The text starts again.
    QCOMPARE(entryPane()->toPlainText(), QString());
    QCOMPARE(progress().typedCount, 0);
    QCOMPARE(referencePane()->isVisible(), reference);
    QCOMPARE(window().progressLabel->isVisible(), reference);
    // The user's colours are in force: a readable entry pane has the user's background and text.
    const QString readable = QStringLiteral("QTextEdit{background-color:#f4f7fc;color:#000000;}");
    QCOMPARE(
        entryPane()->styleSheet(), entryHidden ? QStringLiteral("background-color:#f4f7fc;color:#f4f7fc;") : readable);
    if (mode == OriginalMode)
        QVERIFY(window().ui->lab_Title->text().contains(QStringLiteral("原始模式不对文本做格式处理")));
    // The change is written at once.
    QVERIFY(QFile::exists(settingsFile()));
    myApp::Pattern = 0;
    myApp::ReadConfig();
    QCOMPARE(myApp::Pattern, mode);

    // Back to 跟打: both panes shown, the entry text readable.
    window().gdSlot();
    QCOMPARE(int(session().typingMode), int(FollowMode));
    QCOMPARE(menu.title(), QStringLiteral("模式"));
    QVERIFY(referencePane()->isVisible());
    QVERIFY(window().progressLabel->isVisible());
    QCOMPARE(entryPane()->styleSheet(), readable);
    myApp::ReadConfig();
    QCOMPARE(myApp::Pattern, int(FollowMode));
    context().modeMenu = nullptr;
    context().modeActions.clear();
}

void TestModes::restoringTheSavedModeWritesNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("自由") << int(FreeMode);
    QTest::newRow("地狱") << int(HellMode);
    QTest::newRow("原始") << int(OriginalMode);
}

void TestModes::restoringTheSavedModeWritesNothing()
{
    QFETCH(int, mode);
    myApp::Pattern = mode;
    m_fixture->recreate(true);
    QCOMPARE(int(session().typingMode), mode);
    QVERIFY(!QFile::exists(settingsFile()));
    QCOMPARE(referencePane()->isVisible(), mode != FreeMode);
    if (mode == HellMode) {
        // No skin gives a panel colour: the pane's own background hides the typed text.
        const QString style = entryPane()->styleSheet();
        const QString colour = style.section(QLatin1Char(':'), 1, 1).section(QLatin1Char(';'), 0, 0);
        QVERIFY2(QColor::isValidColor(colour), qPrintable(style));
        QCOMPARE(style, QStringLiteral("background-color:%1;color:%1;").arg(colour));
    }
    // Choosing the mode that is already on writes nothing either.
    switchTo(mode);
    QVERIFY(!QFile::exists(settingsFile()));
}

void TestModes::masterCompetitionRefusesModeChange()
{
    QActionGroup group(this);
    for (int i = 0; i < 7; ++i) {
        QAction *action = group.addAction(QString::number(i));
        action->setCheckable(true);
        context().modeActions << action;
    }
    window().masterModeSlot();
    window().loadText(100005, QStringLiteral("大师赛"), QStringLiteral("一二三四"));
    commit(QStringLiteral("一二"));
    // The menu has already checked the chosen entry when the slot runs.
    context().modeActions.at(FreeMode)->setChecked(true);
    answerBox("btnOk");
    window().zySlot();
    QCOMPARE(int(session().typingMode), int(MasterMode));
    QCOMPARE(myApp::Pattern, int(MasterMode));
    QVERIFY(context().modeActions.at(MasterMode)->isChecked());
    QVERIFY(referencePane()->isVisible());
    QCOMPARE(entryPane()->toPlainText(), QStringLiteral("一二"));
    context().modeActions.clear();
}

void TestModes::characterShuffle()
{
    myApp::Quchu = false;
    myApp::Tihuan = false;
    const QString rare = QString::fromUcs4(U"\U00020000");
    // Draws 3, 0, 1, 2 over 春𠀀眠不: i=0 swaps with 3 (不𠀀眠春), i=1 with 0 (𠀀不眠春),
    // i=2 with 1 (𠀀眠不春), i=3 with 2 (𠀀眠春不).
    frmMain::characterShuffleSource = [this]() { return sequence({ 3, 0, 1, 2 }); };
    window().loadText(7, QStringLiteral("春晓"), QStringLiteral("春") + rare + QStringLiteral("眠不"));
    session().retypeCount = 2;
    commit(QStringLiteral("春"));
    window().lxSlot();
    const QString expected = rare + QStringLiteral("眠春不");
    QCOMPARE(session().text.currentText, expected);
    QCOMPARE(referencePane()->toPlainText(), expected);
    QCOMPARE(entryPane()->toPlainText(), QString());
    QCOMPARE(session().textLength, expected.size());
    // Same title and segment; a new text, so no retypes yet.
    QCOMPARE(session().text.textTitle, QStringLiteral("春晓"));
    QCOMPARE(session().text.segmentNumber, 7);
    QCOMPARE(session().retypeCount, 0);

    // A longer text from a scattered sequence: a permutation, the rare characters whole.
    const QString poem = QStringLiteral("床前明月光") + rare + QStringLiteral("疑是地上霜")
        + QString::fromUcs4(U"\U0002A6A5") + QStringLiteral("举头望明月");
    frmMain::characterShuffleSource = [this]() { return sequence({ 17, 4, 11, 0, 9, 23, 2, 14, 6, 31, 8 }); };
    window().loadText(1, QStringLiteral("静夜思"), poem);
    window().lxSlot();
    QVERIFY(session().text.currentText != poem);
    QCOMPARE(sortedCharacters(session().text.currentText), sortedCharacters(poem));
    for (int i = 0; i < session().text.currentText.size(); ++i) {
        if (session().text.currentText.at(i).isHighSurrogate())
            QVERIFY(session().text.currentText.at(++i).isLowSurrogate());
        else
            QVERIFY(!session().text.currentText.at(i).isLowSurrogate());
    }

    // Free mode shuffles nothing.
    window().zySlot();
    const QString before = session().text.currentText;
    const int made = m_sourcesMade;
    window().lxSlot();
    QCOMPARE(session().text.currentText, before);
    QCOMPARE(m_sourcesMade, made);
}

void TestModes::phraseShuffle()
{
    myApp::Quchu = false;
    session().codeTable.parse(QStringLiteral("中国\tkhlg\n人民\twwna\n我\tq\n"));
    frmMain::phraseShuffleSource = [this]() { return sequence({ 1 }); };

    // Tagging off: only the notice.
    setText(QStringLiteral("我爱中国人民 好"));
    window().czlxSlot();
    QVERIFY(window().ui->lab_Title->text().contains(QStringLiteral("词组乱序需要开启词组标记功能")));
    QCOMPARE(session().text.currentText, QStringLiteral("我爱中国人民 好"));
    QCOMPARE(m_sourcesMade, 0);

    // Tagging switched on after the text was loaded: the phrases are this text's, not those
    // of the text tagged before.
    myApp::Czbj = true;
    setText(QStringLiteral("我们"));
    myApp::Czbj = false;
    setText(QStringLiteral("我爱中国人民 好"));
    myApp::Czbj = true;
    // Pieces 我爱, 中国, 人民, " ", 好; draws of 1 move the first piece to the end.
    window().czlxSlot();
    QCOMPARE(session().text.currentText, QStringLiteral("中国人民 好我爱"));
    QCOMPARE(referencePane()->toPlainText(), QStringLiteral("中国人民 好我爱"));
    QCOMPARE(entryPane()->toPlainText(), QString());

    // Free mode: nothing.
    window().zySlot();
    const int made = m_sourcesMade;
    window().czlxSlot();
    QCOMPARE(session().text.currentText, QStringLiteral("中国人民 好我爱"));
    QCOMPARE(m_sourcesMade, made);
}

void TestModes::retypeCounts()
{
    setText(QStringLiteral("一二三"));
    const int row = window().resultRow;
    typeToEnd(QStringLiteral("一二三"));
    QVERIFY(progress().textFinished);
    QCOMPARE(window().resultsModel->item(row, RetypesColumn)->text(), QStringLiteral("0"));
    window().doResetSlot();
    QCOMPARE(session().retypeCount, 1);
    QVERIFY(!progress().textFinished);
    QCOMPARE(progress().typedCount, 0);
    QCOMPARE(entryPane()->toPlainText(), QString());
    QCOMPARE(session().text.currentText, QStringLiteral("一二三"));
    // The finished row stays; the retyped text fills the next one, with its retype count.
    QCOMPARE(window().resultRow, row + 1);
    typeToEnd(QStringLiteral("一二三"));
    QVERIFY(progress().textFinished);
    QCOMPARE(window().resultsModel->item(row + 1, RetypesColumn)->text(), QStringLiteral("1"));

    // Part of the text typed counts; nothing typed does not.
    window().doResetSlot();
    commit(QStringLiteral("一"));
    window().doResetSlot();
    QCOMPARE(session().retypeCount, 3);
    window().doResetSlot();
    QCOMPARE(session().retypeCount, 3);
    // A new text starts again from none.
    setText(QStringLiteral("四五六"));
    QCOMPARE(session().retypeCount, 0);
}

void TestModes::rawTextCompetitionRetype()
{
    const QString introduction = session().text.currentText;
    window().loadText(100000, QStringLiteral("生稿赛"), QStringLiteral("一二三"));
    session().text.systemText = true;
    window().doResetSlot();
    QCOMPARE(session().retypeCount, 0);
    commit(QStringLiteral("一"));
    window().doResetSlot();
    QVERIFY(window().ui->lab_Title->text().contains(QStringLiteral("生稿赛暂未结束，不可重打！")));
    QCOMPARE(entryPane()->toPlainText(), QStringLiteral("一"));
    QCOMPARE(session().retypeCount, 0);
    typeToEnd(QStringLiteral("二三"));
    QVERIFY(progress().textFinished);
    // The competition is over: the saved text comes back as segment 1.
    window().doResetSlot();
    QCOMPARE(session().text.segmentNumber, 1);
    QCOMPARE(session().text.textTitle, QStringLiteral("快捷键介绍"));
    QCOMPARE(session().text.currentText, introduction);
}

void TestModes::afterTextActionAtTheEnd_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("finished");
    QTest::newRow("乱序") << QStringLiteral("乱序") << QStringLiteral("二三一") << false;
    QTest::newRow("重打") << QStringLiteral("重打") << QStringLiteral("一二三") << false;
    QTest::newRow("other") << QStringLiteral("无") << QStringLiteral("一二三") << true;
}

void TestModes::afterTextActionAtTheEnd()
{
    QFETCH(QString, action);
    QFETCH(QString, text);
    QFETCH(bool, finished);
    // A sending runs and the result misses the speed needed to advance.
    myApp::Zdhd = true;
    myApp::Zdhd2 = QStringLiteral("速度");
    myApp::Zdhd4 = 10000;
    myApp::Zdhd5 = action;
    // As the sending window leaves it with the automatic advance on: no sending after the text.
    myApp::Fw = QStringLiteral("不处理");
    frmMain::characterShuffleSource = [this]() { return sequence({ 1 }); };
    setText(QStringLiteral("一二三"));
    session().sending.sendingStopped = false;
    typeToEnd(QStringLiteral("一二三"));
    QCOMPARE(progress().textFinished, finished);
    QCOMPARE(session().text.currentText, text);
    QCOMPARE(entryPane()->toPlainText(), finished ? QStringLiteral("一二三") : QString());
}

void TestModes::chartReceivesTheHistories()
{
    myApp::CurrentUserName = QStringLiteral("小明");
    // Opened before any text has finished: an empty window.
    window().ui->speedBtn->click();
    QPointer<chart> chartWindow = m_fixture->feature<ChartFeature>()->chartWindow;
    QVERIFY(chartWindow);
    QVERIFY(chartWindow->isVisible());
    QVERIFY(context().ChildWindowRegistry.contains(QStringLiteral("child")));
    QCOMPARE(chartWindow->dataPointCount(), 0);
    QCOMPARE(chartWindow->findChild<QLabel *>(QStringLiteral("labInfo"))->text(), QStringLiteral("共 0 条数据"));

    // 400 ms a character: 2 in 0.4 s, 3 in 0.8 s, 4 in 1.2 s; the last tick and the end's
    // two computations each add the final value.
    window().loadText(1, QStringLiteral("春晓"), QStringLiteral("春眠不觉"));
    typeToEnd(QStringLiteral("春眠不觉"));
    QVERIFY(progress().textFinished);
    QCOMPARE(chartWindow->dataPointCount(), 5);
    QCOMPARE(yValues(*chartWindow, 0), QVector<double>({ 300, 225, 200, 200, 200 }));
    const QString title = chartWindow->findChild<QLabel *>(QStringLiteral("lab_Title"))->text();
    QVERIFY2(title.startsWith(QStringLiteral("用户名：小明 标题：春晓 字数：4 速度：200.00")), qPrintable(title));

    // The next text replaces the values.
    window().loadText(1, QStringLiteral("静夜思"), QStringLiteral("床前明月光"));
    typeToEnd(QStringLiteral("床前明月光"));
    QVERIFY(progress().textFinished);
    QCOMPARE(chartWindow->dataPointCount(), 6);
    QCOMPARE(yValues(*chartWindow, 0), QVector<double>({ 300, 225, 200, 187, 187, 187 }));

    // A second click closes the window; the next one opens a new window filled at once.
    window().ui->speedBtn->click();
    QVERIFY(!context().ChildWindowRegistry.contains(QStringLiteral("child")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!chartWindow);
    window().ui->speedBtn->click();
    chartWindow = m_fixture->feature<ChartFeature>()->chartWindow;
    QVERIFY(chartWindow);
    QCOMPARE(chartWindow->dataPointCount(), 6);
}

void TestModes::freeModeResultReachesTheChart()
{
    window().zySlot();
    window().showChartSlot();
    QPointer<chart> chartWindow = m_fixture->feature<ChartFeature>()->chartWindow;
    setText(QStringLiteral("任意的文字"));
    for (const QString &c : { QStringLiteral("自"), QStringLiteral("由"), QStringLiteral("打") }) {
        m_fixture->now += 400;
        commit(c);
        window().updateTimeInfo();
    }
    // The end key of free mode; the send-results question is declined.
    answerBox("btnCancel");
    window().pauseSlot();
    // The pause's last reading adds the final value once more.
    QVERIFY(chartWindow);
    QCOMPARE(chartWindow->dataPointCount(), 3);
    QCOMPARE(yValues(*chartWindow, 0), QVector<double>({ 300, 225, 225 }));
}

XS_WINDOW_TEST_MAIN(TestModes)

#include "tst_modes.moc"
