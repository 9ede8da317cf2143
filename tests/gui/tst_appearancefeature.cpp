#include "app/core/myapp.h"
#include "features/appearancechooser.h"
#include "features/appearancefeature.h"
#include "features/core/appearance.h"
#include "features/core/skins.h"
#include "mainwindow/core/referencehtml.h"
#include "mainwindow/frmmain.h"
#include "resources/resources.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/messageboxes.h"
#include "tests/support/windowtest.h"
#include "ui_frmmain.h"

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QTextCursor>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>

namespace
{

// Answers the colour and font dialogs at once and counts how often it was asked.
class FakeChooser : public AppearanceChooser
{
public:
    // Left as it is, this colour is invalid, which is how a cancelled colour dialog answers. A
    // test that wants a colour accepted has to set it.
    QColor colour;
    bool fontAccepted = true;
    QFont font;
    int colourAsked = 0;
    QFont fontOffered;

    QColor chooseColor(QWidget *) override
    {
        ++colourAsked;
        return colour;
    }
    // Keeps the font the dialog would open with, so that a test can compare it. When fontAccepted
    // is false, *chosen stays untouched, as after a cancelled dialog.
    bool chooseFont(const QFont &initial, QWidget *, QFont *chosen) override
    {
        fontOffered = initial;
        if (fontAccepted)
            *chosen = font;
        return fontAccepted;
    }
};

} // namespace

// The appearance entries of the real main window: their refusals and texts, the settings they
// write, and what the panes, the table and the window show afterwards; the skin on the running
// window and what the typing code paints with it.
class TestAppearanceFeature : public MainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs init and cleanup around every data row, not just around every test function, so
    // each row starts with a window of its own.
    void init();
    void cleanup();
    void windowIsOneOfTheProgramsFrames();
    void colourEntries_data();
    void colourEntries();
    void cancelledColourChangesNothing();
    void priorityRefusedWhileTyping();
    void resetValues();
    void backgroundPicture_data();
    void backgroundPicture();
    void pictureBehindTheWholeWindow();
    void highDpiScaling();
    void stretchFactors_data();
    void stretchFactors();
    void paneFont();
    void skinChangeRecoloursThePage();
    void hellModeStaysHiddenAcrossSkins();
    void typedCharactersStayReadable();

private:
    // Asked of the fixture at each call and not kept, because paneFont() has the window built
    // again in the middle of a test.
    AppearanceFeature *appearance() const { return m_fixture->feature<AppearanceFeature>(); }
    // A fresh chooser in the window's feature.
    FakeChooser *chooser();
    // Stand-ins of the menu bar's appearance entries, in the window's command actions.
    QAction *standInEntry(Command command, const QString &text);
    QStringList run(Command command, const QStringList &lines = QStringList());
    static QString stored(const QString &key);
    QTextCharFormat shownFormat(int position) const;
    void applySkin(const QString &name);
    void writePicture(const QString &name) const;

    // Not owned: the feature holds the chooser. The pointer is good until chooser() is called
    // again or the window goes.
    FakeChooser *m_chooser = nullptr;
};

void TestAppearanceFeature::initTestCase()
{
    XsResources::init();
    initSkinLists();
    // Pictures are written relative to the current directory, so the feature's application folder
    // has to be that directory too. The lambda asks for it at each call and so follows a later
    // change of directory.
    AppearanceFeature::applicationFolder = []() { return QDir::currentPath(); };
}

// The application's style sheet and the skin variables outlive a window. They are put back before
// makeWindow(), or the new window would start with the colours of the skin that the test before it
// applied.
void TestAppearanceFeature::init()
{
    qApp->setStyleSheet(QString());
    skinPanelColor = QStringLiteral("#FFFFFF");
    skinStylesPaneBackground = skinStylesTableBackground = false;
    makeWindow();
}

void TestAppearanceFeature::cleanup()
{
    dropWindow();
    m_chooser = nullptr;
}

// The plain pointer is taken before the move, which leaves the local unique_ptr empty. Replacing
// the chooser also starts colourAsked at 0 again. After the window is built anew this has to be
// called again, since the earlier chooser went to the earlier feature.
FakeChooser *TestAppearanceFeature::chooser()
{
    auto chooser = std::make_unique<FakeChooser>();
    m_chooser = chooser.get();
    appearance()->setChooser(std::move(chooser));
    return m_chooser;
}

