#include "online/core/baseinfo.h"

#include "app/core/accountrecord.h"
#include "app/core/myapp.h"
#include "online/core/noticelink.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonValue>

#include <cmath>
#include <limits>

RecordFigures RecordFigures::fromStore()
{
    RecordFigures f;
    f.dailyRecord = myApp::TempJilu;
    f.totalRecord = myApp::Jilu;
    f.totalKeystrokes = myApp::Totaljs;
    f.totalTime = myApp::Totalti;
    f.totalWordNum = myApp::Totalco;
    return f;
}

void RecordFigures::toStore() const
{
    myApp::TempJilu = dailyRecord;
    myApp::Jilu = totalRecord;
    myApp::Totaljs = totalKeystrokes;
    myApp::Totalti = totalTime;
    myApp::Totalco = totalWordNum;
}

namespace
{

// Each reader changes its target only when the member is there with the expected type.
void readInt(const QJsonObject &o, const char *key, int &target)
{
    const QJsonValue value = o.value(QLatin1String(key));
    if (!value.isDouble())
        return;
    const double number = value.toDouble();
    if (std::floor(number) == number && number >= std::numeric_limits<int>::min()
        && number <= std::numeric_limits<int>::max())
        target = static_cast<int>(number);
}

void readDouble(const QJsonObject &o, const char *key, double &target)
{
    const QJsonValue value = o.value(QLatin1String(key));
    if (value.isDouble())
        target = value.toDouble();
}

void readText(const QJsonObject &o, const char *key, QString &target)
{
    const QJsonValue value = o.value(QLatin1String(key));
    if (value.isString())
        target = value.toString();
}

QString textMember(const QJsonValue &element, const char *key)
{
    return element.toObject().value(QLatin1String(key)).toString();
}

void readGroups(const QJsonObject &o, OnlineState &state)
{
    const QJsonValue list = o.value(QLatin1String("groupList"));
    if (!list.isArray())
        return;
    state.cloudGroupNames.clear();
    state.cloudGroupNumbers.clear();
    for (const QJsonValue &element : list.toArray()) {
        const QString name = textMember(element, "group_name");
        const QString number = textMember(element, "group_number");
        // A text that is no number reads as 0; a group number is always above 1000.
        if (number.toLongLong() <= 1000)
            continue;
        state.cloudGroupNames.append(name);
        state.cloudGroupNumbers.insert(name, number);
    }
}

void readGameMaps(const QJsonObject &o, OnlineState &state)
{
    const QJsonValue list = o.value(QLatin1String("gameMapList"));
    if (!list.isArray())
        return;
    state.gameMapNames.clear();
    state.gameMapIds.clear();
    for (const QJsonValue &element : list.toArray()) {
        const QString name = textMember(element, "map_name");
        state.gameMapNames.append(name);
        state.gameMapIds.insert(name, textMember(element, "id"));
    }
}

QString signedLink(const QString &address, const QString &signedQuery)
{
    return signedQuery.isEmpty() ? address : address + QLatin1Char('?') + signedQuery;
}

} // namespace

namespace BaseInfo
{

void apply(const QJsonObject &o, OnlineState &s, RecordFigures &f)
{
    const QJsonValue isLogin = o.value(QLatin1String("isLogin"));
    readInt(o, "isLogin", s.isLogin);
    s.tokenRefused = isLogin.isDouble() && isLogin.toDouble() != 1;
    if (s.isLogin == 1) {
        readInt(o, "isSign", s.isSign);
        readInt(o, "dailyRecord", f.dailyRecord);
        readInt(o, "totalRecord", f.totalRecord);
        readInt(o, "totalKeystrokes", f.totalKeystrokes);
        readDouble(o, "totalTime", f.totalTime);
        readInt(o, "totalWordNum", f.totalWordNum);
        readInt(o, "day", s.recordDay);
        readInt(o, "isClear", s.recordIsClear);
        readText(o, "title", s.userTitle);
        readInt(o, "score", s.userScore);
        readInt(o, "diamond", s.userDiamond);
        readInt(o, "force", s.userForce);
        readInt(o, "challengeSuccessNum", s.challengeSuccessNum);
        readInt(o, "challengeFailNum", s.challengeFailNum);
        readInt(o, "unreadInfoNum", s.unreadInfoNum);
        readText(o, "versionSuffix", s.versionSuffix);
    }
    readText(o, "newVersion", s.newVersion);
    readInt(o, "newVersionUpdateStatus", s.newVersionUpdateStatus);
    readText(o, "voiceToken", s.voiceToken);
    readInt(o, "voiceTypingNum", s.voiceTypingNum);
    readText(o, "voiceUrl", s.voiceUrl);
    readText(o, "competitionTips", s.baseCompetitionTips);
    readInt(o, "currentVersionStatus", s.currentVersionStatus);
    readInt(o, "challengeSuccessScore", s.challengeSuccessScore);
    readInt(o, "challengeFailScore", s.challengeFailScore);
    readInt(o, "tournamentScore", s.tournamentScore);
    readText(o, "sectChallengeRule", s.sectChallengeRule);
    readText(o, "shortUrl", s.detailsBaseUrl);
    readGroups(o, s);
    readGameMaps(o, s);
}

QString winRate(int successes, int failures)
{
    const qint64 total = qint64(successes) + failures;
    if (total == 0)
        return QStringLiteral("0.00%");
    return QString::number(double(successes) / double(total) * 100.0, 'f', 2) + QLatin1Char('%');
}

QString standingLine(const OnlineState &s)
{
    return QStringLiteral("积分：%1 云钻：%2 武力值：%3 头衔：%4 挑战成功：%5次 挑战失败：%6次 胜率：%7")
        .arg(QString::number(s.userScore), QString::number(s.userDiamond), QString::number(s.userForce),
            s.userTitle.toHtmlEscaped(), QString::number(s.challengeSuccessNum), QString::number(s.challengeFailNum),
            winRate(s.challengeSuccessNum, s.challengeFailNum));
}

QString activityNotice(const OnlineState &s, const QString &webBase, const QString &signedQuery)
{
    const QString page = webBase + QStringLiteral("/TypingActivity/index");
    const QString link = s.isLogin == 1 ? signedLink(page, signedQuery) : page;
    return s.baseCompetitionTips.toHtmlEscaped() + noticeLink(link, QStringLiteral("参与打字活动"));
}

QString unreadNotice(const OnlineState &s, const QString &webBase, const QString &signedQuery)
{
    return QStringLiteral("您有 ")
        + noticeLink(signedLink(webBase, signedQuery), QString::number(s.unreadInfoNum) + QStringLiteral("条未读消息"));
}

int keepLocalDays(const QDate &today)
{
    const int days = AccountRecord::recordDays(myApp::Day, today);
    AccountRecord::applyDayRules(today);
    return days;
}

} // namespace BaseInfo
