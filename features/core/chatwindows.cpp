/*
 * Finds chat windows by title and turns the chosen group into a window handle and a status bar
 * text. A scan passes each top-level window through scanWindow, which fills the shared
 * ChatWindowState; choosing a group sets only its title, and resolveChoice must follow to find the
 * handle and build the display. The handle is therefore only as fresh as the last scan. The
 * remaining functions are small rules and fixed texts; the group names and choices double as
 * comparison keys, so callers compare against these functions.
 */
#include "features/core/chatwindows.h"

#include "app/core/myapp.h"
#include "app/core/programinfo.h"
#include "mainwindow/core/textprep.h"
#include "mainwindow/core/typingmodes.h"

#include <QtCore/QRegularExpression>

ChatSettings ChatSettings::current()
{
    // A snapshot: later changes to the settings in myApp do not reach a ChatSettings already
    // taken.
    ChatSettings s;
    s.Gdyw = myApp::Gdyw;
    s.Gdsz = myApp::Gdsz;
    s.Gdcd = myApp::Gdcd;
    s.Gdcdlim = myApp::Gdcdlim;
    s.Gdqs = myApp::Gdqs;
    s.Gdyslim = myApp::Gdyslim;
    s.Gdjs = myApp::Gdjs;
    s.Gdzw = myApp::Gdzw;
    s.Gdhq = myApp::Gdhq;
    s.GetWay = myApp::GetWay;
    s.Gdcz = myApp::Gdcz;
    s.Dl = myApp::Dl;
    s.Token = myApp::Token;
    return s;
}

