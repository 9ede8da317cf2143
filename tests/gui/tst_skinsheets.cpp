/*
 * Puts skin sheets on live widgets and checks what Qt reports, what the palette becomes and what
 * is drawn. A message handler installed once for the whole run gathers Qt's remarks on sheets in
 * sheetMessages; a test empties that list, applies a sheet, draws the widgets so that parsing and
 * picture loading really happen, and then reads the list. The application's sheet and palette and
 * the global skinPanelColor outlive a test, so a test that depends on an earlier look applies that
 * look itself. The dialog tests run the real choosers and answer them from a timer while they
 * block.
 */
#include "app/frminputbox.h"
#include "app/frmmessagebox.h"
#include "app/switchbutton.h"
#include "features/appearancechooser.h"
#include "features/core/skinmenu.h"
#include "app/core/myapp.h"
#include "features/core/skins.h"
#include "features/skinlook.h"
#include "features/skinsheet.h"
#include "mainwindow/chart.h"
#include "resources/resources.h"
#include "tests/support/skinsampler.h"
#include "tests/support/skintable.h"
#include "tests/support/testfolder.h"
#include "tests/support/windowtest.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolTip>

#include <memory>

// The built-in sheets on the program's kinds of widgets: Qt parses each without a complaint
// and finds every picture; the palette and panel colour follow the colour table; bad custom
// sheets never break the running look; the colour and font dialogs.
class TestSkinSheets : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the others and calls each _data slot ahead of its test,
    // so the skin lists are filled before any row is built.
    void initTestCase();
    void builtInSheetApplies_data();
    void builtInSheetApplies();
    void switchButtonKeepsItsPictures();
    void badCustomSheets_data();
    void badCustomSheets();
    void skinLookOnTheWindowParts_data();
    void skinLookOnTheWindowParts();
    void pictureNamesThatFitParse();
    void colourDialog();
    void fontDialog();
    void paneFontOfSetting_data();
    void paneFontOfSetting();
};

namespace
{

// What Qt says while sheets are applied and drawn; only what concerns sheets and pictures.
QStringList sheetMessages;
// Receives what the filter below does not keep, so unrelated warnings still reach the test log.
QtMessageHandler previousHandler = nullptr;

// One matching word is enough, in any case: "Could not parse application stylesheet" is kept for
// "parse". A kept message is not passed on, so a test that cares must look at sheetMessages
// itself.
void catchSheetMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The offscreen platform's own remarks on popups and grabs.
    if (message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    for (const char *word : { "parse", "property", "pixmap", "style", "QCss" })
        if (message.contains(QLatin1String(word), Qt::CaseInsensitive)) {
            // Returning at the first match adds the message once, even when it holds several of
            // the words.
            sheetMessages << message;
            return;
        }
    previousHandler(type, context, message);
}

// Two pictures alike up to the rounding of anti-aliased edges.
bool looksTheSame(const QImage &a, const QImage &b)
{
    // Sizes first, since the loops read both pictures at the same coordinates. Two empty pictures
    // count as alike, so a caller has to check the size as well.
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // Each channel may differ by up to 2: 120 against 122 passes, 120 against 123 does
            // not. Alpha is compared too.
            if (qAbs(qRed(p) - qRed(q)) > 2 || qAbs(qGreen(p) - qGreen(q)) > 2 || qAbs(qBlue(p) - qBlue(q)) > 2
                || qAbs(qAlpha(p) - qAlpha(q)) > 2)
                return false;
        }
    return true;
}

// Draws a widget and everything in it, so that the sheet's pictures are loaded.
void draw(QWidget *w)
{
    // Pending show, resize and polish events are handled first, so that the grab sees the widget
    // in its new style.
    QApplication::processEvents();
    w->grab();
}

} // namespace

// The handler goes in last, so remarks made while the resources and lists are set up are not
// collected. qInstallMessageHandler returns the handler it replaces, which is kept for passing
// messages on.
void TestSkinSheets::initTestCase()
{
    XsResources::init();
    initSkinLists();
    previousHandler = qInstallMessageHandler(catchSheetMessages);
}

