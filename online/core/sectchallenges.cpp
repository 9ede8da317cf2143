/*
 * Carries a sect challenge from the menu entry to the loaded text, in two halves joined by
 * std::function callbacks. SectChallenges tests typing mode and login, then hands a
 * PreparedChallenge to openWindow. SectChallengeRequests fetches the opponents for it, picks a
 * random one and sends the challenge; when the service accepts, it closes the window and calls
 * accepted. getSectChallengeText has the signature of that callback: it loads the text and only
 * then marks the challenge in the shared TypingSession. The list must arrive before a challenge
 * can start, because both ways look their opponent up in m_entries.
 */
#include "online/core/sectchallenges.h"

#include "app/core/characters.h"
#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "mainwindow/core/typingsession.h"
#include "online/core/competitions.h"
#include "online/core/httpapi.h"
#include "online/core/onlinetexts.h"
#include "online/core/ownedrequest.h"

#include <QtCore/QJsonArray>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTime>

namespace
{

constexpr int longestMessage = 200;

// Seeded with the time of day as milliseconds + 1000 × seconds, one draw for each list.
int timeOfDayDraw()
{
    const QTime now = QTime::currentTime();
    // Only seconds and milliseconds count: 12:34:56.789 seeds with 56789, and so does
    // 08:00:56.789. The seed therefore lies between 0 and 59999, and equal seeds give equal draws.
    QRandomGenerator generator(static_cast<quint32>(now.msec() + 1000 * now.second()));
    // Clearing the top bit keeps the value non-negative once it is an int, as the draw member
    // promises.
    return static_cast<int>(generator.generate() & 0x7fffffff);
}

} // namespace

namespace SectChallengeRules
{

// The result is more than a label: startChallenge treats an opponent whose entry text is empty as
// no opponent, and the same text later becomes opponentName. With "A", "B" and "C" it is "A【B】 C";
// without the title it is "AC".
QString entryText(const QString &sectName, const QString &specialTitle, const QString &showUsername)
{
    if (specialTitle.isEmpty())
        return sectName + showUsername;
    return sectName + QStringLiteral("【") + specialTitle + QStringLiteral("】 ") + showUsername;
}

QList<ChallengeOpponent> opponents(const QJsonObject &reply)
{
    const QJsonValue value = reply.value(QLatin1String("rankResult"));
    QList<ChallengeOpponent> entries;
    // toArray() gives an empty array for a value of another type, so a missing or malformed
    // "rankResult" ends as an empty list without a test of its own.
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isObject())
            continue;
        const QJsonObject o = item.toObject();
        entries.append({ ServiceReply::text(o, "userId"),
            entryText(ServiceReply::text(o, "sectName"), ServiceReply::text(o, "specialTitle"),
                ServiceReply::text(o, "showUsername")) });
    }
    return entries;
}

// Example with users u1, u2, u3 and r = 4: the index is 4 % 3 = 1. If u2 is the current user, the
// scan from the front returns 0 instead.
int randomOpponent(const QList<ChallengeOpponent> &entries, int r, const QString &currentUserId)
{
    if (entries.isEmpty())
        return -1;
    // The remainder is negated, not r itself, because the smallest int has no positive
    // counterpart. For r = -7 and 5 entries, -7 % 5 is -2, which gives index 2.
    const int index = (r < 0 ? -(r % entries.size()) : r % entries.size());
    if (entries.at(index).userId != currentUserId)
        return index;
    // Scans from the start rather than drawing again, so it ends even when every entry belongs to
    // the current user.
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).userId != currentUserId)
            return i;
    }
    return -1;
}

QString messageRefusal(const QString &successMessage, const QString &failMessage)
{
    // Exactly 200 characters still pass and 201 are refused. The length comes from
    // Characters::count, not from QString::size().
    if (Characters::count(successMessage) > longestMessage)
        return QStringLiteral("挑战成功留言字数不能大于200字！");
    if (Characters::count(failMessage) > longestMessage)
        return QStringLiteral("挑战失败留言字数不能大于200字！");
    return QString();
}

QString airdropHint(const QString &currentAirdropId, const QString &currentAirdropName, const QString &textName)
{
    // Both conditions are needed: an id of "-1" suppresses the hint even when the names are equal.
    if (currentAirdropId != QStringLiteral("-1") && currentAirdropName == textName)
        return QStringLiteral("（完成挑战，即可获取空投物资）");
    return QString();
}

QString windowTitle(int kind, const QString &textName, const QString &hint)
{
    if (kind == TextChallengeKind)
        return QStringLiteral("挑战-") + textName + hint;
    const CompetitionKindInfo *info = Competitions::kind(kind);
    // A kind that Competitions does not know gets the title of a text challenge. Known competition
    // kinds leave out both the text name and the hint.
    if (!info)
        return QStringLiteral("挑战-") + textName + hint;
    return info->name + QStringLiteral("门派挑战");
}

} // namespace SectChallengeRules

SectChallengeView::~SectChallengeView() = default;

