/*
 * Drives the lookup window bmcx through its child widgets, found by object name, and compares the
 * visible state and the result text. QtTest calls init() before and cleanup() after each test
 * function and each data row, so the tables on disk are written afresh every time. search() fills
 * the entry field, sets the output form and clicks the button; result() then reads what came out.
 * The two tables hold the same entries in a different order, which is what lets a test tell from
 * the result which one is in use. The last test goes through the main window's command instead and
 * follows a tool window from opening to deletion.
 */
#include "app/core/myapp.h"
#include "mainwindow/context.h"
#include "mainwindow/frmmain.h"
#include "practice/bmcx.h"
#include "practice/cftj.h"
#include "practice/toolwindowfeature.h"
#include "practice/zigen.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/testfolder.h"
#include "tests/support/windowtest.h"

#include <QtGui/QClipboard>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

// The code-table lookup window (编码查询), and the practice tools opening from their menu.
class TestBmcx : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void formAndTables();
    void searchInBothForms();
    void pasteAndResultStayPlainText();
    void choosingATableReopensIt();
    void maximiseToggle();
    void noTableFiles();
    void eachUseOpensANewWindow_data();
    void eachUseOpensANewWindow();

private:
    void search(bmcx &window, const QString &text, bool textAndCodes);
    QString result(bmcx &window) { return childNamed<QTextEdit>(&window, "txt2")->toPlainText(); }

    // Owns the folder from init() to cleanup(). eachUseOpensANewWindow() gives it up earlier; the
    // reset in cleanup() then does nothing, as the pointer is already null.
    std::unique_ptr<TestFolder> m_folder;
};

void TestBmcx::init()
{
    m_folder = std::make_unique<TestFolder>();
    myApp::ResetConfigToDefaults();
    // The order of the lines matters. Here the word 中国 stands before its single characters, so 中国
    // becomes khlg; in 98.txt the characters come first, so the same text becomes k and l. Sorting
    // either file would make the two tables indistinguishable to the tests.
    QVERIFY(m_folder->writeFile(QStringLiteral("编码文件/86.txt"), "中国\tkhlg\n中\tk\n国\tl\n"));
    QVERIFY(m_folder->writeFile(QStringLiteral("编码文件/98.txt"), "中\tk\n国\tl\n中国\tkhlg\n"));
    // Shares the base name of a table but has another extension. formAndTables() expects two
    // entries in the list, so this file must stay out of it.
    QVERIFY(m_folder->writeFile(QStringLiteral("编码文件/86.rcc"), "not a table"));
}

void TestBmcx::cleanup()
{
    m_folder.reset();
}

// Sets the check box before the click because the output form is read when the search runs.
// setChecked() states the wanted form outright, so the helper works whatever an earlier search
// left behind.
void TestBmcx::search(bmcx &window, const QString &text, bool textAndCodes)
{
    childNamed<QTextEdit>(&window, "txt1")->setPlainText(text);
    childNamed<QCheckBox>(&window, "checkBox")->setChecked(textAndCodes);
    QTest::mouseClick(childNamed<QPushButton>(&window, "search"), Qt::LeftButton);
}

