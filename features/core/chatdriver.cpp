/*
 * Pastes into a chat window and copies out of it by synthetic keys and clicks. Posting and loading
 * share one path: chatWindowThere filters the handle, bringUpChat raises the window and returns a
 * refusal text, and only an empty refusal lets the keys go out. Once the work is done, the user's
 * choice may bring the program forward or minimise the chat. The state belongs to the caller: a
 * scan must have set its handle beforehand, and the driver may change it on the way out.
 */
#include "features/core/chatdriver.h"

namespace
{
// Virtual-key codes of the keys the chat windows are driven with.
constexpr int tabKey = 9;
constexpr int ctrlKey = 17;
constexpr int altKey = 18;
constexpr int keyA = 65;
constexpr int keyC = 67;
constexpr int keyS = 83;
constexpr int keyV = 86;

// Time for a window to come up, and for a chat program to take in a key.
constexpr int settleMs = 50;
constexpr int chatWorkMs = 300;
// How often the focus is looked for while the manager has not handed it over yet.
constexpr int focusPollMs = 50;
// How long a notice of the driver stands in the title.
constexpr int noticeMs = 1500;
} // namespace

QString ChatDriver::givenUpNotice()
{
    return QStringLiteral("发送失败");
}

ChatDriver::ChatDriver(WindowServices &services, Hooks hooks)
    : m_services(services)
    , m_hooks(std::move(hooks))
{
}

// The program's own handle counts as no chat, so nothing is pasted into the main window while the
// handle points there.
bool ChatDriver::chatWindowThere(const ChatWindowState &state)
{
    const WindowHandle window = state.chatWindowHandle;
    if (window == 0 || window == state.ownWindowHandle)
        return false;
    return m_services.isVisible(window) && m_services.isEnabled(window);
}

QString ChatDriver::titleRefusal(const ChatWindowState &state)
{
    // No title at all is read as a closed window and kept apart from a changed one. The comparison
    // is exact: a chat chosen as "Group" that now reads "Group (1)" is refused too.
    const std::optional<QString> title = m_services.windowTitle(state.chatWindowHandle);
    if (!title)
        return QStringLiteral("it has closed");
    if (*title != state.chatWindowTitle)
        return QStringLiteral("it is titled \"%1\" now").arg(*title);
    return QString();
}

QString ChatDriver::bringUpChat(const ChatWindowState &state)
{
    // A window that lost its title is not even brought up: its id may name another program's
    // window by now.
    const QString retitled = titleRefusal(state);
    if (!retitled.isEmpty())
        return retitled;
    bringUp(state.chatWindowHandle);
    waitForFocus(state.chatWindowHandle);
    if (m_services.activeWindow() != state.chatWindowHandle && m_services.isEnabled(state.chatWindowHandle))
        return QStringLiteral("it did not take the focus within %1 ms").arg(focusTimeoutMs);
    // The title is read a second time because the waits above can take seconds, in which the
    // window may close or be renamed.
    return titleRefusal(state);
}

void ChatDriver::bringUp(WindowHandle window)
{
    m_services.showNormal(window);
    m_services.activate(window);
    m_hooks.wait(settleMs);
}

void ChatDriver::waitForFocus(WindowHandle window)
{
    // Counting starts at settleMs because bringUp has already waited that long: from 50 in steps
    // of 50 below 5000 makes at most 99 polls. The sum is of the waits asked for, not of clock
    // time.
    for (int waited = settleMs; waited < focusTimeoutMs && m_services.activeWindow() != window; waited += focusPollMs) {
        if (!m_services.isEnabled(window))
            return;
        m_hooks.wait(focusPollMs);
    }
}

ChatDriver::Post ChatDriver::giveUp(const ChatWindowState &state, const QString &reason)
{
    qWarning("Nothing was posted into the chat window \"%s\": %s", qUtf8Printable(state.chatWindowTitle),
        qUtf8Printable(reason));
    m_hooks.notice(givenUpNotice(), noticeMs);
    return Post::GivenUp;
}

void ChatDriver::keyPair(int modifier, int key)
{
    // The modifier goes down first and up last, so the key arrives as a combination; a modifier
    // left down would change the keys that follow.
    m_services.keyDown(modifier);
    m_services.keyDown(key);
    m_services.keyUp(key);
    m_services.keyUp(modifier);
}

