#pragma once

#include "mainwindow/core/commandtable.h"
#include "mainwindow/core/keycounter.h"

#include <QtCore/QVector>

#include <functional>

class TypingSession;

// The entry pane's key events go through a chain of processors, each of which answers one
// event (librime's processors): Accepted takes the event (the pane does not see it), Rejected
// hands it to the pane at once, Pass asks the next processor. An event that no processor takes
// reaches the pane. The built-in input method will come first, then the window shortcuts, then
// the key counting.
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
    // True when a processor accepted the event.
    bool process(const EntryEvent &event) const;

private:
    QVector<KeyProcessor *> m_processors;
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
