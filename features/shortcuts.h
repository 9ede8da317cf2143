#pragma once

#include "mainwindow/feature.h"

// The window shortcuts: each command with a shortcut setting (Kjsz ... Kjsj) gets its key
// sequence on its menu entry, 保存跟打进度 and 打开 get Ctrl+S and Ctrl+O. They are applied
// when the menus have been built and again whenever the shortcut settings change; the boss
// key, a system-wide hot key, is the boss key's own.
class ShortcutFeature : public Feature
{
    Q_OBJECT

public:
    explicit ShortcutFeature(MainWindowContext &context);
    void attach(FeatureStage stage) override;

public slots:
    // Every shortcut from its setting, replacing the one before; an empty or unreadable text
    // leaves its entry without a shortcut.
    void shortcutSlot();
};
