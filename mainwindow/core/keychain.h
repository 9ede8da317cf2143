#pragma once

#include "mainwindow/core/commandtable.h"
#include "mainwindow/core/keycounter.h"
#include "mainwindow/core/windowgeometry.h"

#include <QtCore/QVector>

#include <functional>

class TypingSession;

// The entry pane's events go through a chain of processors, each of which answers one event
// (librime's processors): Accepted takes the event (the pane does not see it), Rejected hands
// it to the pane at once, Pass asks the next processor. An event that no processor takes
// reaches the pane. The window's own events (double click, resize) come first, then the focus,
// then the keys: the built-in input method, then the key counting with the Return-key actions.
enum class KeyVerdict { Accepted, Rejected, Pass };

class KeyProcessor
{
public:
    virtual ~KeyProcessor() = default;
    virtual KeyVerdict process(const EntryEvent &event) = 0;
};

class KeyChain
{
public:
    // Appends a processor; the chain does not own it.
    void append(KeyProcessor *processor);
    // Inserts a processor before another (at the end when that one is not in the chain).
    void insertBefore(const KeyProcessor *before, KeyProcessor *processor);
    // True when a processor accepted the event.
    bool process(const EntryEvent &event) const;

private:
    QVector<KeyProcessor *> m_processors;
};

// The window's events on the entry pane and the title label: a double click maximises or
// restores the window (and is taken), a resize stores a size that the user gave the window.
class WindowEventsProcessor : public KeyProcessor
{
public:
    WindowEventsProcessor(const CommandTable &commands, std::function<WindowSizeFacts()> sizeFacts);

    KeyVerdict process(const EntryEvent &event) override;

private:
    const CommandTable &m_commands;
    std::function<WindowSizeFacts()> m_sizeFacts;
};

// The entry pane losing the focus pauses the text (another window, a menu, a click on the
// reference pane): time away from the pane is no typing time. The pane handles the event too.
class FocusProcessor : public KeyProcessor
{
public:
    explicit FocusProcessor(const CommandTable &commands);

    KeyVerdict process(const EntryEvent &event) override;

private:
    const CommandTable &m_commands;
};

// The key counting as a processor: the entry pane's rules of KeyCounter on the session's
// counters and pane state, and the Return key's command, run through the command table.
class CountingProcessor : public KeyProcessor
{
public:
    // What the counting needs of the window, asked at each event.
    struct Window {
        std::function<int()> paneLength; // the entry pane's length before the event
        EntryActions actions;
        // Does the keyboard hook report auto-repeated key-downs itself?
        std::function<bool()> hookReportsRepeats;
    };
    CountingProcessor(TypingSession &session, const CommandTable &commands, Window window);

    KeyVerdict process(const EntryEvent &event) override;

private:
    TypingSession &m_session;
    const CommandTable &m_commands;
    Window m_window;
};

// The entry pane's chain as the main window runs it: the window's events, the focus, then the
// keys. It owns its processors; a processor inserted for the built-in input method goes after
// the focus and before the counting, so the counting sees only what the input method passes.
class EntryPaneChain
{
public:
    struct Window {
        std::function<WindowSizeFacts()> sizeFacts;
        CountingProcessor::Window counting;
    };
    EntryPaneChain(TypingSession &session, const CommandTable &commands, Window window);

    // True when the event is taken (the pane does not see it).
    bool process(const EntryEvent &event) const { return m_chain.process(event); }
    // The chain does not own the input method's processor.
    void insertInputMethod(KeyProcessor *processor);

private:
    WindowEventsProcessor m_windowEvents;
    FocusProcessor m_focus;
    CountingProcessor m_counting;
    KeyChain m_chain;
};
