#pragma once

#include "online/core/apiresult.h"
#include "online/core/cloudmenus.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <optional>

class HttpAPI;
class OnlineTextsHost;
class TypingSession;

// The game map (地图): a level of a map is a text and an opponent, played at once as a
// challenge without the challenge window; and the airdrop (空投), a text offered for a reward,
// which opens the challenge window on it. Each operation is the main window's slot of the same
// name.
class GameMap : public QObject
{
public:
    GameMap(TypingSession &session, OnlineTextsHost &host, QObject *parent = nullptr);

    // An entry of the 地图 menu, known by its kind (a map the service names "跳过关卡" is a map).
    // Returns what the entry becomes when it is the automatic switch, which turns into the
    // other state.
    std::optional<MenuEntry> gameMapMenuActionClick(const MenuEntry &entry);
    void getGameLevelText(const QString &mapId);
    void doSectChallenge(const QString &textName, const QString &userId, const QString &desc);
    void skipGameLevel();
    void getCurrentAirdropTextSlot();
    void getCurrentAirdropText();

    HttpAPI *levelApi = nullptr;
    HttpAPI *challengeApi = nullptr;
    HttpAPI *skipApi = nullptr;
    HttpAPI *airdropApi = nullptr;

private:
    // A failed request: 网络错误！; each pair of the reply: its error's message, or onSuccess.
    // The notices show for 1500 ms.
    void eachSuccess(
        bool ok, const QList<ApiResult> &results, const std::function<void(const QString &message)> &onSuccess);
    void onLevelReply(bool ok, const QList<ApiResult> &results);
    void onChallengeReply(bool ok, const QList<ApiResult> &results, const QString &userId, const QString &desc);
    void onSkipReply(bool ok, const QList<ApiResult> &results);
    void onAirdropReply(bool ok, const QList<ApiResult> &results);

    TypingSession &m_session;
    OnlineTextsHost &m_host;
};
