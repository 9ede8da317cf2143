#include "practice/imefeature.h"

#include "mainwindow/context.h"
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
        inputWindow->keyTaken = nullptr;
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
}
