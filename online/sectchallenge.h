#pragma once

#include "app/dialogs.h"
#include "online/core/sectchallenges.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

namespace Ui
{
class sectChallenge;
}

// What the window shows besides the challenge: the service's rule text, the airdrop hint of
// its title and the address of the rules page (empty: no link).
struct SectChallengeTexts {
    QString rule;
    QString airdropHint;
    QString rulesAddress;
};

// The sect-challenge window (门派挑战): the opponents who have typed the text, the messages for a
// won and a lost challenge, and the challenge against the chosen or a random opponent. Closing
// only hides it; a reply still on its way reaches a window that is still there.
class sectChallenge : public FramelessWidget, private SectChallengeView
{
    Q_OBJECT

public:
    // Asks for the opponent list at once.
    sectChallenge(const PreparedChallenge &prepared, const SectChallengeTexts &texts, QWidget *parent = nullptr);
    ~sectChallenge() override;

    SectChallengeRequests &requests() { return *m_requests; }
    // The challenge the service accepted last (what sendSectChallengeText announced).
    const AcceptedChallenge &acceptedChallenge() const { return m_accepted; }

    void initForm(const QString &rule);
    void getSectChallengeList();

signals:
    void sendSectChallengeText(const int &error, const QString &msg, const int &kind, const int &way);

private slots:
    void on_button_clicked();
    void on_randomChallengeBtn_clicked();

private:
    // SectChallengeView
    void showErrorBox(const QString &text) override;
    void closeWindow() override;
    void addOpponents(const QList<ChallengeOpponent> &entries) override;
    void setChallengeButtonsEnabled(bool chosenEnabled, bool randomEnabled) override;
    QString successMessage() const override;
    QString failMessage() const override;

    Ui::sectChallenge *ui;
    SectChallengeRequests *m_requests; // child of the window
    AcceptedChallenge m_accepted;
};
