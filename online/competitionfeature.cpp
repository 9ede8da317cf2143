#include "online/competitionfeature.h"

#include "mainwindow/context.h"

CompetitionFeature::CompetitionFeature(MainWindowContext &context)
    : Feature(context)
    , m_host(context)
    , m_competitions(context.session(), m_host)
{
    CommandTable &c = context.commands();
    c.setHandler(Command::NormalCompetitionText, [this] { getNormalCompetitionTextSlot(); });
    c.setHandler(Command::TournamentText, [this] { jbsaiwenSlot(); });
    c.setHandler(Command::RealAbilityCompetition, [this] { realAbilityCompetitionSlot(); });
    c.setHandler(Command::KeyGodText, [this] { keyGodSlot(); });
    c.setHandler(Command::MasterCompetitionText, [this] { masterCompetitionSlot(); });
    c.setHandler(Command::VoiceCompetitionText, [this] { voiceCompetitionSlot(); });
    c.setHandler(Command::LoadCompetitionText, [this] { loadCompetitionTextSlot(); });
}

void CompetitionFeature::getNormalCompetitionTextSlot()
{
    m_competitions.getNormalCompetitionTextSlot();
}

void CompetitionFeature::voiceCompetitionSlot()
{
    m_competitions.voiceCompetitionSlot();
}

void CompetitionFeature::jbsaiwenSlot()
{
    m_competitions.jbsaiwenSlot();
}

void CompetitionFeature::keyGodSlot()
{
    m_competitions.keyGodSlot();
}

void CompetitionFeature::masterCompetitionSlot()
{
    m_competitions.masterCompetitionSlot();
}

void CompetitionFeature::realAbilityCompetitionSlot()
{
    m_competitions.realAbilityCompetitionSlot();
}

void CompetitionFeature::loadCompetitionTextSlot()
{
    m_competitions.loadCompetitionTextSlot();
}
