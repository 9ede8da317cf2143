// Key counting, the entry pane's event filter and the quit request of the main window. The
// counting rules are KeyCounter's and the pane's events go through the key chain; here the
// window gathers what they need and hands the events over.
#include "mainwindow/frmmain.h"
#include "ui_frmmain.h"

#include "app/core/helpers.h"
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

KeyContext frmMain::keyContext() const
{
    KeyContext context;
    context.typedLength = m_session.progress.typedLength;
    context.entryHasFocus = ui->textEdit2->hasFocus();
    context.externalImeMode = m_session.externalImeMode;
    context.skillKey = m_session.skillKey;
    context.kongGe = myApp::KongGe;
    return context;
}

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
            countKey(virtualKey);
        },
        Qt::DirectConnection);
}

void frmMain::buildKeyChain()
{
    CountingProcessor::Window window;
    window.paneLength = [this]() { return ui->textEdit2->toPlainText().length(); };
    window.actions.startText = [this]() { startSlot(); };
    window.actions.reinstallHook = []() { return KeyboardHook::reinstall(); };
    window.actions.scrollResults = [this]() { resultsTable->scrollToBottom(); };
    m_counting = std::make_unique<CountingProcessor>(m_session, m_context.commands(), window);
    m_keyChain.append(m_counting.get());
}

void frmMain::countKey(int virtualKey)
{
    KeyCounter(m_session.progress.keys, m_session.hookUnavailable, m_session.keyTables)
        .countKey(virtualKey, keyContext());
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    const bool frameObject = watched == ui->textEdit2 || watched == ui->lab_Title;
    if (frameObject && event->type() == QEvent::MouseButtonDblClick) {
        m_context.commands().run(Command::ToggleMaximised);
        return true;
    }
    if (frameObject && event->type() == QEvent::Resize) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (screen && width() < screen->availableGeometry().width() && size() != startSize.expandedTo(minimumSize())
            && (myApp::Width != width() || myApp::Height != height())) {
            myApp::Width = width();
            myApp::Height = height();
            warnIfNotWritten(myApp::WriteConfig(), QStringLiteral("设置"));
        }
    }
    if (watched != ui->textEdit2)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        doStopSlot();
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::InputMethod)
        return false;

    EntryEvent entry;
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        entry.type = EntryEvent::KeyPress;
        entry.key = key->key();
        // Qt marks most repeats of a held key; the hook knows all of them.
        const bool repeated = KeyboardHook::isRepeatedPress(int(key->nativeScanCode()), key->timestamp());
        entry.autoRepeat = key->isAutoRepeat() || repeated;
        entry.isPaste = key->matches(QKeySequence::Paste);
        entry.text = key->text();
        entry.virtualKey = KeycodeMap::virtualKeyForX11Keycode(int(key->nativeScanCode()));
    } else {
        const auto *input = static_cast<QInputMethodEvent *>(event);
        entry.type = EntryEvent::InputMethod;
        entry.text = input->commitString();
        entry.preedit = input->preeditString();
    }
    return m_keyChain.process(entry);
}
