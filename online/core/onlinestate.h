#pragma once

#include "app/core/appversion.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The online state of the program: what the base information of the web service told, the
// texts of the account actions and the flags of the daily sync. A fresh struct holds the start
// values. The account itself (user, token, installation identifier) and the typing records
// stay in the configuration store's account record.
struct OnlineState {
    // Read only while isLogin is 1.
    int isSign = 0;
    int recordDay = 0;
    int recordIsClear = 0;
    QString userTitle;
    int userScore = 0;
    int userDiamond = 0;
    int userForce = 0;
    int challengeSuccessNum = 0;
    int challengeFailNum = 0;
    int unreadInfoNum = 0;
    QString versionSuffix;

    // Read on every successful reply.
    int isLogin = 0;
    QString newVersion = appVersion;
    int newVersionUpdateStatus = 1;
    QString voiceToken;
    int voiceTypingNum = 900;
    QString voiceUrl;
    QString baseCompetitionTips; // as the service sent it (plain text)
    int currentVersionStatus = 0;
    int challengeSuccessScore = 0;
    int challengeFailScore = 0;
    int tournamentScore = 0;
    QString sectChallengeRule;
    QString detailsBaseUrl;
    QStringList cloudGroupNames;
    QHash<QString, QString> cloudGroupNumbers;
    QStringList gameMapNames;
    QHash<QString, QString> gameMapIds;

    // True after a successful reply that said the service does not accept the stored token.
    bool tokenRefused = false;

    // The account actions and the daily sync.
    int baseInfoRefreshOnly = 0;
    QString loginActionText;
    QString registerActionText;
    QString signActionText = QStringLiteral("签到");
    QString latestVersionTitle;
    int recordDays = 0;
    bool baseMenusBuilt = false;
};

// The state, or the start values while there is none (before the online feature is made).
const OnlineState &stateOrStartValues(const OnlineState *state);
