#include "mainwindow/core/keychain.h"

#include "app/core/myapp.h"
#include "mainwindow/core/typingsession.h"

void KeyChain::append(KeyProcessor *processor)
{
    m_processors.append(processor);
}

bool KeyChain::process(const EntryEvent &event) const
{
    for (KeyProcessor *processor : m_processors) {
        switch (processor->process(event)) {
        case KeyVerdict::Accepted:
            return true;
        case KeyVerdict::Rejected:
            return false;
        case KeyVerdict::Pass:
            break;
        }
    }
    return false;
}

CountingProcessor::CountingProcessor(TypingSession &session, const CommandTable &commands, Window window)
    : m_session(session)
    , m_commands(commands)
    , m_window(std::move(window))
{
}

KeyVerdict CountingProcessor::process(const EntryEvent &event)
{
    EntryContext context;
    context.keys.typedLength = m_session.progress.typedLength;
    // The event reached the pane, so the pane has the keys, whatever the window's activation.
    context.keys.entryHasFocus = true;
    context.keys.externalImeMode = m_session.externalImeMode;
    context.keys.skillKey = m_session.skillKey;
    context.keys.kongGe = myApp::KongGe;
    context.paneLength = m_window.paneLength ? m_window.paneLength() : 0;
    context.clockStarted = m_session.progress.clockStarted;
    context.symbolSelectRepeat = myApp::SymbolSelectRepeat;
    context.typingMode = m_session.typingMode;
    context.hookReportsRepeats = m_window.hookReportsRepeats && m_window.hookReportsRepeats();
    context.returnShortcuts = KeyCounter::returnShortcutSettings();

    const EntryVerdict verdict = KeyCounter(m_session.progress.keys, m_session.hookUnavailable, m_session.keyTables)
                                     .entryEvent(event, context, m_session.pane, m_window.actions);
    m_commands.run(verdict.returnCommand);
    return verdict.consumed ? KeyVerdict::Accepted : KeyVerdict::Pass;
}
