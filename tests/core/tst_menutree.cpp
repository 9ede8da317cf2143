#include "features/core/menutree.h"

#include <QtCore/QSet>
#include <QtTest/QtTest>

// The menu bar as the menus build it: its order, every menu's entries, the checks, texts and
// visibility it starts with, the right-click menu, and which shortcut setting each entry has.
class TestMenuTree : public QObject
{
    Q_OBJECT

private slots:
    void barOrder();
    void menuEntries_data();
    void menuEntries();
    void entryShortcutSettings_data();
    void entryShortcutSettings();
    void everyCommandOnTheBarOnce();
    void signInOnlyWithAToken_data();
    void signInOnlyWithAToken();
    void getWayChecks_data();
    void getWayChecks();
    void noModeCheckedAndModesExclusive();
    void twoStateTexts_data();
    void twoStateTexts();
    void toolTips();
    void retypeRunsBothHalvesInOrder();
    void contextMenu();
};

namespace
{

// A menu's entries as a list: an entry's text, "-" for a separator, "> title" for a submenu.
QStringList shown(const QVector<MenuNode> &nodes)
{
    QStringList texts;
    for (const MenuNode &node : nodes) {
        switch (node.kind) {
        case MenuNode::Separator:
            texts << QStringLiteral("-");
            break;
        case MenuNode::Menu:
            texts << QStringLiteral("> ") + node.text;
            break;
        default:
            texts << node.text;
        }
    }
    return texts;
}

// The node at a path of titles ("功能/外观/字体颜色\t"), or null.
const MenuNode *nodeAt(const QVector<MenuNode> &tree, const QString &path)
{
    const QVector<MenuNode> *level = &tree;
    const MenuNode *found = nullptr;
    for (const QString &title : path.split(QLatin1Char('/'))) {
        found = nullptr;
        for (const MenuNode &node : *level) {
            if (node.kind == MenuNode::Menu && node.text == title)
                found = &node;
        }
        if (!found)
            return nullptr;
        level = &found->children;
    }
    return found;
}

void collect(const QVector<MenuNode> &nodes, QVector<const MenuNode *> *out)
{
    for (const MenuNode &node : nodes) {
        out->append(&node);
        collect(node.children, out);
    }
}

QVector<const MenuNode *> allNodes(const QVector<MenuNode> &tree)
{
    QVector<const MenuNode *> nodes;
    collect(tree, &nodes);
    return nodes;
}

const MenuNode *entryOf(const QVector<MenuNode> &tree, Command command)
{
    for (const MenuNode *node : allNodes(tree)) {
        if (node->kind == MenuNode::Entry && node->command == command)
            return node;
    }
    return nullptr;
}

} // namespace

void TestMenuTree::barOrder()
{
    const QStringList bar { QStringLiteral("> 菜单"), QStringLiteral("> 换群"), QStringLiteral("> 云跟打"),
        QStringLiteral("> 模式"), QStringLiteral("> 练习"), QStringLiteral("> 功能"), QStringLiteral("> 发文"),
        QStringLiteral("> 地图"), QStringLiteral("> 赛文系统"), QStringLiteral("> 挑战系统"),
        QStringLiteral("任务系统"), QStringLiteral("> 赛文榜"), QStringLiteral("排行榜"), QStringLiteral("星梭战场"),
        QStringLiteral("星梭商城"), QStringLiteral("> 帮助"), QStringLiteral("复位"), QStringLiteral("登录"),
        QStringLiteral("注册"), QStringLiteral("签到") };
    QCOMPARE(shown(menuBarTree(MenuBarState())), bar);
}

