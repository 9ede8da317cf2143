#pragma once

#include "mainwindow/core/session.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVector>

// The endpoints of the web service: path and parameters of each operation. The parameters are
// built from the sources that the caller gathers at the moment of the call; an empty source
// leaves its field out of the body.
enum class Endpoint {
    sign,
    loadTextFromWebGroup,
    getBaseInfo,
    sendToWebGroup,
    getNormalCompetitionText,
    getVoiceCompetitionText,
    getTournamentText,
    getKeyGodText,
    getMasterCompetitionText,
    login,
    getTxt,
    getContentByOptions,
    doSearch,
    updateSetting,
    getTextInfo,
    getRandomText,
    getSectChallengeList,
    sectChallenge,
    uploadLog,
    loadQQGroupText,
    incrUserRecord,
    getCurrentAirdropText,
    getGameLevelText,
    skipGameLevel,
    addHeatMapInfo,
    getMusic,
    uploadResult,
    uploadRecord,
};

// What the endpoints send, named after the program state they come from.
struct EndpointSources {
    // Account and settings (fromStore fills them).
    QString currentUserName; // myApp::CurrentUserName
    QString currentUserPwd; // myApp::CurrentUserPwd
    QString bb; // myApp::Bb: the split lookup's code table
    QString shuRuFa; // myApp::ShuRuFa: input method name
    QString jpname; // myApp::Jpname: keyboard name

    // The current text and its result.
    QString textTitle;
    QString currentText;
    QString keyLog;
    QString speedHistory; // ResultHistories
    QString keystrokeHistory;
    QString codeLengthHistory;
    QString resultLine; // also what the site group is sent
    QString detailKey;

    // Sending window, lookups, challenges, groups, game map.
    QString sendingWindowMode;
    QString formSourceTitle;
    QString splitLookupWord;
    QString challengeTextName;
    int competitionType = 0;
    QString challengeUserId;
    QString cloudGroupNumber;
    QString groupTextType; // "1" text, "2" competition text
    QString gameMapId;

    // Log and record uploads.
    QString pendingLogText;
    int incrDailyRecord = 0;
    int incrTotalKeystrokes = 0;
    double incrTotalTime = 0; // seconds
    int incrTotalWordNum = 0;

    // The result and record uploads: the finished text's result, its origin and challenge.
    ResultFields resultFields;
    QString challengeFlag; // "2" for challenge and level texts
    QString challengeWinnerName;
    QString challengeSuccessContent; // myApp::ChallengeSuccessContent
    QString challengeFailContent;
    int isGameMapChallenge = 0;
    QString isFirstSubmit;
    int skillHitCount = 0;
    QString airdropId;
    int isGroupText = 0;
    int typingPattern = 0; // myApp::Pattern
    bool systemText = false;
    int segmentNumber = 1;
    int isSystemText = 0; // recordIsSystemText

    // The account and settings fields from the configuration store, the rest empty.
    static EndpointSources fromStore();
};

struct EndpointSpec {
    Endpoint id;
    QString name; // the operation's name
    QString path; // after the service's base address
    QMap<QString, QString> (*params)(const EndpointSources &);
};

// Every endpoint, in the order of the enumeration.
const QVector<EndpointSpec> &endpointTable();
const EndpointSpec &endpointSpec(Endpoint id);
