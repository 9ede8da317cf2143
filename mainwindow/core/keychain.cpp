/*
 * Passes each event of the entry pane along an ordered list of processors until one settles it.
 * EntryPaneChain owns the three standard processors and links them by pointer; they reach the rest
 * of the program through the command table, the session and callbacks. The order matters, since a
 * processor that accepts or rejects an event hides it from those behind it.
 */
#include "mainwindow/core/keychain.h"

#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "mainwindow/core/typingsession.h"

void KeyChain::append(KeyProcessor *processor)
{
    m_processors.append(processor);
}

void KeyChain::insertBefore(const KeyProcessor *before, KeyProcessor *processor)
{
    // The cast only lets the pointer be compared with the list's elements. With the standard
    // chain, inserting before the counting (position 2) puts the new processor at 2 and moves the
    // counting to 3.
    const int at = m_processors.indexOf(const_cast<KeyProcessor *>(before));
    m_processors.insert(at < 0 ? m_processors.size() : at, processor);
}

bool KeyChain::process(const EntryEvent &event) const
{
    for (KeyProcessor *processor : m_processors) {
        switch (processor->process(event)) {
        case KeyVerdict::Accepted:
            return true;
        // For the caller this equals an event nobody took; the difference is that the later
        // processors are not asked.
        case KeyVerdict::Rejected:
            return false;
        case KeyVerdict::Pass:
            break;
        }
    }
    return false;
}

WindowEventsProcessor::WindowEventsProcessor(const CommandTable &commands, std::function<WindowSizeFacts()> sizeFacts)
    : m_commands(commands)
    , m_sizeFacts(std::move(sizeFacts))
{
}

KeyVerdict WindowEventsProcessor::process(const EntryEvent &event)
{
    if (event.type == EntryEvent::DoubleClick) {
        // The double click is taken even when the command has no handler.
        m_commands.run(Command::ToggleMaximised);
        return KeyVerdict::Accepted;
    }
    if (event.type == EntryEvent::Resize && m_sizeFacts) {
        const WindowSizeFacts facts = m_sizeFacts();
        if (storesWindowSize(facts)) {
            myApp::Width = facts.size.width();
            myApp::Height = facts.size.height();
            warnIfNotWritten(myApp::WriteConfig(), QStringLiteral("设置"));
        }
    }
    // The title label's events are the label's own from here on.
    if (event.source != EntryEvent::EntryPane)
        return KeyVerdict::Rejected;
    return KeyVerdict::Pass;
}

FocusProcessor::FocusProcessor(const CommandTable &commands)
    : m_commands(commands)
{
}

// Rejected rather than Accepted, so the pane still gets its focus event after the pause.
KeyVerdict FocusProcessor::process(const EntryEvent &event)
{
    if (event.type != EntryEvent::FocusOut)
        return KeyVerdict::Pass;
    m_commands.run(Command::Pause);
    return KeyVerdict::Rejected;
}

CountingProcessor::CountingProcessor(TypingSession &session, const CommandTable &commands, Window window)
    : m_session(session)
    , m_commands(commands)
    , m_window(std::move(window))
{
}

KeyVerdict CountingProcessor::process(const EntryEvent &event)
{
    if (event.type != EntryEvent::KeyPress && event.type != EntryEvent::InputMethod)
        return KeyVerdict::Pass;
    EntryContext context;
    // The event reached the pane, so the pane has the keys, whatever the window's activation.
    context.keys = m_session.keyContext(true);
    context.paneLength = m_window.paneLength ? m_window.paneLength() : 0;
    context.clockStarted = m_session.progress.clockStarted;
    context.symbolSelectRepeat = myApp::SymbolSelectRepeat;
    context.typingMode = m_session.typingMode;
    context.hookReportsRepeats = m_window.hookReportsRepeats && m_window.hookReportsRepeats();
    context.returnShortcuts = KeyCounter::returnShortcutSettings();

    // The KeyCounter is a temporary working on references, so its counts and a switch of
    // hookUnavailable stay in the session.
    const EntryVerdict verdict = KeyCounter(m_session.progress.keys, m_session.hookUnavailable, m_session.keyTables)
                                     .entryEvent(event, context, m_session.pane, m_window.actions);
    // Runs after the counting is complete; for None nothing happens.
    m_commands.run(verdict.returnCommand);
    return verdict.consumed ? KeyVerdict::Accepted : KeyVerdict::Pass;
}

EntryPaneChain::EntryPaneChain(TypingSession &session, const CommandTable &commands, Window window)
    : m_windowEvents(commands, std::move(window.sizeFacts))
    , m_focus(commands)
    , m_counting(session, commands, std::move(window.counting))
{
    // The chain stores addresses of this object's members, so the object must stay in place while
    // in use.
    m_chain.append(&m_windowEvents);
    m_chain.append(&m_focus);
    m_chain.append(&m_counting);
}

void EntryPaneChain::insertInputMethod(KeyProcessor *processor)
{
    // Of two processors inserted this way, the earlier one is asked first.
    m_chain.insertBefore(&m_counting, processor);
}