void TestMenuTree::menuEntries_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("role");
    QTest::newRow("菜单") << QStringLiteral("菜单")
                          << QStringList { QStringLiteral("设置"), QStringLiteral("发文"), QStringLiteral("> 载文") }
                          << int(MenuRole::None);
    QTest::newRow("载文") << QStringLiteral("菜单/载文")
                          << QStringList { QStringLiteral("载文"), QStringLiteral("载入赛文"),
                                 QStringLiteral("从QQ窗口剪切板"), QStringLiteral("\tTAB方式获取"),
                                 QStringLiteral("\t鼠标方式获取") }
                          << int(MenuRole::None);
    QTest::newRow("换群") << QStringLiteral(
        "换群") << QStringList { QStringLiteral("刷新"), QStringLiteral("潜水"), QStringLiteral("星梭打字网") }
                          << int(MenuRole::ChatGroups);
    QTest::newRow("云跟打") << QStringLiteral("云跟打") << QStringList() << int(MenuRole::CloudGroups);
    QTest::newRow("模式") << QStringLiteral("模式")
                          << QStringList { QStringLiteral("\t跟打模式"), QStringLiteral("\t自由模式"),
                                 QStringLiteral("\t盲打模式"), QStringLiteral("\t听打模式"),
                                 QStringLiteral("\t大师模式"), QStringLiteral("\t地狱模式"),
                                 QStringLiteral("\t原始模式") }
                          << int(MenuRole::Mode);
    QTest::newRow("练习") << QStringLiteral(
        "练习") << QStringList { QStringLiteral("编码查询"), QStringLiteral("拆分图解"), QStringLiteral("字根练习") }
                          << int(MenuRole::None);
    QTest::newRow("功能") << QStringLiteral("功能")
                          << QStringList { QStringLiteral("> 皮肤"), QStringLiteral("> 外观"),
                                 QStringLiteral("> 快捷键列表"), QStringLiteral("背景音乐"),
                                 QStringLiteral("下一首音乐"), QStringLiteral("打开自带输入法"),
                                 QStringLiteral("测试理论码长"), QStringLiteral("曲线图"), QStringLiteral("跟打详情"),
                                 QStringLiteral("保存跟打进度"), QStringLiteral("清空成绩栏"),
                                 QStringLiteral("手动上传成绩"), QStringLiteral("我的打字记录"),
                                 QStringLiteral("下载我的打字记录"), QStringLiteral("上传底部打字记录"),
                                 QStringLiteral("一键上传文本"), QStringLiteral("上传当前文本") }
                          << int(MenuRole::None);
    QTest::newRow("皮肤") << QStringLiteral("功能/皮肤") << QStringList() << int(MenuRole::Skins);
    QTest::newRow("外观") << QStringLiteral("功能/外观")
                          << QStringList { QStringLiteral("外观重置"), QStringLiteral("字体"),
                                 QStringLiteral("打开背景图"), QStringLiteral("开启背景图全屏"),
                                 QStringLiteral("开启自定义优先"), QStringLiteral("关闭高分屏优化"),
                                 QStringLiteral("> 字体颜色\t"), QStringLiteral("> 背景颜色\t"),
                                 QStringLiteral("> 对错色\t"), QStringLiteral("> 标记颜色\t"),
                                 QStringLiteral("编码提示颜色"), QStringLiteral("界面比例设置") }
                          << int(MenuRole::None);
    QTest::newRow("字体颜色") << QStringLiteral("功能/外观/字体颜色\t")
                              << QStringList { QStringLiteral("对照区"), QStringLiteral("跟打区") }
                              << int(MenuRole::None);
    QTest::newRow("背景颜色") << QStringLiteral("功能/外观/背景颜色\t")
                              << QStringList { QStringLiteral("对照区"), QStringLiteral("跟打区"),
                                     QStringLiteral("成绩栏") }
                              << int(MenuRole::None);
    QTest::newRow("对错色") << QStringLiteral("功能/外观/对错色\t")
                            << QStringList { QStringLiteral("打对色"), QStringLiteral("打错色") }
                            << int(MenuRole::None);
    QTest::newRow("标记颜色") << QStringLiteral("功能/外观/标记颜色\t")
                              << QStringList { QStringLiteral("词组标记颜色一"), QStringLiteral("词组标记颜色二") }
                              << int(MenuRole::None);
    QTest::newRow("快捷键列表") << QStringLiteral("功能/快捷键列表")
                                << QStringList { QStringLiteral("重打"), QStringLiteral("换群"), QStringLiteral("乱序"),
                                       QStringLiteral("词组乱序"), QStringLiteral("暂停"),
                                       QStringLiteral("暂停/结束(自由模式)"), QStringLiteral("老板键"),
                                       QStringLiteral("检验真伪") }
                                << int(MenuRole::None);
    QTest::newRow("发文") << QStringLiteral("发文")
                          << QStringList { QStringLiteral("打开"), QStringLiteral("随机文本"),
                                 QStringLiteral("获取空投"), QStringLiteral("剪切板"), QStringLiteral("去除空格"),
                                 QStringLiteral("常用单字前五百"), QStringLiteral("常用单字中五百"),
                                 QStringLiteral("常用单字后五百"), QStringLiteral("常用单字前1500"),
                                 QStringLiteral("> 文章"), QStringLiteral("发送成绩"), QStringLiteral("分享发文"),
                                 QStringLiteral("发下一段"), QStringLiteral("停止发文") }
                          << int(MenuRole::None);
    QTest::newRow("文章") << QStringLiteral("发文/文章") << QStringList() << int(MenuRole::Articles);
    QTest::newRow("地图") << QStringLiteral("地图") << QStringList() << int(MenuRole::GameMap);
    QTest::newRow("赛文系统") << QStringLiteral("赛文系统")
                              << QStringList { QStringLiteral("载入星梭杯赛文"), QStringLiteral("载入锦标赛赛文"),
                                     QStringLiteral("载入真实能力赛"), QStringLiteral("载入键神杯赛文"),
                                     QStringLiteral("载入大师赛赛文"), QStringLiteral("载入听打赛赛文") }
                              << int(MenuRole::None);
    QTest::newRow("挑战系统") << QStringLiteral("挑战系统")
                              << QStringList { QStringLiteral("星梭杯门派挑战"), QStringLiteral("锦标赛门派挑战"),
                                     QStringLiteral("键神杯门派挑战"), QStringLiteral("大师赛门派挑战"),
                                     QStringLiteral("听打赛门派挑战"), QStringLiteral("自由挑战") }
                              << int(MenuRole::None);
    QTest::newRow("赛文榜") << QStringLiteral("赛文榜")
                            << QStringList { QStringLiteral("星梭杯排行榜"), QStringLiteral("锦标赛排行榜"),
                                   QStringLiteral("键神杯排行榜"), QStringLiteral("真实能力赛排行榜"),
                                   QStringLiteral("大师赛排行榜"), QStringLiteral("听打赛排行榜") }
                            << int(MenuRole::None);
    QTest::newRow("帮助") << QStringLiteral("帮助")
                          << QStringList { QStringLiteral("赞助软件"), QStringLiteral("星梭打字网"),
                                 QStringLiteral("星梭畅聊"), QStringLiteral("下载安卓版"), QStringLiteral("下载IOS版"),
                                 QStringLiteral("下载地址"), QStringLiteral("加入官方群"), QStringLiteral("查看设备码"),
                                 QStringLiteral("关于"), QStringLiteral("使用教程"), QStringLiteral("发送快捷方式"),
                                 QStringLiteral("更新软件") }
                          << int(MenuRole::None);
}

