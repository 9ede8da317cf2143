/*
 * Pins down the appearance rules as plain functions from settings to style sheets, menu texts and
 * refusals, so they can be checked without building a window. Most tests are tables: a _data
 * function supplies rows, and the function of the same name runs once per row. The small helper
 * state() builds the input flags that the pane, table and restore tests share. The picture test
 * works on real files in a temporary folder, and the reset and colour tests touch the static
 * settings of myApp. Expected sheets are compared as whole strings, so a changed blank or
 * semicolon in a rule fails here.
 */
#include "app/core/myapp.h"
#include "features/core/appearance.h"
#include "features/core/skins.h"
#include "tests/support/testfolder.h"

#include <QtTest/QtTest>

// The pane and table rules, the picture, the entries' texts and refusals, reset and the
// stretch factors.
class TestAppearance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void paneRule_data();
    void paneRule();
    void tableRule_data();
    void tableRule();
    void picture_data();
    void picture();
    void pictureEntry_data();
    void pictureEntry();
    void fullWindowEntry_data();
    void fullWindowEntry();
    void pictureAfterSkin_data();
    void pictureAfterSkin();
    void tableUnderThePicture();
    void actionTexts();
    void colourEntries_data();
    void colourEntries();
    void priorityRefusedWhileTyping_data();
    void priorityRefusedWhileTyping();
    void resetValues();
    void stretchFactors_data();
    void stretchFactors();
};

// Lets addColumn and QFETCH carry the struct inside a QVariant. The macro has to stand outside any
// namespace and ahead of the first use of the type in a column.
Q_DECLARE_METATYPE(AppearanceState)

namespace
{

// The letters are those of the row names below: S the skin styles the pane, O the picture is open,
// F it fills the window, P the user's own colours have priority; t is S for the table. The panel
// colour #444444 differs from the user colours in the tests, so a sheet shows which source it
// took.
AppearanceState state(bool s, bool o, bool f, bool p, bool t = false)
{
    AppearanceState a;
    a.skinStylesPane = s;
    a.skinStylesTable = t;
    a.openBackground = o;
    a.fullScreenBackground = f;
    a.stylePriority = p;
    a.panelColor = QStringLiteral("#444444");
    return a;
}

} // namespace

void TestAppearance::initTestCase()
{
    // Qt Test calls this once before the first test, so the skin lists are filled by the time rows
    // with names such as "white" and "mine" run.
    initSkinLists();
}

// The rows spell out an order of precedence. O and F together make the pane transparent, whatever
// S says, and P then adds just the text colour. Next comes S: with P the text colour alone is set,
// without P nothing is changed. Otherwise P picks the user's background and text colour, and
// without P the panel colour is used.
void TestAppearance::paneRule_data()
{
    QTest::addColumn<AppearanceState>("in");
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("sheet");
    const QString clear = QStringLiteral("QTextEdit{background-color: rgba(255, 255, 224, 0%);}");
    const QString clearColoured = QStringLiteral("QTextEdit{background-color: rgba(255, 255, 224, 0%);color:#112233;}");
    QTest::newRow("O and F, P on") << state(false, true, true, true) << true << clearColoured;
    QTest::newRow("O and F, P off") << state(false, true, true, false) << true << clear;
    QTest::newRow("O and F win over S") << state(true, true, true, false) << true << clear;
    QTest::newRow("S, P on") << state(true, false, false, true) << true << "QTextEdit{color:#112233;}";
    // change is false here, which tells this case apart from a rule that would set an empty sheet:
    // the pane keeps what the skin gave it.
    QTest::newRow("S, P off: the skin's rule") << state(true, false, false, false) << false << "";
    QTest::newRow("S with O alone, P off") << state(true, true, false, false) << false << "";
    QTest::newRow("otherwise, P on") << state(false, false, false, true) << true
                                     << "QTextEdit{background-color:#f4f7fc;color:#112233;}";
    QTest::newRow("otherwise, P off") << state(false, false, false, false) << true
                                      << "QTextEdit{background-color:#444444;}";
    // The picture shows through the pane when both O and F are set; with one of them the pane must
    // stay opaque.
    QTest::newRow("O alone keeps the normal rule")
        << state(false, true, false, false) << true << "QTextEdit{background-color:#444444;}";
    QTest::newRow("F alone keeps the normal rule")
        << state(false, false, true, true) << true << "QTextEdit{background-color:#f4f7fc;color:#112233;}";
}

