/*
 * Checks how a shortcut text becomes hot-key numbers: the Qt key is looked up as a virtual key,
 * the Qt modifiers become flag bits, and both are combined into an id. The first two steps are
 * tested through free functions, the whole path through a MyGlobalShortCut built from text. Each
 * test reads one row at a time from its _data partner, so a change in the table or the flags can
 * show in the step's own rows and in the parsed ones.
 */
#include "mainwindow/myglobalshortcut.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// The hot-key table and the parsing of the boss-key text. Registration itself
// is tested under Xvfb (tests/x11/tst_hotkey.cpp); offscreen it is refused.
class TestMyGlobalShortCut : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void qtKeyToVirtualKey_data();
    void qtKeyToVirtualKey();
    void modifiers_data();
    void modifiers();
    void parsedSequence_data();
    void parsedSequence();
};

// The empty handler stays installed for the rest of the run. Failed comparisons are still
// reported, because QtTest does not send its results through the message handler.
void TestMyGlobalShortCut::initTestCase()
{
    // Registration fails offscreen and says so in the log; these tests look at the parsing.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

void TestMyGlobalShortCut::qtKeyToVirtualKey_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("virtualKey");
    // For space, digits and letters the expected number equals the Qt key code itself: Qt::Key_A
    // is 0x41, which is 65.
    QTest::newRow("Space") << int(Qt::Key_Space) << 32;
    QTest::newRow("0") << int(Qt::Key_0) << 48;
    QTest::newRow("9") << int(Qt::Key_9) << 57;
    QTest::newRow("A") << int(Qt::Key_A) << 65;
    QTest::newRow("Z") << int(Qt::Key_Z) << 90;
    // The operators do not keep their character codes: '*' is 42 in ASCII but 106 here.
    QTest::newRow("*") << int(Qt::Key_Asterisk) << 106;
    QTest::newRow("+") << int(Qt::Key_Plus) << 107;
    QTest::newRow(", keeps the table's 108") << int(Qt::Key_Comma) << 108;
    QTest::newRow("-") << int(Qt::Key_Minus) << 109;
    QTest::newRow("/") << int(Qt::Key_Slash) << 111;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 27;
    // Several Qt keys may share one number, as Tab and Backtab do here and Return and Enter below,
    // so the mapping cannot be reversed.
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 9;
    QTest::newRow("Backtab") << int(Qt::Key_Backtab) << 9;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 8;
    QTest::newRow("Return") << int(Qt::Key_Return) << 13;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << 13;
    QTest::newRow("Insert") << int(Qt::Key_Insert) << 45;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 46;
    QTest::newRow("Pause") << int(Qt::Key_Pause) << 19;
    QTest::newRow("Print keeps the table's 42") << int(Qt::Key_Print) << 42;
    QTest::newRow("Clear") << int(Qt::Key_Clear) << 12;
    QTest::newRow("Home") << int(Qt::Key_Home) << 36;
    QTest::newRow("End") << int(Qt::Key_End) << 35;
    QTest::newRow("Left") << int(Qt::Key_Left) << 37;
    QTest::newRow("Up") << int(Qt::Key_Up) << 38;
    QTest::newRow("Right") << int(Qt::Key_Right) << 39;
    QTest::newRow("Down") << int(Qt::Key_Down) << 40;
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 33;
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 34;
    // Function keys run on without a gap, F<n> being 111 + n: F4 gives 115 and F24 gives 135.
    QTest::newRow("F1") << int(Qt::Key_F1) << 112;
    QTest::newRow("F4") << int(Qt::Key_F4) << 115;
    QTest::newRow("F24") << int(Qt::Key_F24) << 135;
    // 0 means that the key has no virtual key in the table. The rows from colon to at are the Qt
    // codes 0x3A to 0x40, which lie between the digits and the letters, so they catch a single
    // range test from 0 to Z.
    QTest::newRow("full stop") << int(Qt::Key_Period) << 0;
    QTest::newRow("colon") << int(Qt::Key_Colon) << 0;
    QTest::newRow("semicolon") << int(Qt::Key_Semicolon) << 0;
    QTest::newRow("less") << int(Qt::Key_Less) << 0;
    QTest::newRow("equal") << int(Qt::Key_Equal) << 0;
    QTest::newRow("greater") << int(Qt::Key_Greater) << 0;
    QTest::newRow("question") << int(Qt::Key_Question) << 0;
    QTest::newRow("at") << int(Qt::Key_At) << 0;
    // Modifier and lock keys pressed by themselves are no hot key either.
    QTest::newRow("Shift") << int(Qt::Key_Shift) << 0;
    QTest::newRow("Control") << int(Qt::Key_Control) << 0;
    QTest::newRow("Alt") << int(Qt::Key_Alt) << 0;
    QTest::newRow("Meta") << int(Qt::Key_Meta) << 0;
    QTest::newRow("CapsLock") << int(Qt::Key_CapsLock) << 0;
    QTest::newRow("NumLock") << int(Qt::Key_NumLock) << 0;
    QTest::newRow("ScrollLock") << int(Qt::Key_ScrollLock) << 0;
}

