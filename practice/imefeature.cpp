#include "practice/imefeature.h"

#include "mainwindow/context.h"
#include "mainwindow/core/keycapturer.h"
#include "mainwindow/core/typingsession.h"
#include "platform/core/keycodemap.h"
#include "platform/keyboardhook.h"
#include "practice/frminput.h"

ImeFeature::ImeFeature(MainWindowContext &context)
    : Feature(context)
{
    context.commands().setHandler(Command::OpenInputMethod, [this]() { inputSlot(); });
}

ImeFeature::~ImeFeature()
{
    // The window outlives the main window; it must not reach the session after it.
    if (inputWindow) {
        inputWindow->attachSession(nullptr);
        inputWindow->repeatTaken = nullptr;
    }
}

void ImeFeature::attach(FeatureStage stage)
{
    // A window made at start (Opensrf) counts for this session, though it follows the focus
    // only after 打开自带输入法.
    if (stage == FeatureStage::Ready && inputWindow)
        join(inputWindow);
}

void ImeFeature::inputSlot()
{
    join(openInputWindow());
    inputWindow->setExternalImeMode(false);
}

void ImeFeature::join(frmInput *window)
{
    window->attachSession(&context().session());
    TypingSession *session = &context().session();
    window->repeatTaken = [session](int x11Keycode) {
        // The hook reports a held key once; its repeats are counted from the entry pane's
        // key events, and those the input method takes never reach the pane. They count
        // here, as the hook counts a key-down. The fallback counting leaves them uncounted.
        if (session->hookUnavailable == 0 && KeyboardHook::isInstalled())
            emit KeyCapturer::instance()->getKey(KeycodeMap::virtualKeyForX11Keycode(x11Keycode));
    };
}
