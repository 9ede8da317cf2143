#include "online/core/competitions.h"

#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "mainwindow/core/typingsession.h"
#include "online/core/httpapi.h"
#include "online/core/onlinestate.h"
#include "online/core/onlinetexts.h"

namespace
{

// What loading a kind's text changes; AnyMode: its sect challenge opens in any typing mode.
// Whether a kind is a raw-text competition (生稿赛) is the typing session's rule, by its segment
// number (TypingModes::isRawTextCompetition).
enum Changes { Music = 1, Voice = 2, Master = 4, AnyMode = 8 };

CompetitionKindInfo row(int kind, const QString &name, Command entry, const char *slot, const QString &question,
    int segment, int changes, EndpointCall request, Command sectChallenge)
{
    CompetitionKindInfo info;
    info.kind = kind;
    info.name = name;
    info.entry = entry;
    info.entrySlot = slot;
    info.question = question;
    info.segmentNumber = segment;
    info.musicOffer = changes & Music;
    info.voiceTyping = changes & Voice;
    info.masterMode = changes & Master;
    info.request = request;
    info.sectChallenge = sectChallenge;
    info.challengeNeedsFollowMode = !(changes & AnyMode);
    return info;
}

// Kind, name, entry, question, segment number, what loading changes, request, sect challenge.
QVector<CompetitionKindInfo> makeKinds()
{
    using C = Command;
    using H = HttpAPI;
    return {
        row(CupCompetition, QStringLiteral("星梭杯"), C::NormalCompetitionText, "getNormalCompetitionTextSlot",
            QString(), 99999, Music, &H::getNormalCompetitionText, C::SectChallenge),
        row(TournamentCompetition, QStringLiteral("锦标赛"), C::TournamentText, "jbsaiwenSlot",
            QStringLiteral("锦标赛每天只能载入一次，是否消耗%1积分参赛？"), 100000, Music, &H::getTournamentText,
            C::TournamentSectChallenge),
        row(KeyGodCompetition, QStringLiteral("键神杯"), C::KeyGodText, "keyGodSlot", QString(), 100003, Music,
            &H::getKeyGodText, C::KeyGodSectChallenge),
        row(MasterCompetition, QStringLiteral("大师赛"), C::MasterCompetitionText, "masterCompetitionSlot",
            QStringLiteral("大师赛为生稿赛，是否参与？(参赛成绩会进行错位校正)"), 100005, Music | Master | AnyMode,
            &H::getMasterCompetitionText, C::MasterSectChallenge),
        row(VoiceCompetition, QStringLiteral("听打赛"), C::VoiceCompetitionText, "voiceCompetitionSlot", QString(),
            100001, Voice | AnyMode, &H::getVoiceCompetitionText, C::VoiceSectChallenge),
    };
}

} // namespace

