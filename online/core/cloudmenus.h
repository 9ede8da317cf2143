#pragma once

#include "online/core/onlinestate.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The entries of the cloud-group menu (云跟打) and the game-map menu (地图). An entry's kind
// goes into its action's data, so that the menus' handlers tell the program's fixed entries
// from the service's names, which may read the same.
struct MenuEntry {
    enum Kind {
        ServiceName, // a cloud group or game map named by the service
        Separator,
        CloudRanking, // "查看云跟打排行"
        CloudRules, // "云跟打规则"
        TypingClub, // "打字俱乐部"
        AutoSwitchOn, // "开启自动切换关卡"
        AutoSwitchOff, // "关闭自动切换关卡"
        HowToPlay, // "玩法介绍"
        SkipLevel, // "跳过关卡"
    };
    Kind kind = ServiceName;
    QString text;

    bool operator==(const MenuEntry &other) const { return kind == other.kind && text == other.text; }
};

namespace CloudMenus
{

// The groups in reply order, a separator, then the three fixed entries.
QList<MenuEntry> cloudGroupEntries(const OnlineState &state);
// The maps in reply order, then the automatic level switch (by its setting), "玩法介绍" and
// "跳过关卡".
QList<MenuEntry> gameMapEntries(const OnlineState &state, bool autoChangeLevel);

} // namespace CloudMenus