// Gives the command an action whose text it can change; the text passed in is the one shown before
// the command runs. The window is the action's parent and deletes it. Call this before run(), or
// the command finds no such entry to relabel.
QAction *TestAppearanceFeature::standInEntry(Command command, const QString &text)
{
    auto *action = new QAction(text, &window());
    context().commandActions.insert(command, action);
    return action;
}

// Returns the texts of the boxes in the order they came, so comparing with an empty list also
// proves that no box appeared. The lines answer the boxes that ask for input. A failed QVERIFY
// leaves only the lambda, but the test still counts as failed.
QStringList TestAppearanceFeature::run(Command command, const QStringList &lines)
{
    return answerMessageBoxes([this, command]() { QVERIFY(context().commands().run(command)); }, lines);
}

// Asks the settings file and not the variables of myApp, so it shows whether a command really
// stored its value. Everything comes back as text: a flag as "true", a number as "1", and a key
// that was never written as an empty string.
QString TestAppearanceFeature::stored(const QString &key)
{
    QSettings settings(myApp::settingsFilePath(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("AppConfig"));
    return settings.value(key).toString();
}

QTextCharFormat TestAppearanceFeature::shownFormat(int position) const
{
    QTextCursor cursor(referencePane()->document());
    const int at = window().referenceBlocks().toDocument(position);
    cursor.setPosition(at);
    cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
    return cursor.charFormat();
}

// The feature takes the skin's name from myApp::Style, so that is set first. A name is a built-in
// one such as "psblack" or a sheet in the skin folder: "mine" stands for skin/mine.css. Pending
// events are handled before returning, so that what a test reads next is up to date.
void TestAppearanceFeature::applySkin(const QString &name)
{
    myApp::Style = name;
    appearance()->applySkin();
    QApplication::processEvents();
}

// QImage::save picks the file format from the suffix of the name, so "background.png" really is a
// PNG and "background.jpg" a JPEG.
void TestAppearanceFeature::writePicture(const QString &name) const
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(QDir().mkpath(QStringLiteral("images")));
    QVERIFY(picture.save(QStringLiteral("images/") + name));
}

void TestAppearanceFeature::windowIsOneOfTheProgramsFrames()
{
    QCOMPARE(window().property("Form"), QVariant(true));
    // So the skin draws its frame.
    applySkin(QStringLiteral("psblack"));
    // The frame can only be seen in the drawn window, hence the grab. The pixel at the left edge,
    // halfway down, is clear of the corners. Its #242424 differs from #444444, the panel colour of
    // the same skin, so the two can't be mistaken for each other.
    const QImage shot = window().grab().toImage();
    QCOMPARE(shot.pixelColor(0, shot.height() / 2), QColor(QStringLiteral("#242424")));
}

void TestAppearanceFeature::colourEntries_data()
{
    QTest::addColumn<int>("command");
    // The address of the setting itself, passed as void * because Qt's meta types know that
    // pointer without registration. The settings are static, so the address holds when the row
    // runs.
    QTest::addColumn<void *>("setting");
    // True for the colours of the panes and the table, which the skin sets as well: they are
    // refused until the user's own colours have priority. The marks and hints can be changed at
    // any time.
    QTest::addColumn<bool>("needsPriority");
    QTest::addColumn<QString>("shown"); // where the colour shows
    QTest::newRow("字体颜色 对照区") << int(Command::ReferenceFontColour) << static_cast<void *>(&myApp::Ztcd) << true
                                     << "reference text";
    QTest::newRow("字体颜色 跟打区") << int(Command::EntryFontColour) << static_cast<void *>(&myApp::Ztcg) << true
                                     << "entry text";
    QTest::newRow("背景颜色 对照区") << int(Command::ReferenceBackground) << static_cast<void *>(&myApp::Dbj) << true
                                     << "reference background";
    QTest::newRow("背景颜色 跟打区") << int(Command::EntryBackground) << static_cast<void *>(&myApp::Gbj) << true
                                     << "entry background";
    QTest::newRow("背景颜色 成绩栏") << int(Command::ResultsBackground) << static_cast<void *>(&myApp::Tbj) << true
                                     << "table";
    QTest::newRow("打对色") << int(Command::TypedColour) << static_cast<void *>(&myApp::Rc) << false << "typed mark";
    QTest::newRow("打错色") << int(Command::WrongColour) << static_cast<void *>(&myApp::Wc) << false << "wrong mark";
    // An empty last column means the colour is checked in the variable and in the settings file,
    // but not on screen.
    QTest::newRow("词组标记颜色一") << int(Command::PhraseColourOne) << static_cast<void *>(&myApp::Bjone) << false
                                    << "";
    QTest::newRow("词组标记颜色二") << int(Command::PhraseColourTwo) << static_cast<void *>(&myApp::Bjtwo) << false
                                    << "";
    QTest::newRow("编码提示颜色") << int(Command::CodeHintColour) << static_cast<void *>(&myApp::Bmcolor) << false
                                  << "";
}

