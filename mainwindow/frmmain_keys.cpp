// Key counting, the entry pane's event filter, the quit request and the boss key of the main
// window. The counting rules are KeyCounter's; here the window gathers what they need, calls
// them and runs what they ask for.
#include "mainwindow/frmmain.h"
#include "ui_frmmain.h"

#include "app/myapp.h"
#include "mainwindow/keycapturer.h"
#include "mainwindow/keycounter.h"
#include "mainwindow/myglobalshortcut.h"
#include "mainwindow/session.h"
#include "platform/keyboardhook.h"
#include "platform/keycodemap.h"
#include "platform/quitrequest.h"

#include <QtCore/QDebug>
#include <QtCore/QMetaObject>
#include <QtGui/QGuiApplication>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>

namespace
{

KeyContext keyContext(const frmMain &window)
{
    KeyContext context;
    context.typedLength = typedLength;
    context.entryHasFocus = window.ui->textEdit2->hasFocus();
    context.externalImeMode = externalImeMode;
    context.skillKey = skillKey;
    context.kongGe = myApp::KongGe;
    return context;
}

// Runs a slot of the window by name. Some Return-key actions belong to features that
// arrive with their own files (settings dialog, sending, chat windows, character split);
// until a feature is there its action does nothing.
bool invokeSlot(frmMain &window, const char *signature, const char *name)
{
    if (window.metaObject()->indexOfMethod(signature) < 0)
        return false;
    return QMetaObject::invokeMethod(&window, name, Qt::DirectConnection);
}

void runReturnAction(frmMain &window, ReturnAction action)
{
    switch (action) {
    case ReturnAction::None:
        break;
    case ReturnAction::ShowSetting:
        invokeSlot(window, "showSetting()", "showSetting");
        break;
    case ReturnAction::ShowFawen:
        // Sets the sending window's mode to 分段练习 and opens it.
        invokeSlot(window, "showFawen()", "showFawen");
        break;
    case ReturnAction::Retype:
        window.doResetSlot();
        break;
    case ReturnAction::Shuffle:
        window.lxSlot();
        break;
    case ReturnAction::Pause:
        window.doStopSlot();
        break;
    case ReturnAction::EndFree:
        window.doStopSlot();
        window.slotDelay2();
        break;
    case ReturnAction::NextSegment:
        invokeSlot(window, "fxSlot()", "fxSlot");
        break;
    case ReturnAction::StopSending:
        // Closes the sending-state window and clears the sending's size and offset.
        if (!invokeSlot(window, "tzSlot()", "tzSlot"))
            window.sendingStopped = true;
        break;
    case ReturnAction::SendToChat:
        invokeSlot(window, "sdzwSlot()", "sdzwSlot");
        break;
    case ReturnAction::LoadFromChat:
        invokeSlot(window, "zdzwSlot()", "zdzwSlot");
        break;
    case ReturnAction::ChangeGroup:
        invokeSlot(window, "changeGroupSlot()", "changeGroupSlot");
        break;
    case ReturnAction::SendResult:
        invokeSlot(window, "cjSlot()", "cjSlot");
        break;
    case ReturnAction::BossKey:
        window.bossSlot();
        break;
    case ReturnAction::CheckResult:
        window.checkSlot();
        break;
    case ReturnAction::CharacterSplit:
        invokeSlot(window, "cftjSlot()", "cftjSlot");
        break;
    case ReturnAction::ShareSegment:
        invokeSlot(window, "shSlot()", "shSlot");
        break;
    case ReturnAction::LoadClipboard:
        window.getClipboard();
        break;
    }
}

// The hook's key-down: traced while the fallback counting runs, then handed to the relay.
void onHookedKeyDown(int virtualKey)
{
    for (const QString &line : KeyCounter::hookTrace(hookUnavailable, hookTraceCount, keyState.counters.keyCount))
        qDebug().noquote() << line;
    emit KeyCapturer::instance()->getKey(virtualKey);
}

} // namespace

void frmMain::buildKeyTables()
{
    keyTables = KeyCounter::buildKeyTables(myApp::SymbolSelectRepeat);
}