namespace ChatWindows
{

QString lurkGroup()
{
    return QStringLiteral("潜水");
}

QString siteGroup()
{
    return QStringLiteral("星梭打字网");
}

QString refreshEntry()
{
    return QStringLiteral("刷新");
}

QString lurkDisplayText()
{
    return QStringLiteral("星梭潜水中……");
}

QString activateProgramChoice()
{
    return QStringLiteral("激活跟打器");
}

QString minimizeChatChoice()
{
    return QStringLiteral("最小化窗口");
}

QString ownWindowTitle()
{
    return appTitle() + QLatin1Char(' ');
}

bool isFixedTitle(const QString &title)
{
    static const QStringList fixed = { QStringLiteral("桌面"), QStringLiteral("发文状态"), QStringLiteral("电脑管家"),
        QStringLiteral("小火箭通用加速"), QStringLiteral("服务器正在运行中") };
    // Whole titles are compared, so a title that merely contains one of these words can still be
    // listed as a chat.
    return title == ownWindowTitle() || fixed.contains(title);
}

void scanWindow(ChatWindowState &state, const TopLevelWindow &window, const ChatSettings &settings)
{
    if (!window.visible || !window.enabled)
        return;
    QString title = window.title;
    // Noted before the filters below, which could empty the title and leave the main window
    // unrecognised.
    if (title == ownWindowTitle())
        state.ownWindowHandle = window.handle;
    static const QRegularExpression latinLetter(QStringLiteral("[a-zA-Z]"));
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    if (settings.Gdyw && title.contains(latinLetter))
        title.clear();
    if (settings.Gdsz && title.contains(digit))
        title.clear();
    // The limit itself still passes: with Gdcdlim at 20, a length of 20 is kept and 21 is dropped.
    if (settings.Gdcd && window.titleLength > settings.Gdcdlim)
        title.clear();
    if (title.isEmpty() || isFixedTitle(title))
        return;
    if (!state.chatWindowTitles.contains(title))
        state.chatWindowTitles.append(title);
    // Tested after the filters, so a chosen title that the settings now exclude no longer gets a
    // handle.
    if (title == state.chatWindowTitle)
        state.chatWindowHandle = window.handle;
}

void scan(ChatWindowState &state, WindowServices &services, const ChatSettings &settings)
{
    // Nothing is reset here: earlier titles stay listed, and an old handle stays unless a window
    // with the chosen title turns up.
    const QVector<TopLevelWindow> windows = services.topLevelWindows();
    for (const TopLevelWindow &window : windows)
        scanWindow(state, window, settings);
}

void rescan(ChatWindowState &state, WindowServices &services, const ChatSettings &settings)
{
    // Only the list is emptied; the chosen title, its handle and groupIndex survive, so 换群 goes on
    // from the old position.
    state.chatWindowTitles.clear();
    scan(state, services, settings);
}

int nextGroupIndex(int groupIndex, int titleCount)
{
    const int next = groupIndex + 1;
    // With three titles, index 0 gives 1 and index 2 gives 0. An index left beyond a list that has
    // since shrunk also gives 0, so the result fits any list that is not empty.
    return next >= titleCount || next < 0 ? 0 : next;
}

bool chooseNextGroup(ChatWindowState &state)
{
    if (state.chatWindowTitles.isEmpty())
        return false;
    // The empty list was ruled out above because index 0 would not exist in it. The handle still
    // belongs to the former group until resolveChoice runs.
    state.groupIndex = nextGroupIndex(state.groupIndex, state.chatWindowTitles.size());
    state.chatWindowTitle = state.chatWindowTitles.at(state.groupIndex);
    return true;
}

bool loadsAfterChoice(const QString &group, const ChatSettings &settings)
{
    return group != lurkGroup()
        && (settings.Gdhq == QStringLiteral("载入文本") || settings.Gdhq == QStringLiteral("载入赛文"));
}

GroupResolution resolveChoice(ChatWindowState &state, WindowServices &services, const ChatSettings &settings)
{
    // The handle is found again or not at all: a title whose window has gone must not keep
    // driving the window of the group chosen before.
    state.chatWindowHandle = 0;
    // Besides finding the handle, this adds newly opened windows to the title list.
    scan(state, services, settings);
    GroupResolution r;
    const QString &title = state.chatWindowTitle;
    if (title == lurkGroup()) {
        state.chatWindowHandle = 0;
        state.groupDisplayText = lurkDisplayText();
    } else if (title == siteGroup()) {
        state.chatWindowHandle = 0;
        state.groupDisplayText
            = QStringLiteral("<font color='red';>") + title.toHtmlEscaped() + QStringLiteral("</font>");
        // Only the presence of a token is looked at, not whether the service still accepts it.
        r.standingNotice = settings.Token.isEmpty() ? siteGroupLoginNotice() : siteGroupNotice();
    } else if (settings.Gdqs) {
        state.groupDisplayText
            = QStringLiteral("<font color='blue';>") + title.toHtmlEscaped() + QStringLiteral("</font>");
        r.sourceToolTip = QStringLiteral("潜水中");
    } else {
        // Markup as well, so a title with "<" or "&" shows as it is in the status bar.
        state.groupDisplayText = QStringLiteral("<span>") + title.toHtmlEscaped() + QStringLiteral("</span>");
        // An empty text clears the tool tip, whereas the lurk and site groups leave the optional
        // unset and so keep the old one.
        r.sourceToolTip = QString();
    }
    return r;
}

QString menuLabel(const QString &title)
{
    // Works on a copy, as replace changes the string in place: "A&B" becomes "A&&B" in the label
    // alone.
    QString label = title;
    return label.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString groupMessage(
    const QString &textTitle, const QString &currentText, const QString &segmentLabel, int unsentCharacters)
{
    // The segment label is put in as given: "第3段" with 1200 characters left ends the message with
    // "-----第3段-余1200字".
    return textTitle + QLatin1Char('\n') + currentText + QLatin1Char('\n') + QStringLiteral("-----") + segmentLabel
        + QStringLiteral("-余") + QString::number(unsentCharacters) + QStringLiteral("字");
}

bool shareRefused(
    bool systemText, int segmentNumber, const QString &currentGroupNumber, const QString &rawTextCompetitionGroup)
{
    return TypingModes::isRawTextCompetition(systemText, segmentNumber, currentGroupNumber, rawTextCompetitionGroup);
}

QString shareRefusedNotice()
{
    return QStringLiteral("生稿赛禁止分享发文");
}

bool autoPostAllowed(bool sendingRuns, int wrongCount, const ChatSettings &settings)
{
    // This refusal comes first and holds even for a result without a wrong character.
    if (sendingRuns && settings.Dl)
        return false;
    return !(settings.Gdcz && wrongCount > 0);
}

std::optional<int> getWayOf(const QString &actionText)
{
    // The leading tab is part of the menu text and must match. The numbers are the values of
    // GetWay that loadFromChat tests; since 0 is one of them, an unknown entry needs nullopt.
    if (actionText == QStringLiteral("\tTAB方式获取"))
        return 0;
    if (actionText == QStringLiteral("\t鼠标方式获取"))
        return 1;
    return std::nullopt;
}

QString loadingNotice()
{
    return QStringLiteral("载文中……");
}

QString noTextNotice()
{
    return noSegmentTextNotice();
}

QString siteGroupLoginNotice()
{
    return QStringLiteral("请先登录");
}

QString siteGroupNotice()
{
    return QStringLiteral("如果您已授权登录过星梭畅聊网，跟打结果会发送到该群哦！");
}

QString groupNumberCopiedNotice()
{
    return QStringLiteral("QQ群号已复制到剪切板！");
}

} // namespace ChatWindows
