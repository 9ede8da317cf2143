#pragma once

#include "mainwindow/feature.h"
#include "online/core/webpages.h"

// The pages of the site on the menus (the shop, the battle field, the tasks, the rankings, the
// start page, the downloads ...), opened in the system's browser by openWebPage.
class WebPageFeature : public Feature
{
    Q_OBJECT

public:
    explicit WebPageFeature(MainWindowContext &context);

public slots:
    void xsShopSlot();
    void xsChatSlot();
    void battleSlot();
    void lwSlot();
    void rankSlot();
    void webSlot();
    void swrankSlot();
    void voiceCompetitionRankSlot();
    void jbswrankSlot();
    void keyGodRankSlot();
    void masterCompetitionRankSlot();
    void realAbilityRankSlot();
    void openGroupCompetitionRank();
    void androidurlSlot();
    void iosurlSlot();
};
