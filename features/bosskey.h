#pragma once

#include "mainwindow/feature.h"

class MyGlobalShortCut;

// The boss key: a system-wide hot key (myApp::Kjlb) that hides the main window and shows it
// again, whichever program has the focus.
class BossKeyFeature : public Feature
{
    Q_OBJECT

public:
    explicit BossKeyFeature(MainWindowContext &context);
    void attach(FeatureStage stage) override;

    // The hot key from myApp::Kjlb; replaces the previous one. Runs again whenever the
    // shortcut settings change.
    void applyBossKey();
    MyGlobalShortCut *bossKeyShortcut = nullptr; // child of the feature

public slots:
    void activated(); // the hot key fired
    void bossSlot();
};
