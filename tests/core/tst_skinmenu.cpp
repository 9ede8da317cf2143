#include "features/core/skinmenu.h"
#include "features/core/skins.h"
#include "tests/support/testfolder.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>

#include <climits>

// The skin menu's entries and clicks, the custom skins, the picture pool and the rotation.
class TestSkinMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void menuRunsAndEntries();
    void customSkinsAfterTheBuiltIns();
    void checkedEntry_data();
    void checkedEntry();
    void customSkinNamesFromFiles_data();
    void customSkinNamesFromFiles();
    void availablePoolKeepsSoftgreenTwice();
    void commandOfText_data();
    void commandOfText();
    void toggles_data();
    void toggles();
    void skinOfMenuText_data();
    void skinOfMenuText();
    void rotationTime_data();
    void rotationTime();
    void rotationInterval_data();
    void rotationInterval();
    void rotationTicks_data();
    void rotationTicks();
    void pictureNames_data();
    void pictureNames();
    void picturePool();
};

Q_DECLARE_METATYPE(SkinSwitches)
Q_DECLARE_METATYPE(RotationTick::Kind)

namespace
{

QStringList names(std::initializer_list<const char *> utf8)
{
    QStringList list;
    for (const char *n : utf8)
        list << QString::fromUtf8(n);
    return list;
}

SkinSwitches switches(bool randomSkin, bool skinRotation, bool imageRotation, bool openBackground)
{
    SkinSwitches s;
    s.randomSkin = randomSkin;
    s.skinRotation = skinRotation;
    s.imageRotation = imageRotation;
    s.openBackground = openBackground;
    return s;
}

QStringList texts(const QList<SkinMenuEntry> &entries, SkinMenuEntry::Kind kind)
{
    QStringList list;
    for (const SkinMenuEntry &e : entries)
        if (e.kind == kind)
            list << e.text;
    return list;
}

} // namespace

void TestSkinMenu::initTestCase()
{
    initSkinLists();
}

void TestSkinMenu::menuRunsAndEntries()
{
    const auto entries = skinMenuEntries(
        skinDisplayNames(), menuSkinNames, allSkinNames, QStringList(), QStringLiteral("white"), SkinSwitches());
    // Ten menu skins in the order of their names, then the other fourteen the same way.
    QCOMPARE(texts(entries, SkinMenuEntry::Skin),
        QStringList({ QStringLiteral("黑色"), QStringLiteral("蓝色"), QStringLiteral("褐色"), QStringLiteral("灰色"),
            QStringLiteral("浅蓝色"), QStringLiteral("PS黑色"), QStringLiteral("银白色"), QStringLiteral("柔绿色"),
            QStringLiteral("白色"), QStringLiteral("黄色"), QStringLiteral("黑蓝色"), QStringLiteral("深黑色"),
            QStringLiteral("深蓝色"), QStringLiteral("深灰色"), QStringLiteral("黑色扁平"), QStringLiteral("蓝色扁平"),
            QStringLiteral("白色扁平"), QStringLiteral("浅黑色"), QStringLiteral("浅褐色"), QStringLiteral("浅灰色"),
            QStringLiteral("纯黑色"), QStringLiteral("紫色"), QStringLiteral("银色"), QStringLiteral("视频黑") }));
    QCOMPARE(entries.at(24).kind, SkinMenuEntry::Separator);
    QCOMPARE(texts(entries, SkinMenuEntry::Switch),
        QStringList({ QStringLiteral("开启随机皮肤"), QStringLiteral("开启皮肤轮播"), QStringLiteral("开启背景图轮播"),
            QStringLiteral("设置轮播时间") }));
    QCOMPARE(entries.size(), 29);
    QCOMPARE(entries.at(2).skinName, QStringLiteral("brown"));

    const auto allOn = skinMenuEntries(skinDisplayNames(), menuSkinNames, allSkinNames, QStringList(),
        QStringLiteral("white"), switches(true, true, true, true));
    QCOMPARE(texts(allOn, SkinMenuEntry::Switch),
        QStringList({ QStringLiteral("关闭随机皮肤"), QStringLiteral("关闭皮肤轮播"), QStringLiteral("关闭背景图轮播"),
            QStringLiteral("设置轮播时间") }));
}

