#include "app/core/myapp.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/core/keycapturer.h"
#include "features/bosskey.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/windowtest.h"
#include "ui_frmmain.h"

#include <QtGui/QClipboard>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTextEdit>

// Key counting in the real main window where no keyboard hook can be installed (offscreen,
// as on Wayland): the entry pane's own events are counted instead, and the results row shows
// what they gave.
class TestKeyCounting : public MainWindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startLogsTheHookAndHotKeyFailures();
    void fallbackCounting_data();
    void fallbackCounting();
    void resultsRowShowsTheCounts();
    void returnKey_data();
    void returnKey();
    void stalledHookGivesWayToTheFallback();

private:
    // A script of what reaches the entry pane, one item per blank-separated word:
    // "x" the key x, "~ni" an input-method composition showing "ni", "=你" a commit of "你",
    // "{BS}" Backspace, "{RET}" Return, "{ENT}" keypad Enter, "{PASTE}" the paste keys.
    void play(const QString &script);
};

void TestKeyCounting::init()
{
    // Every case starts as a fresh run, its window's session not yet having found the hook missing.
    makeWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
}

void TestKeyCounting::cleanup()
{
    dropWindow();
}

void TestKeyCounting::play(const QString &script)
{
    QTextEdit *pane = entryPane();
    for (const QString &word : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word == QLatin1String("{BS}")) {
            QTest::keyClick(pane, Qt::Key_Backspace);
        } else if (word == QLatin1String("{RET}")) {
            QTest::keyClick(pane, Qt::Key_Return);
        } else if (word == QLatin1String("{ENT}")) {
            QTest::keyClick(pane, Qt::Key_Enter, Qt::KeypadModifier);
        } else if (word == QLatin1String("{PASTE}")) {
            QTest::keyClick(pane, Qt::Key_V, Qt::ControlModifier);
        } else if (word.startsWith(QLatin1Char('~'))) {
            QInputMethodEvent event(word.mid(1), {});
            QApplication::sendEvent(pane, &event);
        } else if (word.startsWith(QLatin1Char('='))) {
            commitText(pane, word.mid(1));
        } else {
            QTest::keyClick(pane, word.at(0).toLatin1());
        }
    }
}

void TestKeyCounting::startLogsTheHookAndHotKeyFailures()
{
    dropWindow();
    QTest::ignoreMessage(QtDebugMsg, "初始化startHook失败，返回码：1");
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^注册全局热键失败：Alt\\+Q")));
    makeWindow(false);
    QVERIFY(m_fixture->feature<BossKeyFeature>()->bossKeyShortcut);
    QCOMPARE(session().hookUnavailable, 0); // found out only when a key reaches the pane uncounted
}

void TestKeyCounting::fallbackCounting_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("backspaces");
    QTest::addColumn<int>("corrections");
    QTest::addColumn<int>("enters");
    QTest::addColumn<int>("wordChars");
    QTest::addColumn<QString>("pane");
    QTest::newRow("first key is one key") << "a" << 1 << 0 << 0 << 0 << 0 << "a";
    QTest::newRow("each key once") << "a b c" << 3 << 0 << 0 << 0 << 0 << "abc";
    QTest::newRow("composition keys and the selecting key")
        << "~n ~ni =你" << 3 << 0 << 0 << 0 << 0 << QStringLiteral("你");
    QTest::newRow("commit of the composed text is no key") << "~a =a" << 1 << 0 << 0 << 0 << 0 << "a";
    QTest::newRow("commit without composition counts nothing")
        << QStringLiteral("=你好 =世") << 0 << 0 << 0 << 0 << 2 << QStringLiteral("你好世");
    QTest::newRow("word commit") << "~n ~ni ~nih ~niha ~nihao =你好" << 6 << 0 << 0 << 0 << 2 << QStringLiteral("你好");
    QTest::newRow("Backspace deletes and is a correction") << "a b {BS}" << 3 << 1 << 1 << 0 << 0 << "a";
    QTest::newRow("Return never reaches the pane") << "a {RET}" << 2 << 0 << 0 << 1 << 0 << "a";
    QTest::newRow("keypad Enter never reaches the pane") << "a {ENT}" << 2 << 0 << 0 << 1 << 0 << "a";
    QTest::newRow("nothing is pasted (Ctrl is a key)") << "a {PASTE}" << 3 << 0 << 0 << 0 << 0 << "a";
}

void TestKeyCounting::fallbackCounting()
{
    QFETCH(QString, script);
    QFETCH(int, keys);
    QFETCH(int, backspaces);
    QFETCH(int, corrections);
    QFETCH(int, enters);
    QFETCH(int, wordChars);
    QFETCH(QString, pane);
    setText(QStringLiteral("你好世界abcdefg"));
    QApplication::clipboard()->setText(QStringLiteral("粘贴"));
    play(script);
    QCOMPARE(session().hookUnavailable, 1);
    const KeyCounters &c = progress().keys.counters;
    QCOMPARE(c.keyCount, keys);
    QCOMPARE(c.backspaceCount, backspaces);
    QCOMPARE(c.correctionCount, corrections);
    QCOMPARE(c.enterCount, enters);
    QCOMPARE(session().pane.wordCharCount, wordChars);
    QCOMPARE(entryPane()->toPlainText(), pane);
}