// Runs the same command twice, first with the priority off and then with it on. Rows that need the
// priority must be refused the first time without the dialog being opened; the others must succeed
// both times.
void TestAppearanceFeature::colourEntries()
{
    QFETCH(int, command);
    QFETCH(void *, setting);
    QFETCH(bool, needsPriority);
    QFETCH(QString, shown);
    // A reference to the setting itself, so changes made by the command or by ReadConfig() show up
    // in it at once.
    QString &value = *static_cast<QString *>(setting);
    const QString before = value;
    FakeChooser *fake = chooser();
    fake->colour = QColor(0x12, 0x34, 0x56);
    setText(QStringLiteral("春眠不觉晓"));
    // Typed against 春眠, the first character is right and the second wrong. That gives a typed mark
    // at position 0 and a wrong mark at position 1, both there before the colour changes, so the
    // command has to repaint them.
    if (shown.endsWith(QStringLiteral("mark")))
        commit(QStringLiteral("春棉"));

    // With the system's colours in force, the pane and table colours are refused.
    QCOMPARE(
        run(Command(command)), needsPriority ? QStringList { QStringLiteral("请先开启自定义优先！") } : QStringList());
    QCOMPARE(fake->colourAsked, needsPriority ? 0 : 1);
    QCOMPARE(value, needsPriority ? before : QStringLiteral("#123456"));

    // With the user's colours in force every entry takes its colour, writes it and shows it.
    myApp::StylePriorityFlag = true;
    // Rows without the priority rule already took the colour in the first run. Putting the old
    // value back makes the second run prove itself.
    value = before;
    QCOMPARE(run(Command(command)), QStringList());
    QCOMPARE(value, QStringLiteral("#123456"));
    // Put back once more so that #123456 can only come from the file. Without this, the comparison
    // after ReadConfig() would pass even if nothing had been written.
    value = before;
    myApp::ReadConfig(); // what was written
    QCOMPARE(value, QStringLiteral("#123456"));
    const QString colour = QStringLiteral("#123456");
    if (shown == QStringLiteral("reference text"))
        QVERIFY(referencePane()->styleSheet().contains(QStringLiteral("color:") + colour));
    else if (shown == QStringLiteral("entry text"))
        QVERIFY(entryPane()->styleSheet().contains(QStringLiteral("color:") + colour));
    else if (shown == QStringLiteral("reference background")) {
        QVERIFY(referencePane()->styleSheet().contains(QStringLiteral("background-color:") + colour));
        // The characters of a page not typed yet carry the pane's colour as well.
        QCOMPARE(shownFormat(3).background().color(), QColor(colour));
    } else if (shown == QStringLiteral("entry background"))
        QVERIFY(entryPane()->styleSheet().contains(QStringLiteral("background-color:") + colour));
    else if (shown == QStringLiteral("table"))
        QCOMPARE(context().resultsTable->styleSheet(), QStringLiteral("QTableView{background-color:%1}").arg(colour));
    else if (shown == QStringLiteral("typed mark"))
        QCOMPARE(shownFormat(0).background().color(), QColor(colour));
    else if (shown == QStringLiteral("wrong mark"))
        QCOMPARE(shownFormat(1).background().color(), QColor(colour));
}

// The chooser's colour is left invalid, which stands for a cancelled dialog. The priority is on,
// or the command would be refused before it asked and the count would be 0. The missing settings
// file shows that not even the old value was written.
void TestAppearanceFeature::cancelledColourChangesNothing()
{
    FakeChooser *fake = chooser();
    myApp::StylePriorityFlag = true;
    const QString sheet = entryPane()->styleSheet();
    QCOMPARE(run(Command::EntryBackground), QStringList());
    QCOMPARE(fake->colourAsked, 1);
    QCOMPARE(myApp::Gbj, QStringLiteral("#f4f7fc"));
    QCOMPARE(entryPane()->styleSheet(), sheet);
    QVERIFY(!QFile::exists(myApp::settingsFilePath()));
}

