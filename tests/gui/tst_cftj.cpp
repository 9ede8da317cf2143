/*
 * Checks the character-split window cftj: a character entered by hand, pasted or taken from the
 * clipboard leads to a code in label3 and a picture in label5. init() writes the code tables and a
 * picture pack that holds one good picture and several that must be refused. It also clears the
 * clipboard, because the window reads it while being built and would otherwise start with a
 * character. Tests that expect a message box run the triggering edit inside answerMessageBoxes(),
 * which answers the boxes and returns their texts. The download case adds a local HTTP service and
 * catches the address meant for the browser.
 */
#include "app/core/myapp.h"
#include "practice/cftj.h"
#include "tests/support/fakehttpservice.h"
#include "tests/support/messageboxes.h"
#include "tests/support/resourcepack.h"
#include "tests/support/testfolder.h"
#include "tests/support/windowtest.h"

#include <QtCore/QBuffer>
#include <QtGui/QClipboard>
#include <QtGui/QImage>
#include <QtGui/QDesktopServices>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace
{

// A GIF of one pixel whose header states the given size.
QByteArray gifStating(int width, int height)
{
    // The pixel data stays that of one pixel whatever size is stated, so a few dozen bytes can
    // claim a huge picture.
    QByteArray gif
        = QByteArray::fromHex("47494638396101000100800000FFFFFF00000021F90401000000002C00000000010001000002024401003B");
    // The screen's size and the image's.
    for (const int at : { 6, 32 }) {
        // GIF stores sizes as 16 bits, low byte first: 20000 is 0x4E20 and is written as 20, then
        // 4E. Both places get the same size, so header and image agree. Values above 65535 do not
        // fit.
        gif[at] = char(width & 0xFF);
        gif[at + 1] = char(width >> 8);
        gif[at + 2] = char(height & 0xFF);
        gif[at + 3] = char(height >> 8);
    }
    return gif;
}

// A real picture, wider than any split picture may be.
QByteArray widePicture()
{
    // One pixel high, so the picture is small in memory and decodes without trouble; just its
    // width is out of the ordinary.
    QImage image(3000, 1, QImage::Format_RGB32);
    image.fill(Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file extension to derive it from. The pack
    // stores these PNG bytes under a .gif name.
    image.save(&buffer, "PNG");
    return bytes;
}

// Records the addresses the window hands to the system's browser.
class Browser : public QObject
{
    Q_OBJECT
public:
    // Kept in order of arrival, so a test can check the number of openings as well as the address.
    QList<QUrl> opened;
public slots:
    // Must stay an invokable slot taking a QUrl: QDesktopServices calls it by the name given to
    // setUrlHandler().
    void open(const QUrl &url) { opened << url; }
};

} // namespace

// The character-split window (拆分图解): its form, the entry field, the prefill from the
// clipboard, and what it shows of a look-up.
class TestCftj : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void form();
    void schemeNotListed();
    void prefill_data();
    void prefill();
    void fieldHoldsOneCharacter_data();
    void fieldHoldsOneCharacter();
    void malformedTableShowsTheErrorBox();
    void pictures_data();
    void pictures();
    void noPackNoSiteOffersTheDownload();
    void escapeCloses();

private:
    // A label without a picture returns a null pixmap, so this tells "nothing shown" from any real
    // picture, however small.
    bool hasPicture(cftj &window) { return !childNamed<QLabel>(&window, "label5")->pixmap(Qt::ReturnByValue).isNull(); }

    std::unique_ptr<TestFolder> m_folder;
};

void TestCftj::init()
{
    m_folder = std::make_unique<TestFolder>();
    myApp::ResetConfigToDefaults();
    // Has to come before any window is built, or text left by an earlier test would be looked up
    // at once.
    QGuiApplication::clipboard()->clear();
    // This table separates with a space and 98.txt with a tab. 大 and 人 have pictures in the pack
    // but no code here.
    QVERIFY(m_folder->writeFile(QStringLiteral("编码文件/86.txt"), "工 a\n王 g\n"));
    QVERIFY(m_folder->writeFile(QStringLiteral("编码文件/98.txt"), "工\taaa\n"));
    // Entries are named by scheme and character, as in 86cf/工.gif. Apart from 工 they are bad on
    // purpose: 王 states 20000 × 20000, 大 is 3000 wide and 人 is cut off after 20 bytes.
    QVERIFY(m_folder->writeFile(QStringLiteral("编码文件/86.rcc"),
        buildResourcePack({ { QStringLiteral("86cf/工.gif"), gifStating(1, 1) },
            { QStringLiteral("86cf/王.gif"), gifStating(20000, 20000) },
            { QStringLiteral("86cf/大.gif"), widePicture() },
            { QStringLiteral("86cf/人.gif"), gifStating(1, 1).left(20) } })));
}

