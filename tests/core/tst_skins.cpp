/*
 * Runs the skin functions against built-in sheets from the resources, sheets written to temporary
 * folders and hand-made strings, and compares the results with fixed values or with the skin
 * table. The skin lists are global and are filled once before the first test, so later tests can
 * look names up in them. The adopted panel colour and the two background flags are global too, so
 * a test that checks them sets its own starting values first. Table-driven tests get their rows
 * from the slot with the same name plus _data. Small helpers build colour comments and read
 * picture sizes, which keeps the expected values independent of the code under test.
 */
#include "features/core/skins.h"
#include "resources/resources.h"
#include "tests/support/skintable.h"
#include "tests/support/testfolder.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

// The skin catalogue, the colour comment, the sheet loader and the random skin.
class TestSkins : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name through the meta-object: initTestCase runs first, the
    // tests follow in the order declared, and a slot ending in _data only supplies rows to its
    // namesake. Renaming one of such a pair breaks the link without a compile error.
    void initTestCase();
    void catalogue();
    void displayNames_data();
    void displayNames();
    void panelColour_data();
    void panelColour();
    void parseKeepsPreviousOnlyWhenTheCommentFails();
    void sheetPath_data();
    void sheetPath();
    void badSheets_data();
    void badSheets();
    void adoptTakesFlagsAndColourOfReadSheetsOnly();
    void builtInSheets_data();
    void builtInSheets();
    void titleBarGradient_data();
    void titleBarGradient();
    void randomSeedFromTimeOfDay();
    void randomPickTakesSoftgreenTwiceAsOften();
    void randomPickOfEmptyListIsNothing();
};

namespace
{

// A PNG's size from its header (this test links no image library).
QSize pngSize(const QString &path)
{
    // Failure gives the default QSize, which is -1 by -1, so a caller can tell a missing or
    // foreign file from a real picture.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QSize();
    // 24 bytes are just enough: 8 of signature, 4 of chunk length, 4 of chunk type, then width at
    // 16 and height at 20, 4 bytes each.
    const QByteArray head = file.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG"))
        return QSize();
    // PNG numbers are big-endian. The cast to uchar matters where char is signed: a byte of 0x80
    // or more would otherwise be sign-extended and spoil the higher bytes. Bytes 0, 0, 1, 2 give
    // 258.
    auto number = [&head](int at) {
        return int(
            (uchar(head[at]) << 24) | (uchar(head[at + 1]) << 16) | (uchar(head[at + 2]) << 8) | uchar(head[at + 3]));
    };
    return QSize(number(16), number(20));
}

// A colour comment as the built-in sheets end, with `lineEnd` after each line.
QString comment(const QStringList &colours, const QString &lineEnd = QStringLiteral("\r\n"))
{
    // The order is part of the format under test: colour 0 goes with TextColor, colour 1 with
    // PanelColor, and so on.
    static const QStringList keys { QStringLiteral("TextColor"), QStringLiteral("PanelColor"),
        QStringLiteral("BorderColor"), QStringLiteral("NormalColorStart"), QStringLiteral("NormalColorEnd"),
        QStringLiteral("DarkColorStart"), QStringLiteral("DarkColorEnd"), QStringLiteral("HighColor") };
    QString text;
    // The modulo lets a list longer than eight start over, so a ninth colour is written under
    // TextColor again. A shorter list simply leaves out the last keys.
    for (int i = 0; i < colours.size(); ++i)
        text += QStringLiteral("/*") + keys.at(i % keys.size()) + QLatin1Char(':') + colours.at(i)
            + QStringLiteral("*/") + lineEnd;
    return text;
}

// All eight values differ, so reading the wrong line of the comment gives a visibly wrong colour.
// The panel colour is the second, #123456.
const QStringList eight { QStringLiteral("#DCDCDC"), QStringLiteral("#123456"), QStringLiteral("#242424"),
    QStringLiteral("#484848"), QStringLiteral("#383838"), QStringLiteral("#646464"), QStringLiteral("#525252"),
    QStringLiteral("#00BB9E") };
// The palette rule repeats the panel colour on purpose: where a broken comment must leave the
// previous colour in place, picking up #123456 from the rules would show as a failure.
const QString rules = QStringLiteral("QPalette{background:#123456;}\r\nQLabel{color:#DCDCDC;}\r\n");

} // namespace