void TestAppearanceFeature::priorityRefusedWhileTyping()
{
    QAction *entry = standInEntry(Command::StylePriority, QStringLiteral("开启自定义优先"));
    setText(QStringLiteral("春眠不觉晓"));
    // One typed character is enough to count as typing, and the refusal must leave the flag, the
    // menu text, the file and the typed text alone.
    commit(QStringLiteral("春"));
    QCOMPARE(run(Command::StylePriority), QStringList { QStringLiteral("跟打过程中无法操作该功能！") });
    QVERIFY(!myApp::StylePriorityFlag);
    QCOMPARE(entry->text(), QStringLiteral("开启自定义优先"));
    QVERIFY(!QFile::exists(myApp::settingsFilePath()));
    QCOMPARE(entryPane()->toPlainText(), QStringLiteral("春"));

    // Before the first character (or after a reset) it turns over, and the skin is applied
    // again with the user's colours.
    window().resetSlot();
    QCOMPARE(run(Command::StylePriority), QStringList());
    QVERIFY(myApp::StylePriorityFlag);
    // The menu text names what the next click does, not the present state: with the user's colours
    // in force it offers the system's.
    QCOMPARE(entry->text(), QStringLiteral("开启系统优先"));
    QCOMPARE(stored(QStringLiteral("StylePriorityFlag")), QStringLiteral("true"));
    // The user's colours set both background and text. With the system's colours back, the pane's
    // sheet holds only the skin's panel colour and leaves the text colour to the skin.
    QCOMPARE(entryPane()->styleSheet(), QStringLiteral("QTextEdit{background-color:#f4f7fc;color:#000000;}"));
    QCOMPARE(run(Command::StylePriority), QStringList());
    QCOMPARE(entry->text(), QStringLiteral("开启自定义优先"));
    QCOMPARE(entryPane()->styleSheet(), QStringLiteral("QTextEdit{background-color:#FFFFFF;}"));
}

void TestAppearanceFeature::resetValues()
{
    QAction *picture = standInEntry(Command::BackgroundImage, QStringLiteral("关闭背景图"));
    QAction *full = standInEntry(Command::FullScreenBackground, QStringLiteral("关闭背景图全屏"));
    QAction *priority = standInEntry(Command::StylePriority, QStringLiteral("开启系统优先"));
    for (QString *colour : { &myApp::Ztcd, &myApp::Ztcg, &myApp::Dbj, &myApp::Gbj, &myApp::Tbj, &myApp::Rc, &myApp::Wc,
             &myApp::Bjone, &myApp::Bjtwo, &myApp::Bmcolor })
        *colour = QStringLiteral("#123456");
    myApp::Font1 = QFont(QStringLiteral("Noto Sans CJK SC"), 12).toString();
    myApp::OpenBackground = myApp::FullScreenBackground = myApp::StylePriorityFlag = true;
    myApp::Dheight = myApp::Gheight = myApp::Theight = 1;
    myApp::Style = QStringLiteral("psblack");
    myApp::SkinRotationFlag = true;
    myApp::SupportHighDpiScalingMode = 1;
    setText(QStringLiteral("春眠不觉晓"));
    commit(QStringLiteral("春"));

    QCOMPARE(run(Command::ResetAppearance), QStringList());
    // Loads the settings back from the file, so the comparisons below cover what the reset stored
    // and not just what it left in memory.
    myApp::ReadConfig(); // what was written
    // An empty font setting means that no font was chosen; the pane then falls back to 微软雅黑, as
    // checked at the end.
    QCOMPARE(myApp::Font1, QString());
    QCOMPARE(myApp::Ztcd, QStringLiteral("#000000"));
    QCOMPARE(myApp::Ztcg, QStringLiteral("#000000"));
    QCOMPARE(myApp::Dbj, QStringLiteral("#f4f7fc"));
    QCOMPARE(myApp::Gbj, QStringLiteral("#f4f7fc"));
    QCOMPARE(myApp::Tbj, QStringLiteral("#f4f7fc"));
    QCOMPARE(myApp::Rc, QStringLiteral("#ccc"));
    QCOMPARE(myApp::Wc, QStringLiteral("#FF3030"));
    QCOMPARE(myApp::Bjone, QStringLiteral("#0000ff"));
    QCOMPARE(myApp::Bjtwo, QStringLiteral("#FFC125"));
    QCOMPARE(myApp::Bmcolor, QStringLiteral("#FF3030"));
    QVERIFY(!myApp::OpenBackground && !myApp::FullScreenBackground && !myApp::StylePriorityFlag);
    QCOMPARE(QVector<int>({ myApp::Dheight, myApp::Gheight, myApp::Theight }), QVector<int>({ 6, 2, 2 }));
    // The skin, the rotations and the high-DPI choice stay.
    QCOMPARE(myApp::Style, QStringLiteral("psblack"));
    QVERIFY(myApp::SkinRotationFlag);
    QCOMPARE(myApp::SupportHighDpiScalingMode, 1);
    QCOMPARE(picture->text(), QStringLiteral("打开背景图"));
    QCOMPARE(full->text(), QStringLiteral("开启背景图全屏"));
    QCOMPARE(priority->text(), QStringLiteral("开启自定义优先"));
    // The skin applied again, with its own colours; the typed character's mark in the reset colour.
    QCOMPARE(skinPanelColor, QStringLiteral("#444444"));
    QCOMPARE(entryPane()->styleSheet(), QStringLiteral("QTextEdit{background-color:#444444;}"));
    QCOMPARE(shownFormat(0).background().color(), QColor(QStringLiteral("#ccc")));
    QCOMPARE(referencePane()->document()->defaultFont().family(), QStringLiteral("微软雅黑"));
}

