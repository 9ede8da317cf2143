/*
 * Connects the tray icon, its menu and the window's visibility. Menu entries run through the
 * command table, whose handlers are set in the constructor, while a click on the icon calls the
 * show and hide slots directly. Both ways meet in normalSlot and hideSlot, which keep
 * context().windowShown in step with the window.
 */
#include "features/tray.h"

#include "app/core/programinfo.h"
#include "mainwindow/context.h"

#include <QtGui/QIcon>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

TrayFeature::TrayFeature(MainWindowContext &context)
    : Feature(context)
{
    CommandTable &commands = context.commands();
    commands.setHandler(Command::TrayRestore, [this]() { normalSlot(); });
    commands.setHandler(Command::TrayMinimise, [this]() { hideSlot(); });
    commands.setHandler(Command::TrayExit, [this]() { slotExitActionTrigger(); });
}

TrayFeature::~TrayFeature()
{
    // Deleting the menu leaves its actions alone, as buildTrayMenu gave them to the window.
    delete trayMenu;
}

void TrayFeature::attach(FeatureStage stage)
{
    if (stage != FeatureStage::Tray)
        return;
    // Built before the tray is looked for, so the three actions are registered in commandActions
    // even on a desktop without one.
    buildTrayMenu();
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    trayIcon = new QSystemTrayIcon(QIcon(QStringLiteral(":/image/tb.ico")), this);
    trayIcon->setToolTip(programTitle());
    trayIcon->setContextMenu(trayMenu);
    connect(trayIcon, &QSystemTrayIcon::activated, this, &TrayFeature::iconActivated);
    trayIcon->show();
}

void TrayFeature::buildTrayMenu()
{
    trayMenu = new QMenu;
    for (const Command command : { Command::TrayRestore, Command::TrayMinimise, Command::TrayExit }) {
        QAction *action = trayMenu->addAction(CommandTable::info(command).text);
        // addAction makes the menu the parent; moving the action to the window keeps the pointer
        // in commandActions valid after the menu is gone.
        action->setParent(context().window());
        context().commandActions.insert(command, action);
        connect(action, &QAction::triggered, this, [this, command]() { context().commands().run(command); });
    }
}

void TrayFeature::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        // The flag decides, not the widget: with windowShown true a click hides the window and
        // sets it to false, so the next click shows it.
        if (context().windowShown)
            hideSlot();
        else
            normalSlot();
        break;
    case QSystemTrayIcon::MiddleClick:
        // This slot is public and can be called when no icon was made. The message asks for 10000
        // ms, ten seconds.
        if (trayIcon)
            trayIcon->showMessage(
                programTitle(), tr("星梭跟打器在这里，单击图标显示或隐藏窗口。"), QSystemTrayIcon::Information, 10000);
        break;
    default:
        // The context menu opens by itself.
        break;
    }
}

void TrayFeature::normalSlot()
{
    context().window()->showNormal();
    context().windowShown = true;
}

void TrayFeature::hideSlot()
{
    context().window()->hide();
    context().windowShown = false;
}

void TrayFeature::slotExitActionTrigger()
{
    // Through the window's closing sequence, which writes the record increments and the
    // collections and then ends the program with exit code 0.
    context().window()->close();
}