void TestAppearance::paneRule()
{
    QFETCH(AppearanceState, in);
    QFETCH(bool, change);
    QFETCH(QString, sheet);
    const PaneStyle style = paneStyle(in, QStringLiteral("#112233"), QStringLiteral("#f4f7fc"));
    QCOMPARE(style.change, change);
    QCOMPARE(style.sheet, sheet);
    // Either pane follows the rule with its own text and background colours.
    QString other = sheet;
    // The expected sheet is rewritten with a second pair of colours. In rows that hold neither
    // colour the replacement does nothing, so these also prove that the sheet ignores both
    // arguments.
    other.replace(QStringLiteral("#112233"), QStringLiteral("#abcdef"))
        .replace(QStringLiteral("#f4f7fc"), QStringLiteral("#fedcba"));
    QCOMPARE(paneStyle(in, QStringLiteral("#abcdef"), QStringLiteral("#fedcba")).sheet, other);
}

// For the table the skin's flag comes first and wins even over P, as the first row shows; after it
// P chooses between the user's background and the panel colour. O, F and the pane's own S have no
// say here.
void TestAppearance::tableRule_data()
{
    QTest::addColumn<AppearanceState>("in");
    QTest::addColumn<QString>("sheet");
    QTest::newRow("skin paints the table")
        << state(false, false, false, true, true) << "QTableView{background-color: rgba(255, 255, 224, 0%);}";
    QTest::newRow("P on") << state(false, false, false, true) << "QTableView{background-color:#f4f7fc}";
    QTest::newRow("P off") << state(false, false, false, false) << "QTableView{background-color:#444444}";
    QTest::newRow("pane flag does not matter")
        << state(true, true, true, false) << "QTableView{background-color:#444444}";
}

void TestAppearance::tableRule()
{
    QFETCH(AppearanceState, in);
    QFETCH(QString, sheet);
    QCOMPARE(tableStyle(in, QStringLiteral("#f4f7fc")), sheet);
}

void TestAppearance::picture_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("picture");
    QTest::newRow("jpg") << QStringList { QStringLiteral("images/background.jpg") } << "./images/background.jpg";
    QTest::newRow("png") << QStringList { QStringLiteral("images/background.png") } << "./images/background.png";
    // The png is written first, so the answer comes from the preferred name and not from the order
    // of creation.
    QTest::newRow("jpg before png") << QStringList { QStringLiteral("images/background.png"),
        QStringLiteral("images/background.jpg") }
                                    << "./images/background.jpg";
    QTest::newRow("absent") << QStringList { QStringLiteral("images/other.jpg") } << "";
    // Writing background.jpg/x turns background.jpg into a folder. It must not count as a picture,
    // and the search goes on to the png.
    QTest::newRow("a folder named like the picture") << QStringList { QStringLiteral("images/background.jpg/x"),
        QStringLiteral("images/background.png") } << "./images/background.png";
    QTest::newRow("no images folder") << QStringList() << "";
    // The file name is matched with its case, so Background.JPG is not found.
    QTest::newRow("other case") << QStringList { QStringLiteral("images/Background.JPG") } << "";
}

void TestAppearance::picture()
{
    QFETCH(QStringList, files);
    QFETCH(QString, picture);
    TestFolder folder;
    for (const QString &file : files)
        QVERIFY(folder.writeFile(file, "x"));
    // The result starts with "./images/" even when a folder is passed in; the folder tells where
    // to look and is not part of the answer.
    QCOMPARE(backgroundPicture(folder.path()), picture);
    // The working directory is the default folder: TestFolder makes its folder current.
    QCOMPARE(backgroundPicture(), picture);
    if (!picture.isEmpty())
        QCOMPARE(backgroundPictureSheet(picture),
            QStringLiteral("#frmMain{background-image:url(") + picture + QStringLiteral(")}"));
}