void TestAppearanceFeature::backgroundPicture_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QString>("notice"); // empty: the picture goes on
    QTest::addColumn<QString>("sheet");
    const QString custom = QStringLiteral("该功能仅自带皮肤支持，自定义皮肤请通过编辑皮肤源文件方式实现");
    const QString missing = QStringLiteral("将背景图片命名为background.jpg放置于跟打器同目录images文件夹下");
    QTest::newRow("jpg") << "white" << QStringList { QStringLiteral("background.jpg") } << QString()
                         << "#frmMain{background-image:url(./images/background.jpg)}";
    QTest::newRow("png") << "psblack" << QStringList { QStringLiteral("background.png") } << QString()
                         << "#frmMain{background-image:url(./images/background.png)}";
    // The PNG is written first and the JPEG still wins, so the choice goes by name and not by the
    // order in which the files appeared.
    QTest::newRow("both: the jpg") << "white"
                                   << QStringList { QStringLiteral("background.png"), QStringLiteral("background.jpg") }
                                   << QString() << "#frmMain{background-image:url(./images/background.jpg)}";
    QTest::newRow("absent") << "white" << QStringList { QStringLiteral("other.jpg") } << missing << "";
    QTest::newRow("under a custom skin") << "mine" << QStringList { QStringLiteral("background.jpg") } << custom << "";
}

// Switches the picture on, changes the skin under it and switches it off again. Rows with a notice
// stop early, after checking that the refusal changed neither the flag, the window's sheet, the
// menu text nor the file.
void TestAppearanceFeature::backgroundPicture()
{
    QFETCH(QString, style);
    QFETCH(QStringList, pictures);
    QFETCH(QString, notice);
    QFETCH(QString, sheet);
    QVERIFY(m_fixture->folder().writeFile(QStringLiteral("skin/mine.css"), "QPalette{background:#123456;}"));
    for (const QString &name : pictures)
        writePicture(name);
    QAction *entry = standInEntry(Command::BackgroundImage, QStringLiteral("打开背景图"));
    applySkin(style);
    const QString before = window().styleSheet();

    // No row expects a message box: this command gives its refusals in the title label, so the
    // list stays empty even when the picture is turned down.
    QCOMPARE(run(Command::BackgroundImage), QStringList());
    if (!notice.isEmpty()) {
        QVERIFY2(window().ui->lab_Title->text().contains(notice), qPrintable(window().ui->lab_Title->text()));
        QVERIFY(!myApp::OpenBackground);
        QCOMPARE(window().styleSheet(), before);
        QCOMPARE(entry->text(), QStringLiteral("打开背景图"));
        QVERIFY(!QFile::exists(myApp::settingsFilePath()));
        return;
    }
    QVERIFY(myApp::OpenBackground);
    QCOMPARE(stored(QStringLiteral("OpenBackground")), QStringLiteral("true"));
    QCOMPARE(window().styleSheet(), sheet);
    QCOMPARE(entry->text(), QStringLiteral("关闭背景图"));
    // The title bar gives up its gradient so that the picture shows through, and gets the gradient
    // of the current skin back once the picture is off.
    QCOMPARE(context().titleBar->styleSheet(), titleBarSheet(QStringLiteral("background:none")));
    // The panes keep their rule while the picture is not behind the whole window.
    QCOMPARE(entryPane()->styleSheet(), QStringLiteral("QTextEdit{background-color:%1;}").arg(skinPanelColor));

    // A change of skin takes the picture off, and the appearance puts it back.
    applySkin(QStringLiteral("flatwhite"));
    QCOMPARE(window().styleSheet(), sheet);

    QCOMPARE(run(Command::BackgroundImage), QStringList());
    QVERIFY(!myApp::OpenBackground);
    // Switched off, the window keeps an explicit rule for no picture; its sheet does not become
    // empty again.
    QCOMPARE(window().styleSheet(), QStringLiteral("#frmMain{background-image:none}"));
    QCOMPARE(entry->text(), QStringLiteral("打开背景图"));
    QCOMPARE(context().titleBar->styleSheet(), titleBarSheet(titleBarGradient(myApp::Style)));
}

