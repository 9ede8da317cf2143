/*
 * Opens the challenge window for menu commands, for requests that name a text and for continuing
 * after a typed challenge. The slots hand over to m_challenges, which calls back through
 * openWindow with a prepared challenge. openWindow gathers the texts to show, replaces any earlier
 * window and connects the new one, so that an accepted challenge returns to m_challenges through
 * getSectChallengeText.
 */
#include "online/sectchallengefeature.h"

#include "mainwindow/context.h"
#include "mainwindow/core/typingsession.h"
#include "online/core/onlinestate.h"
#include "online/core/webservice.h"
#include "online/sectchallenge.h"

SectChallengeFeature::SectChallengeFeature(MainWindowContext &context, Competitions &competitions)
    : Feature(context)
    , m_host(context)
    , m_challenges(context.session(), m_host, competitions)
{
    // m_challenges reaches the window only through this callback, so the challenge logic needs no
    // widget of its own. It captures this feature, which owns m_challenges.
    m_challenges.openWindow = [this](const PreparedChallenge &prepared) { openWindow(prepared); };
    CommandTable &c = context.commands();
    c.setHandler(Command::SectChallenge, [this] { sectChallengeSlot(); });
    c.setHandler(Command::TournamentSectChallenge, [this] { tournamentSectChallengeSlot(); });
    c.setHandler(Command::KeyGodSectChallenge, [this] { keyGodSectChallengeSlot(); });
    c.setHandler(Command::MasterSectChallenge, [this] { masterCompetitionSectChallengeSlot(); });
    c.setHandler(Command::VoiceSectChallenge, [this] { voiceSectChallengeSlot(); });
    connect(&context, &MainWindowContext::textChallengeRequested, this, &SectChallengeFeature::openTextChallenge);
    connect(
        &context, &MainWindowContext::challengeContinuationRequested, this, &SectChallengeFeature::continueChallenge);
}

// The pointer may be null here, and deleting null does nothing, so no test is needed.
SectChallengeFeature::~SectChallengeFeature()
{
    // The window has no parent; its replies must not reach a feature that is gone.
    delete sectChallengeWindow.data();
}

void SectChallengeFeature::sectChallengeSlot()
{
    m_challenges.sectChallengeSlot();
}

void SectChallengeFeature::voiceSectChallengeSlot()
{
    m_challenges.voiceSectChallengeSlot();
}

void SectChallengeFeature::tournamentSectChallengeSlot()
{
    m_challenges.tournamentSectChallengeSlot();
}

void SectChallengeFeature::keyGodSectChallengeSlot()
{
    m_challenges.keyGodSectChallengeSlot();
}

void SectChallengeFeature::masterCompetitionSectChallengeSlot()
{
    m_challenges.masterCompetitionSectChallengeSlot();
}

void SectChallengeFeature::openTextChallenge(const QString &textName)
{
    m_challenges.openTextChallenge(textName);
}

// A second way into openTextChallenge, with the same effect.
void SectChallengeFeature::challengeRecv(const QString &textName)
{
    openTextChallenge(textName);
}

void SectChallengeFeature::openSectChallenge()
{
    m_challenges.openSectChallenge();
}

void SectChallengeFeature::openWindow(const PreparedChallenge &prepared)
{
    const TypingSession &session = context().session();
    SectChallengeTexts texts;
    // The state is null when no OnlineFeature has published one; the rule text then stays empty
    // and the window still opens.
    if (const OnlineState *state = context().onlineState)
        texts.rule = state->sectChallengeRule;
    // The hint is worked out from the session's current airdrop and its title together with the
    // prepared text's name, and ends up in the window title.
    texts.airdropHint = SectChallengeRules::airdropHint(
        session.competition.currentAirdropId, session.origin.airdropTitle, prepared.textName);
    WebPageInputs inputs;
    // Just the site root is filled in and no signed query, so the link shown in the window does
    // not carry the user's token. If no address results, the window shows the words without a
    // link.
    inputs.siteRoot = WebService::siteRoot();
    texts.rulesAddress = WebPages::address(WebPage::SectChallengeRules, inputs);

    // The earlier window goes; a reply still on its way to it is dropped with it.
    if (sectChallengeWindow) {
        // Hidden at once but deleted from the event loop, so any code of the old window still on
        // the call stack can finish first.
        sectChallengeWindow->hide();
        sectChallengeWindow->deleteLater();
    }
    // Created without a parent, so this feature has to delete it, either here when the next window
    // opens or in the destructor.
    auto *window = new sectChallenge(prepared, texts);
    sectChallengeWindow = window;
    // The lambda captures this window and not sectChallengeWindow, which may already point to a
    // newer one. The window is also the sender, so it exists whenever the lambda runs. Kind and
    // way are ignored because acceptedChallenge() holds both.
    connect(window, &sectChallenge::sendSectChallengeText, this,
        [this, window](const int &error, const QString &msg, const int &, const int &) {
            m_challenges.getSectChallengeText(error, msg, window->acceptedChallenge());
        });
    window->show();
}

// Continues with the same slot as the matching menu command, so a continued challenge passes
// through the same steps as one started by hand.
void SectChallengeFeature::continueChallenge(TypingModes::ChallengeNext next)
{
    using N = TypingModes::ChallengeNext;
    // There is no default branch, so compilers can warn when a new enumerator is not handled here.
    switch (next) {
    case N::Cup:
        sectChallengeSlot();
        break;
    case N::Tournament:
        tournamentSectChallengeSlot();
        break;
    case N::KeyGod:
        keyGodSectChallengeSlot();
        break;
    case N::SectDialog:
        // The listen-and-type and master challenges, on the kind of the challenge typed.
        m_challenges.competitionType = context().session().origin.challengeKind;
        // Must follow the assignment, so that the challenge opens with the kind just typed and not
        // with one left from before.
        openSectChallenge();
        break;
    case N::None:
    case N::FreeChallenge:
    case N::TextChallenge:
        // The sending feature's: the sending window's challenge list, or the text challenge
        // of the current title through openTextChallenge.
        break;
    }
}
