#include "online/core/gamemap.h"

#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "mainwindow/core/typingsession.h"
#include "online/core/competitions.h"
#include "online/core/httpapi.h"
#include "online/core/onlinestate.h"
#include "online/core/onlinetexts.h"
#include "online/core/ownedrequest.h"

namespace
{

const int shortNoticeMs = 1500;

} // namespace

GameMap::GameMap(TypingSession &session, OnlineTextsHost &host, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_host(host)
{
}

std::optional<MenuEntry> GameMap::gameMapMenuActionClick(const MenuEntry &entry)
{
    if (myApp::Token.isEmpty()) {
        // This menu's own wording.
        m_host.showErrorBox(QStringLiteral("请先登录！（软件最大化后点击右上角菜单登录）"));
        return std::nullopt;
    }
    switch (entry.kind) {
    case MenuEntry::HowToPlay:
        m_host.openPage(WebPage::GameMapRules);
        return std::nullopt;
    case MenuEntry::SkipLevel:
        if (m_host.askQuestion(QStringLiteral("是否消耗积分跳过该关卡？")))
            skipGameLevel();
        return std::nullopt;
    case MenuEntry::AutoSwitchOn:
    case MenuEntry::AutoSwitchOff: {
        const bool on = entry.kind == MenuEntry::AutoSwitchOn;
        myApp::AutoChangeAnce = on;
        warnIfNotWritten(myApp::WriteConfig(), QStringLiteral("设置"));
        return on ? MenuEntry { MenuEntry::AutoSwitchOff, QStringLiteral("关闭自动切换关卡") }
                  : MenuEntry { MenuEntry::AutoSwitchOn, QStringLiteral("开启自动切换关卡") };
    }
    case MenuEntry::ServiceName: {
        const OnlineState *state = m_host.onlineState();
        getGameLevelText(state ? state->gameMapIds.value(entry.text) : QString());
        return std::nullopt;
    }
    case MenuEntry::Separator:
    case MenuEntry::CloudRanking:
    case MenuEntry::CloudRules:
    case MenuEntry::TypingClub:
        break;
    }
    return std::nullopt;
}

void GameMap::getGameLevelText(const QString &mapId)
{
    m_session.competition.gameMapId = mapId;
    EndpointSources sources;
    sources.gameMapId = mapId;
    startOwnedRequest(
        this, levelApi, &HttpAPI::getGameLevelText,
        [this](bool ok, QList<ApiResult> results) { onLevelReply(ok, results); }, sources);
}

void GameMap::eachSuccess(
    bool ok, const QList<ApiResult> &results, const std::function<void(const QString &message)> &onSuccess)
{
    if (!ok) {
        m_host.showTitleNotice(ServiceReply::networkErrorNotice(), shortNoticeMs);
        return;
    }
    for (const ApiResult &result : results) {
        if (result.first != 0)
            m_host.showTitleNotice(plainText(result.second), shortNoticeMs);
        else
            onSuccess(result.second);
    }
}

void GameMap::onLevelReply(bool ok, const QList<ApiResult> &results)
{
    eachSuccess(ok, results, [this](const QString &message) {
        const QJsonObject level = ServiceReply::object(message);
        doSectChallenge(ServiceReply::text(level, "challengeTextName"), ServiceReply::text(level, "challengeUserId"),
            ServiceReply::text(level, "challengeDesc"));
    });
}

void GameMap::doSectChallenge(const QString &textName, const QString &userId, const QString &desc)
{
    // The challenge marks follow only when the level's text has loaded.
    m_session.competition.challengeTextName = textName;
    EndpointSources sources;
    sources.challengeUserId = userId;
    sources.competitionType = TextChallengeKind;
    sources.challengeTextName = textName;
    startOwnedRequest(
        this, challengeApi, &HttpAPI::sectChallenge,
        [this, userId, desc](bool ok, QList<ApiResult> results) { onChallengeReply(ok, results, userId, desc); },
        sources);
}

void GameMap::onChallengeReply(bool ok, const QList<ApiResult> &results, const QString &userId, const QString &desc)
{
    const std::optional<ApiResult> reply = ServiceReply::last(ok, results);
    if (!reply) {
        m_host.showTitleNotice(ServiceReply::networkErrorNotice(), shortNoticeMs);
        return;
    }
    if (reply->first != 0) {
        m_host.showTitleNotice(plainText(reply->second), -1);
        return;
    }
    const QJsonObject text = ServiceReply::object(reply->second);
    const QString name = ServiceReply::text(text, "name");
    const QString content = ServiceReply::text(text, "content");
    if (name.isEmpty() || content.isEmpty())
        return;
    m_session.skillKey = letterToKeyCode(ServiceReply::text(text, "skill_key"));
    m_host.loadText(1, name, content);
    CompetitionState &c = m_session.competition;
    c.challengeUserId = userId;
    c.challengeOpponentName.clear();
    c.challengeDesc = desc;
    m_session.origin.challengeKind = TextChallengeKind;
    m_session.text.systemText = true;
    m_session.text.isGameMapChallenge = 1;
    m_session.text.challengeFlag = QStringLiteral("2");
    m_host.showTitleNotice(plainText(desc), -1);
}

void GameMap::skipGameLevel()
{
    startOwnedRequest(this, skipApi, &HttpAPI::skipGameLevel,
        [this](bool ok, QList<ApiResult> results) { onSkipReply(ok, results); });
}

void GameMap::onSkipReply(bool ok, const QList<ApiResult> &results)
{
    eachSuccess(ok, results, [this](const QString &) {
        m_host.showTitleNotice(QStringLiteral("跳过当前关卡成功！"), shortNoticeMs);
        // The next level of the map whose level is being typed, whatever AutoChangeAnce says.
        if (m_session.text.isGameMapChallenge == 1)
            getGameLevelText(QStringLiteral("-1"));
    });
}

void GameMap::getCurrentAirdropTextSlot()
{
    getCurrentAirdropText();
}

void GameMap::getCurrentAirdropText()
{
    m_session.competition.currentAirdropId = QStringLiteral("-1");
    m_session.origin.airdropTitle.clear();
    startOwnedRequest(this, airdropApi, &HttpAPI::getCurrentAirdropText,
        [this](bool ok, QList<ApiResult> results) { onAirdropReply(ok, results); });
}

void GameMap::onAirdropReply(bool ok, const QList<ApiResult> &results)
{
    const std::optional<ApiResult> reply = ServiceReply::last(ok, results);
    if (!reply) {
        m_host.showTitleNotice(ServiceReply::networkErrorNotice(), shortNoticeMs);
        return;
    }
    if (reply->first != 0) {
        m_host.showTitleNotice(plainText(reply->second), 3000);
        return;
    }
    const QJsonObject airdrop = ServiceReply::object(reply->second);
    const QString name = ServiceReply::text(airdrop, "name");
    // An airdrop without a text to type is none.
    if (name.isEmpty())
        return;
    m_session.origin.airdropTitle = name;
    const QString id = ServiceReply::text(airdrop, "airdrop_id");
    m_session.competition.currentAirdropId = id.isEmpty() ? QStringLiteral("-1") : id;
    m_host.openTextChallenge(name);
}