// A refusal is a notice with the flag left as it was and no sheet or text, so the caller has
// nothing to apply. Success has an empty notice, the flipped flag, a window sheet and the menu
// text for the next click. The title gradient is wanted just when the picture goes off.
void TestAppearance::pictureEntry_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("before");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("after");
    QTest::addColumn<QString>("windowSheet");
    QTest::addColumn<bool>("titleGradient");
    QTest::addColumn<QString>("text");
    const QString custom = QStringLiteral("该功能仅自带皮肤支持，自定义皮肤请通过编辑皮肤源文件方式实现");
    const QString missing = QStringLiteral("将背景图片命名为background.jpg放置于跟打器同目录images文件夹下");
    const QString jpg = QStringLiteral("./images/background.jpg");
    const QString png = QStringLiteral("./images/background.png");
    QTest::newRow("on, jpg") << "psblack" << false << jpg << "" << true
                             << "#frmMain{background-image:url(./images/background.jpg)}" << false << "关闭背景图";
    QTest::newRow("on, png") << "white" << false << png << "" << true
                             << "#frmMain{background-image:url(./images/background.png)}" << false << "关闭背景图";
    // Switching off sets background-image:none explicitly. An empty sheet would look the same as a
    // refusal, where the window sheet is empty too.
    QTest::newRow("off") << "white" << true << jpg << "" << false << "#frmMain{background-image:none}" << true
                         << "打开背景图";
    QTest::newRow("absent") << "psblack" << false << "" << missing << false << "" << false << "";
    // With the file gone the entry cannot switch the picture off either: the flag stays true and
    // the user gets the hint about the file name.
    QTest::newRow("absent while on") << "psblack" << true << "" << missing << true << "" << false << "";
    QTest::newRow("custom skin") << "mine" << false << jpg << custom << false << "" << false << "";
    QTest::newRow("custom skin while on") << "mine" << true << jpg << custom << true << "" << false << "";
    // Built-in skins are recognised by exact spelling, so "White" is treated like a custom skin
    // while "white" is not.
    QTest::newRow("names are exact") << "White" << false << jpg << custom << false << "" << false << "";
}

void TestAppearance::pictureEntry()
{
    QFETCH(QString, style);
    QFETCH(bool, before);
    QFETCH(QString, picture);
    QFETCH(QString, notice);
    QFETCH(bool, after);
    QFETCH(QString, windowSheet);
    QFETCH(bool, titleGradient);
    QFETCH(QString, text);
    const PictureToggle toggle = toggleBackgroundPicture(style, before, picture);
    QCOMPARE(toggle.notice, notice);
    QCOMPARE(toggle.openBackground, after);
    QCOMPARE(toggle.windowSheet, windowSheet);
    QCOMPARE(toggle.titleGradient, titleGradient);
    QCOMPARE(toggle.actionText, text);
}

void TestAppearance::fullWindowEntry_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::addColumn<QString>("text");
    QTest::newRow("on") << "flatblue" << false << true << "关闭背景图全屏";
    QTest::newRow("off") << "flatblue" << true << false << "开启背景图全屏";
    QTest::newRow("custom skin") << "mine" << false << false << "";
}

void TestAppearance::fullWindowEntry()
{
    QFETCH(QString, style);
    QFETCH(bool, before);
    QFETCH(bool, after);
    QFETCH(QString, text);
    const FullScreenToggle toggle = toggleFullScreenBackground(style, before);
    QCOMPARE(toggle.fullScreenBackground, after);
    QCOMPARE(toggle.actionText, text);
    // Exactly one of the two is filled: a menu text on success, a notice on refusal. A result with
    // both or neither fails here.
    QCOMPARE(toggle.notice.isEmpty(), !text.isEmpty());
}

