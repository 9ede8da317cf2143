#pragma once

#include "mainwindow/feature.h"
#include "online/core/gamemap.h"
#include "online/onlinetextshost.h"

#include <QtCore/QPointer>

class QAction;
class QMenu;

// The game map (地图 menu) and the airdrop (获取空投). The rules are GameMap's.
class GameMapFeature : public Feature
{
    Q_OBJECT

public:
    explicit GameMapFeature(MainWindowContext &context);
    void attach(FeatureStage stage) override;

    GameMap &gameMap() { return m_gameMap; }

public slots:
    void gameMapMenuActionClick(QAction *action);
    void getGameLevelText(const QString &mapId);
    void skipGameLevel();
    void getCurrentAirdropTextSlot();

private:
    ContextTextsHost m_host;
    GameMap m_gameMap;
    QPointer<QMenu> m_menu;
};