void TestMenuTree::menuEntries()
{
    QFETCH(QString, path);
    QFETCH(QStringList, entries);
    QFETCH(int, role);
    const QVector<MenuNode> tree = menuBarTree(MenuBarState());
    const MenuNode *menu = nodeAt(tree, path);
    QVERIFY2(menu, qPrintable(path));
    QCOMPARE(shown(menu->children), entries);
    QCOMPARE(int(menu->role), role);
}

void TestMenuTree::entryShortcutSettings_data()
{
    // The menu entry (by its command) and the setting whose text is its shortcut, as the
    // shortcut list binds them; the boss key is a hot key of its own.
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("fixed");
    QTest::newRow("设置") << int(Command::ShowSetting) << QStringLiteral("Kjsz") << QString();
    QTest::newRow("发文") << int(Command::ShowFawen) << QStringLiteral("Kjfw") << QString();
    QTest::newRow("重打") << int(Command::Retype) << QStringLiteral("Kjcd") << QString();
    QTest::newRow("换群") << int(Command::ChangeGroup) << QStringLiteral("Kjhq") << QString();
    QTest::newRow("乱序") << int(Command::Shuffle) << QStringLiteral("Kjlx") << QString();
    QTest::newRow("词组乱序") << int(Command::PhraseShuffle) << QStringLiteral("Kjcz") << QString();
    QTest::newRow("暂停") << int(Command::Pause) << QStringLiteral("Kjzt") << QString();
    QTest::newRow("暂停/结束(自由模式)") << int(Command::PauseOrEndFree) << QStringLiteral("Kjzj") << QString();
    QTest::newRow("发送成绩") << int(Command::SendResult) << QStringLiteral("Kjcj") << QString();
    QTest::newRow("分享发文") << int(Command::ShareSegment) << QStringLiteral("Kjsh") << QString();
    QTest::newRow("发下一段") << int(Command::NextSegment) << QStringLiteral("Kjfx") << QString();
    QTest::newRow("停止发文") << int(Command::StopSending) << QStringLiteral("Kjtz") << QString();
    QTest::newRow("载文") << int(Command::LoadFromChat) << QStringLiteral("Kjzd") << QString();
    QTest::newRow("从QQ窗口剪切板") << int(Command::LoadFromChatClipboard) << QStringLiteral("Kjsd") << QString();
    QTest::newRow("检验真伪") << int(Command::CheckResult) << QStringLiteral("Kjjy") << QString();
    QTest::newRow("拆分图解") << int(Command::CharacterSplit) << QStringLiteral("Kjcf") << QString();
    QTest::newRow("剪切板") << int(Command::LoadClipboard) << QStringLiteral("Kjzw") << QString();
    QTest::newRow("载入赛文") << int(Command::LoadCompetitionText) << QStringLiteral("Kjsw") << QString();
    QTest::newRow("随机文本") << int(Command::RandomText) << QStringLiteral("Kjsj") << QString();
    QTest::newRow("保存跟打进度") << int(Command::SaveProgress) << QString() << QStringLiteral("Ctrl+S");
    QTest::newRow("打开") << int(Command::Open) << QString() << QStringLiteral("Ctrl+O");
    QTest::newRow("老板键: a hot key") << int(Command::BossKey) << QStringLiteral("Kjlb") << QString();
}