void TestCftj::cleanup()
{
    m_folder.reset();
}

void TestCftj::form()
{
    cftj window;
    QCOMPARE(window.size(), QSize(351, 211));
    QCOMPARE(window.windowModality(), Qt::ApplicationModal);
    const Qt::WindowFlags flags = Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowStaysOnTopHint;
    QCOMPARE(window.windowFlags() & flags, flags);
    QCOMPARE(childNamed<QLabel>(&window, "lab_Title")->text(), QStringLiteral("拆分图解"));
    QCOMPARE(childNamed<QLabel>(&window, "label")->text(), QStringLiteral("单字:"));
    QCOMPARE(childNamed<QLabel>(&window, "label2")->text(), QStringLiteral("编码:"));
    QCOMPARE(childNamed<QLabel>(&window, "label4")->text(), QStringLiteral("拆分:"));
    auto *schemes = childNamed<QComboBox>(&window, "comboBox");
    QCOMPARE(schemes->count(), 2);
    QCOMPARE(schemes->itemText(0), QStringLiteral("86"));
    QCOMPARE(schemes->itemText(1), QStringLiteral("98"));
    QCOMPARE(schemes->currentText(), QStringLiteral("86"));
    QCOMPARE(childNamed<QLabel>(&window, "lab_Ico")->text(), QString(QChar(0xF00A)));
    QCOMPARE(childNamed<QAbstractButton>(&window, "btnMenu_Close")->text(), QString(QChar(0xF00D)));
    // The close button closes.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(childNamed<QAbstractButton>(&window, "btnMenu_Close"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
}

void TestCftj::schemeNotListed()
{
    myApp::Bb = QStringLiteral("五笔");
    cftj window;
    // A scheme missing from the list leaves the combo box without a selection instead of falling
    // back to the first entry.
    QCOMPARE(childNamed<QComboBox>(&window, "comboBox")->currentIndex(), -1);
    // Look-ups still use that scheme: no table, no pictures, no question.
    const QStringList boxes
        = answerMessageBoxes([&] { childNamed<QLineEdit>(&window, "lineEdit")->setText(QStringLiteral("工")); });
    QVERIFY(boxes.isEmpty());
    QCOMPARE(childNamed<QLabel>(&window, "label3")->text(), QString());
    // Choosing a scheme saves it and looks the character up again.
    auto *schemes = childNamed<QComboBox>(&window, "comboBox");
    schemes->setFocus();
    // From no selection, Down moves to the first row, 86. The key press counts as a user's choice,
    // so the saving and the new look-up run. The character 工 is still in the field and now finds
    // its code and picture.
    QTest::keyClick(schemes, Qt::Key_Down);
    QCOMPARE(myApp::Bb, QStringLiteral("86"));
    QCOMPARE(childNamed<QLabel>(&window, "label3")->text(), QStringLiteral("a"));
    QVERIFY(hasPicture(window));
}

void TestCftj::prefill_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("code");
    // The first character of the clipboard decides: 王者 gives 王, while x王 gives nothing although 王
    // follows.
    QTest::newRow("a character of the list") << QStringLiteral("王者") << QStringLiteral("王") << QStringLiteral("g");
    QTest::newRow("outside the list") << QStringLiteral("x王") << QString() << QString();
    QTest::newRow("outside the basic plane") << QStringLiteral("𠀀王") << QString() << QString();
    QTest::newRow("empty clipboard") << QString() << QString() << QString();
}

void TestCftj::prefill()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, field);
    QFETCH(QString, code);
    // Set before the window exists, since the clipboard is read during construction.
    QGuiApplication::clipboard()->setText(clipboard);
    cftj window;
    auto *edit = childNamed<QLineEdit>(&window, "lineEdit");
    QCOMPARE(edit->text(), field);
    // The prefilled character is selected, so the next one typed replaces it.
    QCOMPARE(edit->selectedText(), field);
    // Looked up before the window is shown.
    QCOMPARE(childNamed<QLabel>(&window, "label3")->text(), code);
    QCOMPARE(window.lookup().word(), field);
}

void TestCftj::fieldHoldsOneCharacter_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::newRow("several characters") << QStringLiteral("工王人") << QStringLiteral("工");
    // 𠀀 takes two UTF-16 units, a surrogate pair. Cutting the text to one QChar would leave half a
    // character.
    QTest::newRow("outside the basic plane") << QStringLiteral("𠀀工") << QStringLiteral("𠀀");
    QTest::newRow("one") << QStringLiteral("王") << QStringLiteral("王");
}