void TestKeyCounting::resultsRowShowsTheCounts()
{
    setText(QStringLiteral("你好世界"));
    const int row = window().resultRow;
    // 你 composed (3 keys), a stray x struck out again (2 keys), 好 composed (4 keys), then
    // 世界 as a word (3 keys).
    play(QStringLiteral("~n ~ni =你 x {BS} ~h ~ha ~hao =好 ~s ~sj =世界"));
    QCOMPARE(progress().typedCount, 4);
    m_fixture->now += 2000;
    window().updateTimeInfo();
    QVERIFY(progress().textFinished);
    const auto cell = [this, row](int column) { return window().resultsModel->item(row, column)->text(); };
    QCOMPARE(cell(5), QStringLiteral("1")); // 回改
    QCOMPARE(cell(6), QStringLiteral("0")); // 退格
    QCOMPARE(cell(7), QStringLiteral("0")); // 回车
    QCOMPARE(cell(8), QStringLiteral("12")); // 键数
    QCOMPARE(cell(13), QStringLiteral("50.00%")); // 打词: 2 of the 4 characters
    QCOMPARE(cell(1), QStringLiteral("6.00")); // 击键: 12 keys in 2 s
    QCOMPARE(cell(2), QStringLiteral("3.00")); // 码长: 12 keys for 4 characters
}

void TestKeyCounting::returnKey_data()
{
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QString>("kjzt");
    QTest::addColumn<QString>("kjlb");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("pane");
    QTest::addColumn<bool>("paused"); // a hidden window has no focus: the text pauses
    QTest::addColumn<bool>("shown");
    QTest::newRow("pauses by default") << 0 << "Return"
                                       << "ALT+Q"
                                       << "{RET}" << QStringLiteral("一") << true << true;
    QTest::newRow("the earlier action of two") << 0 << "Return"
                                               << "Return"
                                               << "{RET}" << QStringLiteral("一") << true << true;
    QTest::newRow("boss key on Return") << 0 << "F6"
                                        << "Return"
                                        << "{RET}" << QStringLiteral("一") << true << false;
    QTest::newRow("no action is Return") << 0 << "F6"
                                         << "ALT+Q"
                                         << "{RET}" << QStringLiteral("一") << false << true;
    QTest::newRow("line break in 原始模式") << 6 << "Return"
                                            << "ALT+Q"
                                            << "{RET}" << QStringLiteral("一\n") << false << true;
    QTest::newRow("keypad Enter in 原始模式") << 6 << "Return"
                                              << "ALT+Q"
                                              << "{ENT}" << QStringLiteral("一") << false << true;
}

void TestKeyCounting::returnKey()
{
    QFETCH(int, pattern);
    QFETCH(QString, kjzt);
    QFETCH(QString, kjlb);
    QFETCH(QString, keys);
    QFETCH(QString, pane);
    QFETCH(bool, paused);
    QFETCH(bool, shown);
    session().typingMode = TypingMode(pattern);
    myApp::Kjzt = kjzt;
    myApp::Kjlb = kjlb;
    setText(QStringLiteral("一二三"));
    play(QStringLiteral("=一"));
    QVERIFY(window().typingTimerId != 0);
    play(keys);
    QCOMPARE(entryPane()->toPlainText(), pane);
    QCOMPARE(window().typingTimerId == 0, paused);
    QCOMPARE(window().ui->lab_Title->text() == QStringLiteral("星梭跟打器[暂停]"), paused);
    QCOMPARE(context().windowShown, shown);
    QCOMPARE(window().isVisible(), shown);
    QCOMPARE(progress().keys.counters.enterCount, 1);
}

void TestKeyCounting::stalledHookGivesWayToTheFallback()
{
    window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window()));
    entryPane()->setFocus();
    QVERIFY(entryPane()->hasFocus());
    setText(QStringLiteral("abcdef"));
    QTextEdit *pane = entryPane();
    // A working hook counts each key before the pane sees it.
    for (const char key : { 'a', 'b' }) {
        emit KeyCapturer::instance()->getKey(key - 'a' + 65);
        QTest::keyClick(pane, key);
    }
    QCOMPARE(progress().keys.counters.keyCount, 2);
    QCOMPARE(progress().keys.keyLog, QStringLiteral("ab"));
    // Keys the hook never sees, with the focus elsewhere, are not counted.
    pane->clearFocus();
    emit KeyCapturer::instance()->getKey(67);
    QCOMPARE(progress().keys.counters.keyCount, 2);
    pane->setFocus();
    // Then the hook stops reporting: the pane notices, the re-install fails here, and from
    // now on the pane counts.
    QTest::ignoreMessage(QtDebugMsg, "发起reHook，E:2LastKeyNum:2hook结果：1");
    QTest::keyClick(pane, 'c');
    QCOMPARE(session().hookUnavailable, 1);
    QCOMPARE(progress().keys.counters.keyCount, 3);
    emit KeyCapturer::instance()->getKey(68);
    QTest::keyClick(pane, 'd');
    QCOMPARE(progress().keys.counters.keyCount, 4);
    QCOMPARE(progress().keys.keyLog, QStringLiteral("ab"));
}

XS_WINDOW_TEST_MAIN(TestKeyCounting)

#include "tst_keycounting.moc"