void TestBmcx::formAndTables()
{
    bmcx window;
    QCOMPARE(childNamed<QLabel>(&window, "lab_Title")->text(), QStringLiteral("编码查询"));
    QCOMPARE(window.size(), QSize(512, 362));
    QCOMPARE(window.windowModality(), Qt::ApplicationModal);
    const Qt::WindowFlags flags = Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowStaysOnTopHint;
    // Masked with the expected flags, since windowFlags() also carries the window type and
    // possibly other hints; a plain comparison would fail on those.
    QCOMPARE(window.windowFlags() & flags, flags);
    QVERIFY(window.property("Form").toBool());
    auto *tables = childNamed<QComboBox>(&window, "mabiao");
    QCOMPARE(tables->count(), 2);
    QCOMPARE(tables->itemText(0), QStringLiteral("86.txt"));
    QCOMPARE(tables->itemText(1), QStringLiteral("98.txt"));
    // The first table is selected from the start, so tests that never touch the list search with
    // 86.txt.
    QCOMPARE(tables->currentIndex(), 0);
    QVERIFY(!childNamed<QCheckBox>(&window, "checkBox")->isChecked());
    QCOMPARE(childNamed<QPushButton>(&window, "btnMenu_Close")->text(), QString(QChar(0xF00D)));
    QCOMPARE(childNamed<QPushButton>(&window, "btnMenu_Min")->text(), QString(QChar(0xF068)));
    QCOMPARE(childNamed<QLabel>(&window, "lab_Ico")->text(), QString(QChar(0xF00A)));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Checked after show() because isVisible() is false for every child of a window not yet shown;
    // earlier the check would pass without proving that this button is hidden.
    QVERIFY(!childNamed<QPushButton>(&window, "btnMenu")->isVisible());
    QCOMPARE(childNamed<QTextEdit>(&window, "txt1")->font().pointSize(), 15);
    // Escape closes the window.
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

void TestBmcx::searchInBothForms()
{
    bmcx window;
    search(window, QStringLiteral("中国人中"), false);
    // 中国 gives khlg and the last 中 gives k, with a space after each code. 人 is in neither table
    // and is kept as it is, without a space.
    QCOMPARE(result(window), QStringLiteral("khlg 人k "));
    // The format is read at each search.
    childNamed<QCheckBox>(&window, "checkBox")->setChecked(true);
    // Ticking the box alone leaves the old result standing; the next click on the search button
    // applies it.
    QCOMPARE(result(window), QStringLiteral("khlg 人k "));
    search(window, QStringLiteral("中国人中"), true);
    // With both wanted, each match is followed by its code. The 中 inside the matched 中国 gets no
    // code of its own, otherwise a k would appear between 中 and 国.
    QCOMPARE(result(window), QStringLiteral("中国khlg 人中k "));
    search(window, QString(), true);
    QCOMPARE(result(window), QString());
    // 复制 puts the result on the clipboard.
    search(window, QStringLiteral("国"), false);
    QTest::mouseClick(childNamed<QPushButton>(&window, "copy"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("l "));
}

void TestBmcx::pasteAndResultStayPlainText()
{
    bmcx window;
    // Tags and a double space are what a rich-text field would swallow or collapse. Both have to
    // come back unchanged from toPlainText(), in the entry field and in the result.
    const QString typed = QStringLiteral("<b>中国</b>  人");
    QGuiApplication::clipboard()->setText(typed);
    QTest::mouseClick(childNamed<QPushButton>(&window, "paste"), Qt::LeftButton);
    QCOMPARE(childNamed<QTextEdit>(&window, "txt1")->toPlainText(), typed);
    childNamed<QCheckBox>(&window, "checkBox")->setChecked(true);
    QTest::mouseClick(childNamed<QPushButton>(&window, "search"), Qt::LeftButton);
    // Just the table entry changes: 中国 gains its code and a space, while the tags and the two
    // spaces around it stay.
    QCOMPARE(result(window), QStringLiteral("<b>中国khlg </b>  人"));
    // An empty clipboard pastes an empty text.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(childNamed<QPushButton>(&window, "paste"), Qt::LeftButton);
    QCOMPARE(childNamed<QTextEdit>(&window, "txt1")->toPlainText(), QString());
}

void TestBmcx::choosingATableReopensIt()
{
    bmcx window;
    auto *tables = childNamed<QComboBox>(&window, "mabiao");
    // A key press makes the combo box emit activated(), as a choice by hand does.
    // setCurrentIndex() would change the row without that signal.
    QTest::keyClick(tables, Qt::Key_Down); // a choice of the user's
    QCOMPARE(tables->currentIndex(), 1);
    search(window, QStringLiteral("中国人中"), false);
    // 98.txt lists 中 and 国 before 中国, so the characters are replaced first and the word is no
    // longer there to match. With 86.txt still in use the result would be "khlg 人k ".
    QCOMPARE(result(window), QStringLiteral("k l 人k "));
    // The same table again, and a second search: the same result.
    QVERIFY(QMetaObject::invokeMethod(tables, "activated", Q_ARG(QString, tables->currentText())));
    search(window, QStringLiteral("中国人中"), false);
    QCOMPARE(result(window), QStringLiteral("k l 人k "));
}

void TestBmcx::maximiseToggle()
{
    bmcx window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Taken once the window is exposed, when its geometry has settled; restoring is compared with
    // this rectangle.
    const QRect normal = window.geometry();
    auto *max = childNamed<QPushButton>(&window, "btnMenu_Max");
    QCOMPARE(max->text(), QString(QChar(0xF096)));
    QCOMPARE(max->toolTip(), QStringLiteral("最大化"));
    QTest::mouseClick(max, Qt::LeftButton);
    // The window fills the available area, which leaves out space taken by a taskbar or panel, and
    // not the whole screen.
    QCOMPARE(window.geometry(), QGuiApplication::primaryScreen()->availableGeometry());
    QCOMPARE(max->text(), QString(QChar(0xF079)));
    QCOMPARE(max->toolTip(), QStringLiteral("还原"));
    // A double click on the title restores.
    QTest::mouseDClick(childNamed<QLabel>(&window, "lab_Title"), Qt::LeftButton);
    QCOMPARE(window.geometry(), normal);
    QCOMPARE(max->text(), QString(QChar(0xF096)));
    QCOMPARE(max->toolTip(), QStringLiteral("最大化"));
}

void TestBmcx::noTableFiles()
{
    // Removed before the window is built, so the list is filled from a folder that does not exist.
    QVERIFY(QDir(m_folder->filePath(QStringLiteral("编码文件"))).removeRecursively());
    bmcx window;
    QCOMPARE(childNamed<QComboBox>(&window, "mabiao")->count(), 0);
    search(window, QStringLiteral("中国"), true);
    // Without a table nothing matches, so the text comes back unchanged, even with codes asked
    // for.
    QCOMPARE(result(window), QStringLiteral("中国"));
}

void TestBmcx::eachUseOpensANewWindow_data()
{
    // The command travels as an int, a type QtTest can store without registering the enum; the
    // test casts it back. The title is what identifies the opened window.
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("title");
    QTest::newRow("编码查询") << int(Command::CodeLookup) << QStringLiteral("编码查询");
    QTest::newRow("拆分图解") << int(Command::CharacterSplit) << QStringLiteral("拆分图解");
    QTest::newRow("字根练习") << int(Command::RadicalPractice) << QStringLiteral("字根练习");
}

void TestBmcx::eachUseOpensANewWindow()
{
    QFETCH(int, command);
    QFETCH(QString, title);
    m_folder.reset();
    QGuiApplication::clipboard()->clear();
    MainWindowFixture fixture;
    QVERIFY(fixture.context().commands().run(Command(command)));
    // The feature is found by its effect: after the command has run, the one holding a live
    // latestWindow is taken. It is kept for the second use, while the window itself goes away.
    ToolWindowFeature *feature = nullptr;
    for (ToolWindowFeature *f : fixture.window().findChildren<ToolWindowFeature *>()) {
        if (f->latestWindow)
            feature = f;
    }
    QVERIFY(feature);
    QPointer<QWidget> first = feature->latestWindow;
    QVERIFY(first->isVisible());
    // Having no parent, the window is not deleted along with the main window, so its life has to
    // end by closing.
    QVERIFY(!first->parent());
    QCOMPARE(first->findChild<QLabel *>(QStringLiteral("lab_Title"))->text(), title);
    // Closing ends the window, and so does Escape; the next use makes another.
    QTest::keyClick(first, Qt::Key_Escape);
    // The QPointer turns null once the window is deleted, not merely hidden. QTRY_VERIFY keeps the
    // event loop running meanwhile, as the deletion may come after the key press has returned.
    QTRY_VERIFY(!first);
    QVERIFY(fixture.context().commands().run(Command(command)));
    // The old window is known to be gone, so a non-null pointer here means that a second one was
    // created.
    QVERIFY(feature->latestWindow);
    QVERIFY(feature->latestWindow->isVisible());
    feature->latestWindow->close();
    QTRY_VERIFY(!feature->latestWindow);
}

XS_WINDOW_TEST_MAIN(TestBmcx)
#include "tst_bmcx.moc"
