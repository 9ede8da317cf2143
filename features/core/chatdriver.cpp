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
} // namespace

ChatDriver::ChatDriver(WindowServices &services, Hooks hooks)
    : m_services(services)
    , m_hooks(std::move(hooks))
{
}

bool ChatDriver::chatWindowUsable(const ChatWindowState &state)
{
    const WindowHandle window = state.chatWindowHandle;
    if (window == 0 || window == state.ownWindowHandle)
        return false;
    if (!m_services.isVisible(window) || !m_services.isEnabled(window))
        return false;
    return m_services.windowTitle(window) == state.chatWindowTitle;
}

bool ChatDriver::stillChosen(const ChatWindowState &state)
{
    const WindowHandle window = state.chatWindowHandle;
    return window != 0 && m_services.activeWindow() == window
        && m_services.windowTitle(window) == state.chatWindowTitle;
}

void ChatDriver::bringUp(WindowHandle window)
{
    m_services.showNormal(window);
    m_services.activate(window);
    m_hooks.wait(settleMs);
}

void ChatDriver::keyPair(int modifier, int key)
{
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
        state.chatWindowHandle = state.ownWindowHandle;
        bringUp(state.ownWindowHandle);
        ChatWindows::scan(state, m_services, settings);
    } else if (choice == ChatWindows::minimizeChatChoice()) {
        minimizeChat(state);
    }
}

ChatDriver::Post ChatDriver::sendToGroup(ChatWindowState &state, const ChatSettings &settings)
{
    if (state.chatWindowTitle != ChatWindows::lurkGroup() && chatWindowUsable(state)) {
        bringUp(state.chatWindowHandle);
        if (!stillChosen(state))
            return Post::Nothing;
        keyPair(ctrlKey, keyV);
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
    if (!state.chatWindowTitle.isEmpty() && state.chatWindowTitle != ChatWindows::lurkGroup())
        m_hooks.notice(ChatWindows::loadingNotice(), -1);
    if (!currentGroupNumber.isEmpty())
        return Load::CloudGroup;
    if (state.chatWindowTitle == ChatWindows::siteGroup())
        return Load::SiteGroup;
    if (!chatWindowUsable(state))
        return Load::Nothing;

    const WindowHandle chat = state.chatWindowHandle;
    bringUp(chat);
    if (!stillChosen(state))
        return Load::Nothing;
    // The focus into the chat's message list, where select-all takes the whole conversation.
    if (settings.GetWay == 0) {
        m_services.keyDown(tabKey);
        m_services.keyUp(tabKey);
    } else if (settings.GetWay == 1) {
        const std::optional<QRect> frame = m_services.windowRect(chat);
        const std::optional<QRect> client = m_services.clientRect(chat);
        if (!frame || !client)
            return Load::Nothing;
        m_services.setCursorPosition(QPoint(frame->left() + client->width() / 2, frame->top() + client->height() / 2));
        m_hooks.wait(settleMs);
        m_services.leftButtonDown();
        m_services.leftButtonUp();
    }
    m_hooks.wait(settleMs);
    keyPair(ctrlKey, keyA);
    keyPair(ctrlKey, keyC);
    m_hooks.wait(chatWorkMs);
    takeCopiedText();
    afterwards(state, settings, settings.Gdzw);
    return Load::Copied;
}

void ChatDriver::afterTakingText(const ChatWindowState &state, bool segmentFound)
{
    if (!segmentFound) {
        m_hooks.wait(200);
        minimizeChat(state);
        m_hooks.notice(ChatWindows::noTextNotice(), 1500);
    }
    m_hooks.wait(settleMs);
}
