/*
 * Connects the game-map menu, the airdrop command and the window's level-text requests to GameMap,
 * which decides what happens. A menu click is passed on as a kind and a text, and an entry that
 * GameMap changes is written back to the clicked action.
 */
#include "online/gamemapfeature.h"

#include "mainwindow/context.h"

#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

// Members are built in declaration order, so m_host must stay declared before m_gameMap, which
// receives it.
GameMapFeature::GameMapFeature(MainWindowContext &context)
    : Feature(context)
    , m_host(context)
    , m_gameMap(context.session(), m_host)
{
    context.commands().setHandler(Command::AirdropText, [this] { getCurrentAirdropTextSlot(); });
    connect(&context, &MainWindowContext::gameLevelTextRequested, this, &GameMapFeature::getGameLevelText);
}

void GameMapFeature::attach(FeatureStage stage)
{
    // Comparing with m_menu keeps a repeated Tray stage from connecting the same menu twice, which
    // would handle a click twice.
    if (stage != FeatureStage::Tray || !context().mapMenu || m_menu == context().mapMenu)
        return;
    m_menu = context().mapMenu;
    connect(m_menu, &QMenu::triggered, this, &GameMapFeature::gameMapMenuActionClick);
}

void GameMapFeature::gameMapMenuActionClick(QAction *action)
{
    // The entry's kind is its data: a map the service names like a fixed entry is a map.
    const MenuEntry entry { MenuEntry::Kind(action->data().toInt()), action->text() };
    // Text and kind are replaced together, so the next click on this action reports the new entry.
    if (const std::optional<MenuEntry> changed = m_gameMap.gameMapMenuActionClick(entry)) {
        action->setText(changed->text);
        action->setData(int(changed->kind));
    }
}

void GameMapFeature::getGameLevelText(const QString &mapId)
{
    m_gameMap.getGameLevelText(mapId);
}

void GameMapFeature::skipGameLevel()
{
    m_gameMap.skipGameLevel();
}

void GameMapFeature::getCurrentAirdropTextSlot()
{
    m_gameMap.getCurrentAirdropTextSlot();
}
