#include "app/core/myapp.h"
#include "features/appearancefeature.h"
#include "features/core/skinmenu.h"
#include "features/core/skins.h"
#include "features/skinfeature.h"
#include "mainwindow/frmmain.h"
#include "resources/resources.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/messageboxes.h"
#include "tests/support/skintable.h"
#include "tests/support/windowtest.h"
#include "ui_frmmain.h"

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QActionGroup>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>

// The skin menu of the real main window (on a stand-in of the menu that the menu bar makes),
// choosing skins, the rotation and its timer, and the random skin of the next start.
class TestSkinFeature : public MainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuEntries();
    void checkedEntry_data();
    void checkedEntry();
    void switchTexts_data();
    void switchTexts();
    void choosingASkin_data();
    void choosingASkin();
    void switchesOfTheMenu_data();
    void switchesOfTheMenu();
    void rotationTime_data();
    void rotationTime();
    void rotationTimerRunsOnlyWithARotation_data();
    void rotationTimerRunsOnlyWithARotation();
    void rotationTicks();
    void randomSkinForTheNextStart();
    void titleBarOfEverySkin_data();
    void titleBarOfEverySkin();

private:
    SkinFeature *skins() const { return m_fixture->feature<SkinFeature>(); }
    // The skin menu as the menu bar would make it, filled by the feature.
    QMenu *standInSkinMenu();
    // The entry's texts, "-" for a separator.
    static QStringList texts(const QMenu *menu);
    QAction *entry(const QMenu *menu, const QString &text) const;
    // A click on the entry, with the boxes it shows answered (input boxes with `lines`).
    QStringList click(QMenu *menu, const QString &text, const QStringList &lines = QStringList());
    static QString stored(const QString &key);

    int m_draw = 0;
    int m_sourcesMade = 0;
};

void TestSkinFeature::initTestCase()
{
    XsResources::init();
    initSkinLists();
    // The custom skins and the rotation's pictures are in the test's own folder.
    AppearanceFeature::applicationFolder = []() { return QDir::currentPath(); };
    SkinFeature::randomSource = [this]() {
        ++m_sourcesMade;
        return RandomDraw([this]() { return m_draw; });
    };
}

void TestSkinFeature::init()
{
    // What an earlier window left in the skin's globals.
    qApp->setStyleSheet(QString());
    skinPanelColor = QStringLiteral("#FFFFFF");
    skinStylesPaneBackground = skinStylesTableBackground = false;
    availableSkinNames.clear();
    backgroundImages.clear();
    m_draw = 0;
    m_sourcesMade = 0;
    makeWindow();
}

void TestSkinFeature::cleanup()
{
    dropWindow();
}

QMenu *TestSkinFeature::standInSkinMenu()
{
    auto *menu = new QMenu(&window());
    context().skinMenu = menu;
    skins()->buildSkinMenu();
    return menu;
}

QStringList TestSkinFeature::texts(const QMenu *menu)
{
    QStringList list;
    for (const QAction *action : menu->actions())
        list << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return list;
}

