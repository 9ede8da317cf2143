#include "online/core/competitions.h"

#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "mainwindow/core/typingsession.h"
#include "online/core/httpapi.h"
#include "online/core/onlinestate.h"
#include "online/core/onlinetexts.h"

namespace
{

QVector<CompetitionKindInfo> makeKinds()
{
    CompetitionKindInfo cup;
    cup.kind = CupCompetition;
    cup.name = QStringLiteral("星梭杯");
    cup.entry = Command::NormalCompetitionText;
    cup.entrySlot = "getNormalCompetitionTextSlot";
    cup.segmentNumber = 99999;
    cup.musicOffer = true;
    cup.request = &HttpAPI::getNormalCompetitionText;
    cup.sectChallenge = Command::SectChallenge;

    CompetitionKindInfo voice;
    voice.kind = VoiceCompetition;
    voice.name = QStringLiteral("听打赛");
    voice.entry = Command::VoiceCompetitionText;
    voice.entrySlot = "voiceCompetitionSlot";
    voice.segmentNumber = 100001;
    voice.voiceTyping = true;
    voice.request = &HttpAPI::getVoiceCompetitionText;
    voice.sectChallenge = Command::VoiceSectChallenge;
    voice.challengeNeedsFollowMode = false;

    CompetitionKindInfo tournament;
    tournament.kind = TournamentCompetition;
    tournament.name = QStringLiteral("锦标赛");
    tournament.entry = Command::TournamentText;
    tournament.entrySlot = "jbsaiwenSlot";
    tournament.question = QStringLiteral("锦标赛每天只能载入一次，是否消耗%1积分参赛？");
    tournament.segmentNumber = 100000;
    tournament.musicOffer = true;
    tournament.rawText = true;
    tournament.request = &HttpAPI::getTournamentText;
    tournament.sectChallenge = Command::TournamentSectChallenge;

    CompetitionKindInfo keyGod;
    keyGod.kind = KeyGodCompetition;
    keyGod.name = QStringLiteral("键神杯");
    keyGod.entry = Command::KeyGodText;
    keyGod.entrySlot = "keyGodSlot";
    keyGod.segmentNumber = 100003;
    keyGod.musicOffer = true;
    keyGod.request = &HttpAPI::getKeyGodText;
    keyGod.sectChallenge = Command::KeyGodSectChallenge;

    CompetitionKindInfo master;
    master.kind = MasterCompetition;
    master.name = QStringLiteral("大师赛");
    master.entry = Command::MasterCompetitionText;
    master.entrySlot = "masterCompetitionSlot";
    master.question = QStringLiteral("大师赛为生稿赛，是否参与？(参赛成绩会进行错位校正)");
    master.segmentNumber = 100005;
    master.musicOffer = true;
    master.masterMode = true;
    master.rawText = true;
    master.request = &HttpAPI::getMasterCompetitionText;
    master.sectChallenge = Command::MasterSectChallenge;
    master.challengeNeedsFollowMode = false;

    return { cup, tournament, keyGod, master, voice };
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
    c.competitionTips = ServiceReply::text(reply, "tips");
    c.winnerMusicUrl = ServiceReply::webAddress(ServiceReply::text(reply, "winner_music_url"));
    c.competitionUrl = ServiceReply::text(reply, "url");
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
    m_session.text.systemText = true;
    m_host.showTitleNotice(plainText(c.competitionTips), -1);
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
