#pragma once

#include "features/core/chatwindows.h"

#include <functional>

// Drives the chosen chat window as a user would: posts the clipboard's text into it (paste,
// then the chat's send key Alt+S) and copies its whole text out of it (select all, copy).
// Every step goes through the window services, every pause through the wait, and every notice
// through the notice hook, so the program waits processing its events while a test records
// the steps.
//
// Synthetic keys go to whatever window has the focus. So before the first key the chosen
// window must still be the one chosen: still titled chatWindowTitle (a window id of a closed
// window can come back as another program's window) and the one with the focus; otherwise
// nothing is typed at all, which keeps a paste and a send key out of a terminal. A window
// manager that is busy (a changed keymap, a loaded machine) may hand the focus over seconds
// after it was asked to: the driver waits for it, within a bound.
class ChatDriver
{
public:
    struct Hooks {
        std::function<void(int ms)> wait;
        // A title notice: shown for ms milliseconds (while events are processed), or standing
        // for a negative time.
        std::function<void(const QString &text, int ms)> notice;
    };

    ChatDriver(WindowServices &services, Hooks hooks);

    enum class Post {
        Posted, // pasted and sent in the chat window
        SiteGroup, // the site group is chosen: the result goes to the web service
        Nothing, // no chat window to post into; nothing is reported
        GivenUp, // the chat window was there but lost its title or never took the focus: the
                 // user is told (givenUpNotice) and the log says why
    };
    static QString givenUpNotice();
    // The longest wait for the chat window to take the focus.
    static constexpr int focusTimeoutMs = 5000;
    // The clipboard's text into the chosen group.
    Post sendToGroup(ChatWindowState &state, const ChatSettings &settings);

    enum class Load {
        CloudGroup, // a cloud group is chosen: its text comes from the web service
        SiteGroup, // the site group's text comes from the web service
        Copied, // the chat's text was copied and handed to takeCopiedText
        Nothing, // no chat window to load from (the loading notice stays)
    };
    // 载文: the chosen group's text. takeCopiedText reads the clipboard (and then calls
    // afterTakingText).
    Load loadFromChat(ChatWindowState &state, const ChatSettings &settings, const QString &currentGroupNumber,
        const std::function<void()> &takeCopiedText);

    // After the clipboard's text was handed to the segment parser: without a segment the chat
    // window is minimised and the user told how to change the way of loading.
    void afterTakingText(const ChatWindowState &state, bool segmentFound);

private:
    // A chat window to bring up: neither none nor the program's own, visible and enabled.
    bool chatWindowThere(const ChatWindowState &state);
    // Why the chosen chat window must not be typed into for its title: empty while it bears
    // the chosen one.
    QString titleRefusal(const ChatWindowState &state);
    void bringUp(WindowHandle window);
    // After bringUp: until the window has the focus, is gone, or the bound has passed.
    void waitForFocus(WindowHandle window);
    // Brings the chat window up for the first key: empty once it has the focus and still its
    // title, else why nothing may be typed.
    QString bringUpChat(const ChatWindowState &state);
    Post giveUp(const ChatWindowState &state, const QString &reason);
    void keyPair(int modifier, int key);
    void minimizeChat(const ChatWindowState &state);
    // The choice after posting or loading: the program in front again (and the chat window
    // found again by a scan), or the chat window minimised.
    void afterwards(ChatWindowState &state, const ChatSettings &settings, const QString &choice);

    WindowServices &m_services;
    Hooks m_hooks;
};