// After a change of skin the picture has to be put back from the stored flags. A sheet comes back
// when the skin is built in, O is set and the file exists. The full-window text depends on the
// flag F alone for a built-in skin, so it is given even if the picture is off or gone; a custom
// skin gets neither.
void TestAppearance::pictureAfterSkin_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<AppearanceState>("in");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("builtIn");
    QTest::addColumn<QString>("windowSheet");
    QTest::addColumn<QString>("fullScreenText");
    const QString jpg = QStringLiteral("./images/background.jpg");
    QTest::newRow("picture on") << "white" << state(false, true, false, false) << jpg << true
                                << "#frmMain{background-image:url(./images/background.jpg)}"
                                << "开启背景图全屏";
    QTest::newRow("picture on, full window") << "white" << state(false, true, true, false) << jpg << true
                                             << "#frmMain{background-image:url(./images/background.jpg)}"
                                             << "关闭背景图全屏";
    QTest::newRow("picture on, but gone") << "white" << state(false, true, false, false) << "" << true << ""
                                          << "开启背景图全屏";
    QTest::newRow("picture off") << "white" << state(false, false, true, false) << jpg << true << ""
                                 << "关闭背景图全屏";
    QTest::newRow("custom skin") << "mine" << state(false, true, true, false) << jpg << false << ""
                                 << "";
}

void TestAppearance::pictureAfterSkin()
{
    QFETCH(QString, style);
    QFETCH(AppearanceState, in);
    QFETCH(QString, picture);
    QFETCH(bool, builtIn);
    QFETCH(QString, windowSheet);
    QFETCH(QString, fullScreenText);
    const PictureRestore restore = restoredPicture(style, in, picture);
    QCOMPARE(restore.builtIn, builtIn);
    // The flag and the sheet must agree: showPicture is true exactly in the rows that expect a
    // sheet.
    QCOMPARE(restore.showPicture, !windowSheet.isEmpty());
    QCOMPARE(restore.windowSheet, windowSheet);
    QCOMPARE(restore.fullScreenText, fullScreenText);
}

// O and F together make the table transparent, even against P. If one of them is missing the usual
// table rule applies: with O and P the user's #f4f7fc, with F alone and P off the panel's #444444.
void TestAppearance::tableUnderThePicture()
{
    const QString clear = QStringLiteral("QTableView{background-color: rgba(255, 255, 224, 0%);}");
    QCOMPARE(backgroundTableStyle(state(false, true, true, true), QStringLiteral("#f4f7fc")), clear);
    QCOMPARE(backgroundTableStyle(state(false, true, false, true), QStringLiteral("#f4f7fc")),
        QStringLiteral("QTableView{background-color:#f4f7fc}"));
    QCOMPARE(backgroundTableStyle(state(false, false, true, false), QStringLiteral("#f4f7fc")),
        QStringLiteral("QTableView{background-color:#444444}"));
}

// A menu text names what the next click will do and not the present state: while the picture is
// open the entry reads "关闭背景图". For high DPI the stored mode 0 is the one offered for switching
// off, and any other value is offered for switching on.
void TestAppearance::actionTexts()
{
    QCOMPARE(backgroundActionText(true), QStringLiteral("关闭背景图"));
    QCOMPARE(backgroundActionText(false), QStringLiteral("打开背景图"));
    QCOMPARE(fullScreenActionText(true), QStringLiteral("关闭背景图全屏"));
    QCOMPARE(fullScreenActionText(false), QStringLiteral("开启背景图全屏"));
    QCOMPARE(priorityActionText(true), QStringLiteral("开启系统优先"));
    QCOMPARE(priorityActionText(false), QStringLiteral("开启自定义优先"));
    QCOMPARE(highDpiActionText(0), QStringLiteral("关闭高分屏优化"));
    QCOMPARE(highDpiActionText(1), QStringLiteral("开启高分屏优化"));
    QCOMPARE(highDpiActionText(7), QStringLiteral("开启高分屏优化"));
    QCOMPARE(toggledHighDpiMode(0), 1);
    QCOMPARE(toggledHighDpiMode(1), 0);
    // An unexpected stored value such as 7 goes to 0, so one click brings the setting back to the
    // two known modes.
    QCOMPARE(toggledHighDpiMode(7), 0);
    QCOMPARE(noBackgroundPictureSheet(), QStringLiteral("#frmMain{background-image:none}"));
    QCOMPARE(stretchPrompt(6, 2, 2), QStringLiteral("比例格式：6:2:2，重启软件生效"));
}