// The view is kept by reference and must outlive the replies that use it. The draw starts as the
// time-based source but is a public member, so a caller can put a predictable one in its place
// before the list arrives.
SectChallengeRequests::SectChallengeRequests(
    const PreparedChallenge &prepared, SectChallengeView &view, QObject *parent)
    : QObject(parent)
    , draw(&timeOfDayDraw)
    , m_prepared(prepared)
    , m_view(view)
{
}

void SectChallengeRequests::getSectChallengeList()
{
    EndpointSources sources;
    sources.challengeTextName = m_prepared.textName;
    sources.competitionType = m_prepared.kind;
    startOwnedRequest(
        this, listApi, &HttpAPI::getSectChallengeList,
        [this](bool ok, QList<ApiResult> results) { onChallengeListReply(ok, results); }, sources);
}

// Without a reply the window stays open with both buttons enabled. An error from the service or an
// empty list closes it, since there is nobody to challenge.
void SectChallengeRequests::onChallengeListReply(bool ok, const QList<ApiResult> &results)
{
    const std::optional<ApiResult> reply = ServiceReply::last(ok, results);
    if (!reply) {
        m_view.showErrorBox(ServiceReply::networkErrorNotice());
        m_view.setChallengeButtonsEnabled(true, true);
        return;
    }
    // A non-zero first member marks a refusal, with the user's message in second; at zero, second
    // holds the JSON object with the list.
    if (reply->first != 0) {
        m_view.showErrorBox(reply->second);
        m_view.closeWindow();
        return;
    }
    const QList<ChallengeOpponent> entries = SectChallengeRules::opponents(ServiceReply::object(reply->second));
    if (entries.isEmpty()) {
        m_view.showErrorBox(QStringLiteral("该文本暂无人跟打，无法发起挑战哦！"));
        m_view.closeWindow();
        return;
    }
    // The offset is taken before the new entries are appended, because randomOpponent counts
    // within this reply only. With 10 entries held and 2 drawn from the new ones, m_random becomes
    // 12, which is valid in the joined list.
    const int offset = m_entries.size();
    const int random = SectChallengeRules::randomOpponent(entries, draw(), myApp::CurrentUserId);
    m_random = random < 0 ? -1 : offset + random;
    m_entries += entries;
    m_view.addOpponents(entries);
}

void SectChallengeRequests::startChallenge(int index, int way)
{
    // An index out of range, including the -1 that m_random holds when there is no random
    // opponent, becomes an empty opponent and is refused just below.
    const ChallengeOpponent opponent
        = index >= 0 && index < m_entries.size() ? m_entries.at(index) : ChallengeOpponent();
    if (opponent.entryText.isEmpty()) {
        m_view.showErrorBox(QStringLiteral("挑战用户不能为空！"));
        return;
    }
    const QString success = m_view.successMessage();
    const QString fail = m_view.failMessage();
    // Tested before they reach the settings: a refused message is never written later by
    // another change of the settings.
    const QString refusal = SectChallengeRules::messageRefusal(success, fail);
    if (!refusal.isEmpty()) {
        m_view.showErrorBox(refusal);
        return;
    }
    myApp::ChallengeSuccessContent = success;
    myApp::ChallengeFailContent = fail;
    // The challenge goes on whatever the write reports; the result only feeds the warning.
    warnIfNotWritten(myApp::WriteConfig(), QStringLiteral("挑战留言"));

    AcceptedChallenge challenge;
    challenge.prepared = m_prepared;
    challenge.userId = opponent.userId;
    challenge.opponentName = opponent.entryText;
    challenge.way = way;
    doSectChallenge(challenge);
}

// Goes through the same checks as a chosen opponent, so the messages are tested and stored here
// too.
void SectChallengeRequests::startRandomChallenge()
{
    startChallenge(m_random, 2);
}

void SectChallengeRequests::doSectChallenge(const AcceptedChallenge &challenge)
{
    // Disables just the button that was used: way 1 passes (false, true), way 2 passes (true,
    // false). The reply enables both again.
    m_view.setChallengeButtonsEnabled(challenge.way != 1, challenge.way == 1);
    EndpointSources sources;
    sources.challengeUserId = challenge.userId;
    sources.competitionType = challenge.prepared.kind;
    sources.challengeTextName = challenge.prepared.textName;
    // The lambda holds its own copy of the challenge, because the one built in startChallenge is
    // gone by the time a later reply arrives.
    startOwnedRequest(
        this, challengeApi, &HttpAPI::sectChallenge,
        [this, challenge](bool ok, QList<ApiResult> results) { onSectChallengeReply(ok, results, challenge); },
        sources);
}

