#pragma once

#include "mainwindow/core/typingmodes.h"
#include "mainwindow/feature.h"
#include "online/core/sectchallenges.h"
#include "online/onlinetextshost.h"

#include <QtCore/QPointer>

class Competitions;
class sectChallenge;

// The sect challenges (挑战系统): the challenge window on a competition kind or on one named
// text (from the sending window's list, the airdrop, a retype), and the accepted challenge's
// text. The rules are SectChallenges'; a competition text loads through the competitions.
class SectChallengeFeature : public Feature
{
    Q_OBJECT

public:
    SectChallengeFeature(MainWindowContext &context, Competitions &competitions);
    ~SectChallengeFeature() override;

    SectChallenges &challenges() { return m_challenges; }
    // The window opened last (the earlier one goes when the next opens).
    QPointer<sectChallenge> sectChallengeWindow;

public slots:
    void sectChallengeSlot();
    void voiceSectChallengeSlot();
    void tournamentSectChallengeSlot();
    void keyGodSectChallengeSlot();
    void masterCompetitionSectChallengeSlot();
    void openTextChallenge(const QString &textName);
    void challengeRecv(const QString &textName);
    void openSectChallenge();

private:
    void openWindow(const PreparedChallenge &prepared);
    void continueChallenge(TypingModes::ChallengeNext next);

    ContextTextsHost m_host;
    SectChallenges m_challenges;
};
