#pragma once

#include "mainwindow/feature.h"
#include "online/core/competitions.h"
#include "online/onlinetextshost.h"

// The competitions (赛文系统): the texts of the cup, the tournament, the key-god cup, the master
// competition and the listen-and-type competition, and the real-ability competition and the
// chosen cloud group's competition text, which come through the cloud groups. The rules are
// Competitions'; the sect challenges load their accepted competition texts through it too.
class CompetitionFeature : public Feature
{
    Q_OBJECT

public:
    explicit CompetitionFeature(MainWindowContext &context);

    Competitions &competitions() { return m_competitions; }

public slots:
    void getNormalCompetitionTextSlot();
    void voiceCompetitionSlot();
    void jbsaiwenSlot();
    void keyGodSlot();
    void masterCompetitionSlot();
    void realAbilityCompetitionSlot();
    void loadCompetitionTextSlot();

private:
    ContextTextsHost m_host;
    Competitions m_competitions;
};
