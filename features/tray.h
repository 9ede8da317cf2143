#pragma once

#include "mainwindow/feature.h"

#include <QtWidgets/QSystemTrayIcon>

class QMenu;

// The tray icon and its menu (还原, 最小化, 退出): a click on the icon hides the window or shows it
// again. Without a tray on the desktop there is no icon; the menu's commands still work.
class TrayFeature : public Feature
{
    Q_OBJECT

public:
    explicit TrayFeature(MainWindowContext &context);
    ~TrayFeature() override;
    void attach(FeatureStage stage) override;

    void buildTrayMenu();

    QMenu *trayMenu = nullptr; // no parent: freed by the feature
    QSystemTrayIcon *trayIcon = nullptr; // null without a tray

public slots:
    void iconActivated(QSystemTrayIcon::ActivationReason reason);
    void normalSlot();
    void hideSlot();
    void slotExitActionTrigger();
};