void TestMenuTree::entryShortcutSettings()
{
    QFETCH(int, command);
    QFETCH(QString, key);
    QFETCH(QString, fixed);
    const CommandInfo &info = CommandTable::info(Command(command));
    QCOMPARE(QString(info.shortcutKey), key);
    QCOMPARE(info.fixedShortcut, fixed);
    QCOMPARE(info.hotKey, Command(command) == Command::BossKey);
}

void TestMenuTree::everyCommandOnTheBarOnce()
{
    // Every command of the menus sits on the bar once; the tray's, the title bar's, the second
    // half of 重打 and the boss key (a hot key, its entry only names it) run no entry.
    const QVector<MenuNode> tree = menuBarTree(MenuBarState());
    QHash<int, int> seen;
    for (const MenuNode *node : allNodes(tree)) {
        if (node->kind == MenuNode::Entry)
            ++seen[int(node->command)];
    }
    for (const CommandInfo &info : CommandTable::all()) {
        const bool onBar = info.group != CommandGroup::Tray && info.group != CommandGroup::TitleBar
            && info.command != Command::PressReset && info.command != Command::BossKey;
        QCOMPARE(seen.value(int(info.command)), onBar ? 1 : 0);
    }
    // Only the entries of the shortcut table have a shortcut: 22, the boss key's among them.
    int withShortcut = 0;
    for (const CommandInfo &each : CommandTable::all())
        withShortcut += each.shortcut || !each.fixedShortcut.isEmpty() ? 1 : 0;
    QCOMPARE(withShortcut, 22);
    const MenuNode *boss = nullptr;
    for (const MenuNode *node : allNodes(tree))
        boss = node->text == QStringLiteral("老板键") ? node : boss;
    QVERIFY(boss);
    QCOMPARE(boss->kind, MenuNode::Plain);
}

