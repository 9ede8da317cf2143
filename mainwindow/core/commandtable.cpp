/*
 * Builds the list of command descriptions once and keeps, in each table object, the handlers that
 * carry the commands out. The descriptions are shared static data: buildTable fills them on the
 * first call of all(), and info() finds a row by its position, so the rows must follow the enum.
 * The handlers sit in a separate vector indexed by the enum's value itself, with slot 0 for None,
 * and run() looks only there. A command can therefore have its text and shortcut while it has no
 * handler. KeyCounter uses returnKeyCommands() and info() to turn the Return key into a command,
 * which CountingProcessor passes to run().
 */
#include "mainwindow/core/commandtable.h"

#include "app/core/myapp.h"

namespace
{

// The setting of a command's shortcut, by its member and its name.
#define XS_KEY(key) &myApp::key, QLatin1String(#key)

// The base of every row: fixed and twoState call it and add their one extra field. XS_KEY fills
// the last two parameters together, so the setting and its name cannot drift apart. Without it the
// shortcut stays null, and code that reads a row must test the pointer unless it knows the command
// has a setting.
CommandInfo entry(Command command, const QString &text, CommandGroup group, const QString &submenu = QString(),
    const QString *shortcut = nullptr, QLatin1String shortcutKey = QLatin1String())
{
    CommandInfo info;
    info.command = command;
    info.text = text;
    info.group = group;
    info.submenu = submenu;
    // Only the setting's address is kept, not its text. Whoever dereferences it gets the value of
    // that moment, so a changed shortcut needs no new table, and the table may be built before the
    // settings are read.
    info.shortcut = shortcut;
    info.shortcutKey = shortcutKey;
    return info;
}

// A row whose key sequence is a constant, such as "Ctrl+S". It leaves the setting pointer null and
// the setting's name empty, so the two kinds of shortcut never meet in one row.
CommandInfo fixed(Command command, const QString &text, CommandGroup group, const QString &shortcut)
{
    CommandInfo info = entry(command, text, group);
    info.fixedShortcut = shortcut;
    return info;
}

// A row with a second text. It holds both texts but not which one applies: that depends on state
// kept elsewhere, and the row itself never changes.
CommandInfo twoState(Command command, const QString &text, const QString &otherText, CommandGroup group)
{
    CommandInfo info = entry(command, text, group);
    info.otherText = otherText;
    return info;
}

// The order of the rows is a contract: info() takes the row at the enum's value less one and does
// not compare the row's command. A new command needs its enum value and its row at the same place.
// Were the row of PressReset left out, info(ChangeGroup) would return the row of Shuffle, and
// every later command would be off by one as well.
QVector<CommandInfo> buildTable()
{
    using G = CommandGroup;
    // The submenu names are shared constants, so the rows of one submenu carry equal strings. The
    // tab at the end of the next four is part of the name, and a comparison must include it.
    const QString load = QStringLiteral("载文");
    const QString fontColour = QStringLiteral("字体颜色\t");
    const QString background = QStringLiteral("背景颜色\t");
    const QString rightWrong = QStringLiteral("对错色\t");
    const QString marks = QStringLiteral("标记颜色\t");
    // Built apart from the list because entry() has no parameter for hotKey. The setting still
    // goes into the shortcut field, where the Return-key test reads it; the flag tells a reader of
    // the table not to bind it as the entry's own shortcut.
    CommandInfo boss = entry(Command::BossKey, QStringLiteral("老板键"), G::ShortcutMenu, QString(), XS_KEY(Kjlb));
    boss.hotKey = true;
    // Rows without a text (PressReset, ToggleMaximised, Minimise) still hold their place for the
    // index. Texts do not identify a command: 对照区 stands for both ReferenceFontColour and
    // ReferenceBackground, which differ in their submenu.
    return {
        entry(Command::ShowSetting, QStringLiteral("设置"), G::Menu, QString(), XS_KEY(Kjsz)),
        entry(Command::ShowFawen, QStringLiteral("发文"), G::Menu, QString(), XS_KEY(Kjfw)),
        entry(Command::LoadFromChat, QStringLiteral("载文"), G::Menu, load, XS_KEY(Kjzd)),
        entry(Command::LoadCompetitionText, QStringLiteral("载入赛文"), G::Menu, load, XS_KEY(Kjsw)),
        entry(Command::LoadFromChatClipboard, QStringLiteral("从QQ窗口剪切板"), G::Menu, load, XS_KEY(Kjsd)),
        entry(Command::GetWayTab, QStringLiteral("\tTAB方式获取"), G::Menu, load),
        entry(Command::GetWayMouse, QStringLiteral("\t鼠标方式获取"), G::Menu, load),
        entry(Command::RefreshChatWindows, QStringLiteral("刷新"), G::ChatGroupMenu),
        entry(Command::FollowTyping, QStringLiteral("\t跟打模式"), G::ModeMenu),
        entry(Command::FreeTyping, QStringLiteral("\t自由模式"), G::ModeMenu),
        entry(Command::BlindTyping, QStringLiteral("\t盲打模式"), G::ModeMenu),
        entry(Command::ListenTyping, QStringLiteral("\t听打模式"), G::ModeMenu),
        entry(Command::MasterTyping, QStringLiteral("\t大师模式"), G::ModeMenu),
        entry(Command::HellTyping, QStringLiteral("\t地狱模式"), G::ModeMenu),
        entry(Command::OriginalTyping, QStringLiteral("\t原始模式"), G::ModeMenu),
        entry(Command::CodeLookup, QStringLiteral("编码查询"), G::PracticeMenu),
        entry(Command::CharacterSplit, QStringLiteral("拆分图解"), G::PracticeMenu, QString(), XS_KEY(Kjcf)),
        entry(Command::RadicalPractice, QStringLiteral("字根练习"), G::PracticeMenu),
        entry(Command::ResetAppearance, QStringLiteral("外观重置"), G::AppearanceMenu),
        entry(Command::Font, QStringLiteral("字体"), G::AppearanceMenu),
        entry(Command::BackgroundImage, QStringLiteral("打开背景图"), G::AppearanceMenu),
        entry(Command::FullScreenBackground, QStringLiteral("开启背景图全屏"), G::AppearanceMenu),
        // The texts follow StylePriorityFlag (on: the first) and SupportHighDpiScalingMode (0: the first).
        twoState(Command::StylePriority, QStringLiteral("开启系统优先"), QStringLiteral("开启自定义优先"),
            G::AppearanceMenu),
        twoState(Command::HighDpiScaling, QStringLiteral("关闭高分屏优化"), QStringLiteral("开启高分屏优化"),
            G::AppearanceMenu),
        entry(Command::ReferenceFontColour, QStringLiteral("对照区"), G::AppearanceMenu, fontColour),
        entry(Command::EntryFontColour, QStringLiteral("跟打区"), G::AppearanceMenu, fontColour),
        entry(Command::ReferenceBackground, QStringLiteral("对照区"), G::AppearanceMenu, background),
        entry(Command::EntryBackground, QStringLiteral("跟打区"), G::AppearanceMenu, background),
        entry(Command::ResultsBackground, QStringLiteral("成绩栏"), G::AppearanceMenu, background),
        entry(Command::TypedColour, QStringLiteral("打对色"), G::AppearanceMenu, rightWrong),
        entry(Command::WrongColour, QStringLiteral("打错色"), G::AppearanceMenu, rightWrong),
        entry(Command::PhraseColourOne, QStringLiteral("词组标记颜色一"), G::AppearanceMenu, marks),
        entry(Command::PhraseColourTwo, QStringLiteral("词组标记颜色二"), G::AppearanceMenu, marks),
        entry(Command::CodeHintColour, QStringLiteral("编码提示颜色"), G::AppearanceMenu),
        entry(Command::StretchFactor, QStringLiteral("界面比例设置"), G::AppearanceMenu),
        // The 重打 entry runs Retype and then PressReset; the Return key runs Retype alone.
        entry(Command::Retype, QStringLiteral("重打"), G::ShortcutMenu, QString(), XS_KEY(Kjcd)),
        entry(Command::PressReset, QString(), G::ShortcutMenu),
        entry(Command::ChangeGroup, QStringLiteral("换群"), G::ShortcutMenu, QString(), XS_KEY(Kjhq)),
        entry(Command::Shuffle, QStringLiteral("乱序"), G::ShortcutMenu, QString(), XS_KEY(Kjlx)),
        entry(Command::PhraseShuffle, QStringLiteral("词组乱序"), G::ShortcutMenu, QString(), XS_KEY(Kjcz)),
        entry(Command::Pause, QStringLiteral("暂停"), G::ShortcutMenu, QString(), XS_KEY(Kjzt)),
        entry(Command::PauseOrEndFree, QStringLiteral("暂停/结束(自由模式)"), G::ShortcutMenu, QString(), XS_KEY(Kjzj)),
        boss,
        entry(Command::CheckResult, QStringLiteral("检验真伪"), G::ShortcutMenu, QString(), XS_KEY(Kjjy)),
        entry(Command::BackgroundMusic, QStringLiteral("背景音乐"), G::FunctionMenu),
        entry(Command::NextMusic, QStringLiteral("下一首音乐"), G::FunctionMenu),
        entry(Command::OpenInputMethod, QStringLiteral("打开自带输入法"), G::FunctionMenu),
        entry(Command::MeasureCodeLength, QStringLiteral("测试理论码长"), G::FunctionMenu),
        entry(Command::ShowChart, QStringLiteral("曲线图"), G::FunctionMenu),
        entry(Command::ShowHeatMap, QStringLiteral("跟打详情"), G::FunctionMenu),
        fixed(Command::SaveProgress, QStringLiteral("保存跟打进度"), G::FunctionMenu, QStringLiteral("Ctrl+S")),
        entry(Command::ClearResults, QStringLiteral("清空成绩栏"), G::FunctionMenu),
        entry(Command::UploadResult, QStringLiteral("手动上传成绩"), G::FunctionMenu),
        entry(Command::MyRecords, QStringLiteral("我的打字记录"), G::FunctionMenu),
        entry(Command::DownloadRecords, QStringLiteral("下载我的打字记录"), G::FunctionMenu),
        entry(Command::UploadRecords, QStringLiteral("上传底部打字记录"), G::FunctionMenu),
        entry(Command::UploadTexts, QStringLiteral("一键上传文本"), G::FunctionMenu),
        entry(Command::UploadCurrentText, QStringLiteral("上传当前文本"), G::FunctionMenu),
        fixed(Command::Open, QStringLiteral("打开"), G::SendingMenu, QStringLiteral("Ctrl+O")),
        entry(Command::RandomText, QStringLiteral("随机文本"), G::SendingMenu, QString(), XS_KEY(Kjsj)),
        entry(Command::AirdropText, QStringLiteral("获取空投"), G::SendingMenu),
        entry(Command::LoadClipboard, QStringLiteral("剪切板"), G::SendingMenu, QString(), XS_KEY(Kjzw)),
        entry(Command::RemoveSpaces, QStringLiteral("去除空格"), G::SendingMenu),
        entry(Command::First500, QStringLiteral("常用单字前五百"), G::SendingMenu),
        entry(Command::Middle500, QStringLiteral("常用单字中五百"), G::SendingMenu),
        entry(Command::Last500, QStringLiteral("常用单字后五百"), G::SendingMenu),
        entry(Command::First1500, QStringLiteral("常用单字前1500"), G::SendingMenu),
        entry(Command::SendResult, QStringLiteral("发送成绩"), G::SendingMenu, QString(), XS_KEY(Kjcj)),
        entry(Command::ShareSegment, QStringLiteral("分享发文"), G::SendingMenu, QString(), XS_KEY(Kjsh)),
        entry(Command::NextSegment, QStringLiteral("发下一段"), G::SendingMenu, QString(), XS_KEY(Kjfx)),
        entry(Command::StopSending, QStringLiteral("停止发文"), G::SendingMenu, QString(), XS_KEY(Kjtz)),
        entry(Command::NormalCompetitionText, QStringLiteral("载入星梭杯赛文"), G::CompetitionMenu),
        entry(Command::TournamentText, QStringLiteral("载入锦标赛赛文"), G::CompetitionMenu),
        entry(Command::RealAbilityCompetition, QStringLiteral("载入真实能力赛"), G::CompetitionMenu),
        entry(Command::KeyGodText, QStringLiteral("载入键神杯赛文"), G::CompetitionMenu),
        entry(Command::MasterCompetitionText, QStringLiteral("载入大师赛赛文"), G::CompetitionMenu),
        entry(Command::VoiceCompetitionText, QStringLiteral("载入听打赛赛文"), G::CompetitionMenu),
        entry(Command::SectChallenge, QStringLiteral("星梭杯门派挑战"), G::ChallengeMenu),
        entry(Command::TournamentSectChallenge, QStringLiteral("锦标赛门派挑战"), G::ChallengeMenu),
        entry(Command::KeyGodSectChallenge, QStringLiteral("键神杯门派挑战"), G::ChallengeMenu),
        entry(Command::MasterSectChallenge, QStringLiteral("大师赛门派挑战"), G::ChallengeMenu),
        entry(Command::VoiceSectChallenge, QStringLiteral("听打赛门派挑战"), G::ChallengeMenu),
        entry(Command::FreeChallenge, QStringLiteral("自由挑战"), G::ChallengeMenu),
        entry(Command::NormalCompetitionRank, QStringLiteral("星梭杯排行榜"), G::CompetitionRankMenu),
        entry(Command::TournamentRank, QStringLiteral("锦标赛排行榜"), G::CompetitionRankMenu),
        entry(Command::KeyGodRank, QStringLiteral("键神杯排行榜"), G::CompetitionRankMenu),
        entry(Command::RealAbilityRank, QStringLiteral("真实能力赛排行榜"), G::CompetitionRankMenu),
        entry(Command::MasterCompetitionRank, QStringLiteral("大师赛排行榜"), G::CompetitionRankMenu),
        entry(Command::VoiceCompetitionRank, QStringLiteral("听打赛排行榜"), G::CompetitionRankMenu),
        entry(Command::Sponsor, QStringLiteral("赞助软件"), G::HelpMenu),
        entry(Command::Website, QStringLiteral("星梭打字网"), G::HelpMenu),
        entry(Command::XsChat, QStringLiteral("星梭畅聊"), G::HelpMenu),
        entry(Command::AndroidDownload, QStringLiteral("下载安卓版"), G::HelpMenu),
        entry(Command::IosDownload, QStringLiteral("下载IOS版"), G::HelpMenu),
        entry(Command::DownloadAddress, QStringLiteral("下载地址"), G::HelpMenu),
        entry(Command::JoinOfficialGroup, QStringLiteral("加入官方群"), G::HelpMenu),
        entry(Command::DeviceCode, QStringLiteral("查看设备码"), G::HelpMenu),
        entry(Command::About, QStringLiteral("关于"), G::HelpMenu),
        entry(Command::Tutorial, QStringLiteral("使用教程"), G::HelpMenu),
        entry(Command::SendShortcut, QStringLiteral("发送快捷方式"), G::HelpMenu),
        entry(Command::Update, QStringLiteral("更新软件"), G::HelpMenu),
        entry(Command::Tasks, QStringLiteral("任务系统"), G::Bar),
        entry(Command::Rank, QStringLiteral("排行榜"), G::Bar),
        entry(Command::Battle, QStringLiteral("星梭战场"), G::Bar),
        entry(Command::Shop, QStringLiteral("星梭商城"), G::Bar),
        entry(Command::ResetSize, QStringLiteral("复位"), G::Bar),
        // Logged in: "欢迎您，" and the user name; "退出".
        twoState(Command::Login, QStringLiteral("登录"), QStringLiteral("欢迎您，"), G::Bar),
        twoState(Command::Register, QStringLiteral("注册"), QStringLiteral("退出"), G::Bar),
        entry(Command::SignIn, QStringLiteral("签到"), G::Bar),
        entry(Command::TrayRestore, QStringLiteral("还原"), G::Tray),
        entry(Command::TrayMinimise, QStringLiteral("最小化"), G::Tray),
        entry(Command::TrayExit, QStringLiteral("退出"), G::Tray),
        entry(Command::ToggleMaximised, QString(), G::TitleBar),
        entry(Command::Minimise, QString(), G::TitleBar),
    };
}

#undef XS_KEY

} // namespace