// Ties the name of a slot to the setting it edits, whether it needs P, and what has to be
// refreshed afterwards. The pane and table colours need P; the text colours do not. The address of
// the static field is the expected value, so an entry bound to the wrong setting is caught. It
// travels as void * because the column needs a type that QVariant can hold.
void TestAppearance::colourEntries_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<void *>("setting");
    QTest::addColumn<bool>("needsPriority");
    QTest::addColumn<int>("followUp");
    using F = ColourFollowUp;
    QTest::newRow("ztcd") << "ztcdSlot" << static_cast<void *>(&myApp::Ztcd) << true << int(F::ReferencePane);
    QTest::newRow("ztcg") << "ztcgSlot" << static_cast<void *>(&myApp::Ztcg) << true << int(F::EntryPane);
    QTest::newRow("dbj") << "dbjSlot" << static_cast<void *>(&myApp::Dbj) << true << int(F::ReferencePane);
    QTest::newRow("gbj") << "gbjSlot" << static_cast<void *>(&myApp::Gbj) << true << int(F::EntryPane);
    // The one slot here whose name does not match its setting: cbj edits Tbj.
    QTest::newRow("cbj") << "cbjSlot" << static_cast<void *>(&myApp::Tbj) << true << int(F::Table);
    QTest::newRow("rc") << "rcSlot" << static_cast<void *>(&myApp::Rc) << false << int(F::TextColours);
    QTest::newRow("wc") << "wcSlot" << static_cast<void *>(&myApp::Wc) << false << int(F::TextColours);
    QTest::newRow("bjone") << "bjoneSlot" << static_cast<void *>(&myApp::Bjone) << false << int(F::TextColours);
    QTest::newRow("bjtwo") << "bjtwoSlot" << static_cast<void *>(&myApp::Bjtwo) << false << int(F::TextColours);
    QTest::newRow("bmcolor") << "bmcolorSlot" << static_cast<void *>(&myApp::Bmcolor) << false << int(F::TextColours);
}

void TestAppearance::colourEntries()
{
    QFETCH(QString, slot);
    QFETCH(void *, setting);
    QFETCH(bool, needsPriority);
    QFETCH(int, followUp);
    // The leading :: is needed: inside the class the plain name finds this test function, which
    // returns nothing.
    const QList<ColourEntry> entries = ::colourEntries();
    // Guards against an entry added to the list without a row above; the lookup by slot name would
    // not notice it.
    QCOMPARE(entries.size(), 10);
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const ColourEntry &e) { return e.slot == slot; });
    // QVERIFY leaves the function on failure, so the iterator is not dereferenced at the end of
    // the list.
    QVERIFY(it != entries.end());
    QCOMPARE(static_cast<void *>(it->setting), setting);
    QCOMPARE(it->needsPriority, needsPriority);
    QCOMPARE(int(it->followUp), followUp);
    QCOMPARE(colourRefusal(*it, false), needsPriority ? QStringLiteral("请先开启自定义优先！") : QString());
    QCOMPARE(colourRefusal(*it, true), QString());
}

void TestAppearance::priorityRefusedWhileTyping_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<bool>("refused");
    // The limit lies between 0 and 1: a single typed character is enough to refuse the change.
    QTest::newRow("nothing typed") << 0 << false;
    QTest::newRow("one character") << 1 << true;
    QTest::newRow("many") << 500 << true;
}

void TestAppearance::priorityRefusedWhileTyping()
{
    QFETCH(int, typed);
    QFETCH(bool, refused);
    QCOMPARE(priorityRefusal(typed), refused ? QStringLiteral("跟打过程中无法操作该功能！") : QString());
}