// Both calls have to come before the other tests, which look up allSkinNames and baseSkinNames and
// open sheets under :/qss/.
void TestSkins::initTestCase()
{
    XsResources::init();
    initSkinLists();
}

// Pins the size and order of the lists. 25 entries hold 24 different names because softgreen
// stands at both 9 and 15, and the random pick relies on that repeat.
void TestSkins::catalogue()
{
    QCOMPARE(allSkinNames.size(), 25);
    QCOMPARE(allSkinNames.count(QStringLiteral("softgreen")), 2);
    QCOMPARE(allSkinNames.indexOf(QStringLiteral("softgreen")), 9);
    QCOMPARE(allSkinNames.lastIndexOf(QStringLiteral("softgreen")), 15);
    QStringList distinct = allSkinNames;
    distinct.removeDuplicates();
    QCOMPARE(distinct.size(), 24);
    // The keys are compared as a sorted list, so the names are sorted in a copy made on the spot;
    // distinct itself keeps the catalogue order.
    QCOMPARE(QStringList(skinDisplayNames().keys()), [&] {
        QStringList sorted = distinct;
        sorted.sort();
        return sorted;
    }());
    // The menu takes entries 0 to 9, which makes the first softgreen its last entry.
    QCOMPARE(menuSkinNames, allSkinNames.mid(0, 10));
    QCOMPARE(menuSkinNames.last(), QStringLiteral("softgreen"));
    QCOMPARE(baseSkinNames,
        QStringList({ QStringLiteral("white"), QStringLiteral("silverywhite"), QStringLiteral("black"),
            QStringLiteral("brown"), QStringLiteral("blue"), QStringLiteral("lightblue"), QStringLiteral("gray") }));
    // Every built-in name has its sheet in the resources.
    for (const QString &name : distinct)
        QVERIFY2(QFile::exists(QStringLiteral(":/qss/") + name + QStringLiteral(".css")), qPrintable(name));
    // Building the lists again does not grow them.
    initSkinLists();
    QCOMPARE(allSkinNames.size(), 25);
}

// A sample of the names is enough here, since catalogue() already compares the whole set of keys.
// An unknown name would give an empty string, which no row expects.
void TestSkins::displayNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("display");
    QTest::newRow("white") << "white" << QStringLiteral("白色");
    QTest::newRow("videoblack") << "videoblack" << QStringLiteral("视频黑");
    QTest::newRow("psblack") << "psblack" << QStringLiteral("PS黑色");
    QTest::newRow("flatblue") << "flatblue" << QStringLiteral("蓝色扁平");
    QTest::newRow("silvery") << "silvery" << QStringLiteral("银色");
    QTest::newRow("darkblack") << "darkblack" << QStringLiteral("深黑色");
}

void TestSkins::displayNames()
{
    QFETCH(QString, name);
    QFETCH(QString, display);
    QCOMPARE(skinDisplayNames().value(name), display);
}

// Each row pairs a skin name and a sheet with the colour that must result when #ABCDEF was in
// force before.
void TestSkins::panelColour_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("expected");
    // Expected wherever the comment cannot be used; it occurs in no sheet, so it can only come
    // from the value held before.
    const QString previous = QStringLiteral("#ABCDEF");
    QStringList seven = eight;
    seven.removeLast();
    QStringList nine = eight;
    nine << QStringLiteral("#FFFFFF");

    QTest::newRow("eight lines") << "mine" << rules + comment(eight) << "#123456";
    QTest::newRow("LF line ends") << "mine" << rules + comment(eight, QStringLiteral("\n")) << "#123456";
    QTest::newRow("no line ends") << "mine" << rules + comment(eight, QString()) << "#123456";
    // One line too few or too many makes the whole comment unusable, even though its PanelColor
    // line is intact.
    QTest::newRow("seven lines") << "mine" << rules + comment(seven) << previous;
    QTest::newRow("nine lines") << "mine" << rules + comment(nine) << previous;
    QTest::newRow("TextColor twice") << "mine" << rules + comment(eight) + comment(eight.mid(0, 1)) << previous;
    // The comment counts only at the very end of the sheet; the same eight lines followed by more
    // rules are ignored.
    QTest::newRow("rules after the comment") << "mine" << rules + comment(eight) + rules << previous;
    QTest::newRow("no comment") << "mine" << rules << previous;
    QTest::newRow("empty sheet") << "mine" << QString() << previous;
    QTest::newRow("only the key") << "mine" << QStringLiteral("TextColor:") << previous;
    // For a base skin the name decides: the result is #FFFFFF although this sheet has a valid
    // comment saying #123456.
    QTest::newRow("base skin, not read") << "white" << rules + comment(eight) << "#FFFFFF";
    QTest::newRow("base skin, empty sheet") << "gray" << QString() << "#FFFFFF";
    QTest::newRow("base names are exact") << "White" << rules + comment(eight) << "#123456";
    // The empty sheet is only filled in by panelColour(), which reads the real one when the row's
    // tag starts with "built-in". Changing the tag would leave the sheet empty and the row
    // failing.
    QTest::newRow("built-in psblack") << "psblack" << QString() << "#444444";
}

