#pragma once

#include "platform/core/windowservices.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The chat groups the program types with: windows of a chat program found by their titles,
// and two groups of its own, "潜水" (typing without a chat window) and the site group
// "星梭打字网", whose texts and results go through the web service.

// What the last scan found and which group is chosen.
struct ChatWindowState {
    QStringList chatWindowTitles; // titles of the last scan, without repeats, in scan order
    QString chatWindowTitle; // the chosen group: a window title, "潜水" or "星梭打字网"; empty before a choice
    WindowHandle chatWindowHandle = 0; // the window titled chatWindowTitle in the last scan; 0 for none
    WindowHandle ownWindowHandle = 0; // the main window, titled appTitle followed by one blank
    int groupIndex = 0; // position in chatWindowTitles of the group 换群 chose last
    QString groupDisplayText; // the chosen group as the status bar shows it (markup)
};

// The settings the chat windows are found and driven by.
struct ChatSettings {
    bool Gdyw = true; // titles with a Latin letter are no chat
    bool Gdsz = true; // titles with a digit are no chat
    bool Gdcd = true; // titles longer than Gdcdlim are no chat
    int Gdcdlim = 20;
    bool Gdqs = false; // lurk typing: results are not posted after a text
    int Gdyslim = 350; // milliseconds between paste and send
    QString Gdjs; // after posting: "激活跟打器", "最小化窗口" or nothing
    QString Gdzw; // after loading a text: the same choices
    QString Gdhq; // after choosing a group: "载入文本", "载入赛文" or nothing
    int GetWay = 0; // how the chat's text is selected: 0 Tab, 1 a click in the window
    bool Gdcz = true; // a result with wrong characters is not posted after a text
    bool Dl = false; // solo practice
    QString Token; // login token of the web service

    static ChatSettings current(); // from myApp
};

namespace ChatWindows
{
QString lurkGroup(); // 潜水
QString siteGroup(); // 星梭打字网
QString refreshEntry(); // 刷新, the group menu's rescan
QString lurkDisplayText(); // 星梭潜水中……
QString activateProgramChoice(); // 激活跟打器
QString minimizeChatChoice(); // 最小化窗口
// The program's own window: its title with the one blank that tells it from a chat window of
// the same name.
QString ownWindowTitle();
// Titles that are never a chat group.
bool isFixedTitle(const QString &title);

// One window of a scan: notes the program's own window, applies the filters, lists a new title
// and takes the window's handle when its title is the chosen one (so of several windows with
// that title, the last scanned wins).
void scanWindow(ChatWindowState &state, const TopLevelWindow &window, const ChatSettings &settings);
// Every window, adding to the titles already listed.
void scan(ChatWindowState &state, WindowServices &services, const ChatSettings &settings);
// A new list of titles (刷新).
void rescan(ChatWindowState &state, WindowServices &services, const ChatSettings &settings);

// 换群: the title after the one chosen last, the first again after the last one.
int nextGroupIndex(int groupIndex, int titleCount);
// Chooses that title after a rescan; false (nothing chosen) when no title was found.
bool chooseNextGroup(ChatWindowState &state);
// Whether choosing this group from the menu loads its text at once.
bool loadsAfterChoice(const QString &group, const ChatSettings &settings);

// Resolving the chosen group into a window and its display, after the cloud group (number and
// name) was let go: what the status bar and the title must show besides the display text.
struct GroupResolution {
    QString standingNotice; // a title notice that stays; empty for none
    std::optional<QString> sourceToolTip; // the source label's tool tip; nothing: unchanged
};
GroupResolution resolveChoice(ChatWindowState &state, WindowServices &services, const ChatSettings &settings);

// The label of a group menu entry: "&" doubled, so a title shows as it is and marks no
// shortcut letter; the entry's data keeps the title itself.
QString menuLabel(const QString &title);

// The clipboard text that shares a segment with the group: its title, the segment, and a line
// that says how many characters of the sent text are still to come ("-----第3段-余1200字").
QString groupMessage(
    const QString &textTitle, const QString &currentText, const QString &segmentLabel, int unsentCharacters);
// Raw-text competitions must not be shared: their texts are seen first when typed.
bool shareRefused(
    bool systemText, int segmentNumber, const QString &currentGroupNumber, const QString &rawTextCompetitionGroup);
QString shareRefusedNotice();
// Whether a result is posted after a text: not during a sending in solo practice, nor with
// wrong characters while Gdcz is on. (发送成绩 posts regardless.)
bool autoPostAllowed(bool sendingRuns, int wrongCount, const ChatSettings &settings);

// The two ways of selecting a chat's text by their menu entries; nothing for another entry.
std::optional<int> getWayOf(const QString &actionText);

QString loadingNotice(); // 载文中……
QString noTextNotice(); // 暂无文本(…)！
QString siteGroupLoginNotice(); // 请先登录
QString siteGroupNotice(); // results go to the site group
QString groupNumberCopiedNotice(); // QQ群号已复制到剪切板！
} // namespace ChatWindows
