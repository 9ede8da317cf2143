/*
 * Drives the radical practice window as a user would, with keys, input method commits, clicks and
 * a drag, and reads the result from its labels and from the myApp settings. init writes small sets
 * of pictures into a fresh folder before a window is made, since the window shows its first item
 * right after construction. The windows get noShuffle as their source of random numbers, so the
 * items come in sorted order. Where a setting must last, the test spoils the value in memory and
 * calls ReadConfig to see the stored one come back.
 */
#include "app/core/myapp.h"
#include "practice/zigen.h"
#include "tests/support/testfolder.h"
#include "tests/support/windowtest.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace
{

// A tiny picture of the given size in the given format.
QByteArray picture(const QSize &size, const char *format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save needs a device that is open for writing. The bytes land in the array behind the
    // buffer, which is then returned.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

// The radical practice window (字根练习): its form, answers typed into the field, the
// pictures, the hint and the progress button.
class TestZigen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void form();
    void answersTypedIntoTheField();
    void picturesThatDoNotLoad();
    void hintFollowsTheCheckBox();
    void saveProgressShowsItsNotice();
    void combosChooseSchemeAndSet();
    void dragStoresThePosition();

private:
    QString text(zigen &window, const char *label) { return childNamed<QLabel>(&window, label)->text(); }
    // The overload with Qt::ReturnByValue gives a null pixmap when the label has none, so no
    // pointer has to be checked.
    bool hasPicture(zigen &window) { return !childNamed<QLabel>(&window, "label")->pixmap(Qt::ReturnByValue).isNull(); }
    // Keeps the sorted order: the tests know which item comes.
    static RandomDraw noShuffle()
    {
        return [] { return 0; };
    }

    std::unique_ptr<TestFolder> m_folder;
};

void TestZigen::init()
{
    m_folder = std::make_unique<TestFolder>();
    myApp::ResetConfigToDefaults();
    // The main set of scheme 86 has three items, which the tests count on: 3 in the label, and
    // 33.33% for the first. The digit in a1.png is not part of the answer, which is a.
    QVERIFY(m_folder->writeFile(QStringLiteral("字根/86/全部字根/a1.png"), picture(QSize(40, 40))));
    QVERIFY(m_folder->writeFile(QStringLiteral("字根/86/全部字根/b.png"), picture(QSize(40, 40))));
    QVERIFY(m_folder->writeFile(QStringLiteral("字根/86/全部字根/c.bmp"), picture(QSize(40, 40), "BMP")));
    // The first 30 bytes end inside the PNG header, which takes 33 (8 for the signature, 25 for
    // the first chunk), so the picture cannot be decoded.
    QVERIFY(m_folder->writeFile(QStringLiteral("字根/86/破图/d.png"), picture(QSize(40, 40)).left(30)));
    // A complete and valid file, so it is refused for its dimensions and not for broken data.
    QVERIFY(m_folder->writeFile(QStringLiteral("字根/86/破图/e.png"), picture(QSize(6000, 1))));
    // One item only, so a change to scheme 98 shows in the count.
    QVERIFY(m_folder->writeFile(QStringLiteral("字根/98/全部字根/k.png"), picture(QSize(40, 40))));
}

void TestZigen::cleanup()
{
    m_folder.reset();
}

void TestZigen::form()
{
    // Set before the window is made, because it takes its position from them in the constructor.
    myApp::X = 120;
    myApp::Y = 80;
    zigen window(nullptr, noShuffle());
    QCOMPARE(window.size(), QSize(795, 335));
    // Equal minimum and maximum mean that the window cannot be resized.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.pos(), QPoint(120, 80));
    QCOMPARE(window.windowModality(), Qt::ApplicationModal);
    const Qt::WindowFlags flags = Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint;
    // The mask also holds the stay-on-top flag while the expected value does not, so the check
    // fails if that flag is set.
    QCOMPARE(window.windowFlags() & (flags | Qt::WindowStaysOnTopHint), flags);
    QCOMPARE(text(window, "lab_Title"), QStringLiteral("字根练习"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Children of a window that is not shown are never visible, so this says something only after
    // show().
    QVERIFY(!childNamed<QPushButton>(&window, "btnMenu_Max")->isVisible());
    QVERIFY(!childNamed<QPushButton>(&window, "btnMenu")->isVisible());
    QCOMPARE(childNamed<QComboBox>(&window, "comboBox_2")->currentText(), QStringLiteral("86"));
    QCOMPARE(childNamed<QComboBox>(&window, "comboBox")->currentText(), QStringLiteral("全部字根"));
    // init makes two set folders for scheme 86, so not all four entries stand for a folder.
    QCOMPARE(childNamed<QComboBox>(&window, "comboBox")->count(), 4);
    QVERIFY(childNamed<QCheckBox>(&window, "checkBox")->isChecked());
    QCOMPARE(text(window, "zglabel"), QStringLiteral("字根数:3个"));
    QCOMPARE(text(window, "dqlabel"), QStringLiteral("当前字根:第1个"));
    // The current item is counted as reached: 1 of 3 is 33.33%, and the last item already gives
    // 100.00%.
    QCOMPARE(text(window, "jdlabel"), QStringLiteral("进度:33.33%"));
    QVERIFY(hasPicture(window));
}

void TestZigen::answersTypedIntoTheField()
{
    zigen window(nullptr, noShuffle());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *field = childNamed<QLineEdit>(&window, "lineEdit");
    // A lone Shift and an update that commits nothing are no answer: nothing is written.
    QTest::keyClick(field, Qt::Key_Shift);
    // The event carries "a" as text still being composed and has no commit string.
    QInputMethodEvent preedit(QStringLiteral("a"), {});
    QApplication::sendEvent(field, &preedit);
    QCOMPARE(myApp::Wro, QString());
    QVERIFY(!QFile::exists(m_folder->filePath(QStringLiteral("CONFIG/settings.ini"))));
    // Upper case is wrong; the field never shows what is typed.
    QTest::keyClick(field, 'A', Qt::ShiftModifier);
    // A wrong answer adds the item's file name and a | to the collection, and the item stays the
    // current one.
    QCOMPARE(myApp::Wro, QStringLiteral("a1.png|"));
    QCOMPARE(field->text(), QString());
    QCOMPARE(text(window, "dqlabel"), QStringLiteral("当前字根:第1个"));
    QTest::keyClick(field, Qt::Key_A);
    QCOMPARE(text(window, "dqlabel"), QStringLiteral("当前字根:第2个"));
    // The right answer takes the item out of the collection again, besides moving on to the next.
    QCOMPARE(myApp::Wro, QString());
    // An input method's commit answers too; one of two characters never equals the key.
    commitText(field, QStringLiteral("bb"));
    QCOMPARE(text(window, "dqlabel"), QStringLiteral("当前字根:第2个"));
    commitText(field, QStringLiteral("b"));
    QCOMPARE(text(window, "dqlabel"), QStringLiteral("当前字根:第3个"));
    QCOMPARE(text(window, "jdlabel"), QStringLiteral("进度:100.00%"));
    QCOMPARE(field->text(), QString());
    // 下一个 moves on and wraps.
    QTest::mouseClick(childNamed<QPushButton>(&window, "pushButton"), Qt::LeftButton);
    // From the third of three items back to the first.
    QCOMPARE(text(window, "dqlabel"), QStringLiteral("当前字根:第1个"));
}

void TestZigen::picturesThatDoNotLoad()
{
    // Chosen before the window is made, so it opens on this set.
    myApp::Pra = QStringLiteral("破图");
    zigen window(nullptr, noShuffle());
    // A broken picture and one too large to decode: no picture, the answer all the same.
    QCOMPARE(window.practice().currentItem(), QStringLiteral("d.png"));
    QVERIFY(!hasPicture(window));
    QTest::keyClick(childNamed<QLineEdit>(&window, "lineEdit"), Qt::Key_D);
    QCOMPARE(window.practice().currentItem(), QStringLiteral("e.png"));
    QVERIFY(!hasPicture(window));
    // The hint comes from the file name and does not need the picture.
    QCOMPARE(text(window, "bmlabel"), QStringLiteral(" <font color='red';><b>e</b></font>"));
}

void TestZigen::hintFollowsTheCheckBox()
{
    zigen window(nullptr, noShuffle());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(text(window, "bmlabel"), QStringLiteral(" <font color='red';><b>a</b></font>"));
    QTest::mouseClick(childNamed<QCheckBox>(&window, "checkBox"), Qt::LeftButton);
    QCOMPARE(text(window, "bmlabel"), QString());
    QVERIFY(!myApp::Bm);
    // The value in memory is made wrong on purpose. Only a stored false can bring it back through
    // ReadConfig.
    myApp::Bm = true;
    myApp::ReadConfig();
    QVERIFY(!myApp::Bm);
    // Off, the next item shows no hint either; a new window starts with the box unchecked.
    QTest::keyClick(childNamed<QLineEdit>(&window, "lineEdit"), Qt::Key_A);
    QCOMPARE(text(window, "bmlabel"), QString());
    zigen next(nullptr, noShuffle());
    // The first window still exists here; the new one takes the state of its box from the setting.
    QVERIFY(!childNamed<QCheckBox>(&next, "checkBox")->isChecked());
}

void TestZigen::saveProgressShowsItsNotice()
{
    zigen window(nullptr, noShuffle());
    QTest::keyClick(childNamed<QLineEdit>(&window, "lineEdit"), Qt::Key_A);
    auto *save = childNamed<QPushButton>(&window, "pushButton_3");
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(save->text(), QStringLiteral("保存成功"));
    // The position counts from 1: after one right answer the second item is current. Sitem keeps
    // the whole set in its order, each name followed by a |.
    QCOMPARE(myApp::Snum, 2);
    QCOMPARE(myApp::Sitem, QStringLiteral("a1.png|b.png|c.bmp|"));
    // The button's own text comes back after a while without another click.
    QTRY_COMPARE(save->text(), QStringLiteral("保存进度"));
    // Resumed in a new window: the shuffle button is off.
    myApp::Pra = QStringLiteral("上次进度");
    zigen resumed(nullptr, noShuffle());
    QVERIFY(!childNamed<QPushButton>(&resumed, "pushButton_2")->isEnabled());
    QCOMPARE(text(resumed, "dqlabel"), QStringLiteral("当前字根:第2个"));
}

void TestZigen::combosChooseSchemeAndSet()
{
    zigen window(nullptr, noShuffle());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *schemes = childNamed<QComboBox>(&window, "comboBox_2");
    // The combo box needs the focus for the arrow key, which picks the next entry like a user
    // without opening the list.
    schemes->setFocus();
    QTest::keyClick(schemes, Qt::Key_Down);
    QCOMPARE(myApp::Zgver, QStringLiteral("98"));
    // A change of scheme ends on the full set.
    QCOMPARE(myApp::Pra, QStringLiteral("全部字根"));
    QCOMPARE(text(window, "zglabel"), QStringLiteral("字根数:1个"));
    QCOMPARE(childNamed<QComboBox>(&window, "comboBox")->currentText(), QStringLiteral("全部字根"));
    QCOMPARE(childNamed<QComboBox>(&window, "comboBox_2")->currentText(), QStringLiteral("98"));
    // An empty wrong collection shows the empty set's labels and no picture.
    auto *sets = childNamed<QComboBox>(&window, "comboBox");
    sets->setFocus();
    QTest::keyClick(sets, Qt::Key_Down);
    QCOMPARE(myApp::Pra, QStringLiteral("错字收集"));
    // With no items there is no position and no percentage to work out, so the labels keep only
    // their captions.
    QCOMPARE(text(window, "zglabel"), QStringLiteral("字根数:"));
    QCOMPARE(text(window, "dqlabel"), QStringLiteral("当前字根:"));
    QCOMPARE(text(window, "jdlabel"), QStringLiteral("进度:"));
    QCOMPARE(text(window, "bmlabel"), QString());
    QVERIFY(!hasPicture(window));
}

void TestZigen::dragStoresThePosition()
{
    zigen window(nullptr, noShuffle());
    window.move(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Read after the window is exposed, because the window manager may have placed it elsewhere
    // than at 100, 100.
    const QPoint start = window.pos();
    // Pressed at (5, 5) and moved to (35, 25) with the button held, the window must follow by the
    // difference of (30, 20). The global positions are built from start, so they fit the window's
    // real place.
    QMouseEvent press(
        QEvent::MouseButtonPress, QPoint(5, 5), start + QPoint(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    QMouseEvent move(
        QEvent::MouseMove, QPoint(35, 25), start + QPoint(35, 25), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
    QCOMPARE(window.pos(), start + QPoint(30, 20));
    // No release is sent, so the position has to be stored during the move itself.
    QCOMPARE(QPoint(myApp::X, myApp::Y), start + QPoint(30, 20));
    myApp::X = 0;
    // Reads the stored position over the 0 just set, which shows that the move reached the
    // settings file.
    myApp::ReadConfig();
    QCOMPARE(myApp::X, start.x() + 30);
}

XS_WINDOW_TEST_MAIN(TestZigen)
#include "tst_zigen.moc"