void TestSkins::panelColour()
{
    QFETCH(QString, name);
    QFETCH(QString, sheet);
    QFETCH(QString, expected);
    // The temporary folder is a mere placeholder for the application folder, because a built-in
    // name resolves to a resource path.
    if (QByteArray(QTest::currentDataTag()).startsWith("built-in"))
        sheet = readSkinSheetFor(name, QDir::tempPath()).text;
    // The same case goes through both forms: parseSkinPanelColor() falls back on the global and
    // writes to it, panelColorFromSheet() takes the fallback as an argument and returns the
    // result. The global must be set afresh for each row, or the colour of the row before would
    // serve as the fallback.
    skinPanelColor = QStringLiteral("#ABCDEF");
    parseSkinPanelColor(name, sheet);
    QCOMPARE(skinPanelColor, expected);
    QCOMPARE(panelColorFromSheet(name, sheet, QStringLiteral("#ABCDEF")), expected);
}

void TestSkins::parseKeepsPreviousOnlyWhenTheCommentFails()
{
    // A LF sheet and its CRLF twin agree on every colour, not only on the panel colour.
    const QString crlf = rules + comment(eight);
    QString lf = crlf;
    lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList shifted = eight;
    // Puts #123456 in the TextColor line and #DCDCDC in the PanelColor line. The rules still say
    // #123456, so the expected #DCDCDC can only come from the comment.
    shifted.move(1, 0);
    QCOMPARE(panelColorFromSheet(QStringLiteral("a"), lf, QString()),
        panelColorFromSheet(QStringLiteral("a"), crlf, QString()));
    QCOMPARE(panelColorFromSheet(QStringLiteral("a"), rules + comment(shifted, QStringLiteral("\n")), QString()),
        QStringLiteral("#DCDCDC"));
    skinPanelColor = QStringLiteral("#010101");
    parseSkinPanelColor(QStringLiteral("a"), QStringLiteral("QPalette{background:#123456;}"));
    QCOMPARE(skinPanelColor, QStringLiteral("#010101"));
}

// Expected values take three forms: a path starting with a colon is a resource, an empty one means
// the name is refused, and the others are relative to the test's folder.
void TestSkins::sheetPath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // relative to the application folder, or a resource
    QTest::newRow("built-in") << "psblack"
                              << ":/qss/psblack.css";
    QTest::newRow("built-in twice listed") << "softgreen"
                                           << ":/qss/softgreen.css";
    QTest::newRow("custom") << "mine"
                            << "skin/mine.css";
    // Built-in names match by exact case, so "White" is a custom skin with a file of its own.
    QTest::newRow("custom, other case of a built-in") << "White"
                                                      << "skin/White.css";
    QTest::newRow("custom, Chinese name") << QStringLiteral("我的") << QStringLiteral("skin/我的.css");
    // Without this refusal the name would lead out of skin to settings.css in the application
    // folder.
    QTest::newRow("leaves the folder") << "../settings"
                                       << "";
    QTest::newRow("into a missing folder") << "a/b"
                                           << "";
    // An empty name is not refused; it just gives a file name made of the extension alone.
    QTest::newRow("empty") << ""
                           << "skin/.css";
}