void TestSkinMenu::customSkinsAfterTheBuiltIns()
{
    TestFolder folder;
    for (const char *file : { "skin/mine.css", "skin/white.css", "skin/Zed.css", "skin/abc.CSS", "skin/notes.txt" })
        QVERIFY(folder.writeFile(QString::fromUtf8(file), "QPalette{background:#123456;}"));
    const QStringList custom = listCustomSkinNames(folder.path());
    QCOMPARE(custom, QStringList({ QStringLiteral("mine"), QStringLiteral("white"), QStringLiteral("Zed") }));

    const auto entries = skinMenuEntries(
        skinDisplayNames(), menuSkinNames, allSkinNames, custom, QStringLiteral("mine"), SkinSwitches());
    QStringList skins = texts(entries, SkinMenuEntry::Skin);
    QCOMPARE(skins.size(), 26);
    QCOMPARE(skins.mid(24), QStringList({ QStringLiteral("mine"), QStringLiteral("Zed") }));
    QCOMPARE(entries.at(26).kind, SkinMenuEntry::Separator);
    QCOMPARE(entries.at(24).skinName, QStringLiteral("mine"));
    QVERIFY(entries.at(24).checked);

    QCOMPARE(availableSkins(allSkinNames, custom), allSkinNames + names({ "mine", "Zed" }));
    QCOMPARE(listCustomSkinNames(folder.filePath(QStringLiteral("nothing"))), QStringList());
}

void TestSkinMenu::checkedEntry_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QStringList>("checked");
    QTest::newRow("white") << "white" << QStringList { QStringLiteral("白色") };
    QTest::newRow("softgreen once") << "softgreen" << QStringList { QStringLiteral("柔绿色") };
    QTest::newRow("a later built-in") << "videoblack" << QStringList { QStringLiteral("视频黑") };
    QTest::newRow("a custom skin") << "mine" << QStringList { QStringLiteral("mine") };
    QTest::newRow("no such skin") << "gone" << QStringList();
    QTest::newRow("case matters") << "White" << QStringList();
}

void TestSkinMenu::checkedEntry()
{
    QFETCH(QString, style);
    QFETCH(QStringList, checked);
    const auto entries = skinMenuEntries(skinDisplayNames(), menuSkinNames, allSkinNames,
        { QStringLiteral("mine"), QStringLiteral("white") }, style, switches(true, true, true, true));
    QStringList found;
    for (const SkinMenuEntry &e : entries)
        if (e.checked)
            found << e.text;
    QCOMPARE(found, checked);
}

void TestSkinMenu::customSkinNamesFromFiles_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("plain") << names({ "a.css", "我的.css" }) << names({ "a", "我的" });
    QTest::newRow("other case of the ending") << names({ "a.CSS", "b.Css" }) << QStringList();
    QTest::newRow("only the ending goes") << names({ "a.css.css", "x.css.bak" }) << names({ "a.css" });
    QTest::newRow("no name") << names({ ".css" }) << QStringList();
    QTest::newRow("other files") << names({ "a.txt", "css" }) << QStringList();
}

void TestSkinMenu::customSkinNamesFromFiles()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, names);
    QCOMPARE(customSkinNames(files), names);
}

void TestSkinMenu::availablePoolKeepsSoftgreenTwice()
{
    const QStringList pool = availableSkins(allSkinNames, { QStringLiteral("softgreen"), QStringLiteral("z") });
    QCOMPARE(pool.size(), 26);
    QCOMPARE(pool.count(QStringLiteral("softgreen")), 2);
    QCOMPARE(pool.last(), QStringLiteral("z"));
}

void TestSkinMenu::commandOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("command");
    QTest::newRow("random on") << "开启随机皮肤" << int(SkinCommand::RandomSkin);
    QTest::newRow("random off") << "关闭随机皮肤" << int(SkinCommand::RandomSkin);
    QTest::newRow("skin rotation on") << "开启皮肤轮播" << int(SkinCommand::SkinRotation);
    QTest::newRow("skin rotation off") << "关闭皮肤轮播" << int(SkinCommand::SkinRotation);
    QTest::newRow("picture rotation on") << "开启背景图轮播" << int(SkinCommand::ImageRotation);
    QTest::newRow("picture rotation off") << "关闭背景图轮播" << int(SkinCommand::ImageRotation);
    QTest::newRow("time") << "设置轮播时间" << int(SkinCommand::RotationTime);
    QTest::newRow("a skin") << "白色" << int(SkinCommand::ChooseSkin);
    QTest::newRow("a custom skin") << "mine" << int(SkinCommand::ChooseSkin);
}

void TestSkinMenu::commandOfText()
{
    QFETCH(QString, text);
    QFETCH(int, command);
    QCOMPARE(int(skinCommandOf(text)), command);
}

