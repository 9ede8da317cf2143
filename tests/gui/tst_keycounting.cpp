#include "app/myapp.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/keycapturer.h"
#include "mainwindow/session.h"
#include "tests/support/testfolder.h"
#include "ui_frmmain.h"
#include "tests/support/windowtest.h"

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
class TestKeyCounting : public QObject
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
    void setText(const QString &text);

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<frmMain> m_window;
    qint64 m_now = 0;
};

void TestKeyCounting::init()
{
    m_folder = std::make_unique<TestFolder>();
    myApp::ResetConfigToDefaults();
    myApp::Uuid = QStringLiteral("{test}");
    // Every case starts as a fresh run: the hook not yet found missing.
    hookUnavailable = 0;
    hookTraceCount = 0;
    m_now = 1000;
    frmMain::monotonicMs = [this]() { return m_now; };
    frmMain::wallClock = []() { return QDateTime(QDate(2026, 5, 1), QTime(10, 0)); };
    m_window = std::make_unique<frmMain>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestKeyCounting::cleanup()
{
    m_window.reset();
    m_folder.reset();
}

void TestKeyCounting::setText(const QString &text)
{
    m_window->resetSlot();
    m_window->setTypingText(text);
}

void TestKeyCounting::play(const QString &script)
{
    QTextEdit *pane = m_window->ui->textEdit2;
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
    m_window.reset();
    QTest::ignoreMessage(QtDebugMsg, "初始化startHook失败，返回码：1");
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^注册全局热键失败：Alt\\+Q")));
    m_window = std::make_unique<frmMain>();
    QVERIFY(m_window->bossKeyShortcut);
    QCOMPARE(hookUnavailable, 0); // found out only when a key reaches the pane uncounted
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
    QCOMPARE(hookUnavailable, 1);
    const KeyCounters &c = keyState.counters;
    QCOMPARE(c.keyCount, keys);
    QCOMPARE(c.backspaceCount, backspaces);
    QCOMPARE(c.correctionCount, corrections);
    QCOMPARE(c.enterCount, enters);
    QCOMPARE(m_window->wordCharCount, wordChars);
    QCOMPARE(m_window->ui->textEdit2->toPlainText(), pane);
}

void TestKeyCounting::resultsRowShowsTheCounts()
{
    setText(QStringLiteral("你好世界"));
    const int row = m_window->resultRow;
    // 你 composed (3 keys), a stray x struck out again (2 keys), 好 composed (4 keys), then
    // 世界 as a word (3 keys).
    play(QStringLiteral("~n ~ni =你 x {BS} ~h ~ha ~hao =好 ~s ~sj =世界"));
    QCOMPARE(m_window->typedCount, 4);
    m_now += 2000;
    m_window->updateTimeInfo();
    QVERIFY(m_window->textFinished);
    const auto cell = [this, row](int column) { return m_window->resultsModel->item(row, column)->text(); };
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
    myApp::Pattern = pattern;
    myApp::Kjzt = kjzt;
    myApp::Kjlb = kjlb;
    setText(QStringLiteral("一二三"));
    play(QStringLiteral("=一"));
    QVERIFY(m_window->typingTimerId != 0);
    play(keys);
    QCOMPARE(m_window->ui->textEdit2->toPlainText(), pane);
    QCOMPARE(m_window->typingTimerId == 0, paused);
    QCOMPARE(m_window->ui->lab_Title->text() == QStringLiteral("星梭跟打器[暂停]"), paused);
    QCOMPARE(m_window->windowShown, shown);
    QCOMPARE(m_window->isVisible(), shown);
    QCOMPARE(keyState.counters.enterCount, 1);
}

void TestKeyCounting::stalledHookGivesWayToTheFallback()
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->ui->textEdit2->setFocus();
    QVERIFY(m_window->ui->textEdit2->hasFocus());
    setText(QStringLiteral("abcdef"));
    QTextEdit *pane = m_window->ui->textEdit2;
    // A working hook counts each key before the pane sees it.
    for (const char key : { 'a', 'b' }) {
        emit KeyCapturer::instance()->getKey(key - 'a' + 65);
        QTest::keyClick(pane, key);
    }
    QCOMPARE(keyState.counters.keyCount, 2);
    QCOMPARE(keyState.keyLog, QStringLiteral("ab"));
    // Keys the hook never sees, with the focus elsewhere, are not counted.
    pane->clearFocus();
    emit KeyCapturer::instance()->getKey(67);
    QCOMPARE(keyState.counters.keyCount, 2);
    pane->setFocus();
    // Then the hook stops reporting: the pane notices, the re-install fails here, and from
    // now on the pane counts.
    QTest::ignoreMessage(QtDebugMsg, "发起reHook，E:2LastKeyNum:2hook结果：1");
    QTest::keyClick(pane, 'c');
    QCOMPARE(hookUnavailable, 1);
    QCOMPARE(keyState.counters.keyCount, 3);
    emit KeyCapturer::instance()->getKey(68);
    QTest::keyClick(pane, 'd');
    QCOMPARE(keyState.counters.keyCount, 4);
    QCOMPARE(keyState.keyLog, QStringLiteral("ab"));
}

XS_WINDOW_TEST_MAIN(TestKeyCounting)

#include "tst_keycounting.moc"