void SectChallengeRequests::onSectChallengeReply(
    bool ok, const QList<ApiResult> &results, const AcceptedChallenge &challenge)
{
    // Comes before any test of the reply, so that no failure path leaves a button disabled.
    m_view.setChallengeButtonsEnabled(true, true);
    const std::optional<ApiResult> reply = ServiceReply::last(ok, results);
    if (!reply) {
        m_view.showErrorBox(ServiceReply::networkErrorNotice());
        return;
    }
    if (reply->first != 0) {
        m_view.showErrorBox(reply->second);
        return;
    }
    // The window is hidden before the callback runs, so the main window loads the text with the
    // dialog already out of the way. A refusal returns earlier and keeps the window open for
    // another try.
    m_view.closeWindow();
    if (accepted)
        accepted(0, reply->second, challenge);
}

SectChallenges::SectChallenges(
    TypingSession &session, OnlineTextsHost &host, Competitions &competitions, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_host(host)
    , m_competitions(competitions)
{
}

// A kind without an entry in Competitions is held to follow mode as well. competitionType changes
// only after the test passes, so a refused attempt leaves the earlier kind in place.
void SectChallenges::openKind(int kind)
{
    const CompetitionKindInfo *info = Competitions::kind(kind);
    const bool needsFollowMode = !info || info->challengeNeedsFollowMode;
    if (needsFollowMode && m_session.typingMode != FollowMode) {
        m_host.showErrorBox(ServiceReply::followModeRequiredNotice());
        return;
    }
    competitionType = kind;
    openSectChallenge();
}

void SectChallenges::sectChallengeSlot()
{
    openKind(CupCompetition);
}

void SectChallenges::voiceSectChallengeSlot()
{
    openKind(VoiceCompetition);
}

void SectChallenges::tournamentSectChallengeSlot()
{
    openKind(TournamentCompetition);
}

void SectChallenges::keyGodSectChallengeSlot()
{
    openKind(KeyGodCompetition);
}

void SectChallenges::masterCompetitionSectChallengeSlot()
{
    openKind(MasterCompetition);
}

void SectChallenges::openTextChallenge(const QString &textName)
{
    if (m_session.typingMode != FollowMode) {
        m_host.showErrorBox(ServiceReply::followModeRequiredNotice());
        return;
    }
    // The name has to be stored before openSectChallenge, which reads it back from the session to
    // build the PreparedChallenge.
    m_session.competition.challengeTextName = textName;
    competitionType = TextChallengeKind;
    openSectChallenge();
}

// The login test sits here because both openKind and openTextChallenge end in this method. The
// stored text name goes along for competition kinds too.
void SectChallenges::openSectChallenge()
{
    if (myApp::Token.isEmpty()) {
        m_host.showErrorBox(ServiceReply::loginRequiredNotice());
        return;
    }
    if (openWindow)
        openWindow({ competitionType, m_session.competition.challengeTextName });
}

// Two routes load the text: a text challenge reads it from the reply, while the other kinds leave
// it to Competitions, which reports whether it loaded.
void SectChallenges::getSectChallengeText(int error, const QString &msg, const AcceptedChallenge &challenge)
{
    const int kind = challenge.prepared.kind;
    bool loaded = false;
    if (kind == TextChallengeKind) {
        const QJsonObject reply = ServiceReply::object(msg);
        const QString name = ServiceReply::text(reply, "name");
        const QString content = ServiceReply::text(reply, "content");
        // A reply without a name or without content loads nothing, and the session keeps its
        // present text and skill key.
        if (error == 0 && !name.isEmpty() && !content.isEmpty()) {
            // The skill key of the text challenged: the sending window's when the challenge came
            // from the text it fetched, else the one the service names now.
            const SendingWindowGlobals &sending = m_session.sendingWindow;
            // The key is reused only if the sending window's source title equals the challenged
            // text; a key left from another text would not belong to this one.
            const bool fromSendingWindow
                = !sending.webTextSkillKey.isEmpty() && sending.formSourceTitle == challenge.prepared.textName;
            m_session.skillKey
                = fromSendingWindow ? sending.webTextSkillKey : letterToKeyCode(ServiceReply::text(reply, "skill_key"));
            m_host.loadText(1, name, content);
            m_session.text.systemText = true;
            loaded = true;
        }
    } else {
        loaded = m_competitions.onCompetitionTextReply(error, msg, kind);
    }
    // Everything below marks the session as being in a challenge, so a failed load must stop here
    // or the previous text would carry the marks.
    if (error != 0 || !loaded)
        return;

    CompetitionState &c = m_session.competition;
    m_session.text.challengeFlag = QStringLiteral("2");
    m_session.text.airdropId = c.currentAirdropId;
    m_session.origin.challengeKind = kind;
    c.challengeUserId = challenge.userId;
    c.challengeOpponentName = challenge.opponentName;
    // Only a chosen opponent is named in the notice; a random one stays unnamed there.
    if (challenge.way == 1)
        m_host.showTitleNotice(
            QStringLiteral("正在挑战") + plainText(challenge.opponentName) + QStringLiteral("……本轮只有一次机会哦"),
            -1);
    else
        m_host.showTitleNotice(QStringLiteral("正在随机挑战……本轮只有一次机会哦！"), -1);
}