void TestSkins::sheetPath()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    TestFolder folder;
    // Only the folder skin is made, with no sheets in it: a custom path is returned whether or not
    // its file exists, while "a/b" fails for want of the folder skin/a.
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("skin")));
    const QString path = skinSheetPath(name, allSkinNames, folder.path());
    // Custom paths are compared with the canonical folder, since the temporary folder may itself
    // be reached through a symbolic link.
    if (expected.isEmpty() || expected.startsWith(QLatin1Char(':')))
        QCOMPARE(path, expected);
    else
        QCOMPARE(path, QDir(folder.path()).canonicalPath() + QLatin1Char('/') + expected);
}

// Each row gives the raw bytes of a sheet, whether it counts as opened, its decoded text and the
// palette colour. That colour is the seven characters from position 20, right after
// "QPalette{background:", which is 20 characters long.
void TestSkins::badSheets_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("paletteColour");
    const QByteArray binary = binarySheet();
    const QByteArray nul = sheetWithNulAtByte3();
    QByteArray latin1("QPalette{background:#12abef;}/*\xe9*/");

    // An empty file still counts as opened; that sets it apart from one that is missing or
    // refused.
    QTest::newRow("empty") << QByteArray() << true << ""
                           << "";
    QTest::newRow("binary") << binary << true << QString::fromLatin1(binary) << QString::fromLatin1(binary.mid(20, 7));
    // The file exists and is readable, yet its size of 5242880 bytes makes the loader report it as
    // not opened, with no text.
    QTest::newRow("5 MB") << QByteArray(5 * 1024 * 1024, 'a') << false << ""
                          << "";
    // Text ends at the first NUL, so bytes 0 to 2 remain and position 20 lies past the end, giving
    // an empty colour.
    QTest::newRow("NUL at byte 3") << nul << true << "QPa"
                                   << "";
    // 23 characters leave three from position 20 on, so the colour is cut to "#12" and not
    // dropped.
    QTest::newRow("shorter than 27") << QByteArray("QPalette{background:#12") << true << "QPalette{background:#12"
                                     << "#12";
    // The lone byte 0xE9 is not valid UTF-8; the expected text has it as one Latin-1 character, so
    // no byte is lost or replaced.
    QTest::newRow("Latin-1") << latin1 << true << QString::fromLatin1(latin1) << "#12abef";
}

void TestSkins::badSheets()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, opened);
    QFETCH(QString, text);
    QFETCH(QString, paletteColour);
    TestFolder folder;
    QVERIFY(folder.writeFile(QStringLiteral("skin/bad.css"), bytes));
    const SkinSheet sheet = readSkinSheetFor(QStringLiteral("bad"), folder.path());
    QCOMPARE(sheet.opened, opened);
    QCOMPARE(sheet.text, text);
    QCOMPARE(sheet.paletteColorName, paletteColour);
    // None of these sheets has a rule for the panes or the table, so damaged content must not
    // raise either flag.
    QVERIFY(!sheet.stylesPaneBackground);
    QVERIFY(!sheet.stylesTableBackground);
}

void TestSkins::adoptTakesFlagsAndColourOfReadSheetsOnly()
{
    TestFolder folder;
    // The two background-color rules are there to raise one flag each, and the closing comment
    // supplies the panel colour.
    const QByteArray css = (QStringLiteral("QPalette{background:#123456;}QTextEdit{background-color:#fff}")
        + QStringLiteral("QTableView{background-color:#000}") + comment(eight))
                               .toLatin1();
    QVERIFY(folder.writeFile(QStringLiteral("skin/mine.css"), css));
    // A directory with a sheet's name: the path exists but cannot be read as a file.
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("skin/folder.css")));
    // The start values are the opposite of what the sheet brings, so each check below proves that
    // adopting it changed something.
    skinStylesPaneBackground = skinStylesTableBackground = false;
    skinPanelColor = QStringLiteral("#FFFFFF");

    adoptSkinSheet(QStringLiteral("mine"), readSkinSheetFor(QStringLiteral("mine"), folder.path()));
    QVERIFY(skinStylesPaneBackground);
    QVERIFY(skinStylesTableBackground);
    QCOMPARE(skinPanelColor, QStringLiteral("#123456"));

    // Three ways to fail: no such file, a directory in its place, and a name that leaves the
    // folder. Adopting such a sheet must change nothing, so the flags and colour taken from "mine"
    // have to survive each round.
    for (const QString &unreadable : { QStringLiteral("gone"), QStringLiteral("folder"), QStringLiteral("../x") }) {
        const SkinSheet sheet = readSkinSheetFor(unreadable, folder.path());
        QVERIFY2(!sheet.opened, qPrintable(unreadable));
        adoptSkinSheet(unreadable, sheet);
        QVERIFY(skinStylesPaneBackground);
        QVERIFY(skinStylesTableBackground);
        QCOMPARE(skinPanelColor, QStringLiteral("#123456"));
    }

    // A base skin resets the colour, and its sheet paints neither pane nor table.
    adoptSkinSheet(QStringLiteral("white"), readSkinSheetFor(QStringLiteral("white"), folder.path()));
    QVERIFY(!skinStylesPaneBackground);
    QVERIFY(!skinStylesTableBackground);
    QCOMPARE(skinPanelColor, QStringLiteral("#FFFFFF"));
}