void TestAppearanceFeature::pictureBehindTheWholeWindow()
{
    writePicture(QStringLiteral("background.jpg"));
    QAction *entry = standInEntry(Command::FullScreenBackground, QStringLiteral("开启背景图全屏"));
    // Set before the skin is applied, since applying the appearance is what puts the picture on.
    // The test then starts with the picture shown and the panes still opaque.
    myApp::OpenBackground = true;
    applySkin(QStringLiteral("white"));
    setText(QStringLiteral("春眠不觉晓"));
    QCOMPARE(shownFormat(3).background().color(), QColor(QStringLiteral("#FFFFFF")));

    QCOMPARE(run(Command::FullScreenBackground), QStringList());
    QVERIFY(myApp::FullScreenBackground);
    QCOMPARE(entry->text(), QStringLiteral("关闭背景图全屏"));
    // At 0% opacity the colour itself is never seen; the panes become clear and the window's
    // picture shows behind the text.
    const QString clear = QStringLiteral("QTextEdit{background-color: rgba(255, 255, 224, 0%);}");
    QCOMPARE(entryPane()->styleSheet(), clear);
    QCOMPARE(referencePane()->styleSheet(), clear);
    QCOMPARE(context().resultsTable->styleSheet(), seeThroughTableStyle());
    // The characters let the picture through as well.
    QVERIFY(!shownFormat(3).hasProperty(QTextFormat::BackgroundBrush));
    QCOMPARE(stored(QStringLiteral("FullScreenBackground")), QStringLiteral("true"));

    QCOMPARE(run(Command::FullScreenBackground), QStringList());
    QCOMPARE(entry->text(), QStringLiteral("开启背景图全屏"));
    QCOMPARE(entryPane()->styleSheet(), QStringLiteral("QTextEdit{background-color:#FFFFFF;}"));

    // A custom skin has no picture.
    QVERIFY(m_fixture->folder().writeFile(QStringLiteral("skin/mine.css"), "QPalette{background:#123456;}"));
    applySkin(QStringLiteral("mine"));
    // The flag is off at this point, so the command tries to switch it on. Under a custom skin
    // that is refused with a notice in the title label, and the flag stays off.
    QCOMPARE(run(Command::FullScreenBackground), QStringList());
    QVERIFY(!myApp::FullScreenBackground);
    QVERIFY(window().ui->lab_Title->text().contains(QStringLiteral("该功能仅自带皮肤支持")));
}

void TestAppearanceFeature::highDpiScaling()
{
    QAction *entry = standInEntry(Command::HighDpiScaling, QStringLiteral("关闭高分屏优化"));
    QCOMPARE(run(Command::HighDpiScaling), QStringList { QStringLiteral("重启软件生效！") });
    // The setting counts the other way round: 1 means the optimisation is off, so the entry then
    // offers to switch it on, and 0 means it is on. Either change takes effect only after a
    // restart, and the box says so each time.
    QCOMPARE(myApp::SupportHighDpiScalingMode, 1);
    QCOMPARE(entry->text(), QStringLiteral("开启高分屏优化"));
    QCOMPARE(stored(QStringLiteral("SupportHighDpiScalingMode")), QStringLiteral("1"));
    QCOMPARE(run(Command::HighDpiScaling), QStringList { QStringLiteral("重启软件生效！") });
    QCOMPARE(myApp::SupportHighDpiScalingMode, 0);
    QCOMPARE(entry->text(), QStringLiteral("关闭高分屏优化"));
}

