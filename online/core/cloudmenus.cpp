#include "online/core/cloudmenus.h"

namespace CloudMenus
{

QList<MenuEntry> cloudGroupEntries(const OnlineState &state)
{
    QList<MenuEntry> entries;
    for (const QString &name : state.cloudGroupNames)
        entries.append({ MenuEntry::ServiceName, name });
    entries.append({ MenuEntry::Separator, QString() });
    entries.append({ MenuEntry::CloudRanking, QStringLiteral("查看云跟打排行") });
    entries.append({ MenuEntry::CloudRules, QStringLiteral("云跟打规则") });
    entries.append({ MenuEntry::TypingClub, QStringLiteral("打字俱乐部") });
    return entries;
}

QList<MenuEntry> gameMapEntries(const OnlineState &state, bool autoChangeLevel)
{
    QList<MenuEntry> entries;
    for (const QString &name : state.gameMapNames)
        entries.append({ MenuEntry::ServiceName, name });
    if (autoChangeLevel)
        entries.append({ MenuEntry::AutoSwitchOff, QStringLiteral("关闭自动切换关卡") });
    else
        entries.append({ MenuEntry::AutoSwitchOn, QStringLiteral("开启自动切换关卡") });
    entries.append({ MenuEntry::HowToPlay, QStringLiteral("玩法介绍") });
    entries.append({ MenuEntry::SkipLevel, QStringLiteral("跳过关卡") });
    return entries;
}

} // namespace CloudMenus
