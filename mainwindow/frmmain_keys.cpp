// Key counting, the entry pane's event filter and the quit request of the main window. The
// rules are the key chain's processors and KeyCounter's; here the window gathers what they
// need and hands the events over.
#include "mainwindow/frmmain.h"
#include "ui_frmmain.h"

#include "app/core/myapp.h"
#include "mainwindow/core/keycapturer.h"
#include "mainwindow/core/keycounter.h"
#include "platform/keyboardhook.h"
#include "platform/core/keycodemap.h"
#include "platform/core/quitrequest.h"

#include <QtCore/QDebug>
#include <QtGui/QGuiApplication>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>

namespace
{

// The facts of a Qt event that the chain's processors read.
EntryEvent entryEvent(const QEvent *event, EntryEvent::Source source)
{
    EntryEvent entry;
    entry.source = source;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        entry.type = EntryEvent::KeyPress;
        entry.key = key->key();
        // Qt marks most repeats of a held key; the hook knows all of them.
        const bool repeated = KeyboardHook::isRepeatedPress(int(key->nativeScanCode()), key->timestamp());
        entry.autoRepeat = key->isAutoRepeat() || repeated;
        entry.isPaste = key->matches(QKeySequence::Paste);
        entry.text = key->text();
        entry.virtualKey = KeycodeMap::virtualKeyForX11Keycode(int(key->nativeScanCode()));
        // A press that is no repeat came after its raw press, which the hook counted.
        entry.hookSawIt = !repeated && KeyboardHook::isInstalled();
        break;
    }
    case QEvent::InputMethod: {
        const auto *input = static_cast<const QInputMethodEvent *>(event);
        entry.type = EntryEvent::InputMethod;
        entry.text = input->commitString();
        entry.preedit = input->preeditString();
        break;
    }
    case QEvent::FocusOut:
        entry.type = EntryEvent::FocusOut;
        break;
    case QEvent::MouseButtonDblClick:
        entry.type = EntryEvent::DoubleClick;
        break;
    case QEvent::Resize:
        entry.type = EntryEvent::Resize;
        break;
    default:
        entry.type = EntryEvent::Other;
        break;
    }
    return entry;
}

} // namespace

void frmMain::buildKeyTables()
{
    m_session.keyTables = KeyCounter::buildKeyTables(myApp::SymbolSelectRepeat);
}

int frmMain::installKeyboardHook()
{
    // A request from outside to end the program (SIGINT, SIGTERM, SIGHUP) closes the window
    // as its close button does, so the collections and record increments are written.
    if (QuitRequest *quit = QuitRequest::install())
        connect(quit, &QuitRequest::requested, this, [this](int) { close(); });
    return KeyboardHook::install([](int virtualKey) { emit KeyCapturer::instance()->getKey(virtualKey); });
}

void frmMain::connectKeyCapturer()
{
    // The window is the context, not the relay: the relay lives for the whole run, and the
    // counting must end with the window whose session it counts for.
    connect(
        KeyCapturer::instance(), &KeyCapturer::getKey, this,
        [this](int virtualKey) {
            // The hook's key-down, traced while the fallback counting runs.
            for (const QString &line : KeyCounter::hookTrace(
                     m_session.hookUnavailable, m_session.hookTraceCount, m_session.progress.keys.counters.keyCount))
                qDebug().noquote() << line;
            m_session.countKey(virtualKey, ui->textEdit2->hasFocus());
        },
        Qt::DirectConnection);
}

void frmMain::buildKeyChain()
{
    EntryPaneChain::Window window;
    window.sizeFacts = [this]() {
        WindowSizeFacts facts;
        facts.size = size();
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            facts.screenWidth = screen->availableGeometry().width();
        facts.startSize = startSize;
        facts.minimum = minimumSize();
        facts.stored = QSize(myApp::Width, myApp::Height);
        return facts;
    };
    window.counting.paneLength = [this]() { return ui->textEdit2->toPlainText().length(); };
    window.counting.actions.startText = [this]() { startSlot(); };
    window.counting.actions.reinstallHook = []() { return KeyboardHook::reinstall(); };
    window.counting.actions.scrollResults = [this]() { scrollResultTable(); };
    m_keyChain = std::make_unique<EntryPaneChain>(m_session, m_context.commands(), window);
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->textEdit2)
        return m_keyChain->process(entryEvent(event, EntryEvent::EntryPane));
    if (watched == ui->lab_Title)
        return m_keyChain->process(entryEvent(event, EntryEvent::TitleLabel));
    return QDialog::eventFilter(watched, event);
}