void TestMenuTree::signInOnlyWithAToken_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("reg");
    QTest::addColumn<bool>("signVisible");
    QTest::newRow("no token") << QString() << QStringLiteral("登录") << QStringLiteral("注册") << false;
    QTest::newRow("logged in") << QStringLiteral("t0k") << QStringLiteral("欢迎您，小梭") << QStringLiteral("退出")
                               << true;
}

void TestMenuTree::signInOnlyWithAToken()
{
    QFETCH(QString, token);
    QFETCH(QString, login);
    QFETCH(QString, reg);
    QFETCH(bool, signVisible);
    MenuBarState state;
    state.token = token;
    state.userName = QStringLiteral("小梭");
    const QVector<MenuNode> tree = menuBarTree(state);
    QCOMPARE(tree.size(), 20);
    QCOMPARE(tree.at(17).text, login);
    QCOMPARE(tree.at(18).text, reg);
    // 签到 is the bar's last entry, shown only to a logged-in user.
    QCOMPARE(tree.last().command, Command::SignIn);
    QCOMPARE(tree.last().visible, signVisible);
    QVERIFY(tree.at(17).visible && tree.at(18).visible);
}

void TestMenuTree::getWayChecks_data()
{
    QTest::addColumn<int>("getWay");
    QTest::addColumn<bool>("tab");
    QTest::addColumn<bool>("mouse");
    QTest::newRow("0: Tab") << 0 << true << false;
    QTest::newRow("1: mouse") << 1 << false << true;
    QTest::newRow("7: neither") << 7 << false << false;
    QTest::newRow("-1: neither") << -1 << false << false;
}

void TestMenuTree::getWayChecks()
{
    QFETCH(int, getWay);
    QFETCH(bool, tab);
    QFETCH(bool, mouse);
    MenuBarState state;
    state.getWay = getWay;
    const QVector<MenuNode> tree = menuBarTree(state);
    const MenuNode *tabEntry = entryOf(tree, Command::GetWayTab);
    const MenuNode *mouseEntry = entryOf(tree, Command::GetWayMouse);
    QVERIFY(tabEntry && mouseEntry);
    QCOMPARE(tabEntry->checked, tab);
    QCOMPARE(mouseEntry->checked, mouse);
    QCOMPARE(tabEntry->group, EntryGroup::GetWay);
    QCOMPARE(mouseEntry->group, EntryGroup::GetWay);
}

void TestMenuTree::noModeCheckedAndModesExclusive()
{
    const QVector<MenuNode> tree = menuBarTree(MenuBarState());
    int checkable = 0;
    for (const MenuNode *node : allNodes(tree)) {
        if (node->group == EntryGroup::None) {
            QVERIFY2(!node->checked, qPrintable(node->text));
            continue;
        }
        ++checkable;
        if (node->group == EntryGroup::Mode)
            QVERIFY2(!node->checked, qPrintable(node->text));
    }
    // The seven modes and the two ways of taking a text; the skins come with their menu.
    QCOMPARE(checkable, 9);
    for (const MenuNode &mode : nodeAt(tree, QStringLiteral("模式"))->children)
        QCOMPARE(mode.group, EntryGroup::Mode);
}