// Makes one row for each skin in the table. Comparing the key lists first ensures that a skin
// missing from either the table or the display names is noticed, not silently left untested.
void TestSkins::builtInSheets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("base");
    QTest::addColumn<QStringList>("colours");
    const QMap<QString, SkinTableRow> table = readSkinTable();
    QCOMPARE(QStringList(table.keys()), QStringList(skinDisplayNames().keys()));
    for (auto it = table.constBegin(); it != table.constEnd(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << it->base << it->colours;
}

void TestSkins::builtInSheets()
{
    QFETCH(QString, name);
    QFETCH(bool, base);
    QFETCH(QStringList, colours);
    QCOMPARE(baseSkinNames.contains(name), base);
    const SkinSheet sheet = readSkinSheetFor(name, QDir::tempPath());
    QVERIFY(sheet.opened);
    const QString &text = sheet.text;

    // The opening rule holds the panel colour at position 20: the application palette.
    QVERIFY(text.startsWith(QStringLiteral("QPalette{background:#")));
    // The same colour is reached in two ways: from the palette rule at position 20, and through
    // panelColorFromSheet(), which uses the closing comment or, for a base skin, the fixed white.
    // The empty fallback cannot pass for a real colour.
    QCOMPARE(sheet.paletteColorName, colours.at(1));
    QCOMPARE(panelColorFromSheet(name, text, QString()), colours.at(1));
    if (base)
        QCOMPARE(colours.at(1), QStringLiteral("#FFFFFF"));

    // Panes and table take the panel colour from the program.
    QVERIFY(!sheet.stylesPaneBackground);
    QVERIFY(!sheet.stylesTableBackground);

    // The colour comment closes the other sheets, in its order, and agrees with the rules.
    static const QStringList keys { QStringLiteral("TextColor"), QStringLiteral("PanelColor"),
        QStringLiteral("BorderColor"), QStringLiteral("NormalColorStart"), QStringLiteral("NormalColorEnd"),
        QStringLiteral("DarkColorStart"), QStringLiteral("DarkColorEnd"), QStringLiteral("HighColor") };
    QString tail;
    for (int i = 0; i < 8; ++i)
        tail += QStringLiteral("/*%1:%2*/\n").arg(keys.at(i), colours.at(i));
    // Comparing with !base checks both directions at once: the other sheets must end in exactly
    // these eight lines, and a base sheet must not. The next check also bars the key from the rest
    // of a base sheet.
    QCOMPARE(text.endsWith(tail), !base);
    QCOMPARE(text.contains(QStringLiteral("TextColor:")), !base);
    QVERIFY(text.contains(QStringLiteral("QTextEdit,QPlainTextEdit{color:") + colours.at(0) + QLatin1Char(';')));

    // The base sheets style the input method's window and its labels; the others neither.
    QCOMPARE(text.contains(QStringLiteral("QWidget#frmInput{background:qlineargradient(")), base);
    QCOMPARE(text.contains(QStringLiteral("QLabel[labVideo=\"true\"]{")), base);
    QCOMPARE(text.contains(QStringLiteral("QLabel[labVideo=\"true\"]:focus{border:1px solid #FF0000;}")), base);
    // A base sheet's title bars carry the main window's gradient.
    if (base) {
        // The leading "background:" is cut off because the search text below supplies it together
        // with the selector. The :: is needed since the test slot of the same name hides the free
        // function inside this class.
        const QString gradient = ::titleBarGradient(name).mid(QStringLiteral("background:").size());
        QVERIFY2(text.contains(QStringLiteral("QWidget#widget_title{background:") + gradient),
            qPrintable(::titleBarGradient(name)));
    }

    // Frameless windows, title bars and every kind of control the program shows.
    for (const char *selector : { "QWidget[Form=\"true\"]{border:", "QWidget#widget_title{", "QLabel#lab_Title",
             "QPushButton{", "QPushButton:hover{", "QPushButton:pressed", "QPushButton:disabled{", "QLineEdit{",
             "QComboBox{", "QComboBox::down-arrow{", "QComboBox QAbstractItemView{", "QSpinBox,", "QSpinBox::up-arrow",
             "QCheckBox::indicator:checked{", "QRadioButton::indicator:checked{", "QListView,", "QTableView{",
             "QHeaderView::section{", "QScrollBar:vertical{", "QScrollBar::handle:vertical{", "QMenu{",
             "QMenu::item:selected{", "QMenuBar{", "QMenuBar::item:selected{", "QToolTip{", "QGroupBox{",
             "QTabBar::tab{", "QProgressBar{", "QStatusBar{", "SwitchButton,", "QMenu::indicator:exclusive:checked{" })
        QVERIFY2(text.contains(QString::fromUtf8(selector)), selector);

    // Every picture a sheet names is in the resources.
    static const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
    // Counted so that a sheet in which the pattern finds nothing cannot pass by skipping the loop.
    int pictures = 0;
    for (auto it = url.globalMatch(text); it.hasNext(); ++pictures) {
        const QString file = it.next().captured(1);
        // A skin may only use pictures from its own folder, so changing one skin's pictures leaves
        // the others alone.
        QVERIFY2(file.startsWith(QStringLiteral(":/qss/") + name + QLatin1Char('/')), qPrintable(file));
        QVERIFY2(QFile::exists(file), qPrintable(file));
        // And its twice-as-fine form, which a screen scaled by 1.5 or 2 shows.
        QString fine = file;
        fine.insert(fine.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
        // Two unreadable files do not pass as a match: the left side would be -1 by -1 and the
        // right side -2 by -2.
        QCOMPARE(pngSize(fine), pngSize(file) * 2);
    }
    QVERIFY(pictures > 10);

    // Flat skins are flat: no gradient, no rounded corners.
    const bool flat = colours.at(3) == colours.at(4) && colours.at(5) == colours.at(6);
    // Works both ways: a name starting with "flat" needs equal start and end colours in both
    // gradients, and a skin with such colours needs that name.
    QCOMPARE(flat, name.startsWith(QStringLiteral("flat")));
    if (flat) {
        QVERIFY(!text.contains(QStringLiteral("qlineargradient")));
        QVERIFY(!text.contains(QStringLiteral("border-radius:3px")));
    }

    // The panes' text stands out from the panel colour they get.
    QVERIFY2(contrastRatio(colours.at(0), colours.at(1)) >= 4.5, qPrintable(colours.join(QLatin1Char(' '))));
}

// The seven base skins have a gradient; an empty stops column stands for any other style, be it
// built-in, custom or a base name in the wrong case.
void TestSkins::titleBarGradient_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("stops");
    QTest::newRow("black") << "black"
                           << "stop:0 #4D4D4D,stop:1 #292929";
    QTest::newRow("white") << "white"
                           << "stop:0 #EEEEEE,stop:1 #E5E5E5";
    QTest::newRow("silverywhite") << "silverywhite"
                                  << "stop:0 #E1E4E6,stop:1 #CCD3D9";
    QTest::newRow("brown") << "brown"
                           << "stop:0 #667481,stop:1 #566373";
    QTest::newRow("blue") << "blue"
                          << "stop:0 #C0D3EB,stop:1 #BCCFE7";
    QTest::newRow("lightblue") << "lightblue"
                               << "stop:0 #DEF0FE,stop:1 #C0DEF6";
    QTest::newRow("gray") << "gray"
                          << "stop:0 #E4E4E4,stop:1 #A2A2A2";
    QTest::newRow("psblack") << "psblack"
                             << "";
    QTest::newRow("custom") << "mine"
                            << "";
    QTest::newRow("exact case") << "Black"
                                << "";
}

void TestSkins::titleBarGradient()
{
    QFETCH(QString, style);
    QFETCH(QString, stops);
    // The two forms end differently: a gradient closes with a semicolon, "background:none" has
    // none. The gradient runs from top to bottom, as only y changes.
    const QString expected = stops.isEmpty()
        ? QStringLiteral("background:none")
        : QStringLiteral("background:qlineargradient(spread:pad,x1:0,y1:0,x2:0,y2:1,") + stops + QStringLiteral(");");
    QCOMPARE(::titleBarGradient(style), expected);
}

void TestSkins::randomSeedFromTimeOfDay()
{
    // The seed is seconds times 1000 plus milliseconds, with hour and minute left out: 30 * 1000 +
    // 456 = 30456. It therefore runs from 0 to 59999.
    QCOMPARE(skinRandomSeed(QTime(10, 20, 30, 456)), quint32(30456));
    QCOMPARE(skinRandomSeed(QTime(23, 59, 59, 999)), quint32(59999));
    QCOMPARE(skinRandomSeed(QTime(0, 0, 0, 0)), quint32(0));
    // Sources made within the same millisecond of a minute draw the same skins.
    const RandomDraw a = skinRandomSource(QTime(8, 1, 2, 3));
    // Hour and minute differ from those of a, but both times give the seed 2003.
    const RandomDraw b = skinRandomSource(QTime(9, 5, 2, 3));
    // One millisecond later the seed is 2004, and the five draws must not all be the same.
    const RandomDraw c = skinRandomSource(QTime(9, 5, 2, 4));
    QList<int> drawsA, drawsB, drawsC;
    for (int i = 0; i < 5; ++i) {
        drawsA << a();
        drawsB << b();
        drawsC << c();
    }
    QCOMPARE(drawsA, drawsB);
    QVERIFY(drawsA != drawsC);
    for (int v : drawsA)
        QVERIFY(v >= 0);
}

void TestSkins::randomPickTakesSoftgreenTwiceAsOften()
{
    // A fixed time gives the fixed seed 7321, so each run repeats the same draws and the tolerance
    // below cannot fail by chance.
    const RandomDraw draw = skinRandomSource(QTime(12, 0, 7, 321));
    QHash<QString, int> counts;
    // 250000 draws over 25 entries make 10000 expected for each entry, and 20000 for softgreen
    // with its two. The 5 percent allowed is then 500 and 1000.
    const int draws = 250000;
    for (int i = 0; i < draws; ++i)
        ++counts[pickRandomEntry(allSkinNames, draw)];
    // 24 keys mean that each name was drawn at least once and that no empty string crept in.
    QCOMPARE(counts.size(), 24);
    const double share = draws / 25.0;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        const double expected = it.key() == QStringLiteral("softgreen") ? 2 * share : share;
        QVERIFY2(qAbs(it.value() - expected) < 0.05 * expected, qPrintable(it.key()));
    }
    // The draw is taken modulo the list's length, also for a source that gives negatives.
    const QStringList three { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") };
    // 7 modulo 3 is 1, hence "b". In C++ -1 % 3 is -1, which is no valid index; it has to wrap
    // round to 2, hence "c".
    QCOMPARE(pickRandomEntry(three, [] { return 7; }), QStringLiteral("b"));
    QCOMPARE(pickRandomEntry(three, [] { return -1; }), QStringLiteral("c"));
}

void TestSkins::randomPickOfEmptyListIsNothing()
{
    int calls = 0;
    // The list's length is the divisor, so an empty list must be caught before the modulo. The
    // counter shows that the source is not even asked, which leaves its sequence untouched.
    QCOMPARE(pickRandomEntry(QStringList(), [&calls] { return ++calls; }), QString());
    QCOMPARE(calls, 0);
}

// Starts a QCoreApplication without the GUI, so the test runs on machines with no display. The
// .moc include after it is needed because a class with Q_OBJECT is defined in this .cpp file and
// not in a header.
QTEST_GUILESS_MAIN(TestSkins)

#include "tst_skins.moc"