QAction *TestSkinFeature::entry(const QMenu *menu, const QString &text) const
{
    for (QAction *action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

QStringList TestSkinFeature::click(QMenu *menu, const QString &text, const QStringList &lines)
{
    QAction *action = entry(menu, text);
    if (!action)
        return { QStringLiteral("no entry ") + text };
    return answerMessageBoxes([action]() { action->trigger(); }, lines);
}

QString TestSkinFeature::stored(const QString &key)
{
    QSettings settings(myApp::settingsFilePath(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("AppConfig"));
    return settings.value(key).toString();
}

void TestSkinFeature::menuEntries()
{
    // A custom skin, one named like a built-in skin (the built-in one is meant) and a sheet whose
    // ending has another case (it would not load as name + ".css").
    QVERIFY(m_fixture->folder().writeFile(QStringLiteral("skin/mine.css"), "QPalette{background:#123456;}"));
    QVERIFY(m_fixture->folder().writeFile(QStringLiteral("skin/white.css"), "QPalette{background:#123456;}"));
    QVERIFY(m_fixture->folder().writeFile(QStringLiteral("skin/Other.CSS"), "QPalette{background:#123456;}"));
    QMenu *menu = standInSkinMenu();
    const QStringList expected = QStringList { // The ten menu skins, by skin name
        QStringLiteral("黑色"), QStringLiteral("蓝色"), QStringLiteral("褐色"), QStringLiteral("灰色"),
        QStringLiteral("浅蓝色"), QStringLiteral("PS黑色"), QStringLiteral("银白色"), QStringLiteral("柔绿色"),
        QStringLiteral("白色"), QStringLiteral("黄色"),
        // then the other built-in skins, by skin name
        QStringLiteral("黑蓝色"), QStringLiteral("深黑色"), QStringLiteral("深蓝色"), QStringLiteral("深灰色"),
        QStringLiteral("黑色扁平"), QStringLiteral("蓝色扁平"), QStringLiteral("白色扁平"), QStringLiteral("浅黑色"),
        QStringLiteral("浅褐色"), QStringLiteral("浅灰色"), QStringLiteral("纯黑色"), QStringLiteral("紫色"),
        QStringLiteral("银色"), QStringLiteral("视频黑"),
        // the custom skins
        QStringLiteral("mine"), QStringLiteral("-"), QStringLiteral("开启随机皮肤"), QStringLiteral("开启皮肤轮播"),
        QStringLiteral("开启背景图轮播"), QStringLiteral("设置轮播时间")
    };
    QCOMPARE(texts(menu), expected);
    // The skins are one exclusive group; the four plain entries take no check.
    QVERIFY(skins()->skinActionGroup->isExclusive());
    QCOMPARE(skins()->skinActionGroup->actions().size(), 25);
    for (QAction *action : menu->actions()) {
        const bool skin = skins()->skinActionGroup->actions().contains(action);
        QCOMPARE(action->isCheckable(), skin);
    }
    // The pool: every built-in skin ("softgreen" twice), then the custom one.
    QStringList pool = allSkinNames;
    pool << QStringLiteral("mine");
    QCOMPARE(availableSkinNames, pool);
    QCOMPARE(availableSkinNames.count(QStringLiteral("softgreen")), 2);
    // Built once more (a second menu) it holds the same, not twice as much.
    skins()->buildSkinMenu();
    QCOMPARE(texts(menu), expected);
    // No random skin is drawn while that is off.
    QCOMPARE(m_sourcesMade, 0);
}

void TestSkinFeature::checkedEntry_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("checked");
    QTest::newRow("white") << "white" << QStringLiteral("白色");
    QTest::newRow("softgreen, twice in the pool") << "softgreen" << QStringLiteral("柔绿色");
    QTest::newRow("custom") << "mine"
                            << "mine";
    QTest::newRow("a skin that is not there") << "gone"
                                              << "";
}

void TestSkinFeature::checkedEntry()
{
    QFETCH(QString, style);
    QFETCH(QString, checked);
    QVERIFY(m_fixture->folder().writeFile(QStringLiteral("skin/mine.css"), "QPalette{background:#123456;}"));
    myApp::Style = style;
    QMenu *menu = standInSkinMenu();
    QStringList checkedTexts;
    for (const QAction *action : menu->actions())
        if (action->isChecked())
            checkedTexts << action->text();
    QCOMPARE(checkedTexts, checked.isEmpty() ? QStringList() : QStringList { checked });
}

void TestSkinFeature::switchTexts_data()
{
    QTest::addColumn<bool>("random");
    QTest::addColumn<bool>("skinRotation");
    QTest::addColumn<bool>("imageRotation");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("all off") << false << false << false
                             << QStringList { QStringLiteral("开启随机皮肤"), QStringLiteral("开启皮肤轮播"),
                                    QStringLiteral("开启背景图轮播") };
    QTest::newRow("random and skins") << true << true << false
                                      << QStringList { QStringLiteral("关闭随机皮肤"), QStringLiteral("关闭皮肤轮播"),
                                             QStringLiteral("开启背景图轮播") };
    QTest::newRow("pictures") << false << false << true
                              << QStringList { QStringLiteral("开启随机皮肤"), QStringLiteral("开启皮肤轮播"),
                                     QStringLiteral("关闭背景图轮播") };
}

void TestSkinFeature::switchTexts()
{
    QFETCH(bool, random);
    QFETCH(bool, skinRotation);
    QFETCH(bool, imageRotation);
    QFETCH(QStringList, texts);
    myApp::RandomChangeSkinFlag = random;
    myApp::SkinRotationFlag = skinRotation;
    myApp::ImageRotationFlag = imageRotation;
    QMenu *menu = standInSkinMenu();
    QCOMPARE(TestSkinFeature::texts(menu).mid(25, 3), texts);
}

void TestSkinFeature::choosingASkin_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QString>("panel");
    QTest::newRow("视频黑") << QStringLiteral("视频黑") << "videoblack"
                            << "#1c1c1c"
                            << "#1C1C1C";
    QTest::newRow("a base skin") << QStringLiteral("白色") << "white"
                                 << "#ffffff"
                                 << "#FFFFFF";
    QTest::newRow("a custom skin") << "mine"
                                   << "mine"
                                   << "#123456"
                                   << "#654321";
}

void TestSkinFeature::choosingASkin()
{
    QFETCH(QString, text);
    QFETCH(QString, style);
    QFETCH(QString, palette);
    QFETCH(QString, panel);
    // The custom sheet of the skin folder, with a colour comment of eight colours.
    QByteArray mine = "QPalette{background:#123456;}QLabel{color:#fff;}\n";
    for (const char *line :
        { "TextColor:#FFFFFF", "PanelColor:#654321", "BorderColor:#000000", "NormalColorStart:#111111",
            "NormalColorEnd:#222222", "DarkColorStart:#333333", "DarkColorEnd:#444444", "HighColor:#555555" })
        mine += QByteArray("/*") + line + "*/\n";
    QVERIFY(m_fixture->folder().writeFile(QStringLiteral("skin/mine.css"), mine));
    QMenu *menu = standInSkinMenu();
    QCOMPARE(click(menu, text), QStringList());

    QCOMPARE(myApp::Style, style);
    QCOMPARE(stored(QStringLiteral("Style")), style);
    QVERIFY(entry(menu, text)->isChecked());
    QCOMPARE(qApp->styleSheet(), readSkinSheetFor(style, QDir::currentPath()).text);
    QCOMPARE(qApp->palette().color(QPalette::Window), QColor(palette));
    QCOMPARE(skinPanelColor, panel);
    // The appearance follows: the panes and the table take the skin's panel colour.
    QCOMPARE(entryPane()->styleSheet(), QStringLiteral("QTextEdit{background-color:%1;}").arg(panel));
    QCOMPARE(referencePane()->styleSheet(), QStringLiteral("QTextEdit{background-color:%1;}").arg(panel));
    QCOMPARE(context().resultsTable->styleSheet(), QStringLiteral("QTableView{background-color:%1}").arg(panel));
    QCOMPARE(context().titleBar->styleSheet(), titleBarSheet(titleBarGradient(style)));
}

void TestSkinFeature::switchesOfTheMenu_data()
{
    QTest::addColumn<bool>("skinRotation");
    QTest::addColumn<bool>("imageRotation");
    QTest::addColumn<bool>("openBackground");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("error"); // empty: the switch turns over
    QTest::addColumn<QString>("text"); // the entry's text afterwards
    QTest::addColumn<bool>("timer");
    const QString both = QStringLiteral("背景图轮播和皮肤轮播不支持同时开启！");
    QTest::newRow("skins while pictures rotate")
        << false << true << true << QStringLiteral("开启皮肤轮播") << both << QStringLiteral("开启皮肤轮播") << true;
    QTest::newRow("pictures while skins rotate") << true << false << true << QStringLiteral("开启背景图轮播") << both
                                                 << QStringLiteral("开启背景图轮播") << true;
    QTest::newRow("pictures without the picture")
        << false << false << false << QStringLiteral("开启背景图轮播") << QStringLiteral("请先在功能→外观→打开背景图")
        << QStringLiteral("开启背景图轮播") << false;
    QTest::newRow("skins on") << false << false << false << QStringLiteral("开启皮肤轮播") << QString()
                              << QStringLiteral("关闭皮肤轮播") << true;
    QTest::newRow("skins off") << true << false << false << QStringLiteral("关闭皮肤轮播") << QString()
                               << QStringLiteral("开启皮肤轮播") << false;
    QTest::newRow("pictures on") << false << false << true << QStringLiteral("开启背景图轮播") << QString()
                                 << QStringLiteral("关闭背景图轮播") << true;
    QTest::newRow("pictures off") << false << true << true << QStringLiteral("关闭背景图轮播") << QString()
                                  << QStringLiteral("开启背景图轮播") << false;
    QTest::newRow("random on") << false << false << false << QStringLiteral("开启随机皮肤") << QString()
                               << QStringLiteral("关闭随机皮肤") << false;
}

void TestSkinFeature::switchesOfTheMenu()
{
    QFETCH(bool, skinRotation);
    QFETCH(bool, imageRotation);
    QFETCH(bool, openBackground);
    QFETCH(QString, entry);
    QFETCH(QString, error);
    QFETCH(QString, text);
    QFETCH(bool, timer);
    myApp::SkinRotationFlag = skinRotation;
    myApp::ImageRotationFlag = imageRotation;
    myApp::OpenBackground = openBackground;
    m_fixture->recreate(true);
    QMenu *menu = standInSkinMenu();
    QAction *action = this->entry(menu, entry);
    QVERIFY(action);

    QCOMPARE(click(menu, entry), error.isEmpty() ? QStringList() : QStringList { error });
    QCOMPARE(action->text(), text);
    QCOMPARE(skins()->imageRotationTimer->isActive(), timer);
    const bool turned = error.isEmpty();
    if (entry.endsWith(QStringLiteral("皮肤轮播")))
        QCOMPARE(myApp::SkinRotationFlag, skinRotation != turned);
    else if (entry.endsWith(QStringLiteral("背景图轮播")))
        QCOMPARE(myApp::ImageRotationFlag, imageRotation != turned);
    else
        QCOMPARE(myApp::RandomChangeSkinFlag, true);
    // A change is written at once; a refusal writes nothing.
    QCOMPARE(QFile::exists(myApp::settingsFilePath()), turned);
    if (turned)
        QCOMPARE(stored(QStringLiteral("SkinRotationFlag")) == QStringLiteral("true"), myApp::SkinRotationFlag);
}

void TestSkinFeature::rotationTime_data()
{
    QTest::addColumn<QString>("line"); // null: the box is cancelled
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("refused");
    QTest::newRow("0") << "0" << 300 << true;
    QTest::newRow("abc") << "abc" << 300 << true;
    QTest::newRow("30, below the advice") << "30" << 30 << false;
    QTest::newRow("cancelled") << QString() << 300 << false;
}

void TestSkinFeature::rotationTime()
{
    QFETCH(QString, line);
    QFETCH(int, seconds);
    QFETCH(bool, refused);
    // A rotation that runs keeps its interval.
    myApp::SkinRotationFlag = true;
    m_fixture->recreate(true);
    QMenu *menu = standInSkinMenu();
    QCOMPARE(skins()->imageRotationTimer->interval(), 300000);

    QStringList expected { QStringLiteral("当前轮播时间间隔：300秒（重启生效）") };
    if (refused)
        expected << QStringLiteral("轮播间隔时间过短，建议在60秒以上");
    QCOMPARE(click(menu, QStringLiteral("设置轮播时间"), { line }), expected);
    QCOMPARE(myApp::SkinRotationTime, seconds);
    QCOMPARE(skins()->imageRotationTimer->interval(), 300000);
    QCOMPARE(QFile::exists(myApp::settingsFilePath()), seconds != 300);
    if (seconds != 300)
        QCOMPARE(stored(QStringLiteral("SkinRotationTime")), QString::number(seconds));
    // The new one from the next start of the rotation.
    skins()->startImageRotation();
    QCOMPARE(skins()->imageRotationTimer->interval(), seconds * 1000);
}

void TestSkinFeature::rotationTimerRunsOnlyWithARotation_data()
{
    QTest::addColumn<bool>("skinRotation");
    QTest::addColumn<bool>("imageRotation");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<int>("interval");
    QTest::newRow("no rotation") << false << false << 300 << false << 0;
    QTest::newRow("skins") << true << false << 300 << true << 300000;
    QTest::newRow("pictures") << false << true << 60 << true << 60000;
    QTest::newRow("0 s set") << true << false << 0 << true << 1000;
    // A file that lacks the key (or holds junk) reads 0: that is the default, not a rotation
    // every second.
    QTest::newRow("0 s read from a file") << true << false << -1 << true << 300000;
}

void TestSkinFeature::rotationTimerRunsOnlyWithARotation()
{
    QFETCH(bool, skinRotation);
    QFETCH(bool, imageRotation);
    QFETCH(int, seconds);
    QFETCH(bool, runs);
    QFETCH(int, interval);
    myApp::SkinRotationFlag = skinRotation;
    myApp::ImageRotationFlag = imageRotation;
    myApp::SkinRotationTime = seconds;
    if (seconds < 0) {
        QVERIFY(m_fixture->folder().writeFile(
            myApp::settingsFilePath(), "[AppConfig]\nSkinRotationFlag=true\nSkinRotationTime=abc\n"));
        myApp::ReadConfig();
    }
    m_fixture->recreate(true);
    QTimer *timer = skins()->imageRotationTimer;
    QVERIFY(timer);
    QCOMPARE(timer->isActive(), runs);
    if (runs)
        QCOMPARE(timer->interval(), interval);
    // Started twice, a timeout reaches the rotation once; stopped, not at all.
    const auto ticks = [this, timer]() {
        const int before = m_sourcesMade;
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        return m_sourcesMade - before;
    };
    skins()->startImageRotation();
    skins()->startImageRotation();
    QCOMPARE(ticks(), 1);
    skins()->stopImageRotation();
    QVERIFY(!timer->isActive());
    QCOMPARE(ticks(), 0);
}

void TestSkinFeature::rotationTicks()
{
    QVERIFY(m_fixture->folder().writeFile(QStringLiteral("skin/mine.css"), "QPalette{background:#123456;}"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(QDir().mkpath(QStringLiteral("images")));
    for (const char *name : { "a.jpg", "b.png", "c d.png" })
        QVERIFY(picture.save(QStringLiteral("images/") + QLatin1String(name)));
    myApp::Style = QStringLiteral("white");
    myApp::SkinRotationFlag = true;
    QMenu *menu = standInSkinMenu();
    QVERIFY(entry(menu, QStringLiteral("白色"))->isChecked());
    QVERIFY(QFile::remove(myApp::settingsFilePath()) || !QFile::exists(myApp::settingsFilePath()));

    // A skin tick: the draw's entry of the pool, on the window, and no entry checked.
    m_draw = 26 + 25; // the pool holds 26 skins: the last, the custom one
    skins()->authChangeStyleSlot();
    QCOMPARE(myApp::Style, QStringLiteral("mine"));
    QCOMPARE(qApp->palette().color(QPalette::Window), QColor(QStringLiteral("#123456")));
    for (const QAction *action : menu->actions())
        QVERIFY2(!action->isChecked(), qPrintable(action->text()));
    m_draw = 9;
    skins()->authChangeStyleSlot();
    QCOMPARE(myApp::Style, QStringLiteral("softgreen"));
    // The tick writes nothing.
    QVERIFY(!QFile::exists(myApp::settingsFilePath()));
    // A skin chosen again is checked again.
    QCOMPARE(click(menu, QStringLiteral("白色")), QStringList());
    QVERIFY(entry(menu, QStringLiteral("白色"))->isChecked());

    // A picture tick: the picture list holds what can stand in the window's sheet.
    myApp::SkinRotationFlag = false;
    myApp::OpenBackground = true;
    QCOMPARE(click(menu, QStringLiteral("开启背景图轮播")), QStringList());
    QCOMPARE(backgroundImages, (QStringList { QStringLiteral("a.jpg"), QStringLiteral("b.png") }));
    m_draw = 1;
    skins()->authChangeStyleSlot();
    QCOMPARE(window().styleSheet(), QStringLiteral("#frmMain{background-image:url(./images/b.png)}"));
    QCOMPARE(myApp::Style, QStringLiteral("white"));
    // With the picture off, a tick leaves the window alone.
    myApp::OpenBackground = false;
    m_draw = 0;
    skins()->authChangeStyleSlot();
    QCOMPARE(window().styleSheet(), QStringLiteral("#frmMain{background-image:url(./images/b.png)}"));
}

void TestSkinFeature::randomSkinForTheNextStart()
{
    QVERIFY(m_fixture->folder().writeFile(QStringLiteral("skin/mine.css"), "QPalette{background:#123456;}"));
    myApp::RandomChangeSkinFlag = true;
    m_draw = 25 + 26 * 3; // the custom skin, the last of the pool
    standInSkinMenu();
    QCOMPARE(m_sourcesMade, 1);
    QCOMPARE(myApp::RandomSkinStyle, QStringLiteral("mine"));
    QCOMPARE(stored(QStringLiteral("RandomSkinStyle")), QStringLiteral("mine"));
    // The skin shown now stays until the next start.
    QCOMPARE(myApp::Style, QStringLiteral("silverywhite"));
}

void TestSkinFeature::titleBarOfEverySkin_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QStringList>("bar"); // the colours behind the title
    const QMap<QString, SkinTableRow> table = readSkinTable();
    QCOMPARE(table.size(), 24);
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        QStringList bar { it->colours.value(3), it->colours.value(4) };
        if (!it->base)
            bar << it->panel();
        QTest::newRow(qPrintable(it.key())) << it.key() << bar;
    }
}

// The title's links (参与打字活动) stand out on every skin's title bar, 黑色 and 深黑色
// included, and the bar's gradient is painted once, by the bar: the window buttons on it keep
// their skin's transparent background.
void TestSkinFeature::titleBarOfEverySkin()
{
    QFETCH(QString, style);
    QFETCH(QStringList, bar);
    QMenu *menu = standInSkinMenu();
    const QString text = skinDisplayNames().value(style, style);
    QCOMPARE(click(menu, text), QStringList());
    QCOMPARE(myApp::Style, style);
    // The label as it draws itself, without the bar: every whole pixel of its glyphs (the
    // title, the brackets, the link; not the red of a notice's text) stands out from the bar.
    QLabel *title = window().ui->lab_Title;
    window().showTitleNotice(QStringLiteral("<a href='https://example.invalid/'>参与打字活动参与打字活动</a>"), -1);
    QTest::qWait(20);
    QImage linkOnly(title->size(), QImage::Format_ARGB32);
    linkOnly.fill(Qt::transparent);
    title->render(&linkOnly);
    int inked = 0;
    double worst = 100;
    for (int y = 0; y < linkOnly.height(); ++y) {
        for (int x = 0; x < linkOnly.width(); ++x) {
            const QColor c = linkOnly.pixelColor(x, y);
            // Whole glyph pixels only: their edges blend into the bar.
            if (c.alpha() < 255 || (c.red() > 200 && c.green() < 90 && c.blue() < 90))
                continue;
            ++inked;
            double least = 100;
            for (const QString &colour : bar)
                least = qMin(least, contrastRatio(c.name(), colour));
            worst = qMin(worst, least);
        }
    }
    QVERIFY(inked > 0);
    QVERIFY2(worst >= 3.0, qPrintable(QStringLiteral("%1:1").arg(worst)));
    QPushButton *close = window().ui->btnMenu_Close;
    close->ensurePolished();
    QImage alone(close->size(), QImage::Format_ARGB32);
    alone.fill(Qt::transparent);
    close->render(&alone, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    QCOMPARE(alone.pixelColor(1, 1).alpha(), 0);
}

XS_WINDOW_TEST_MAIN(TestSkinFeature)

#include "tst_skinfeature.moc"