void TestAppearanceFeature::stretchFactors_data()
{
    QTest::addColumn<QString>("line"); // null: cancelled
    QTest::addColumn<QString>("error");
    QTest::addColumn<QVector<int>>("factors");
    const QVector<int> kept { 6, 2, 2 };
    // Full-width colons, as a Chinese input method types them, separate the numbers just like
    // plain ones: 5：3：1 gives 5, 3 and 1. The rows below give two numbers instead of three, a
    // zero, and no answer at all; each leaves 6, 2 and 2 in place.
    QTest::newRow("full-width colons") << QStringLiteral("5：3：1") << QString() << QVector<int> { 5, 3, 1 };
    QTest::newRow("6:2") << "6:2" << QStringLiteral("比例格式不正确！") << kept;
    QTest::newRow("6:0:2") << "6:0:2" << QStringLiteral("比例必须为正整数！") << kept;
    QTest::newRow("cancelled") << QString() << QString() << kept;
}

void TestAppearanceFeature::stretchFactors()
{
    QFETCH(QString, line);
    QFETCH(QString, error);
    QFETCH(QVector<int>, factors);
    // The first text is that of the prompt, which appears in every row, the cancelled one too. A
    // rejected line adds its error as a second box.
    QStringList expected { QStringLiteral("比例格式：6:2:2，重启软件生效") };
    if (!error.isEmpty())
        expected << error;
    QCOMPARE(run(Command::StretchFactor, { line }), expected);
    QCOMPARE(QVector<int>({ myApp::Dheight, myApp::Gheight, myApp::Theight }), factors);
    // The settings file may exist only when the factors changed, so a rejected or cancelled line
    // must write nothing.
    QCOMPARE(QFile::exists(myApp::settingsFilePath()), factors != QVector<int>({ 6, 2, 2 }));
}

void TestAppearanceFeature::paneFont()
{
    // The default, and a font of the settings at the next start.
    QCOMPARE(referencePane()->document()->defaultFont().family(), QStringLiteral("微软雅黑"));
    QCOMPARE(entryPane()->document()->defaultFont().pointSize(), 26);
    const QFont font1(QStringLiteral("Noto Sans CJK SC"), 20);
    myApp::Font1 = font1.toString();
    // The font was put straight into the setting, past the command. Building the window again
    // shows that it is picked up at start.
    m_fixture->recreate(true);
    QCOMPARE(entryPane()->document()->defaultFont(), font1);
    QCOMPARE(referencePane()->document()->defaultFont(), font1);

    // 字体 starts from the reference pane's own font; a cancelled dialog changes nothing.
    FakeChooser *fake = chooser();
    // This chooser belongs to the rebuilt window's feature. Its first answer is a refusal, so the
    // setting must still hold the font from the start.
    fake->fontAccepted = false;
    QCOMPARE(run(Command::Font), QStringList());
    QCOMPARE(fake->fontOffered, referencePane()->font());
    QCOMPARE(myApp::Font1, font1.toString());
    fake->fontAccepted = true;
    fake->font = QFont(QStringLiteral("Noto Serif CJK SC"), 16);
    QCOMPARE(run(Command::Font), QStringList());
    QCOMPARE(referencePane()->document()->defaultFont(), fake->font);
    QCOMPARE(entryPane()->document()->defaultFont(), fake->font);
    QCOMPARE(myApp::Font1, fake->font.toString());
    QCOMPARE(stored(QStringLiteral("Font1")), fake->font.toString());
    // A change of mode keeps it.
    window().hellModeSlot();
    window().gdSlot();
    QCOMPARE(entryPane()->document()->defaultFont(), fake->font);
}

