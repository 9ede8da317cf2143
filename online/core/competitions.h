#pragma once

#include "mainwindow/core/commandtable.h"
#include "online/core/apiresult.h"
#include "online/core/ownedrequest.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <array>

class HttpAPI;
class OnlineTextsHost;
class TypingSession;

// The competitions of the web service, sent to it as competitionType. Kind 3 is not used; the
// sect challenge adds -1 for a challenge on a single named text.
enum CompetitionKind {
    TextChallengeKind = -1,
    CupCompetition = 0, // 星梭杯
    VoiceCompetition = 1, // 听打赛
    TournamentCompetition = 2, // 锦标赛
    KeyGodCompetition = 4, // 键神杯
    MasterCompetition = 5, // 大师赛
};

// One kind: its entry, what is asked first, the certified segment number its text loads under
// and what loading it changes.
struct CompetitionKindInfo {
    int kind = CupCompetition;
    QString name;
    Command entry = Command::None; // the menu entry that loads its text
    const char *entrySlot = ""; // the main window's slot of that entry
    // Asked after the login test and before the request ("%1": the tournament's entry cost);
    // anything but 是 sends nothing. Empty: no question.
    QString question;
    int segmentNumber = 0;
    bool musicOffer = false; // the winner's or a background track is offered (while Bgm is on)
    bool voiceTyping = false; // reference pane hidden, then listen-and-type mode
    bool masterMode = false; // master mode (after the music offer)
    EndpointCall request = nullptr;
    Command sectChallenge = Command::None; // its sect challenge's menu entry
    bool challengeNeedsFollowMode = true; // the sect challenge wants typing mode 跟打 first
};

// Loading a competition text: the kind's request, then its text under the kind's certified
// segment number as a system text, with the competition's tips in the title, the kind's mode
// and the music offer. Each operation is the main window's slot of the same name.
class Competitions : public QObject
{
public:
    Competitions(TypingSession &session, OnlineTextsHost &host, QObject *parent = nullptr);

    // The five kinds, in the order of the competition menu.
    static const QVector<CompetitionKindInfo> &kinds();
    // The kind's row; null for a kind that is none of the five.
    static const CompetitionKindInfo *kind(int kind);

    void getNormalCompetitionTextSlot();
    void getNormalCompetitionText();
    void voiceCompetitionSlot();
    void getVoiceCompetitionText();
    void jbsaiwenSlot();
    void getTournamentText();
    void keyGodSlot();
    void masterCompetitionSlot();
    void realAbilityCompetitionSlot();
    void loadCompetitionTextSlot();

    // One reply of a kind's text (also the sect challenge's accepted challenge on a kind).
    // True when the text loaded. A reply without a name or a content loads nothing and leaves
    // the competition values and the skill key as they were.
    bool onCompetitionTextReply(int error, const QString &msg, int kind);

    // The kind's request in flight, null when none.
    HttpAPI *pendingRequest(int kind) const;

private:
    // The login test, the kind's question, then its request.
    void requestKind(int kind);
    void musicOffer(const QString &winnerMusicUrl);

    TypingSession &m_session;
    OnlineTextsHost &m_host;
    std::array<HttpAPI *, MasterCompetition + 1> m_requests {};
};
