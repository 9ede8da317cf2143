#include "online/core/endpoints.h"

#include "app/core/myapp.h"

namespace
{

using Params = QMap<QString, QString>;
using Sources = EndpointSources;

Params none(const Sources &)
{
    return Params();
}

Params getContent(int competitionKind)
{
    return Params { { QStringLiteral("competitionType"), QString::number(competitionKind) },
        { QStringLiteral("snumflag"), QStringLiteral("1") } };
}

// The figures of a finished text, as both the result and the record upload send them.
void insertResult(Params &params, const ResultFields &r)
{
    const std::pair<const char *, const QString *> fields[]
        = { { "speed", &r.resultSpeed }, { "keystrokes", &r.resultKeystroke }, { "maChang", &r.resultCodeLength },
              { "wordNum", &r.resultCharCount }, { "typingTime", &r.resultTime }, { "huiGai", &r.resultCorrections },
              { "huiChe", &r.resultEnters }, { "jianShu", &r.resultKeys }, { "jianZhun", &r.resultKeyAccuracy },
              { "repeatNum", &r.resultRetypes }, { "daCi", &r.resultWordRate }, { "wrongNum", &r.resultWrongCount },
              { "backspace", &r.resultBackspaces }, { "xuanChong", &r.resultSelectRepeats },
              { "keyMethod", &r.resultHandBalance }, { "typingOverTime", &r.resultEndTime } };
    for (const auto &field : fields)
        params.insert(QLatin1String(field.first), *field.second);
}

Params uploadResult(const Sources &s)
{
    Params p { { QStringLiteral("textTitle"), s.textTitle }, { QStringLiteral("challengeFlag"), s.challengeFlag },
        { QStringLiteral("challengeWinner"), s.challengeWinnerName },
        { QStringLiteral("isFirstSubmit"), s.isFirstSubmit },
        { QStringLiteral("skillHitNum"), QString::number(s.skillHitCount) },
        { QStringLiteral("airdropId"), s.airdropId }, { QStringLiteral("isGroupText"), QString::number(s.isGroupText) },
        { QStringLiteral("typingPattern"), QString::number(s.typingPattern) },
        { QStringLiteral("rawResult"), s.resultLine }, { QStringLiteral("heatMapToken"), s.detailKey },
        { QStringLiteral("inputMethod"), s.shuRuFa } };
    insertResult(p, s.resultFields);
    if (s.challengeFlag == QStringLiteral("2")) {
        p.insert(QStringLiteral("challengeSuccessContent"), s.challengeSuccessContent);
        p.insert(QStringLiteral("challengeFailContent"), s.challengeFailContent);
        p.insert(QStringLiteral("challengeUserId"), s.challengeUserId);
        p.insert(QStringLiteral("isGameMapChallenge"), QString::number(s.isGameMapChallenge));
    }
    if (!s.systemText && !s.cloudGroupNumber.isEmpty()) {
        p.insert(QStringLiteral("groupNumber"), s.cloudGroupNumber);
        p.insert(QStringLiteral("segmentNumber"), QString::number(s.segmentNumber));
    }
    return p;
}

Params uploadRecord(const Sources &s)
{
    Params p { { QStringLiteral("textTitle"), s.textTitle }, { QStringLiteral("content"), s.currentText },
        { QStringLiteral("incrDailyRecord"), QString::number(s.incrDailyRecord) },
        { QStringLiteral("incrTotalKeystrokes"), QString::number(s.incrTotalKeystrokes) },
        { QStringLiteral("incrTotalTime"), QString::number(s.incrTotalTime, 'f', 3) },
        { QStringLiteral("incrTotalWordNum"), QString::number(s.incrTotalWordNum) },
        { QStringLiteral("isSystemText"), QString::number(s.isSystemText) },
        { QStringLiteral("heatMapCode"), s.keyLog }, { QStringLiteral("rawResult"), s.resultLine },
        { QStringLiteral("speedCollection"), s.speedHistory },
        { QStringLiteral("keystrokesCollection"), s.keystrokeHistory },
        { QStringLiteral("codeLengthCollection"), s.codeLengthHistory },
        { QStringLiteral("heatMapToken"), s.detailKey }, { QStringLiteral("inputMethod"), s.shuRuFa } };
    insertResult(p, s.resultFields);
    return p;
}

QVector<EndpointSpec> makeTable()
{
    return {
        { Endpoint::sign, QStringLiteral("sign"), QStringLiteral("/Api/Sign/sign"), none },
        { Endpoint::loadTextFromWebGroup, QStringLiteral("loadTextFromWebGroup"),
            QStringLiteral("/Api/Text/loadTextFromWebGroup"), none },
        { Endpoint::getBaseInfo, QStringLiteral("getBaseInfo"), QStringLiteral("/Api/System/getBaseInfo"), none },
        { Endpoint::sendToWebGroup, QStringLiteral("sendToWebGroup"), QStringLiteral("/Api/Rank/sendToWebGroup"),
            [](const Sources &s) {
                return Params { { QStringLiteral("title"), s.textTitle },
                    { QStringLiteral("resultText"), s.resultLine } };
            } },
        { Endpoint::getNormalCompetitionText, QStringLiteral("getNormalCompetitionText"),
            QStringLiteral("/Api/Text/getContent"), [](const Sources &) { return getContent(0); } },
        { Endpoint::getVoiceCompetitionText, QStringLiteral("getVoiceCompetitionText"),
            QStringLiteral("/Api/Text/getContent"), [](const Sources &) { return getContent(1); } },
        { Endpoint::getTournamentText, QStringLiteral("getTournamentText"), QStringLiteral("/Api/Text/getContent"),
            [](const Sources &) { return getContent(2); } },
        { Endpoint::getKeyGodText, QStringLiteral("getKeyGodText"), QStringLiteral("/Api/Text/getContent"),
            [](const Sources &) { return getContent(4); } },
        { Endpoint::getMasterCompetitionText, QStringLiteral("getMasterCompetitionText"),
            QStringLiteral("/Api/Text/getContent"), [](const Sources &) { return getContent(5); } },
        { Endpoint::login, QStringLiteral("login"), QStringLiteral("/Api/User/login"),
            [](const Sources &s) {
                return Params { { QStringLiteral("username"), s.currentUserName },
                    { QStringLiteral("password"), s.currentUserPwd } };
            } },
        { Endpoint::getTxt, QStringLiteral("getTxt"), QStringLiteral("/Api/Text/getTxt"),
            [](const Sources &s) {
                const bool challenge = s.sendingWindowMode == QStringLiteral("挑战");
                return Params { { QStringLiteral("getType"),
                    challenge ? QStringLiteral("challenge") : QStringLiteral("normal") } };
            } },
        { Endpoint::getContentByOptions, QStringLiteral("getContentByOptions"), QStringLiteral("/Api/Text/getContent"),
            [](const Sources &s) {
                return Params { { QStringLiteral("options"), s.formSourceTitle } };
            } },
        // The version field is replaced by the common one: the service receives the program
        // version, not the code table.
        { Endpoint::doSearch, QStringLiteral("doSearch"), QStringLiteral("/Api/Bm/doSearch"),
            [](const Sources &s) {
                return Params { { QStringLiteral("word"), s.splitLookupWord }, { QStringLiteral("version"), s.bb } };
            } },
        { Endpoint::updateSetting, QStringLiteral("updateSetting"), QStringLiteral("/Api/Setting/updateSetting"),
            [](const Sources &s) {
                return Params { { QStringLiteral("inputMethod"), s.shuRuFa },
                    { QStringLiteral("keyboard"), s.jpname } };
            } },
        { Endpoint::getTextInfo, QStringLiteral("getTextInfo"), QStringLiteral("/Api/Text/getTextInfo"),
            [](const Sources &s) {
                return Params { { QStringLiteral("textTitle"), s.textTitle } };
            } },
        { Endpoint::getRandomText, QStringLiteral("getRandomText"), QStringLiteral("/Api/Text/getRandomText"), none },
        { Endpoint::getSectChallengeList, QStringLiteral("getSectChallengeList"),
            QStringLiteral("/Api/Rank/getSectChallengeList"),
            [](const Sources &s) {
                return Params { { QStringLiteral("challengeTextName"), s.challengeTextName },
                    { QStringLiteral("competitionType"), QString::number(s.competitionType) } };
            } },
        { Endpoint::sectChallenge, QStringLiteral("sectChallenge"), QStringLiteral("/Api/Sect/sectChallenge"),
            [](const Sources &s) {
                return Params { { QStringLiteral("challengeUserId"), s.challengeUserId },
                    { QStringLiteral("competitionType"), QString::number(s.competitionType) },
                    { QStringLiteral("challengeTextName"), s.challengeTextName } };
            } },
        { Endpoint::uploadLog, QStringLiteral("uploadLog"), QStringLiteral("/Api/PcLog/uploadLog"),
            [](const Sources &s) {
                return Params { { QStringLiteral("content"), s.pendingLogText } };
            } },
        { Endpoint::loadQQGroupText, QStringLiteral("loadQQGroupText"), QStringLiteral("/Api/Text/loadQQGroupText"),
            [](const Sources &s) {
                return Params { { QStringLiteral("groupNumber"), s.cloudGroupNumber },
                    { QStringLiteral("textType"), s.groupTextType } };
            } },
        { Endpoint::incrUserRecord, QStringLiteral("incrUserRecord"), QStringLiteral("/Api/User/incrUserRecord"),
            [](const Sources &s) {
                return Params { { QStringLiteral("incrDailyRecord"), QString::number(s.incrDailyRecord) },
                    { QStringLiteral("incrTotalKeystrokes"), QString::number(s.incrTotalKeystrokes) },
                    { QStringLiteral("incrTotalTime"), QString::number(s.incrTotalTime, 'f', 3) },
                    { QStringLiteral("incrTotalWordNum"), QString::number(s.incrTotalWordNum) } };
            } },
        { Endpoint::getCurrentAirdropText, QStringLiteral("getCurrentAirdropText"),
            QStringLiteral("/Api/AirdropText/getCurrentAirdropText"), none },
        { Endpoint::getGameLevelText, QStringLiteral("getGameLevelText"),
            QStringLiteral("/Api/GameLevel/getGameLevelText"),
            [](const Sources &s) {
                return Params { { QStringLiteral("gameMapId"), s.gameMapId } };
            } },
        { Endpoint::skipGameLevel, QStringLiteral("skipGameLevel"), QStringLiteral("/Api/GameLevel/skipGameLevel"),
            none },
        { Endpoint::addHeatMapInfo, QStringLiteral("addHeatMapInfo"), QStringLiteral("/Api/HeatMap/addHeatMapInfo"),
            [](const Sources &s) {
                return Params { { QStringLiteral("title"), s.textTitle }, { QStringLiteral("content"), s.currentText },
                    { QStringLiteral("heatMapCode"), s.keyLog }, { QStringLiteral("speedCollection"), s.speedHistory },
                    { QStringLiteral("keystrokesCollection"), s.keystrokeHistory },
                    { QStringLiteral("codeLengthCollection"), s.codeLengthHistory },
                    { QStringLiteral("rawResult"), s.resultLine }, { QStringLiteral("heatMapToken"), s.detailKey } };
            } },
        { Endpoint::getMusic, QStringLiteral("getMusic"), QStringLiteral("/Api/Music/getMusic"), none },
        { Endpoint::uploadResult, QStringLiteral("uploadResult"), QStringLiteral("/Api/Rank/uploadResult"),
            uploadResult },
        { Endpoint::uploadRecord, QStringLiteral("uploadRecord"), QStringLiteral("/Api/Record/uploadRecord"),
            uploadRecord },
    };
}

} // namespace

EndpointSources EndpointSources::fromStore()
{
    EndpointSources s;
    s.currentUserName = myApp::CurrentUserName;
    s.currentUserPwd = myApp::CurrentUserPwd;
    s.bb = myApp::Bb;
    s.shuRuFa = myApp::ShuRuFa;
    s.jpname = myApp::Jpname;
    return s;
}

const QVector<EndpointSpec> &endpointTable()
{
    static const QVector<EndpointSpec> table = makeTable();
    return table;
}

const EndpointSpec &endpointSpec(Endpoint id)
{
    return endpointTable().at(static_cast<int>(id));
}