void TestSkinSheets::builtInSheetApplies_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("panel");
    const QMap<QString, SkinTableRow> table = readSkinTable();
    // A table read only in part would silently leave skins untested, so the count is checked
    // before any row is made.
    QCOMPARE(table.size(), 24);
    for (auto it = table.constBegin(); it != table.constEnd(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << it->panel();
}

void TestSkinSheets::builtInSheetApplies()
{
    QFETCH(QString, name);
    QFETCH(QString, panel);
    std::unique_ptr<QWidget> sampler(makeSampler());
    frmMessageBox box;
    box.setContent(QStringLiteral("成绩已复制到剪切板"), 1);
    frmInputBox inputBox;
    inputBox.setParameter(QStringLiteral("比例格式：6:2:2"));
    chart chartWindow;
    std::unique_ptr<QMenu> menu(makeSamplerMenu());
    // The list's type is spelled out because the pointers are of different classes and would not
    // be deduced to a common one. The widgets are shown before the sheet is applied, so the test
    // covers a change of skin on visible windows.
    for (QWidget *w : std::initializer_list<QWidget *> { sampler.get(), &box, &inputBox, &chartWindow })
        w->show();
    // popup() returns at once, unlike exec(), so the menu stays open while the sheet changes. The
    // active action makes the sheet's rule for a selected entry take part in the drawing.
    menu->popup(QPoint(10, 10));
    menu->setActiveAction(menu->actions().first());

    // Emptied right before the sheet is applied, so the check below sees this skin's messages and
    // not those of the row before or of making the widgets.
    sheetMessages.clear();
    // A marker colour: if applying the sheet did not set the panel colour, #010203 would remain
    // and the comparison below would fail.
    skinPanelColor = QStringLiteral("#010203");
    QVERIFY(applySkinSheet(*qApp, name, QDir::tempPath()));
    QToolTip::showText(QPoint(20, 20), QStringLiteral("仅打开背景图时生效"), sampler.get());
    for (QWidget *w : std::initializer_list<QWidget *> { sampler.get(), &box, &inputBox, &chartWindow, menu.get() })
        draw(w);
    QVERIFY2(sheetMessages.isEmpty(), qPrintable(sheetMessages.join(QLatin1Char('\n'))));

    QCOMPARE(qApp->palette().color(QPalette::Window), QColor(panel));
    // Compared as colours, not as text, so #1c1c1c and #1C1C1C are equal.
    QCOMPARE(QColor(skinPanelColor), QColor(panel));
    QToolTip::hideText();
}

void TestSkinSheets::switchButtonKeepsItsPictures()
{
    for (const QString &name : { QStringLiteral("black"), QStringLiteral("psblack"), QStringLiteral("flatwhite") }) {
        QVERIFY(applySkinSheet(*qApp, name, QDir::tempPath()));
        // Kept because the sheet is taken off and put back for each state. Taking it off leaves
        // the palette that the skin has set, so both grabs have the same window colour behind the
        // switch.
        const QString sheet = qApp->styleSheet();
        for (const bool state : { true, false }) {
            QWidget parent;
            auto *button = new SwitchButton(&parent);
            button->setOn(state);
            parent.show();
            // The switch on its window as it looks in the skin's palette with no sheet at all, and
            // with the sheet.
            qApp->setStyleSheet(QString());
            QApplication::processEvents();
            // Grabbed from the parent, not from the button, so that the window shows through
            // wherever the switch is transparent.
            const QImage plain = parent.grab(button->geometry()).toImage();
            qApp->setStyleSheet(sheet);
            QApplication::processEvents();
            const QImage skinned = parent.grab(button->geometry()).toImage();
            // Catches a sheet whose padding, border or minimum size would stretch the switch, and
            // rules out two empty grabs passing as alike.
            QCOMPARE(skinned.size(), QSize(87, 28));
            QVERIFY2(looksTheSame(skinned, plain), qPrintable(name));
            // And that is its picture wherever the picture is opaque.
            const QImage picture
                = QImage(state ? QStringLiteral(":/image/btncheckon.png") : QStringLiteral(":/image/btncheckoff.png"))
                      .convertToFormat(QImage::Format_ARGB32);
            // The same format as the picture, so that the exact == below compares like with like.
            // Unlike the comparison with the plain switch, this one allows no rounding.
            const QImage shown = skinned.convertToFormat(QImage::Format_ARGB32);
            int opaque = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (qAlpha(picture.pixel(x, y)) == 255) {
                        ++opaque;
                        QVERIFY2(shown.pixel(x, y) == picture.pixel(x, y),
                            qPrintable(QStringLiteral("%1 at %2,%3").arg(name).arg(x).arg(y)));
                    }
            // A picture that did not load has height 0, so the loops would check nothing and pass;
            // the count turns that into a failure.
            QVERIFY(opaque > 1000);
        }
    }
}

// "applied" tells whether the sheet reached the application, not whether it was any good: empty,
// binary and cut-off sheets are applied and merely leave the palette as it was, while the 5 MB one
// and the missing one are refused.
void TestSkinSheets::badCustomSheets_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QString>("window"); // the palette's window colour afterwards
    const QByteArray binary = binarySheet();
    const QByteArray nul = sheetWithNulAtByte3();
    const QString kept = QStringLiteral("#444444"); // psblack, applied before each row
    QTest::newRow("empty") << QByteArray() << true << kept;
    QTest::newRow("binary") << binary << true << kept;
    QTest::newRow("5 MB") << QByteArray(5 * 1024 * 1024, 'a') << false << kept;
    QTest::newRow("NUL at byte 3") << nul << true << kept;
    // "QPalette{background:" takes 20 characters and a colour like #123456 another 7, which makes
    // 27. This sheet ends after 23, in the middle of the colour, so the palette stays.
    QTest::newRow("shorter than 27") << QByteArray("QPalette{background:#12") << true << kept;
    QTest::newRow("missing") << QByteArray() << false << kept;
    QTest::newRow("good") << QByteArray("QPalette{background:#123456;}QLabel{color:#fff;}") << true << "#123456";
}