Competitions::Competitions(TypingSession &session, OnlineTextsHost &host, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_host(host)
{
}

const QVector<CompetitionKindInfo> &Competitions::kinds()
{
    static const QVector<CompetitionKindInfo> table = makeKinds();
    return table;
}

const CompetitionKindInfo *Competitions::kind(int kind)
{
    for (const CompetitionKindInfo &info : kinds()) {
        if (info.kind == kind)
            return &info;
    }
    return nullptr;
}

HttpAPI *Competitions::pendingRequest(int kind) const
{
    return kind >= 0 && kind < int(m_requests.size()) ? m_requests.at(kind) : nullptr;
}

void Competitions::getNormalCompetitionTextSlot()
{
    getNormalCompetitionText();
}

void Competitions::getNormalCompetitionText()
{
    requestKind(CupCompetition);
}

void Competitions::voiceCompetitionSlot()
{
    getVoiceCompetitionText();
}

void Competitions::getVoiceCompetitionText()
{
    requestKind(VoiceCompetition);
}

void Competitions::jbsaiwenSlot()
{
    getTournamentText();
}

void Competitions::getTournamentText()
{
    requestKind(TournamentCompetition);
}

void Competitions::keyGodSlot()
{
    requestKind(KeyGodCompetition);
}

void Competitions::masterCompetitionSlot()
{
    requestKind(MasterCompetition);
}

void Competitions::requestKind(int kind)
{
    const CompetitionKindInfo *info = Competitions::kind(kind);
    if (!info)
        return;
    if (myApp::Token.isEmpty()) {
        m_host.showErrorBox(ServiceReply::loginRequiredNotice());
        return;
    }
    if (!info->question.isEmpty()) {
        const OnlineState *state = m_host.onlineState();
        const QString question = info->question.contains(QLatin1String("%1"))
            ? info->question.arg(state ? state->tournamentScore : 0)
            : info->question;
        if (!m_host.askQuestion(question))
            return;
    }
    startOwnedRequest(this, m_requests[kind], info->request, [this, kind](bool ok, QList<ApiResult> results) {
        // No reply, or no envelope: error -1.
        const ApiResult reply = ServiceReply::last(ok, results).value_or(ApiResult(-1, QString()));
        onCompetitionTextReply(reply.first, reply.second, kind);
    });
}

void Competitions::realAbilityCompetitionSlot()
{
    if (!m_host.askQuestion(QStringLiteral("真实能力赛每天只能载入一次，是否参赛？")))
        return;
    TextOrigin &origin = m_session.origin;
    origin.cloudGroupName = QStringLiteral("真实能力赛");
    origin.currentGroupNumber = origin.rawTextCompetitionGroup;
    m_host.releaseChatWindow();
    m_host.refreshTextInfoLabels();
    m_host.loadQQGroupText(2);
}

void Competitions::loadCompetitionTextSlot()
{
    m_host.loadQQGroupText(2);
}

bool Competitions::onCompetitionTextReply(int error, const QString &msg, int kind)
{
    if (error == -1) {
        m_host.showTitleNotice(ServiceReply::networkErrorNotice(), 1500);
        return false;
    }
    if (error == 1)
        m_host.showTitleNotice(plainText(msg), -1);
    const CompetitionKindInfo *info = Competitions::kind(kind);
    if (error != 0 || !info)
        return false;

    const QJsonObject reply = ServiceReply::object(msg);
    const QString name = ServiceReply::text(reply, "name");
    const QString content = ServiceReply::text(reply, "content");
    // Nothing to type: the text being typed keeps its competition values and skill key.
    if (name.isEmpty() || content.isEmpty())
        return false;
    CompetitionState &c = m_session.competition;
    c.competitionPeriod = ServiceReply::text(reply, "period");
    c.competitionName = name;
    c.competitionContent = content;
    c.winnerMusicUrl = ServiceReply::webAddress(ServiceReply::text(reply, "winner_music_url"));
    m_session.skillKey = letterToKeyCode(ServiceReply::text(reply, "skill_key"));

    if (info->voiceTyping) {
        m_host.setReferencePaneVisible(false);
    } else if (info->musicOffer && myApp::Bgm) {
        musicOffer(c.winnerMusicUrl);
        if (info->masterMode)
            m_host.masterModeSlot();
    } else if (info->masterMode) {
        m_host.masterModeSlot();
    }

    m_host.loadText(info->segmentNumber, name, content);
    m_host.setSegmentToolTip(QStringLiteral("比赛认证段"));
    // What listen-and-type plays and shows for this text (loading cleared them).
    CurrentTextState &text = m_session.text;
    text.systemText = true;
    text.competitionTips = ServiceReply::text(reply, "tips");
    text.competitionAudioUrl = ServiceReply::text(reply, "url");
    m_host.showTitleNotice(plainText(text.competitionTips), -1);
    if (info->voiceTyping) {
        m_host.startVoiceTyping();
        // Listen-and-type refused the text (too long, say): it is typed with the text in sight.
        if (m_session.typingMode != VoiceMode)
            m_host.setReferencePaneVisible(true);
    }
    return true;
}

void Competitions::musicOffer(const QString &winnerMusicUrl)
{
    if (!winnerMusicUrl.isEmpty()) {
        if (m_host.askQuestion(QStringLiteral("是否播放榜首BGM？")))
            m_host.playMusic(winnerMusicUrl);
    } else if (m_host.askQuestion(QStringLiteral("是否播放背景音乐？"))) {
        m_host.changeMusic();
    }
}
