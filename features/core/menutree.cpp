/*
 * Builds the menu bar and the right-click menu as plain value trees, without touching a widget.
 * The command table supplies the texts and the groups, and a MenuBarState snapshot supplies what
 * depends on the settings. groupEntries walks the table for one group and makes a node of each
 * command through entry; menuBarTree then sets the order on the bar, the titles and the roles that
 * mark the menus other code has to find. What a triggered entry runs is answered apart from the
 * tree, by entryCommands.
 */
#include "features/core/menutree.h"

#include "app/core/myapp.h"

#include <algorithm>

namespace
{

MenuNode menu(const QString &title, QVector<MenuNode> children = {}, MenuRole role = MenuRole::None)
{
    MenuNode node;
    node.kind = MenuNode::Menu;
    node.text = title;
    node.children = std::move(children);
    node.role = role;
    return node;
}

MenuNode plain(const QString &text)
{
    MenuNode node;
    node.kind = MenuNode::Plain;
    node.text = text;
    return node;
}

MenuNode separator()
{
    MenuNode node;
    node.kind = MenuNode::Separator;
    return node;
}

// Starts from the table's text and a node that runs its command, then lets the switch replace what
// depends on the state. A command without a case below looks the same in every state.
MenuNode entry(Command command, const MenuBarState &state)
{
    const CommandInfo &info = CommandTable::info(command);
    MenuNode node;
    node.command = command;
    node.text = info.text;
    // The boss key is a system-wide hot key; its entry only names it.
    if (info.hotKey) {
        node.kind = MenuNode::Plain;
        // Without a command the node can't be found or triggered as the hot key's own. The switch
        // below still tests the parameter, not this field.
        node.command = Command::None;
    }
    switch (command) {
    case Command::StylePriority:
        node.text = state.stylePriority ? info.text : info.otherText;
        break;
    case Command::HighDpiScaling:
        // Mode 0 shows the first text, any other value the second.
        node.text = state.highDpiScalingMode == 0 ? info.text : info.otherText;
        break;
    case Command::FullScreenBackground:
        node.toolTip = QStringLiteral("仅打开背景图时生效");
        break;
    case Command::GetWayTab:
    case Command::GetWayMouse:
        node.group = EntryGroup::GetWay;
        // Each entry compares with its own number, so the two are never checked together: getWay 1
        // checks the mouse entry, and 2 fails both comparisons and checks none.
        node.checked = state.getWay == (command == Command::GetWayTab ? 0 : 1);
        break;
    case Command::Login:
        node.text = loginEntryText(state);
        break;
    case Command::Register:
        node.text = registerEntryText(state);
        break;
    case Command::SignIn:
        // The node stays in the tree while the token is empty and is just hidden, so the order on
        // the bar is the same in every login state.
        node.visible = !state.token.isEmpty();
        break;
    default:
        break;
    }
    // No mode is checked here: putting back the saved mode checks its entry.
    if (info.group == CommandGroup::ModeMenu)
        node.group = EntryGroup::Mode;
    return node;
}

QString submenuToolTip(const QString &title)
{
    // The trailing tab belongs to the titles compared here. A submenu whose text in the table
    // loses it gets no tool tip.
    if (title == QStringLiteral("字体颜色\t") || title == QStringLiteral("背景颜色\t"))
        return QStringLiteral("仅开启自定义优先时生效");
    return QString();
}

// The entries of one group in table order; a submenu stands where its first entry does.
QVector<MenuNode> groupEntries(CommandGroup group, const MenuBarState &state)
{
    QVector<MenuNode> nodes;
    for (const CommandInfo &info : CommandTable::all()) {
        // A command without a text has no place in a menu and is passed over.
        if (info.group != group || info.text.isEmpty())
            continue;
        if (info.submenu.isEmpty()) {
            nodes.append(entry(info.command, state));
            continue;
        }
        // Looks for a submenu already begun under this title, so rows of one submenu needn't be
        // neighbours in the table: A, X/B, C, X/D become A, X with B and D, then C. The kind is
        // tested too, as a plain entry may carry the same text.
        auto sub = std::find_if(nodes.begin(), nodes.end(),
            [&info](const MenuNode &n) { return n.kind == MenuNode::Menu && n.text == info.submenu; });
        if (sub == nodes.end()) {
            MenuNode submenu = menu(info.submenu);
            submenu.toolTip = submenuToolTip(info.submenu);
            nodes.append(submenu);
            // Appending may move the vector's storage, which leaves the old iterator invalid; it
            // is taken again from the new end.
            sub = nodes.end() - 1;
        }
        sub->children.append(entry(info.command, state));
    }
    return nodes;
}

} // namespace