void TestSkinMenu::toggles_data()
{
    QTest::addColumn<QString>("toggle");
    QTest::addColumn<SkinSwitches>("before");
    QTest::addColumn<QString>("error");
    QTest::addColumn<SkinSwitches>("after");
    QTest::addColumn<QString>("text");
    const QString both = QStringLiteral("背景图轮播和皮肤轮播不支持同时开启！");
    const QString needPicture = QStringLiteral("请先在功能→外观→打开背景图");

    QTest::newRow("random on") << "random" << switches(false, true, false, false) << ""
                               << switches(true, true, false, false) << "关闭随机皮肤";
    QTest::newRow("random off") << "random" << switches(true, false, true, true) << ""
                                << switches(false, false, true, true) << "开启随机皮肤";
    QTest::newRow("skin rotation on") << "skin" << switches(false, false, false, false) << ""
                                      << switches(false, true, false, false) << "关闭皮肤轮播";
    QTest::newRow("skin rotation off") << "skin" << switches(false, true, false, true) << ""
                                       << switches(false, false, false, true) << "开启皮肤轮播";
    QTest::newRow("skin rotation refused")
        << "skin" << switches(false, false, true, true) << both << switches(false, false, true, true) << "";
    QTest::newRow("skin rotation off with both on (an edited file)")
        << "skin" << switches(false, true, true, true) << "" << switches(false, false, true, true) << "开启皮肤轮播";
    QTest::newRow("picture rotation on") << "image" << switches(false, false, false, true) << ""
                                         << switches(false, false, true, true) << "关闭背景图轮播";
    QTest::newRow("picture rotation off") << "image" << switches(false, false, true, true) << ""
                                          << switches(false, false, false, true) << "开启背景图轮播";
    QTest::newRow("picture rotation refused")
        << "image" << switches(false, true, false, true) << both << switches(false, true, false, true) << "";
    QTest::newRow("picture rotation needs the picture")
        << "image" << switches(false, false, false, false) << needPicture << switches(false, false, false, false) << "";
    QTest::newRow("rotation refusal before the picture")
        << "image" << switches(false, true, false, false) << both << switches(false, true, false, false) << "";
    // Switching off wants the picture as well; the rotation does nothing meanwhile.
    QTest::newRow("picture rotation off without the picture")
        << "image" << switches(false, false, true, false) << needPicture << switches(false, false, true, false) << "";
}

void TestSkinMenu::toggles()
{
    QFETCH(QString, toggle);
    QFETCH(SkinSwitches, before);
    QFETCH(QString, error);
    QFETCH(SkinSwitches, after);
    QFETCH(QString, text);
    const SwitchChange change = toggle == QStringLiteral("random") ? toggleRandomSkin(before)
        : toggle == QStringLiteral("skin")                         ? toggleSkinRotation(before)
                                                                   : toggleImageRotation(before);
    QCOMPARE(change.changed, error.isEmpty());
    QCOMPARE(change.error, error);
    QCOMPARE(change.text, text);
    QCOMPARE(change.after.randomSkin, after.randomSkin);
    QCOMPARE(change.after.skinRotation, after.skinRotation);
    QCOMPARE(change.after.imageRotation, after.imageRotation);
    QCOMPARE(change.after.openBackground, after.openBackground);
    // A change never leaves the two rotations on together.
    if (change.changed)
        QVERIFY(!(change.after.skinRotation && change.after.imageRotation));
}

void TestSkinMenu::skinOfMenuText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("skin");
    QTest::newRow("视频黑") << QStringLiteral("视频黑") << "videoblack";
    QTest::newRow("白色") << QStringLiteral("白色") << "white";
    QTest::newRow("柔绿色") << QStringLiteral("柔绿色") << "softgreen";
    QTest::newRow("custom") << "mine"
                            << "mine";
    QTest::newRow("custom named like a key") << "white"
                                             << "white";
}

void TestSkinMenu::skinOfMenuText()
{
    QFETCH(QString, text);
    QFETCH(QString, skin);
    QCOMPARE(skinNameForText(text, skinDisplayNames()), skin);
}

void TestSkinMenu::rotationTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("seconds");
    QTest::newRow("0") << "0" << false << 0;
    QTest::newRow("abc") << "abc" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("negative") << "-5" << false << 0;
    QTest::newRow("too large for an int") << "99999999999" << false << 0;
    QTest::newRow("30, below the advice") << "30" << true << 30;
    QTest::newRow("600") << "600" << true << 600;
}

void TestSkinMenu::rotationTime()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(int, seconds);
    const RotationTimeChange change = parseRotationTime(text);
    QCOMPARE(change.accepted, accepted);
    QCOMPARE(change.seconds, seconds);
    QCOMPARE(change.error, accepted ? QString() : QStringLiteral("轮播间隔时间过短，建议在60秒以上"));
    QCOMPARE(rotationTimePrompt(300), QStringLiteral("当前轮播时间间隔：300秒（重启生效）"));
}