void TestAppearanceFeature::skinChangeRecoloursThePage()
{
    // A page not typed yet: its characters carry the panel colour of the skin.
    setText(QStringLiteral("春眠不觉晓，处处闻啼鸟。"));
    // Position 5 is the comma after 晓, so punctuation is shown to carry the panel colour like any
    // other character.
    QCOMPARE(shownFormat(5).background().color(), QColor(QStringLiteral("#FFFFFF")));
    applySkin(QStringLiteral("psblack"));
    QCOMPARE(shownFormat(5).background().color(), QColor(QStringLiteral("#444444")));
    // Half typed: the typed characters keep their marks, the rest shows no colour of an
    // earlier skin.
    commit(QStringLiteral("春棉"));
    applySkin(QStringLiteral("white"));
    const QTextCharFormat rest = shownFormat(5);
    // Two results are right: no background of its own, or white like the new skin. What must not
    // remain is #444444 from psblack, which would stand out as dark boxes on a white pane.
    QVERIFY(!rest.hasProperty(QTextFormat::BackgroundBrush) || rest.background().color() == QColor(Qt::white));
    QCOMPARE(shownFormat(0).background().color(), QColor(myApp::Rc));
    QCOMPARE(shownFormat(1).background().color(), QColor(myApp::Wc));
    QCOMPARE(entryPane()->toPlainText(), QStringLiteral("春棉"));
    QCOMPARE(progress().typedCount, 2);
    // A skin that paints the panes itself leaves the characters without a colour of their own.
    QVERIFY(m_fixture->folder().writeFile(
        QStringLiteral("skin/painter.css"), "QPalette{background:#123456;}QTextEdit{background-color:#abcdef;}"));
    applySkin(QStringLiteral("painter"));
    QVERIFY(!shownFormat(5).hasProperty(QTextFormat::BackgroundBrush));
    // A sheet set on the pane itself would win over the application's sheet and hide the skin's
    // #abcdef, so it has to be empty here.
    QCOMPARE(entryPane()->styleSheet(), QString());
}

// In this mode the typed text is hidden by giving it the colour of its background. Both must
// change together, whether a skin or the user's own colour causes it: if only the background went
// to #444444, the white text would appear.
void TestAppearanceFeature::hellModeStaysHiddenAcrossSkins()
{
    window().hellModeSlot();
    setText(QStringLiteral("春眠不觉晓"));
    commit(QStringLiteral("春眠"));
    QCOMPARE(entryPane()->styleSheet(), QStringLiteral("background-color:#FFFFFF;color:#FFFFFF;"));
    applySkin(QStringLiteral("psblack"));
    QCOMPARE(entryPane()->styleSheet(), QStringLiteral("background-color:#444444;color:#444444;"));
    myApp::StylePriorityFlag = true;
    chooser()->colour = QColor(0x12, 0x34, 0x56);
    QCOMPARE(run(Command::EntryBackground), QStringList());
    QCOMPARE(entryPane()->styleSheet(), QStringLiteral("background-color:#123456;color:#123456;"));
}

void TestAppearanceFeature::typedCharactersStayReadable()
{
    // Every skin on one window: applied before the text is typed, and on a half-typed text.
    const QMap<QString, QString> names = skinDisplayNames();
    // All skins share one window, so traces that one skin leaves behind would show up under the
    // next.
    for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
        for (const bool typedFirst : { false, true }) {
            const QString style = it.key() + (typedFirst ? QStringLiteral(", typed first") : QString());
            if (!typedFirst)
                applySkin(it.key());
            setText(QStringLiteral("春眠不觉晓"));
            commit(QStringLiteral("春棉"));
            if (typedFirst)
                applySkin(it.key());
            const QColor paneText = referencePane()->palette().color(QPalette::Text);
            // A format without a foreground of its own is drawn in the pane's text colour. Asking
            // it for the missing brush would give black, which is wrong on a dark skin, so the
            // property is checked first.
            const auto shownText = [&](int position) {
                const QTextCharFormat format = shownFormat(position);
                return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : paneText;
            };
            // Right and wrong: at least 3:1 over the mark, in the pane's own colour wherever that reads.
            for (const int position : { 0, 1 }) {
                // The mark is the background behind the character: position 0 holds the right one,
                // position 1 the wrong one.
                const QString mark = shownFormat(position).background().color().name();
                const double contrast = contrastRatio(mark, shownText(position).name());
                // The loop has no data rows that would name the case, so the message gives the
                // skin, the position and the contrast.
                QVERIFY2(
                    contrast >= 3, qPrintable(QStringLiteral("%1 at %2: %3").arg(style).arg(position).arg(contrast)));
                // The pane's own colour must be kept wherever it is readable: at a ratio of 3 it
                // has to stay, at 2.9 another colour must take its place.
                if (contrastRatio(mark, paneText.name()) >= 3)
                    QCOMPARE(shownText(position), paneText);
            }
            // The untyped rest is in the pane's colour.
            QCOMPARE(shownText(3), paneText);
        }
    }
}

XS_WINDOW_TEST_MAIN(TestAppearanceFeature)

#include "tst_appearancefeature.moc"