// Every setting that reset must restore is first given a value unlike the expected one, such as 9
// for the three stretch factors, so a forgotten field shows up. The skin, the rotation flags and
// the high-DPI mode are set as well, to prove that reset leaves them alone.
void TestAppearance::resetValues()
{
    myApp::ResetConfigToDefaults();
    myApp::Font1 = QStringLiteral("Noto Sans,12,-1,5,50,0,0,0,0,0");
    for (QString *colour : { &myApp::Ztcd, &myApp::Ztcg, &myApp::Dbj, &myApp::Gbj, &myApp::Tbj, &myApp::Rc, &myApp::Wc,
             &myApp::Bjone, &myApp::Bjtwo, &myApp::Bmcolor })
        *colour = QStringLiteral("#123456");
    myApp::OpenBackground = myApp::FullScreenBackground = myApp::StylePriorityFlag = true;
    myApp::Dheight = myApp::Gheight = myApp::Theight = 9;
    myApp::Style = QStringLiteral("psblack");
    myApp::SkinRotationFlag = true;
    myApp::RandomChangeSkinFlag = true;
    myApp::SupportHighDpiScalingMode = 1;

    resetAppearanceSettings();
    // The stored forms are reset's own ("#ccc" among them).
    QCOMPARE(myApp::Font1, QString());
    QCOMPARE(myApp::Ztcd, QStringLiteral("#000000"));
    QCOMPARE(myApp::Ztcg, QStringLiteral("#000000"));
    for (const QString *colour : { &myApp::Dbj, &myApp::Gbj, &myApp::Tbj })
        QCOMPARE(*colour, QStringLiteral("#f4f7fc"));
    // Compared as text, so the short form and the letter case count: "#cccccc" would fail although
    // it is the same colour.
    QCOMPARE(myApp::Rc, QStringLiteral("#ccc"));
    QCOMPARE(myApp::Wc, QStringLiteral("#FF3030"));
    QCOMPARE(myApp::Bjone, QStringLiteral("#0000ff"));
    QCOMPARE(myApp::Bjtwo, QStringLiteral("#FFC125"));
    QCOMPARE(myApp::Bmcolor, QStringLiteral("#FF3030"));
    QVERIFY(!myApp::OpenBackground);
    QVERIFY(!myApp::FullScreenBackground);
    QVERIFY(!myApp::StylePriorityFlag);
    QCOMPARE(myApp::Dheight, 6);
    QCOMPARE(myApp::Gheight, 2);
    QCOMPARE(myApp::Theight, 2);
    // The skin, the rotations and the high-DPI choice stay.
    QCOMPARE(myApp::Style, QStringLiteral("psblack"));
    QVERIFY(myApp::SkinRotationFlag);
    QVERIFY(myApp::RandomChangeSkinFlag);
    QCOMPARE(myApp::SupportHighDpiScalingMode, 1);
}

// Two checks with two messages: first the text must split into exactly three parts, then each part
// must be a positive int. Full-width and plain colons count alike and may be mixed, as in "5:3：1".
void TestAppearance::stretchFactors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QList<int>>("factors");
    const QString format = QStringLiteral("比例格式不正确！");
    const QString positive = QStringLiteral("比例必须为正整数！");
    QTest::newRow("full-width colons") << QStringLiteral("6：2：2") << "" << QList<int> { 6, 2, 2 };
    QTest::newRow("mixed colons") << QStringLiteral("5:3：1") << "" << QList<int> { 5, 3, 1 };
    QTest::newRow("two parts") << "6:2" << format << QList<int>();
    QTest::newRow("a zero") << "6:0:2" << positive << QList<int>();
    QTest::newRow("empty") << "" << format << QList<int>();
    // The empty piece after the colon counts as a part, which makes two, so this is a format error
    // and not a number error.
    QTest::newRow("trailing colon") << "6:" << format << QList<int>();
    QTest::newRow("letters") << "a:b:c" << positive << QList<int>();
    // 99999999999 is beyond the 2147483647 of a 32-bit int; the failed conversion is reported like
    // any other value that is not a positive number.
    QTest::newRow("too large for an int") << "99999999999:1:1" << positive << QList<int>();
    QTest::newRow("negative") << "6:-2:2" << positive << QList<int>();
    QTest::newRow("four parts") << "1:2:3:4" << format << QList<int>();
    // Empty parts are kept when splitting: "6::2" has the three parts 6, nothing and 2, passes the
    // count and fails as a number.
    QTest::newRow("empty part") << "6::2" << positive << QList<int>();
}

void TestAppearance::stretchFactors()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    QFETCH(QList<int>, factors);
    const StretchFactors parsed = parseStretchFactors(text);
    QCOMPARE(parsed.ok, error.isEmpty());
    QCOMPARE(parsed.error, error);
    // Rows with an error carry an empty list, so the factors are compared just for accepted texts.
    if (parsed.ok)
        QCOMPARE(QList<int>({ parsed.reference, parsed.entry, parsed.table }), factors);
}

QTEST_GUILESS_MAIN(TestAppearance)

#include "tst_appearance.moc"