void ChatDriver::minimizeChat(const ChatWindowState &state)
{
    // Never the program's own window, which the handle points at after "激活跟打器" until the
    // chat window is found again.
    if (state.chatWindowHandle != 0 && state.chatWindowHandle != state.ownWindowHandle)
        m_services.minimize(state.chatWindowHandle);
}

void ChatDriver::afterwards(ChatWindowState &state, const ChatSettings &settings, const QString &choice)
{
    if (choice == ChatWindows::activateProgramChoice()) {
        // Set before the scan, which overwrites the handle only when it meets the chosen title. If
        // the chat window is not found, the handle stays on the main window, which chatWindowThere
        // turns away.
        state.chatWindowHandle = state.ownWindowHandle;
        bringUp(state.ownWindowHandle);
        ChatWindows::scan(state, m_services, settings);
    } else if (choice == ChatWindows::minimizeChatChoice()) {
        minimizeChat(state);
    }
}

ChatDriver::Post ChatDriver::sendToGroup(ChatWindowState &state, const ChatSettings &settings)
{
    // resolveChoice leaves the site group with handle 0, so that group fails this test and is
    // reported further down.
    if (state.chatWindowTitle != ChatWindows::lurkGroup() && chatWindowThere(state)) {
        const QString refused = bringUpChat(state);
        if (!refused.isEmpty())
            return giveUp(state, refused);
        keyPair(ctrlKey, keyV);
        // The paste must have landed before the send key follows, or the message could go out
        // without its text.
        m_hooks.wait(settings.Gdyslim);
        keyPair(altKey, keyS);
        m_hooks.wait(chatWorkMs);
        afterwards(state, settings, settings.Gdjs);
        return Post::Posted;
    }
    if (state.chatWindowTitle == ChatWindows::siteGroup())
        return Post::SiteGroup;
    return Post::Nothing;
}

ChatDriver::Load ChatDriver::loadFromChat(ChatWindowState &state, const ChatSettings &settings,
    const QString &currentGroupNumber, const std::function<void()> &takeCopiedText)
{
    // The negative time makes the notice stand, and it comes before the group is sorted out, so
    // loads from the web service show it as well.
    if (!state.chatWindowTitle.isEmpty() && state.chatWindowTitle != ChatWindows::lurkGroup())
        m_hooks.notice(ChatWindows::loadingNotice(), -1);
    // A cloud group number wins over whatever window title is still chosen.
    if (!currentGroupNumber.isEmpty())
        return Load::CloudGroup;
    if (state.chatWindowTitle == ChatWindows::siteGroup())
        return Load::SiteGroup;
    if (!chatWindowThere(state))
        return Load::Nothing;

    const WindowHandle chat = state.chatWindowHandle;
    const QString refused = bringUpChat(state);
    if (!refused.isEmpty()) {
        qWarning("Nothing was copied from the chat window \"%s\": %s", qUtf8Printable(state.chatWindowTitle),
            qUtf8Printable(refused));
        return Load::Nothing;
    }
    // The focus into the chat's message list, where select-all takes the whole conversation.
    if (settings.GetWay == 0) {
        m_services.keyDown(tabKey);
        m_services.keyUp(tabKey);
    } else if (settings.GetWay == 1) {
        const std::optional<QRect> frame = m_services.windowRect(chat);
        const std::optional<QRect> client = m_services.clientRect(chat);
        if (!frame || !client)
            return Load::Nothing;
        // Half the client size is added to the frame's corner: a frame at left 100 with a client
        // width of 800 gives x = 500.
        m_services.setCursorPosition(QPoint(frame->left() + client->width() / 2, frame->top() + client->height() / 2));
        m_hooks.wait(settleMs);
        m_services.leftButtonDown();
        m_services.leftButtonUp();
    }
    m_hooks.wait(settleMs);
    keyPair(ctrlKey, keyA);
    keyPair(ctrlKey, keyC);
    m_hooks.wait(chatWorkMs);
    // Must run before afterwards, which may point the handle at the main window: minimising
    // through afterTakingText needs the chat's handle still in place.
    takeCopiedText();
    afterwards(state, settings, settings.Gdzw);
    return Load::Copied;
}

void ChatDriver::afterTakingText(const ChatWindowState &state, bool segmentFound)
{
    if (!segmentFound) {
        m_hooks.wait(200);
        minimizeChat(state);
        m_hooks.notice(ChatWindows::noTextNotice(), noticeMs);
    }
    m_hooks.wait(settleMs);
}
