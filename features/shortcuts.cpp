/*
 * Walks the command table and sets key sequences on the actions that context().commandActions
 * holds, so an action must be registered there before a pass can reach it.
 */
#include "features/shortcuts.h"

#include "app/shortcuttext.h"
#include "mainwindow/context.h"

#include <QtWidgets/QAction>

ShortcutFeature::ShortcutFeature(MainWindowContext &context)
    : Feature(context)
{
    connect(&context, &MainWindowContext::shortcutsChanged, this, &ShortcutFeature::shortcutSlot);
}

void ShortcutFeature::attach(FeatureStage stage)
{
    // After the menu feature has made the entries.
    if (stage == FeatureStage::Menus)
        shortcutSlot();
}

void ShortcutFeature::shortcutSlot()
{
    for (const CommandInfo &info : CommandTable::all()) {
        // An entry with neither a setting nor a fixed shortcut is skipped, so its actions keep the
        // shortcut they have.
        if (info.hotKey || (!info.shortcut && info.fixedShortcut.isEmpty()))
            continue;
        const QKeySequence sequence = info.shortcut
            ? shortcutSequence(*info.shortcut)
            : QKeySequence::fromString(info.fixedShortcut, QKeySequence::PortableText);
        // A command may own several actions; all get the same sequence.
        for (QAction *action : context().commandActions.values(info.command))
            action->setShortcut(sequence);
    }
}