void TestMyGlobalShortCut::qtKeyToVirtualKey()
{
    QFETCH(int, qtKey);
    QFETCH(int, virtualKey);
    // The leading :: is needed because the slot of the same name hides the free function inside
    // the class.
    QCOMPARE(::qtKeyToVirtualKey(quint32(qtKey)), quint32(virtualKey));
}

void TestMyGlobalShortCut::modifiers_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("flags");
    QTest::newRow("none") << int(Qt::NoModifier) << 0;
    QTest::newRow("Alt") << int(Qt::AltModifier) << 1;
    QTest::newRow("Ctrl") << int(Qt::ControlModifier) << 2;
    QTest::newRow("Shift") << int(Qt::ShiftModifier) << 4;
    QTest::newRow("Meta") << int(Qt::MetaModifier) << 8;
    // The flags are separate bits, so all four together give 1 + 2 + 4 + 8 = 15.
    QTest::newRow("all") << int(Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier | Qt::MetaModifier) << 15;
    // The keypad bit is dropped without disturbing the others: only Shift's 4 is left.
    QTest::newRow("keypad is no hot-key modifier") << int(Qt::KeypadModifier | Qt::ShiftModifier) << 4;
}

void TestMyGlobalShortCut::modifiers()
{
    QFETCH(int, modifiers);
    QFETCH(int, flags);
    QCOMPARE(hotKeyModifiers(Qt::KeyboardModifiers(modifiers)), quint32(flags));
}

void TestMyGlobalShortCut::parsedSequence_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("virtualKey");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("id");
    // The id is the virtual key XOR the flags, not their sum: 81 ^ 1 = 80 here, and 65 ^ 6 = 71
    // for Shift+Ctrl+A, whose flags are 4 + 2.
    QTest::newRow("ALT+Q") << "ALT+Q" << 81 << 1 << 80;
    QTest::newRow("CTRL+F4") << "CTRL+F4" << 115 << 2 << 113;
    QTest::newRow("Shift+Ctrl+A") << "Shift+Ctrl+A" << 65 << 6 << 71;
    QTest::newRow("Meta+Space") << "Meta+Space" << 32 << 8 << 40;
    QTest::newRow("ALT+, uses the table's 108") << "ALT+," << 108 << 1 << 109;
    // Only the first combination counts: X is 88, Ctrl is 2, and 88 ^ 2 = 90.
    QTest::newRow("later combinations ignored") << "Ctrl+X, Ctrl+Y" << 88 << 2 << 90;
    QTest::newRow("empty text") << "" << 0 << 0 << 0;
    // An unknown key voids the whole text: the flags are 0 as well, although ALT itself is
    // readable.
    QTest::newRow("no such key") << "ALT+Nonsense" << 0 << 0 << 0;
}

void TestMyGlobalShortCut::parsedSequence()
{
    QFETCH(QString, text);
    QFETCH(int, virtualKey);
    QFETCH(int, flags);
    QFETCH(int, id);
    MyGlobalShortCut shortcut(text, this);
    // The object is given `this` but must not become its child; it lives on the stack and is
    // destroyed at the end of the row.
    QCOMPARE(shortcut.parent(), nullptr);
    QCOMPARE(shortcut.virtualKey(), quint32(virtualKey));
    QCOMPARE(shortcut.modifierFlags(), quint32(flags));
    QCOMPARE(shortcut.hotKeyId(), quint32(id));
    QVERIFY(!shortcut.isRegistered()); // offscreen: no system to register with
}

QTEST_MAIN(TestMyGlobalShortCut)
#include "tst_myglobalshortcut.moc"