// Copies the settings at the moment of the call. A tree built from the result doesn't follow later
// changes.
MenuBarState MenuBarState::fromStore()
{
    MenuBarState state;
    state.stylePriority = myApp::StylePriorityFlag;
    state.highDpiScalingMode = myApp::SupportHighDpiScalingMode;
    state.getWay = myApp::GetWay;
    state.token = myApp::Token;
    state.userName = myApp::CurrentUserName;
    return state;
}

// The token alone decides whether someone is logged in; the user name is just joined to the second
// text and isn't tested.
QString loginEntryText(const MenuBarState &state)
{
    const CommandInfo &info = CommandTable::info(Command::Login);
    return state.token.isEmpty() ? info.text : info.otherText + state.userName;
}

QString registerEntryText(const MenuBarState &state)
{
    const CommandInfo &info = CommandTable::info(Command::Register);
    return state.token.isEmpty() ? info.text : info.otherText;
}

QVector<MenuNode> menuBarTree(const MenuBarState &state)
{
    using G = CommandGroup;
    QVector<MenuNode> chatGroups = groupEntries(G::ChatGroupMenu, state);
    // These two have no row in the table and follow the group's own entries.
    chatGroups << plain(QStringLiteral("潜水")) << plain(QStringLiteral("星梭打字网"));

    QVector<MenuNode> functions { menu(QStringLiteral("皮肤"), {}, MenuRole::Skins),
        menu(QStringLiteral("外观"), groupEntries(G::AppearanceMenu, state)),
        menu(QStringLiteral("快捷键列表"), groupEntries(G::ShortcutMenu, state)) };
    // The three submenus come first, then the table's entries of this group.
    functions << groupEntries(G::FunctionMenu, state);

    QVector<MenuNode> sending = groupEntries(G::SendingMenu, state);
    const auto lists = std::find_if(
        sending.begin(), sending.end(), [](const MenuNode &n) { return n.command == Command::First1500; });
    // The article menu goes straight after the First1500 entry. This relies on the table keeping
    // that command in the sending group and outside a submenu, because the search looks at the top
    // level alone.
    sending.insert(lists + 1, menu(QStringLiteral("文章"), {}, MenuRole::Articles));

    // The order of this list is the order on the bar. Commands that sit on the bar itself are made
    // by entry directly, not through a group.
    return {
        menu(QStringLiteral("菜单"), groupEntries(G::Menu, state)),
        menu(QStringLiteral("换群"), chatGroups, MenuRole::ChatGroups),
        menu(QStringLiteral("云跟打"), {}, MenuRole::CloudGroups),
        menu(QStringLiteral("模式"), groupEntries(G::ModeMenu, state), MenuRole::Mode),
        menu(QStringLiteral("练习"), groupEntries(G::PracticeMenu, state)),
        menu(QStringLiteral("功能"), functions),
        menu(QStringLiteral("发文"), sending),
        menu(QStringLiteral("地图"), {}, MenuRole::GameMap),
        menu(QStringLiteral("赛文系统"), groupEntries(G::CompetitionMenu, state)),
        menu(QStringLiteral("挑战系统"), groupEntries(G::ChallengeMenu, state)),
        entry(Command::Tasks, state),
        menu(QStringLiteral("赛文榜"), groupEntries(G::CompetitionRankMenu, state)),
        entry(Command::Rank, state),
        entry(Command::Battle, state),
        entry(Command::Shop, state),
        menu(QStringLiteral("帮助"), groupEntries(G::HelpMenu, state)),
        entry(Command::ResetSize, state),
        entry(Command::Login, state),
        entry(Command::Register, state),
        entry(Command::SignIn, state),
    };
}

QVector<MenuNode> contextMenuTree()
{
    // Start values are enough because none of the commands below has a case in entry that reads
    // the state. One that does, such as StylePriority, would show its start text here whatever the
    // settings say.
    const MenuBarState state;
    return {
        entry(Command::ShowSetting, state),
        entry(Command::ShowFawen, state),
        separator(),
        menu(QStringLiteral("模式"), {}, MenuRole::Mode),
        separator(),
        entry(Command::Open, state),
        entry(Command::LoadClipboard, state),
        entry(Command::RemoveSpaces, state),
        separator(),
        entry(Command::First500, state),
        entry(Command::Middle500, state),
        entry(Command::Last500, state),
        entry(Command::First1500, state),
    };
}

QVector<Command> entryCommands(Command command)
{
    // Nothing to run for a node without a command, nor for a hot key, whose entry just shows its
    // name.
    if (command == Command::None || CommandTable::info(command).hotKey)
        return {};
    if (command == Command::Retype)
        return { Command::Retype, Command::PressReset };
    return { command };
}
