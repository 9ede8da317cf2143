#pragma once

#include <QtCore/QLatin1String>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <functional>

// Every action the program can be told to do: the entries of the menu bar and the tray, the
// window shortcuts, the title bar's buttons and the Return-key actions of the entry pane. The
// menus, the tray, the shortcuts and the key counting all run a command through the table;
// the feature that owns a command gives it its handler when it attaches. A command whose
// feature has not landed yet is pending: it has no handler and does nothing.
//
// The entries of the five menus that pass the chosen QAction on (文章, 皮肤, 换群, 云跟打,
// 地图) are no commands: those menus go to their feature's slot with the action.
enum class Command {
    None,
    // 菜单
    ShowSetting, // 设置
    ShowFawen, // 发文
    LoadFromChat, // 载文 > 载文
    LoadCompetitionText, // 载文 > 载入赛文
    LoadFromChatClipboard, // 载文 > 从QQ窗口剪切板
    GetWayTab, // 载文 > TAB方式获取
    GetWayMouse, // 载文 > 鼠标方式获取
    // 换群
    RefreshChatWindows, // 刷新
    // 模式
    FollowTyping,
    FreeTyping,
    BlindTyping,
    ListenTyping,
    MasterTyping,
    HellTyping,
    OriginalTyping,
    // 练习
    CodeLookup,
    CharacterSplit,
    RadicalPractice,
    // 功能 > 外观
    ResetAppearance,
    Font,
    BackgroundImage,
    FullScreenBackground,
    StylePriority,
    HighDpiScaling,
    ReferenceFontColour,
    EntryFontColour,
    ReferenceBackground,
    EntryBackground,
    ResultsBackground,
    TypedColour,
    WrongColour,
    PhraseColourOne,
    PhraseColourTwo,
    CodeHintColour,
    StretchFactor,
    // 功能 > 快捷键列表
    Retype,
    PressReset, // the second half of the 重打 entry: voice mode plays its audio again
    ChangeGroup,
    Shuffle,
    PhraseShuffle,
    Pause,
    PauseOrEndFree,
    BossKey,
    CheckResult,
    // 功能
    BackgroundMusic,
    NextMusic,
    OpenInputMethod,
    MeasureCodeLength,
    ShowChart,
    ShowHeatMap,
    SaveProgress,
    ClearResults,
    UploadResult,
    MyRecords,
    DownloadRecords,
    UploadRecords,
    UploadTexts,
    UploadCurrentText,
    // 发文
    Open,
    RandomText,
    AirdropText,
    LoadClipboard,
    RemoveSpaces,
    First500,
    Middle500,
    Last500,
    First1500,
    SendResult,
    ShareSegment,
    NextSegment,
    StopSending,
    // 赛文系统
    NormalCompetitionText,
    TournamentText,
    RealAbilityCompetition,
    KeyGodText,
    MasterCompetitionText,
    VoiceCompetitionText,
    // 挑战系统
    SectChallenge,
    TournamentSectChallenge,
    KeyGodSectChallenge,
    MasterSectChallenge,
    VoiceSectChallenge,
    FreeChallenge,
    // 赛文榜
    NormalCompetitionRank,
    TournamentRank,
    KeyGodRank,
    RealAbilityRank,
    MasterCompetitionRank,
    VoiceCompetitionRank,
    // 帮助
    Sponsor,
    Website,
    XsChat,
    AndroidDownload,
    IosDownload,
    DownloadAddress,
    JoinOfficialGroup,
    DeviceCode,
    About,
    Tutorial,
    SendShortcut,
    Update,
    // On the bar itself
    Tasks,
    Rank,
    Battle,
    Shop,
    ResetSize,
    Login,
    Register,
    SignIn,
    // The tray menu
    TrayRestore,
    TrayMinimise,
    TrayExit,
    // The title bar (its buttons, and a double click on the title or the entry pane)
    ToggleMaximised,
    Minimise,
    Count
};

// Where a command sits: the menu (or the tray, the title bar) whose entry runs it.
enum class CommandGroup {
    Menu, // 菜单 (its submenu 载文 by submenu)
    ChatGroupMenu, // 换群
    ModeMenu, // 模式
    PracticeMenu, // 练习
    AppearanceMenu, // 功能 > 外观 (its four submenus by submenu)
    ShortcutMenu, // 功能 > 快捷键列表
    FunctionMenu, // 功能
    SendingMenu, // 发文
    CompetitionMenu, // 赛文系统
    ChallengeMenu, // 挑战系统
    CompetitionRankMenu, // 赛文榜
    HelpMenu, // 帮助
    Bar, // entries on the menu bar itself
    Tray,
    TitleBar,
};

struct CommandInfo {
    Command command = Command::None;
    QString text; // the entry's text as the menu shows it; empty for commands without an entry
    CommandGroup group = CommandGroup::Menu;
    QString submenu; // the submenu of the group that holds the entry, empty when none
    // The setting whose key sequence is the command's shortcut (Kjsz ... Kjsj, Kjlb), or none.
    const QString *shortcut = nullptr;
    QLatin1String shortcutKey; // its name, "Kjsz"
    QString fixedShortcut; // a shortcut no setting changes ("Ctrl+S"), in portable text form
    // The boss key's setting is a system-wide hot key, not the entry's shortcut.
    bool hotKey = false;
    // A two-state entry's text in its other state (开启系统优先 / 开启自定义优先 ...).
    QString otherText;
};

class CommandTable
{
public:
    using Handler = std::function<void()>;

    // Every command, in the order of its menu; the index is the enum's value less one.
    static const QVector<CommandInfo> &all();
    static const CommandInfo &info(Command command);
    // Commands whose feature has not landed: no handler, nothing visible happens. This list
    // shrinks as the features arrive; a test holds it to the handlers the window has.
    static const QVector<Command> &pendingCommands();
    // The Return-key table: the commands whose shortcut setting is tested for "Return", in
    // the order they are tested; the first match runs.
    static const QVector<Command> &returnKeyCommands();

    // Replaces the command's handler.
    void setHandler(Command command, Handler handler);
    bool hasHandler(Command command) const;
    // Runs the command; false (and nothing happens) for a command without a handler.
    bool run(Command command) const;

private:
    QVector<Handler> m_handlers = QVector<Handler>(int(Command::Count));
};