// The table is a local static, built on the first call and then kept until the program ends, so
// references to it and to its rows can be held. It is const and shared by all CommandTable
// objects.
const QVector<CommandInfo> &CommandTable::all()
{
    static const QVector<CommandInfo> table = buildTable();
    return table;
}

// Never fails: None, Count and values outside the enum give an empty description whose command is
// None and whose shortcut is null. A caller that dereferences the shortcut must therefore pass a
// command that has one.
const CommandInfo &CommandTable::info(Command command)
{
    // Static because the function returns a reference, which must outlive the call.
    static const CommandInfo none;
    // None has the value 0 and no row, hence the shift: ShowSetting is 1 and finds row 0,
    // ShowFawen is 2 and finds row 1, and None gives -1, which the test below turns away.
    const int index = int(command) - 1;
    return index >= 0 && index < all().size() ? all().at(index) : none;
}

// A plain list that run() does not consult: a command named here does nothing because its handler
// slot is empty, not because it is listed. Giving a command its handler does not take it off the
// list.
const QVector<Command> &CommandTable::pendingCommands()
{
    using C = Command;
    static const QVector<Command> pending = {
        // the built-in input method
        C::OpenInputMethod,
    };
    return pending;
}

// KeyCounter builds a list of settings in this same order and uses the position of the first
// "Return" as an index back into this one. It dereferences each command's shortcut without a test,
// so a command may stand here only if its row names a setting.
const QVector<Command> &CommandTable::returnKeyCommands()
{
    using C = Command;
    // The order decides between settings that share the key: with both Retype (position 2) and
    // Shuffle (position 3) set to "Return", Retype runs.
    static const QVector<Command> commands = { C::ShowSetting, C::ShowFawen, C::Retype, C::Shuffle, C::Pause,
        C::PauseOrEndFree, C::NextSegment, C::StopSending, C::LoadFromChatClipboard, C::LoadFromChat, C::ChangeGroup,
        C::SendResult, C::BossKey, C::CheckResult, C::CharacterSplit, C::ShareSegment, C::LoadClipboard };
    return commands;
}

// The slot is the enum's value without the shift that info() makes, so the vector has Count slots
// and Count itself is out of range. An empty handler clears the slot, and run() then returns false
// again.
void CommandTable::setHandler(Command command, Handler handler)
{
    m_handlers[int(command)] = std::move(handler);
}

// Tells whether the slot holds something callable; None has a slot too, which is empty unless a
// handler is set for it.
bool CommandTable::hasHandler(Command command) const
{
    return bool(m_handlers.at(int(command)));
}

// True means that the handler was called, not that its work succeeded, since handlers return
// nothing. Callers may pass None without a test, as CountingProcessor does for most keys.
bool CommandTable::run(Command command) const
{
    const Handler &handler = m_handlers.at(int(command));
    // Calling an empty std::function throws std::bad_function_call, so this test is what makes a
    // command without a handler harmless.
    if (!handler)
        return false;
    handler();
    return true;
}
