#include "features/bosskey.h"

#include "app/core/myapp.h"
#include "mainwindow/context.h"
#include "mainwindow/core/typingsession.h"
#include "mainwindow/myglobalshortcut.h"

BossKeyFeature::BossKeyFeature(MainWindowContext &context)
    : Feature(context)
{
    context.commands().setHandler(Command::BossKey, [this]() { bossSlot(); });
    connect(&context, &MainWindowContext::shortcutsChanged, this, &BossKeyFeature::applyBossKey);
}

void BossKeyFeature::attach(FeatureStage stage)
{
    // The hot key is set where the menus get their shortcuts.
    if (stage == FeatureStage::Menus)
        applyBossKey();
}

void BossKeyFeature::applyBossKey()
{
    // The old object releases its combination first, so the new one may take the same.
    delete bossKeyShortcut;
    bossKeyShortcut = new MyGlobalShortCut(myApp::Kjlb);
    bossKeyShortcut->setParent(this);
    connect(bossKeyShortcut, &MyGlobalShortCut::activated, this, &BossKeyFeature::activated);
}

void BossKeyFeature::activated()
{
    bossSlot();
}

void BossKeyFeature::bossSlot()
{
    QWidget *window = context().window();
    const bool show = !context().windowShown;
    if (show)
        window->showNormal();
    else
        window->hide();
    context().windowShown = show;
    // The sending-state window of a running sending goes and comes with the main window.
    if (!context().session().sending.sendingStopped)
        emit context().stateWindowRequested(show);
}