int frmMain::installKeyboardHook()
{
    // A request from outside to end the program (SIGINT, SIGTERM, SIGHUP) closes the window
    // as its close button does, so the collections and record increments are written.
    if (QuitRequest *quit = QuitRequest::install())
        connect(quit, &QuitRequest::requested, this, [this](int) { close(); });
    return KeyboardHook::install(onHookedKeyDown);
}

void frmMain::connectKeyCapturer()
{
    // The window is the context, not the relay: the relay lives for the whole run, and the
    // counting must end with the window whose members it uses.
    connect(
        KeyCapturer::instance(), &KeyCapturer::getKey, this, [this](int virtualKey) { countKey(virtualKey); },
        Qt::DirectConnection);
}

void frmMain::countKey(int virtualKey)
{
    KeyCounter(keyState, hookUnavailable).countKey(virtualKey, keyContext(*this));
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    const bool frameObject = watched == ui->textEdit2 || watched == ui->lab_Title;
    if (frameObject && event->type() == QEvent::MouseButtonDblClick) {
        invokeSlot(*this, "on_btnMenu_Max_clicked()", "on_btnMenu_Max_clicked");
        return true;
    }
    if (frameObject && event->type() == QEvent::Resize) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (screen && width() < screen->availableGeometry().width()
            && (myApp::Width != width() || myApp::Height != height())) {
            myApp::Width = width();
            myApp::Height = height();
            myApp::WriteConfig();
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
        entry.autoRepeat = key->isAutoRepeat();
        entry.isPaste = key->matches(QKeySequence::Paste);
        entry.text = key->text();
        entry.virtualKey = KeycodeMap::virtualKeyForX11Keycode(int(key->nativeScanCode()));
    } else {
        const auto *input = static_cast<QInputMethodEvent *>(event);
        entry.type = EntryEvent::InputMethod;
        entry.text = input->commitString();
        entry.preedit = input->preeditString();
    }

    EntryContext context;
    context.keys = keyContext(*this);
    // The event reached the pane, so the pane has the keys, whatever the window's activation.
    context.keys.entryHasFocus = true;
    context.paneLength = ui->textEdit2->toPlainText().length();
    context.clockStarted = clockStarted;
    context.symbolSelectRepeat = myApp::SymbolSelectRepeat;
    context.pattern = myApp::Pattern;
    context.hookReportsRepeats = false;
    context.returnShortcuts = KeyCounter::returnShortcutSettings();

    EntryActions actions;
    actions.startText = [this]() { startSlot(); };
    actions.reinstallHook = []() { return KeyboardHook::reinstall(); };
    actions.scrollResults = [this]() { resultsTable->scrollToBottom(); };

    EntryPaneState pane;
    pane.lastEventText = lastEventText;
    pane.lastPreeditText = lastPreeditText;
    pane.lastInputLength = lastInputLength;
    pane.wordCharCount = wordCharCount;
    pane.repeatBackspaceGap = repeatBackspaceGap;

    const EntryVerdict verdict = KeyCounter(keyState, hookUnavailable).entryEvent(entry, context, pane, actions);

    lastEventText = pane.lastEventText;
    lastPreeditText = pane.lastPreeditText;
    lastInputLength = pane.lastInputLength;
    wordCharCount = pane.wordCharCount;
    repeatBackspaceGap = pane.repeatBackspaceGap;

    runReturnAction(*this, verdict.returnAction);
    return verdict.consumed;
}

void frmMain::applyBossKey()
{
    // The old object releases its combination first, so the new one may take the same.
    delete bossKeyShortcut;
    bossKeyShortcut = new MyGlobalShortCut(myApp::Kjlb);
    bossKeyShortcut->setParent(this);
    connect(bossKeyShortcut, SIGNAL(activated()), this, SLOT(activated()));
}

void frmMain::activated()
{
    bossSlot();
}

void frmMain::bossSlot()
{
    if (!windowShown) {
        showNormal();
        windowShown = true;
    } else {
        hide();
        windowShown = false;
    }
}