void TestSkinMenu::rotationInterval_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("ms");
    QTest::newRow("0 from an old file") << 0 << 1000;
    QTest::newRow("negative") << -3 << 1000;
    QTest::newRow("1") << 1 << 1000;
    QTest::newRow("300") << 300 << 300000;
    QTest::newRow("largest that fits") << INT_MAX / 1000 << (INT_MAX / 1000) * 1000;
    QTest::newRow("past an int of ms") << INT_MAX / 1000 + 1 << INT_MAX;
    QTest::newRow("int max") << INT_MAX << INT_MAX;
}

void TestSkinMenu::rotationInterval()
{
    QFETCH(int, seconds);
    QFETCH(int, ms);
    QCOMPARE(rotationIntervalMs(seconds), ms);
}

void TestSkinMenu::rotationTicks_data()
{
    QTest::addColumn<SkinSwitches>("state");
    QTest::addColumn<QStringList>("skins");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<RotationTick::Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("timerRuns");
    const QStringList skins = names({ "a", "b", "c" });
    const QStringList pictures = names({ "p.jpg", "q.png" });
    QTest::newRow("no rotation") << switches(false, false, false, true) << skins << pictures << RotationTick::Nothing
                                 << "" << false;
    QTest::newRow("skins") << switches(false, true, false, false) << skins << pictures << RotationTick::Skin << "c"
                           << true;
    QTest::newRow("skins, empty pool") << switches(false, true, false, false) << QStringList() << pictures
                                       << RotationTick::Nothing << "" << true;
    QTest::newRow("pictures") << switches(false, false, true, true) << skins << pictures << RotationTick::Picture
                              << "q.png" << true;
    QTest::newRow("pictures, picture off")
        << switches(false, false, true, false) << skins << pictures << RotationTick::Nothing << "" << true;
    QTest::newRow("pictures, no images folder")
        << switches(false, false, true, true) << skins << QStringList() << RotationTick::Nothing << "" << true;
}

void TestSkinMenu::rotationTicks()
{
    QFETCH(SkinSwitches, state);
    QFETCH(QStringList, skins);
    QFETCH(QStringList, pictures);
    QFETCH(RotationTick::Kind, kind);
    QFETCH(QString, name);
    QFETCH(bool, timerRuns);
    const RotationTick tick = rotationTick(state, skins, pictures, [] { return 5; });
    QCOMPARE(tick.kind, kind);
    QCOMPARE(tick.name, name);
    QCOMPARE(rotationTimerRuns(state), timerRuns);
}

void TestSkinMenu::pictureNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fits");
    QTest::newRow("plain") << "sky.jpg" << true;
    QTest::newRow("Chinese") << QStringLiteral("春天_01.png") << true;
    QTest::newRow("signs") << "a-b+c,d!e#f=g@h~i.jpeg" << true;
    QTest::newRow("blank") << "a b.jpg" << false;
    QTest::newRow("ideographic blank") << QStringLiteral("a　b.jpg") << false;
    QTest::newRow("bracket") << "a(1).jpg" << false;
    QTest::newRow("closing bracket") << "a).jpg" << false;
    QTest::newRow("quote") << "a'b.jpg" << false;
    QTest::newRow("double quote") << "a\"b.jpg" << false;
    QTest::newRow("backslash") << "a\\b.jpg" << false;
    QTest::newRow("brace") << "a{b.jpg" << false;
    QTest::newRow("percent") << "a%b.jpg" << false;
    QTest::newRow("control") << "a\tb.jpg" << false;
    QTest::newRow("empty") << "" << false;
}

void TestSkinMenu::pictureNames()
{
    QFETCH(QString, name);
    QFETCH(bool, fits);
    QCOMPARE(imageNameFitsUrl(name), fits);
}

void TestSkinMenu::picturePool()
{
    TestFolder folder;
    for (const QString &file : { QStringLiteral("b.png"), QStringLiteral("A.JPG"), QStringLiteral("c.jpeg"),
             QStringLiteral("d.gif"), QStringLiteral("e (1).jpg"), QStringLiteral("notes.txt") })
        QVERIFY(folder.writeFile(QStringLiteral("images/") + file, "x"));
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("images/folder.jpg")));
    listBackgroundImages(folder.path());
    QCOMPARE(
        backgroundImages, QStringList({ QStringLiteral("A.JPG"), QStringLiteral("b.png"), QStringLiteral("c.jpeg") }));
    QCOMPARE(backgroundImageSheet(QStringLiteral("b.png")),
        QStringLiteral("#frmMain{background-image:url(./images/b.png)}"));

    listBackgroundImages(folder.filePath(QStringLiteral("missing")));
    QCOMPARE(backgroundImages, QStringList());
}

QTEST_GUILESS_MAIN(TestSkinMenu)

#include "tst_skinmenu.moc"
