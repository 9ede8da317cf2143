#pragma once

#include "online/core/apiresult.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class Competitions;
class HttpAPI;
class OnlineTextsHost;
class TypingSession;

// A sect challenge (门派挑战): the logged-in user against another user on one text, the current
// text of a competition kind or a single named text (kind -1).

// What a challenge window is opened on.
struct PreparedChallenge {
    int kind = 0; // CompetitionKind, or -1 for the single text
    QString textName; // sent with every kind's requests
};

// One opponent of the list (武林强者), with the user id that its own entry came with.
struct ChallengeOpponent {
    QString userId;
    QString entryText;
};

// The challenge the service accepted: what the main window loads and marks.
struct AcceptedChallenge {
    PreparedChallenge prepared;
    QString userId;
    QString opponentName;
    int way = 1; // 1 the opponent chosen in the list, 2 the random opponent
};

namespace SectChallengeRules
{

// "sectName【specialTitle】 showUsername", or sectName and showUsername run together without a
// title.
QString entryText(const QString &sectName, const QString &specialTitle, const QString &showUsername);
// The entries of a list reply's "rankResult", in its order (members that are no object are
// skipped); none when it is missing or no array.
QList<ChallengeOpponent> opponents(const QJsonObject &reply);
// The random opponent: the entry at r modulo the number of entries, unless that is the user's
// own, then the first entry of another user; -1 when there is none.
int randomOpponent(const QList<ChallengeOpponent> &entries, int r, const QString &currentUserId);
// The refusal of the two messages (the success message first), empty when both may go: more
// than 200 characters is too long.
QString messageRefusal(const QString &successMessage, const QString &failMessage);
// "（完成挑战，即可获取空投物资）" while the challenged text is the airdrop text.
QString airdropHint(const QString &currentAirdropId, const QString &currentAirdropName, const QString &textName);
// The window's title by kind; for kind -1 "挑战-" + the text's name + the airdrop hint.
QString windowTitle(int kind, const QString &textName, const QString &hint);

} // namespace SectChallengeRules

// What the challenge window shows and is asked.
class SectChallengeView
{
public:
    virtual ~SectChallengeView();
    virtual void showErrorBox(const QString &text) = 0;
    // Hides the window (it stays alive for replies still on their way).
    virtual void closeWindow() = 0;
    // Appends the entries to the list after those it shows.
    virtual void addOpponents(const QList<ChallengeOpponent> &entries) = 0;
    virtual void setChallengeButtonsEnabled(bool chosenEnabled, bool randomEnabled) = 0;
    virtual QString successMessage() const = 0;
    virtual QString failMessage() const = 0;
};

// The challenge window's requests: the opponent list when it opens, then the challenge against
// the chosen or the random opponent.
class SectChallengeRequests : public QObject
{
public:
    using Draw = std::function<int()>;

    SectChallengeRequests(const PreparedChallenge &prepared, SectChallengeView &view, QObject *parent = nullptr);

    // The random source of the random opponent (a non-negative number).
    Draw draw;
    // Accepted by the service: the window has closed.
    std::function<void(int error, const QString &msg, const AcceptedChallenge &challenge)> accepted;

    const PreparedChallenge &prepared() const { return m_prepared; }
    const QList<ChallengeOpponent> &entries() const { return m_entries; }
    int randomIndex() const { return m_random; }

    void getSectChallengeList();
    void onChallengeListReply(bool ok, const QList<ApiResult> &results);
    // The entry at index of the list (way 1), or the random opponent (way 2).
    void startChallenge(int index, int way);
    void startRandomChallenge();
    void onSectChallengeReply(bool ok, const QList<ApiResult> &results, const AcceptedChallenge &challenge);

    HttpAPI *listApi = nullptr;
    HttpAPI *challengeApi = nullptr;

private:
    void doSectChallenge(const AcceptedChallenge &challenge);

    PreparedChallenge m_prepared;
    SectChallengeView &m_view;
    QList<ChallengeOpponent> m_entries;
    int m_random = -1;
};

// The main window's side: the menu entries of the challenges, the window, and loading the
// accepted challenge's text.
class SectChallenges : public QObject
{
public:
    SectChallenges(
        TypingSession &session, OnlineTextsHost &host, Competitions &competitions, QObject *parent = nullptr);

    // Opens a new challenge window on the prepared challenge.
    std::function<void(const PreparedChallenge &)> openWindow;

    void sectChallengeSlot();
    void voiceSectChallengeSlot();
    void tournamentSectChallengeSlot();
    void keyGodSectChallengeSlot();
    void masterCompetitionSectChallengeSlot();
    void openTextChallenge(const QString &textName);
    void openSectChallenge();
    // Loads the accepted challenge's text; the challenge marks are set only when it loaded.
    void getSectChallengeText(int error, const QString &msg, const AcceptedChallenge &challenge);

    // The kind the next window is opened on (competitionType).
    int competitionType = 0;

private:
    // The typing-mode test of the kinds that need it, then the window on that kind.
    void openKind(int kind);

    TypingSession &m_session;
    OnlineTextsHost &m_host;
    Competitions &m_competitions;
};