void TestSkinSheets::badCustomSheets()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, applied);
    QFETCH(QString, window);
    TestFolder folder;
    // The rows "empty" and "missing" carry the same bytes, so the row's name decides whether the
    // file exists at all.
    if (QByteArray(QTest::currentDataTag()) != "missing")
        QVERIFY(folder.writeFile(QStringLiteral("skin/mine.css"), bytes));
    QWidget widget;
    widget.show();
    QVERIFY(applySkinSheet(*qApp, QStringLiteral("psblack"), folder.path()));
    const QString before = qApp->styleSheet();

    QCOMPARE(applySkinSheet(*qApp, QStringLiteral("mine"), folder.path()), applied);
    draw(&widget);
    QCOMPARE(qApp->palette().color(QPalette::Window), QColor(window));
    // An applied sheet is set exactly as it was read, even when Qt can make nothing of it; a
    // refused one leaves the earlier sheet in place.
    if (applied)
        QCOMPARE(qApp->styleSheet(), readSkinSheetFor(QStringLiteral("mine"), folder.path()).text);
    else
        QCOMPARE(qApp->styleSheet(), before);
    // Holds for the good row as well: a custom sheet without a PanelColor comment changes the
    // palette but leaves the panel colour of the skin before.
    QCOMPARE(skinPanelColor, QStringLiteral("#444444"));
    sheetMessages.clear();
}

// A sheet that paints the panes itself gets no pane background on top of its own, yet the user's
// text colour is still added when priority is on. Its table is made transparent and ignores the
// user's table colour, whereas "white" with priority takes #abcdef.
void TestSkinSheets::skinLookOnTheWindowParts_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("priority");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("pane"); // of the entry pane; the reference pane has the same rule
    QTest::addColumn<QString>("table");
    const QString none = titleBarSheet(QStringLiteral("background:none"));
    QTest::newRow("built-in") << "psblack" << false << true << none << "QTextEdit{background-color:#444444;}"
                              << "QTableView{background-color:#444444}";
    QTest::newRow("base skin, own colours")
        << "white" << true << true << titleBarSheet(titleBarGradient(QStringLiteral("white")))
        << "QTextEdit{background-color:#f4f7fc;color:#112233;}"
        << "QTableView{background-color:#abcdef}";
    QTest::newRow("custom sheet that paints panes and table")
        << "painter" << false << true << none << ""
        << "QTableView{background-color: rgba(255, 255, 224, 0%);}";
    QTest::newRow("custom sheet that paints panes, own colours")
        << "painter" << true << true << none << "QTextEdit{color:#112233;}"
        << "QTableView{background-color: rgba(255, 255, 224, 0%);}";
    // The sheet cannot be read, so the panel colour #444444 of psblack, applied just before, still
    // fills panes and table.
    QTest::newRow("missing custom sheet") << "gone" << false << false << none << "QTextEdit{background-color:#444444;}"
                                          << "QTableView{background-color:#444444}";
}

