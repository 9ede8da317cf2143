#pragma once

#include "mainwindow/core/commandtable.h"

#include <QtCore/QString>
#include <QtCore/QVector>

// The menu bar as a tree made from the command table: which menus the bar holds, in which
// order, which entry runs which command, and the texts, checks and visibility it starts with.
// The menu feature turns it into widgets; tests walk it without a window.

// A menu that a feature fills at run time, or that another feature needs to reach.
enum class MenuRole {
    None,
    Mode, // 模式: the mode switch checks its entries and names it after the mode
    Articles, // 发文 > 文章: one entry per article
    Skins, // 功能 > 皮肤
    ChatGroups, // 换群: the chat windows of the last scan follow its fixed entries
    CloudGroups, // 云跟打
    GameMap, // 地图
};

// The exclusive groups of checkable entries.
enum class EntryGroup { None, Mode, GetWay };

struct MenuNode {
    enum Kind {
        Entry, // runs its command
        Plain, // an entry without a command of its own (潜水, the site group)
        Separator,
        Menu, // a menu or submenu; on the context menu, a menu of the bar shown again
    };
    Kind kind = Entry;
    Command command = Command::None;
    QString text; // the entry's text or the menu's title
    QString toolTip;
    EntryGroup group = EntryGroup::None; // the entry is checkable when it has a group
    bool checked = false;
    bool visible = true;
    MenuRole role = MenuRole::None;
    QVector<MenuNode> children;
};

// What the bar's texts, checks and visibility depend on when it is built.
struct MenuBarState {
    bool stylePriority = false; // StylePriorityFlag
    int highDpiScalingMode = 0; // SupportHighDpiScalingMode
    int getWay = 0; // GetWay: 0 the Tab way, 1 the mouse way, anything else neither
    QString token; // the login token: empty while no user is logged in
    QString userName; // CurrentUserName
    // The settings as they stand.
    static MenuBarState fromStore();
};

// The bar, left to right: its menus and the entries that sit on the bar itself.
QVector<MenuNode> menuBarTree(const MenuBarState &state);
// The right-click menu: entries of the bar and the mode menu (a Menu node of role Mode
// without children), which it shares with the bar.
QVector<MenuNode> contextMenuTree();
// What one trigger of a command's entry runs, in order: 重打 retypes and then lets the
// listen-and-type audio start again.
QVector<Command> entryCommands(Command command);
// The account entries' texts for a login state.
QString loginEntryText(const MenuBarState &state);
QString registerEntryText(const MenuBarState &state);
