#include "app/core/myapp.h"
#include "features/appearancefeature.h"
#include "features/bosskey.h"
#include "features/skinfeature.h"
#include "features/titlenotice.h"
#include "mainwindow/chartfeature.h"
#include "mainwindow/frmmain.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/windowtest.h"
#include "ui_frmmain.h"

#include <QtGui/QClipboard>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTextEdit>

// The command table of the real main window with all its features: every command has a
// handler or waits on the pending list, and the window's actions run through it.
class TestCommands : public MainWindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyCommandHasAHandlerOrIsPending();
    void featuresAttachToTheWindow();
    void commandsRunTheirSlots_data();
    void commandsRunTheirSlots();
    void returnKeyRunsThroughTheTable();
    void pendingCommandsDoNothing();
    void stopSendingIsAnnounced();
};

void TestCommands::init()
{
    makeWindow();
}

void TestCommands::cleanup()
{
    dropWindow();
}

void TestCommands::everyCommandHasAHandlerOrIsPending()
{
    const QVector<Command> &pending = CommandTable::pendingCommands();
    for (const CommandInfo &info : CommandTable::all()) {
        const bool handled = context().commands().hasHandler(info.command);
        // A feature that lands takes its commands off the pending list.
        QVERIFY2(handled != pending.contains(info.command),
            qPrintable(QStringLiteral("command %1 (%2): %3")
                           .arg(int(info.command))
                           .arg(info.text)
                           .arg(handled ? QStringLiteral("handled and pending") : QStringLiteral("neither"))));
    }
}

void TestCommands::featuresAttachToTheWindow()
{
    QVERIFY(m_fixture->feature<TitleNoticeFeature>());
    QVERIFY(m_fixture->feature<AppearanceFeature>());
    QVERIFY(m_fixture->feature<SkinFeature>());
    QVERIFY(m_fixture->feature<BossKeyFeature>());
    QVERIFY(m_fixture->feature<ChartFeature>());
    // Each at its stage: the boss key's hot key exists once the menus have been built.
    QVERIFY(m_fixture->feature<BossKeyFeature>()->bossKeyShortcut);
    // The title notice reaches the title bar through the window's forward.
    window().showTitleNotice(QStringLiteral("载文成功！"), -1);
    QCOMPARE(window().ui->lab_Title->text(), QStringLiteral("星梭跟打器[<font color='red';>载文成功！</font>]"));
    window().updateWindowTitle(QString());
    QCOMPARE(window().ui->lab_Title->text(), QStringLiteral("星梭跟打器"));
}

void TestCommands::commandsRunTheirSlots_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("mode");
    const QString intro = QStringLiteral("快捷键介绍");
    QTest::newRow("常用单字前五百") << int(Command::First500) << QStringLiteral("常用单字前五百") << int(FollowMode);
    QTest::newRow("常用单字中五百") << int(Command::Middle500) << QStringLiteral("常用单字中五百") << int(FollowMode);
    QTest::newRow("常用单字后五百") << int(Command::Last500) << QStringLiteral("常用单字后五百") << int(FollowMode);
    QTest::newRow("常用单字前1500") << int(Command::First1500) << QStringLiteral("常用单字前1500") << int(FollowMode);
    QTest::newRow("剪切板") << int(Command::LoadClipboard) << QStringLiteral("剪切板") << int(FollowMode);
    QTest::newRow("自由模式") << int(Command::FreeTyping) << intro << int(FreeMode);
    QTest::newRow("盲打模式") << int(Command::BlindTyping) << intro << int(BlindMode);
    QTest::newRow("原始模式") << int(Command::OriginalTyping) << intro << int(OriginalMode);
}

void TestCommands::commandsRunTheirSlots()
{
    QFETCH(int, command);
    QFETCH(QString, title);
    QFETCH(int, mode);
    QApplication::clipboard()->setText(QStringLiteral("剪切板里的字"));
    QVERIFY(context().commands().run(Command(command)));
    QCOMPARE(session().text.textTitle, title);
    QCOMPARE(int(session().typingMode), mode);
    QCOMPARE(myApp::Pattern, mode);
}

void TestCommands::returnKeyRunsThroughTheTable()
{
    // Return pauses by default (Kjzt): whatever handler the pause command has is what runs.
    int pauses = 0;
    context().commands().setHandler(Command::Pause, [&pauses]() { ++pauses; });
    setText(QStringLiteral("一二三"));
    commit(QStringLiteral("一"));
    QTest::keyClick(entryPane(), Qt::Key_Return);
    QCOMPARE(pauses, 1);
    QCOMPARE(entryPane()->toPlainText(), QStringLiteral("一"));
    // The boss key on Return runs the boss key's feature.
    myApp::Kjzt = QStringLiteral("F6");
    myApp::Kjlb = QStringLiteral("Return");
    QVERIFY(context().windowShown);
    QTest::keyClick(entryPane(), Qt::Key_Return);
    QVERIFY(!context().windowShown);
    QVERIFY(!window().isVisible());
    QCOMPARE(pauses, 1);
}

void TestCommands::pendingCommandsDoNothing()
{
    setText(QStringLiteral("一二三"));
    commit(QStringLiteral("一"));
    const QString title = window().ui->lab_Title->text();
    for (const Command command : CommandTable::pendingCommands())
        QVERIFY(!context().commands().run(command));
    QCOMPARE(window().ui->lab_Title->text(), title);
    QCOMPARE(entryPane()->toPlainText(), QStringLiteral("一"));
    QCOMPARE(session().text.currentText, QStringLiteral("一二三"));
    QVERIFY(QApplication::topLevelWidgets().contains(&window()));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestCommands::stopSendingIsAnnounced()
{
    QSignalSpy stops(&session(), &TypingSession::sendingStopRequested);
    session().sending.sendingStopped = false;
    QVERIFY(context().commands().run(Command::StopSending));
    QVERIFY(session().sending.sendingStopped);
    QCOMPARE(stops.count(), 1);
    // Every loader of a text ends a running sending as well.
    session().sending.sendingStopped = false;
    window().loadText(3, QStringLiteral("春晓"), QStringLiteral("春眠不觉晓"));
    QVERIFY(session().sending.sendingStopped);
    QCOMPARE(stops.count(), 2);
    QCOMPARE(session().sending.segmentLabel, QStringLiteral("第3段"));
}

XS_WINDOW_TEST_MAIN(TestCommands)

#include "tst_commands.moc"