void TestSkinSheets::skinLookOnTheWindowParts()
{
    QFETCH(QString, style);
    QFETCH(bool, priority);
    QFETCH(bool, read);
    QFETCH(QString, title);
    QFETCH(QString, pane);
    QFETCH(QString, table);
    TestFolder folder;
    QVERIFY(folder.writeFile(QStringLiteral("skin/painter.css"),
        "QPalette{background:#123456;}QTextEdit{background-color:#fff;}QTableView{background-color:#000;}"));
    // The settings are shared by all rows and each row ends with both background switches on, so
    // the defaults come back first; the row's own values must be set after that.
    myApp::ResetConfigToDefaults();
    myApp::StylePriorityFlag = priority;
    myApp::Ztcg = QStringLiteral("#112233");
    myApp::Tbj = QStringLiteral("#abcdef");
    QDialog window;
    QWidget titleBar(&window);
    QTextEdit reference(&window), entry(&window);
    QTableView results(&window);
    // A leftover sheet on every part: the exact comparisons below fail if any of it survives.
    for (QWidget *w : std::initializer_list<QWidget *> { &window, &titleBar, &reference, &entry, &results })
        w->setStyleSheet(QStringLiteral("QWidget{border:3px solid red;}"));
    // The previous skin: the colours a missing sheet keeps.
    QVERIFY(applySkinSheet(*qApp, QStringLiteral("psblack"), folder.path()));

    const SkinnedParts parts { &window, &titleBar, &reference, &entry, &results };
    QCOMPARE(applySkinLook(*qApp, parts, style, folder.path()), read);
    QCOMPARE(titleBar.styleSheet(), title);
    QCOMPARE(window.styleSheet(), QStringLiteral("#frmMain{background-image:none}"));
    // The panes and the table are styled by their own functions after applySkinLook, because their
    // rules depend on the skin now in force.
    applyReferencePaneStyle(&reference);
    applyEntryPaneStyle(&entry);
    applyResultsTableStyle(&results);
    QCOMPARE(entry.styleSheet(), pane);
    QString referenceSheet = pane;
    // Both panes share one rule except for the text colour, which is Ztcd here and Ztcg in the
    // entry pane. replace() changes the string in place, hence the copy; where the rule has no
    // #112233 it changes nothing.
    QCOMPARE(reference.styleSheet(), referenceSheet.replace(QStringLiteral("#112233"), myApp::Ztcd));
    QCOMPARE(results.styleSheet(), table);

    // The picture behind the whole window: everything sees through to it.
    myApp::OpenBackground = myApp::FullScreenBackground = true;
    applyBackgroundStyles(parts);
    const QString clear = QStringLiteral("rgba(255, 255, 224, 0%);");
    QVERIFY2(entry.styleSheet().startsWith(QStringLiteral("QTextEdit{background-color: ") + clear),
        qPrintable(entry.styleSheet()));
    QVERIFY(reference.styleSheet().startsWith(QStringLiteral("QTextEdit{background-color: ") + clear));
    QCOMPARE(results.styleSheet(), QStringLiteral("QTableView{background-color: ") + clear + QLatin1Char('}'));
    // Seeing through to the picture replaces the background only; the user's text colour stays
    // where priority is on.
    QCOMPARE(entry.styleSheet().contains(QStringLiteral("color:#112233;")), priority);
}