void TestMenuTree::twoStateTexts_data()
{
    QTest::addColumn<bool>("stylePriority");
    QTest::addColumn<int>("highDpi");
    QTest::addColumn<QString>("styleText");
    QTest::addColumn<QString>("dpiText");
    QTest::newRow("system first, scaling on")
        << true << 0 << QStringLiteral("开启系统优先") << QStringLiteral("关闭高分屏优化");
    QTest::newRow("own first, scaling off")
        << false << 1 << QStringLiteral("开启自定义优先") << QStringLiteral("开启高分屏优化");
    QTest::newRow("scaling mode 2") << false << 2 << QStringLiteral("开启自定义优先")
                                    << QStringLiteral("开启高分屏优化");
}

void TestMenuTree::twoStateTexts()
{
    QFETCH(bool, stylePriority);
    QFETCH(int, highDpi);
    QFETCH(QString, styleText);
    QFETCH(QString, dpiText);
    MenuBarState state;
    state.stylePriority = stylePriority;
    state.highDpiScalingMode = highDpi;
    const QVector<MenuNode> tree = menuBarTree(state);
    QCOMPARE(entryOf(tree, Command::StylePriority)->text, styleText);
    QCOMPARE(entryOf(tree, Command::HighDpiScaling)->text, dpiText);
}

void TestMenuTree::toolTips()
{
    const QVector<MenuNode> tree = menuBarTree(MenuBarState());
    QHash<QString, QString> tips;
    for (const MenuNode *node : allNodes(tree)) {
        if (!node->toolTip.isEmpty())
            tips.insert(node->text, node->toolTip);
    }
    const QHash<QString, QString> expected {
        { QStringLiteral("开启背景图全屏"), QStringLiteral("仅打开背景图时生效") },
        { QStringLiteral("字体颜色\t"), QStringLiteral("仅开启自定义优先时生效") },
        { QStringLiteral("背景颜色\t"), QStringLiteral("仅开启自定义优先时生效") },
    };
    QCOMPARE(tips, expected);
}

void TestMenuTree::retypeRunsBothHalvesInOrder()
{
    QCOMPARE(entryCommands(Command::Retype), (QVector<Command> { Command::Retype, Command::PressReset }));
    QCOMPARE(entryCommands(Command::Shuffle), QVector<Command> { Command::Shuffle });
    QVERIFY(entryCommands(Command::BossKey).isEmpty());
    QVERIFY(entryCommands(Command::None).isEmpty());
}

void TestMenuTree::contextMenu()
{
    const QVector<MenuNode> menu = contextMenuTree();
    QCOMPARE(shown(menu),
        (QStringList { QStringLiteral("设置"), QStringLiteral("发文"), QStringLiteral("-"), QStringLiteral("> 模式"),
            QStringLiteral("-"), QStringLiteral("打开"), QStringLiteral("剪切板"), QStringLiteral("去除空格"),
            QStringLiteral("-"), QStringLiteral("常用单字前五百"), QStringLiteral("常用单字中五百"),
            QStringLiteral("常用单字后五百"), QStringLiteral("常用单字前1500") }));
    // The mode menu is the bar's own, shown again.
    QCOMPARE(menu.at(3).role, MenuRole::Mode);
    QVERIFY(menu.at(3).children.isEmpty());
    const QVector<Command> commands { Command::ShowSetting, Command::ShowFawen, Command::Open, Command::LoadClipboard,
        Command::RemoveSpaces, Command::First500, Command::Middle500, Command::Last500, Command::First1500 };
    QVector<Command> seen;
    for (const MenuNode &node : menu) {
        if (node.kind == MenuNode::Entry)
            seen << node.command;
    }
    QCOMPARE(seen, commands);
}

QTEST_GUILESS_MAIN(TestMenuTree)

#include "tst_menutree.moc"