void TestCftj::fieldHoldsOneCharacter()
{
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    cftj window;
    auto *edit = childNamed<QLineEdit>(&window, "lineEdit");
    QSignalSpy changes(edit, &QLineEdit::textChanged);
    // Set after the window is built, so the prefill finds an empty clipboard and the text arrives
    // by paste() alone.
    QGuiApplication::clipboard()->setText(pasted);
    edit->paste();
    QCOMPARE(edit->text(), kept);
    QCOMPARE(window.lookup().word(), kept);
    // Typed over a character: the field keeps one.
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("ab"));
    // The second letter is dropped and does not replace the first.
    QCOMPARE(edit->text(), QStringLiteral("a"));
    // Two units is the most one character needs. Checking every reported change, not just the
    // final text, shows that listeners never receive the untrimmed paste: 工王人 would appear as a
    // text of size 3.
    for (const QList<QVariant> &change : qAsConst(changes))
        QVERIFY(change.first().toString().size() <= 2);
}

void TestCftj::malformedTableShowsTheErrorBox()
{
    // The space after the code is the malformed part. The file is replaced before the window is
    // built, and the pack still has a picture for 工, so the missing picture below follows from the
    // table error.
    QVERIFY(m_folder->writeFile(QStringLiteral("编码文件/86.txt"), "工 a \n王 g\n"));
    cftj window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QStringList boxes
        = answerMessageBoxes([&] { childNamed<QLineEdit>(&window, "lineEdit")->setText(QStringLiteral("工")); });
    QCOMPARE(boxes, QStringList({ QStringLiteral("编码文件格式异常，请参考默认文件格式！") }));
    QCOMPARE(childNamed<QLabel>(&window, "label3")->text(), QString());
    QVERIFY(!hasPicture(window));
}

void TestCftj::pictures_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("shown");
    QTest::newRow("a picture of the pack") << QStringLiteral("工") << true;
    // 20000 × 20000 would be 400 million pixels, about 1.6 GB at four bytes each, if the stated
    // size were believed. 王 has a code in 86.txt, so it is just the picture that is held back.
    QTest::newRow("a picture stating 20000 × 20000") << QStringLiteral("王") << false;
    QTest::newRow("a picture of 3000 × 1") << QStringLiteral("大") << false;
    QTest::newRow("a broken picture") << QStringLiteral("人") << false;
    QTest::newRow("not in the pack") << QStringLiteral("天") << false;
}

void TestCftj::pictures()
{
    QFETCH(QString, character);
    QFETCH(bool, shown);
    cftj window;
    childNamed<QLineEdit>(&window, "lineEdit")->setText(character);
    QCOMPARE(hasPicture(window), shown);
    // The picture is shown at its own size, not stretched to the label.
    if (shown)
        QCOMPARE(childNamed<QLabel>(&window, "label5")->pixmap(Qt::ReturnByValue).size(), QSize(1, 1));
    // Emptying the field clears code and picture.
    childNamed<QLineEdit>(&window, "lineEdit")->clear();
    QVERIFY(!hasPicture(window));
    QCOMPARE(childNamed<QLabel>(&window, "label3")->text(), QString());
}

void TestCftj::noPackNoSiteOffersTheDownload()
{
    // The table 86.txt stays, so a code can still be found while pictures cannot.
    QVERIFY(QFile::remove(m_folder->filePath(QStringLiteral("编码文件/86.rcc"))));
    QVERIFY(m_folder->writeFile(
        QStringLiteral("CONFIG/deploy.ini"), "[Deployment]\nSplitLibraryUrl=https://site.example/split-packs\n"));
    FakeHttpService service;
    QVERIFY(service.start());
    service.serveAsWebService(QStringLiteral("secret"));
    service.setReply("/", QByteArray()); // the site answers nothing
    Browser browser;
    // The handler is global to the application and does not take ownership of browser. It is set
    // before the window is built, so no address can reach a real browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    cftj window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The question depends on what the site answered, so the probe must have ended before a
    // character is entered.
    QTRY_VERIFY_WITH_TIMEOUT(!window.lookup().probing(), 15000);
    // 是 opens the download page and shows nothing.
    const QStringList boxes
        = answerMessageBoxes([&] { childNamed<QLineEdit>(&window, "lineEdit")->setText(QStringLiteral("工")); });
    // Undone before the comparisons, since a failing QCOMPARE leaves the function at once and
    // would skip it.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(boxes, QStringList({ QStringLiteral("缺少拆分库，是否下载？") }));
    QCOMPARE(browser.opened, QList<QUrl>({ QUrl(QStringLiteral("https://site.example/split-packs")) }));
    // The code is shown even though the pack is missing; just the picture waits for the download.
    QCOMPARE(childNamed<QLabel>(&window, "label3")->text(), QStringLiteral("a"));
    QVERIFY(!hasPicture(window));
}

void TestCftj::escapeCloses()
{
    cftj window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Another key first, to show that it is Escape and not any key press that closes the window.
    QTest::keyClick(&window, Qt::Key_A);
    QVERIFY(window.isVisible());
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

XS_WINDOW_TEST_MAIN(TestCftj)
#include "tst_cftj.moc"