// One direction is tested: a name that imageNameFitsUrl accepts must give a sheet that Qt can
// parse. Refused names are skipped without a check.
void TestSkinSheets::pictureNamesThatFitParse()
{
    QDialog window;
    // The background sheet selects #frmMain, so without this name the rule would not match the
    // window.
    window.setObjectName(QStringLiteral("frmMain"));
    window.show();
    QStringList names;
    // The 95 printable ASCII characters, from the space to the tilde, each in the middle of a
    // name; with the three names below that makes 98.
    for (char c = 0x20; c < 0x7f; ++c)
        names << QStringLiteral("a") + QLatin1Char(c) + QStringLiteral("b.png");
    names << QStringLiteral("春天.jpg") << QStringLiteral("（一）.png") << QStringLiteral("a　b.png");
    int fitting = 0;
    for (const QString &name : names) {
        if (!imageNameFitsUrl(name))
            continue;
        ++fitting;
        sheetMessages.clear();
        window.setStyleSheet(backgroundImageSheet(name));
        draw(&window);
        // The pictures do not exist, so remarks about loading them are expected and only parse
        // errors count.
        for (const QString &message : sheetMessages)
            QVERIFY2(!message.contains(QStringLiteral("parse")), qPrintable(name + QLatin1Char(' ') + message));
    }
    // Keeps the test from passing on a check that refuses nearly everything.
    QVERIFY(fitting > 70);
    sheetMessages.clear();
}

// chooseColor() blocks until its dialog closes. The timer, set beforehand, fires in the dialog's
// own event loop, notes what the dialog shows and closes it; the locals it captures by reference
// are alive all that time.
void TestSkinSheets::colourDialog()
{
    DialogAppearanceChooser chooser;
    QWidget parent;
    for (const bool accept : { true, false }) {
        QString title;
        QColor initial;
        // Starts as true, so the check below also fails if the timer never got to the dialog.
        bool native = true;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            title = dialog->windowTitle();
            initial = dialog->currentColor();
            native = !dialog->testOption(QColorDialog::DontUseNativeDialog);
            // Set in both rounds: after a cancel, the colour picked in the dialog must be dropped
            // and an invalid QColor returned.
            dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
            accept ? dialog->accept() : dialog->reject();
        });
        const QColor chosen = chooser.chooseColor(&parent);
        QCOMPARE(title, QStringLiteral("颜色"));
        QCOMPARE(initial, QColor(Qt::green));
        QVERIFY(!native);
        QCOMPARE(chosen, accept ? QColor(0x12, 0x34, 0x56) : QColor());
    }
}

void TestSkinSheets::fontDialog()
{
    DialogAppearanceChooser chooser;
    const QFont start(QStringLiteral("Noto Sans CJK SC"), 18);
    for (const bool accept : { true, false }) {
        QString title;
        QFont initial;
        bool native = true;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            title = dialog->windowTitle();
            initial = dialog->currentFont();
            native = !dialog->testOption(QFontDialog::DontUseNativeDialog);
            accept ? dialog->accept() : dialog->reject();
        });
        // A font with another size than 18, so the last check shows that it is overwritten after
        // accepting and left alone after a cancel.
        QFont chosen(QStringLiteral("unchanged"));
        QCOMPARE(chooser.chooseFont(start, nullptr, &chosen), accept);
        QCOMPARE(title, QStringLiteral("字体"));
        QCOMPARE(initial.pointSize(), 18);
        QVERIFY(!native);
        QCOMPARE(chosen.pointSize() == 18, accept);
    }
}

// The setting is text as QFont::toString() writes it, family first and point size second, so the
// stored row gives 14 points. Both an empty and a damaged setting fall back to the default family
// at 26 points.
void TestSkinSheets::paneFontOfSetting_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::newRow("default") << "" << QStringLiteral("微软雅黑") << 26;
    QTest::newRow("stored font") << "Noto Sans CJK SC,14,-1,5,75,0,0,0,0,0"
                                 << "Noto Sans CJK SC" << 14;
    QTest::newRow("damaged setting") << ",,," << QStringLiteral("微软雅黑") << 26;
}

void TestSkinSheets::paneFontOfSetting()
{
    QFETCH(QString, setting);
    QFETCH(QString, family);
    QFETCH(int, points);
    const QFont font = paneFont(setting);
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pointSize(), points);
}

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after it, at the
// end.
XS_WINDOW_TEST_MAIN(TestSkinSheets)

#include "tst_skinsheets.moc"
