/*
 * Covers the way from a service reply to what the program stores and shows. JSON texts are applied
 * to an OnlineState and RecordFigures with known start values, and one named field is read back,
 * which makes "keeps the old value" as testable as "takes the new one". Further tables check the
 * texts and menus made from that state, the local day count kept in myApp, dates written under
 * other locales, and how a login reply is judged. Nothing goes over the network: the replies are
 * built in the rows, and today is passed in where a day count needs it.
 */
#include "app/core/accountrecord.h"
#include "app/core/myapp.h"
#include "app/core/textdate.h"
#include "online/core/baseinfo.h"
#include "online/core/cloudmenus.h"
#include "online/core/loginreply.h"

#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>

// These types serve as column types below; the declarations let QVariant hold them and must come
// before the first addColumn or QFETCH that names them.
Q_DECLARE_METATYPE(QList<ApiResult>)
Q_DECLARE_METATYPE(LoginOutcome::Kind)
Q_DECLARE_METATYPE(QList<MenuEntry>)

namespace
{

// A state and figures that differ from every value the replies below carry.
OnlineState startState()
{
    OnlineState s;
    // One old group is set so that a kept, a replaced and an emptied list can be told apart.
    // Fields not set here hold OnlineState's own defaults, which the "keeps" rows rely on: 900,
    // "v1.82" and update status 1.
    s.cloudGroupNames = QStringList { QStringLiteral("旧群") };
    s.cloudGroupNumbers.insert(QStringLiteral("旧群"), QStringLiteral("5000"));
    return s;
}

RecordFigures startFigures()
{
    RecordFigures f;
    f.dailyRecord = 50;
    f.totalRecord = 500;
    f.totalTime = 60.5;
    return f;
}

// Joins the ordered names with the numbers from the separate hash, so one comparison covers order,
// content and the link between the two. A name missing from the hash shows up as "name=" with
// nothing behind it.
QStringList groups(const OnlineState &s)
{
    QStringList list;
    for (const QString &name : s.cloudGroupNames)
        list << name + QLatin1Char('=') + s.cloudGroupNumbers.value(name);
    return list;
}

QStringList maps(const OnlineState &s)
{
    QStringList list;
    for (const QString &name : s.gameMapNames)
        list << name + QLatin1Char('=') + s.gameMapIds.value(name);
    return list;
}

// The value of one field after a reply, by name.
QVariant field(const OnlineState &s, const RecordFigures &f, const QString &name)
{
    // Lets a row pick its field by text. A name that is not listed gives an invalid QVariant, so a
    // misspelled row fails instead of passing unnoticed.
    const QHash<QString, QVariant> values {
        { QStringLiteral("voiceTypingNum"), s.voiceTypingNum },
        { QStringLiteral("newVersion"), s.newVersion },
        { QStringLiteral("newVersionUpdateStatus"), s.newVersionUpdateStatus },
        { QStringLiteral("voiceToken"), s.voiceToken },
        { QStringLiteral("userScore"), s.userScore },
        { QStringLiteral("userTitle"), s.userTitle },
        { QStringLiteral("isLogin"), s.isLogin },
        { QStringLiteral("tokenRefused"), s.tokenRefused },
        { QStringLiteral("detailsBaseUrl"), s.detailsBaseUrl },
        { QStringLiteral("dailyRecord"), f.dailyRecord },
        { QStringLiteral("totalRecord"), f.totalRecord },
        { QStringLiteral("totalTime"), f.totalTime },
        { QStringLiteral("groups"), groups(s) },
        { QStringLiteral("maps"), maps(s) },
    };
    return values.value(name);
}

} // namespace

// The base information as the service sends it, the texts made from it, the day bookkeeping
// and the login reply.
class TestBaseInfo : public QObject
{
    Q_OBJECT

private slots:
    void reply_data();
    void reply();
    void winRate_data();
    void winRate();
    void standingLineEscapesTheServiceTitle();
    void notices_data();
    void notices();
    void menus_data();
    void menus();
    void localDays_data();
    void localDays();
    void recordDatesOfAnyLocale_data();
    void recordDatesOfAnyLocale();
    void loginReply_data();
    void loginReply();
    void actionTexts();
};

void TestBaseInfo::reply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("expected");

    // Keeps the rows short: the reply goes in as the UTF-8 bytes of the literal, as the JSON
    // parser expects them, and the expected value as a QVariant because the fields differ in type.
    const auto row = [](const char *tag, const char *reply, const char *name, const QVariant &expected) {
        QTest::newRow(tag) << QByteArray(reply) << QString::fromLatin1(name) << expected;
    };
    row("no voiceTypingNum keeps 900", "{\"isLogin\":0}", "voiceTypingNum", 900);
    row("voiceTypingNum", "{\"voiceTypingNum\":1500}", "voiceTypingNum", 1500);
    // A value of the wrong JSON type is treated like a missing one: the text "1500" is not
    // converted and 900 stays.
    row("voiceTypingNum as a text keeps", "{\"voiceTypingNum\":\"1500\"}", "voiceTypingNum", 900);
    row("no newVersion keeps the program version", "{}", "newVersion", QStringLiteral("v1.82"));
    row("newVersion", "{\"newVersion\":\"v1.90\"}", "newVersion", QStringLiteral("v1.90"));
    row("no update status keeps 1", "{}", "newVersionUpdateStatus", 1);
    row("voice token", "{\"voiceToken\":\"vt\"}", "voiceToken", QStringLiteral("vt"));
    row("details address", "{\"shortUrl\":\"https://d.example/\"}", "detailsBaseUrl",
        QStringLiteral("https://d.example/"));
    // The record figures are taken over just from a logged-in reply. Here the 7 is ignored and the
    // local 50 stays; with isLogin 1 in the next row it becomes 7.
    row("day count only when logged in", "{\"isLogin\":0,\"dailyRecord\":7}", "dailyRecord", 50);
    row("day count logged in", "{\"isLogin\":1,\"dailyRecord\":7}", "dailyRecord", 7);
    row("short reply keeps today's count", "{\"isLogin\":1}", "dailyRecord", 50);
    row("null keeps", "{\"isLogin\":1,\"totalRecord\":null}", "totalRecord", 500);
    row("total time", "{\"isLogin\":1,\"totalTime\":12.5}", "totalTime", 12.5);
    // 1.5 is a JSON number but not a whole one, so it is neither rounded nor cut off; the score
    // keeps its 0.
    row("non-integral score keeps", "{\"isLogin\":1,\"score\":1.5}", "userScore", 0);
    row("title", "{\"isLogin\":1,\"title\":\"侠客\"}", "userTitle", QStringLiteral("侠客"));
    row("isLogin as a text keeps", "{\"isLogin\":\"1\"}", "isLogin", 0);
    // The token counts as refused when the service says so with the number 0. A missing isLogin or
    // the text "0" must not be read as a refusal, though isLogin itself is 0 in those cases too.
    row("token refused", "{\"isLogin\":0}", "tokenRefused", true);
    row("token accepted", "{\"isLogin\":1}", "tokenRefused", false);
    row("no isLogin refuses nothing", "{}", "tokenRefused", false);
    row("isLogin as a text refuses nothing", "{\"isLogin\":\"0\"}", "tokenRefused", false);
    // A group is taken when its number is a JSON string that reads as a number above 1000: "1001"
    // passes and "1000" does not. A skipped group still means that a list was sent, so the old
    // group is gone and the result is empty.
    row("group above 1000", "{\"groupList\":[{\"group_name\":\"丙\",\"group_number\":\"1001\"}]}", "groups",
        QStringList { QStringLiteral("丙=1001") });
    row("numeric group number skipped", "{\"groupList\":[{\"group_name\":\"甲\",\"group_number\":12345}]}", "groups",
        QStringList());
    row("small group number skipped", "{\"groupList\":[{\"group_name\":\"乙\",\"group_number\":\"1000\"}]}", "groups",
        QStringList());
    row("group number not a number", "{\"groupList\":[{\"group_name\":\"丁\",\"group_number\":\"12ab\"}]}", "groups",
        QStringList());
    // The names stay in the order sent, B before A, and the stray 7 among the objects is passed
    // over without spoiling the rest.
    row("groups in reply order",
        "{\"groupList\":[{\"group_name\":\"B\",\"group_number\":\"2001\"},{\"group_name\":\"A\",\"group_number\":"
        "\"2002\"},7]}",
        "groups", QStringList { QStringLiteral("B=2001"), QStringLiteral("A=2002") });
    row("no group list keeps the groups", "{}", "groups", QStringList { QStringLiteral("旧群=5000") });
    // An object where an array belongs is no list at all and keeps the old groups, whereas a real
    // but empty array in the next row clears them.
    row("group list of another type keeps", "{\"groupList\":{}}", "groups",
        QStringList { QStringLiteral("旧群=5000") });
    row("empty group list empties", "{\"groupList\":[]}", "groups", QStringList());
    // Maps have no lower limit, so id "3" is kept. The numeric id 4 is not a string and reads as
    // empty, yet the map keeps its name in the list.
    row("game maps unfiltered", "{\"gameMapList\":[{\"map_name\":\"一\",\"id\":\"3\"},{\"map_name\":\"二\",\"id\":4}]}",
        "maps", QStringList { QStringLiteral("一=3"), QStringLiteral("二=") });
}

void TestBaseInfo::reply()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, name);
    QFETCH(QVariant, expected);
    OnlineState state = startState();
    RecordFigures figures = startFigures();
    // Text that does not parse yields an empty object, which acts like the reply {}. A typing
    // error in a "keeps" row could therefore go unseen, so check the JSON when adding one.
    BaseInfo::apply(QJsonDocument::fromJson(reply).object(), state, figures);
    QCOMPARE(field(state, figures, name), expected);
}

// The rate is successes divided by all challenges, with two decimals: 3 / (3 + 1) gives 75.00% and
// 2 / 3 is rounded up to 66.67%. With no challenges the sum is 0, and the answer has to be 0.00%
// without dividing.
void TestBaseInfo::winRate_data()
{
    QTest::addColumn<int>("successes");
    QTest::addColumn<int>("failures");
    QTest::addColumn<QString>("rate");
    QTest::newRow("no challenges") << 0 << 0 << QStringLiteral("0.00%");
    QTest::newRow("three of four") << 3 << 1 << QStringLiteral("75.00%");
    QTest::newRow("one of three") << 1 << 2 << QStringLiteral("33.33%");
    QTest::newRow("only lost") << 0 << 5 << QStringLiteral("0.00%");
    QTest::newRow("only won") << 2 << 0 << QStringLiteral("100.00%");
    QTest::newRow("two of three rounds up") << 2 << 1 << QStringLiteral("66.67%");
}

void TestBaseInfo::winRate()
{
    QFETCH(int, successes);
    QFETCH(int, failures);
    QFETCH(QString, rate);
    QCOMPARE(BaseInfo::winRate(successes, failures), rate);
}

// The title comes from the service and lands in rich text, so its angle brackets must arrive as
// &lt; and &gt;. The %1 in it has to survive as well: if the line were filled by chained arg()
// calls, a later one would take it for a place marker. The win rate at the end follows from the 3
// won and 1 lost challenges.
void TestBaseInfo::standingLineEscapesTheServiceTitle()
{
    OnlineState s;
    s.userScore = 120;
    s.userDiamond = 3;
    s.userForce = 45;
    s.userTitle = QStringLiteral("<a href='x'>侠客</a> %1");
    s.challengeSuccessNum = 3;
    s.challengeFailNum = 1;
    QCOMPARE(BaseInfo::standingLine(s),
        QStringLiteral(
            "积分：120 云钻：3 武力值：45 头衔：&lt;a href='x'&gt;侠客&lt;/a&gt; %1 挑战成功：3次 挑战失败：1次 "
            "胜率：75.00%"));
}

// The activity link carries the query just when logged in, while the unread link carries it in
// both cases. The tips text is escaped, but the link built around it must stay working markup.
void TestBaseInfo::notices_data()
{
    QTest::addColumn<int>("isLogin");
    QTest::addColumn<QString>("activity");
    QTest::addColumn<QString>("unread");

    const QString tips = QStringLiteral("今日活动<b>");
    QTest::newRow("logged in")
        << 1
        << QStringLiteral(
               "今日活动&lt;b&gt;<a href='https://t.example/index.php/TypingActivity/index?from=pc&sign=%2B1'>"
               "参与打字活动</a>")
        << QStringLiteral("您有 <a href='https://t.example/index.php?from=pc&sign=%2B1'>3条未读消息</a>");
    QTest::newRow("logged out") << 0
                                << QStringLiteral(
                                       "今日活动&lt;b&gt;<a href='https://t.example/index.php/TypingActivity/"
                                       "index'>参与打字活动</a>")
                                << QStringLiteral(
                                       "您有 <a href='https://t.example/index.php?from=pc&sign=%2B1'>3条未读消息</a>");
}

void TestBaseInfo::notices()
{
    QFETCH(int, isLogin);
    QFETCH(QString, activity);
    QFETCH(QString, unread);
    OnlineState s;
    s.isLogin = isLogin;
    s.baseCompetitionTips = QStringLiteral("今日活动<b>");
    s.unreadInfoNum = 3;
    const QString webBase = QStringLiteral("https://t.example/index.php");
    // The "%2B" must come out unchanged: decoding would turn it into a plus sign, and an arg()
    // call made after inserting it could mistake "%2" for a place marker.
    const QString query = QStringLiteral("from=pc&sign=%2B1");
    QCOMPARE(BaseInfo::activityNotice(s, webBase, query), activity);
    QCOMPARE(BaseInfo::unreadNotice(s, webBase, query), unread);
    // The link of a deployment address cannot end its attribute.
    QVERIFY(
        !BaseInfo::activityNotice(s, QStringLiteral("https://t.example/'><b>"), query).contains(QLatin1String("'><")));
}

// The entry for automatic switching names the action, so it offers to switch off while the feature
// is on. The service's own map names come first, followed by the three fixed entries; unlike the
// group menu there is no separator between them.
void TestBaseInfo::menus_data()
{
    QTest::addColumn<bool>("autoChange");
    QTest::addColumn<QList<MenuEntry>>("maps");
    const QList<MenuEntry> head { { MenuEntry::ServiceName, QStringLiteral("跳过关卡") },
        { MenuEntry::ServiceName, QStringLiteral("一") } };
    QTest::newRow("automatic switch on") << true
                                         << head
            + QList<MenuEntry> { { MenuEntry::AutoSwitchOff, QStringLiteral("关闭自动切换关卡") },
                  { MenuEntry::HowToPlay, QStringLiteral("玩法介绍") },
                  { MenuEntry::SkipLevel, QStringLiteral("跳过关卡") } };
    QTest::newRow("automatic switch off") << false
                                          << head
            + QList<MenuEntry> { { MenuEntry::AutoSwitchOn, QStringLiteral("开启自动切换关卡") },
                  { MenuEntry::HowToPlay, QStringLiteral("玩法介绍") },
                  { MenuEntry::SkipLevel, QStringLiteral("跳过关卡") } };
}

void TestBaseInfo::menus()
{
    QFETCH(bool, autoChange);
    QFETCH(QList<MenuEntry>, maps);
    OnlineState s;
    // Service names that read like the fixed entries stay service names.
    s.cloudGroupNames = QStringList { QStringLiteral("查看云跟打排行"), QStringLiteral("甲") };
    s.gameMapNames = QStringList { QStringLiteral("跳过关卡"), QStringLiteral("一") };
    // The same text appears twice, once as a service name and once as the fixed ranking entry. The
    // kind tells them apart, so a caller must act on the kind and not on the text.
    const QList<MenuEntry> groups { { MenuEntry::ServiceName, QStringLiteral("查看云跟打排行") },
        { MenuEntry::ServiceName, QStringLiteral("甲") }, { MenuEntry::Separator, QString() },
        { MenuEntry::CloudRanking, QStringLiteral("查看云跟打排行") },
        { MenuEntry::CloudRules, QStringLiteral("云跟打规则") },
        { MenuEntry::TypingClub, QStringLiteral("打字俱乐部") } };
    QCOMPARE(CloudMenus::cloudGroupEntries(s), groups);
    QCOMPARE(CloudMenus::gameMapEntries(s, autoChange), maps);
}

// keepLocalDays returns the number of days since Day, both ends counted, and brings the stored
// days up to date. Nine days back gives 10. If Day2 lies before today, the day's count goes from
// 30 to 0 and Day2 becomes today; if it is today, the 30 stays. Day itself is set just on the
// first start, where it is empty and Jilu is 0.
void TestBaseInfo::localDays_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("day2");
    QTest::addColumn<int>("tempJilu");
    QTest::addColumn<int>("jilu");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("dayAfter");
    QTest::addColumn<QString>("day2After");
    QTest::addColumn<int>("tempJiluAfter");

    const QDate today(2025, 3, 10);
    const auto text = [](const QDate &d) { return AccountRecord::dateText(d); };
    const QString t = text(today);
    QTest::newRow("first start") << QString() << QString() << 0 << 0 << 1 << t << t << 0;
    QTest::newRow("first start of a new day")
        << text(today.addDays(-9)) << text(today.addDays(-1)) << 30 << 900 << 10 << text(today.addDays(-9)) << t << 0;
    QTest::newRow("same day") << text(today.addDays(-2)) << t << 30 << 900 << 3 << text(today.addDays(-2)) << t << 30;
    QTest::newRow("nothing typed yet, old day")
        << text(today.addDays(-2)) << QString() << 0 << 900 << 3 << text(today.addDays(-2)) << t << 0;
    // Both dates are in Chinese text form. 5 March to 10 March gives 5 + 1 = 6 days, and Day2 is
    // recognised as yesterday, so the count restarts. Day keeps its old spelling and is not
    // rewritten.
    QTest::newRow("first day written under another locale")
        << QStringLiteral("周三 3月 5 2025") << QStringLiteral("周日 3月 9 2025") << 30 << 900 << 6
        << QStringLiteral("周三 3月 5 2025") << t << 0;
    // A start two days ahead gives -2 + 1 = -1; the number is passed on without a lower limit.
    QTest::newRow("first day after today")
        << text(today.addDays(2)) << t << 5 << 900 << -1 << text(today.addDays(2)) << t << 5;
}

void TestBaseInfo::localDays()
{
    QFETCH(QString, day);
    QFETCH(QString, day2);
    QFETCH(int, tempJilu);
    QFETCH(int, jilu);
    QFETCH(int, days);
    QFETCH(QString, dayAfter);
    QFETCH(QString, day2After);
    QFETCH(int, tempJiluAfter);
    myApp::Day = day;
    myApp::Day2 = day2;
    myApp::TempJilu = tempJilu;
    myApp::Jilu = jilu;
    QCOMPARE(BaseInfo::keepLocalDays(QDate(2025, 3, 10)), days);
    QCOMPARE(myApp::Day, dayAfter);
    QCOMPARE(myApp::Day2, day2After);
    QCOMPARE(myApp::TempJilu, tempJiluAfter);
}

// Records may have been written under a different system language, so the month is accepted as a
// name or a number with a suffix, and surplus blanks are ignored. Text that cannot be a date gives
// the invalid QDate, including a real month with a day it lacks, such as 31 September.
void TestBaseInfo::recordDatesOfAnyLocale_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("english") << QStringLiteral("Mon Sep 30 2024") << QDate(2024, 9, 30);
    QTest::newRow("chinese") << QStringLiteral("周一 9月 30 2024") << QDate(2024, 9, 30);
    QTest::newRow("german") << QStringLiteral("Mo. Sept. 30 2024") << QDate(2024, 9, 30);
    QTest::newRow("extra blanks") << QStringLiteral("  周一  9月 30   2024 ") << QDate(2024, 9, 30);
    QTest::newRow("empty") << QString() << QDate();
    QTest::newRow("no date") << QStringLiteral("garbage") << QDate();
    QTest::newRow("unknown month") << QStringLiteral("Mon Foo 30 2024") << QDate();
    QTest::newRow("month 13") << QStringLiteral("周一 13月 30 2024") << QDate();
    QTest::newRow("day 31 of september") << QStringLiteral("Mon Sep 31 2024") << QDate();
}

void TestBaseInfo::recordDatesOfAnyLocale()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(readTextDate(text), date);
    // Every month as Qt's text date writes it under a few locales reads back.
    if (!date.isValid())
        return;
    // Writes dates in the order weekday, month, day, year under nine locales and reads them back
    // with no hint of the language. This catches month names that are cut short, carry a dot or
    // look alike in two languages.
    for (const char *name : { "zh_CN", "zh_TW", "de_DE", "fr_FR", "ru_RU", "ja_JP", "ko_KR", "ar_EG", "es_ES" }) {
        const QLocale locale { QString(QLatin1String(name)) };
        for (int month = 1; month <= 12; ++month) {
            // Day 28 exists in all twelve months, so the date is valid whichever month the loop
            // has reached.
            const QDate d(2024, month, 28);
            // Names come from the locale but day and year from QString::number, which writes plain
            // ASCII digits, so the Arabic row tests the month names and not foreign digits.
            const QString written = locale.dayName(d.dayOfWeek(), QLocale::ShortFormat) + QLatin1Char(' ')
                + locale.monthName(month, QLocale::ShortFormat) + QLatin1Char(' ') + QString::number(d.day())
                + QLatin1Char(' ') + QString::number(d.year());
            QVERIFY2(readTextDate(written) == d, qPrintable(written));
        }
    }
}

// Code 0 is accepted only if its message is a JSON object with a non-empty text token. Code 1 is a
// refusal and passes the service's message on to the user. Code -1, a failed request, an empty
// result list and an unusable account all end as NetworkError, and another code such as 2 is
// ignored.
void TestBaseInfo::loginReply_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<ApiResult>>("results");
    QTest::addColumn<LoginOutcome::Kind>("kind");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("message");

    const QString account = QStringLiteral("{\"userId\":\"17\",\"username\":\"小梭\",\"token\":\"t-1\"}");
    const auto one = [](int code, const QString &msg) { return QList<ApiResult> { ApiResult(code, msg) }; };
    QTest::newRow("network failure") << false << QList<ApiResult>() << LoginOutcome::NetworkError << QString()
                                     << QString() << QString();
    QTest::newRow("no result") << true << QList<ApiResult>() << LoginOutcome::NetworkError << QString() << QString()
                               << QString();
    QTest::newRow("error -1") << true << one(-1, QStringLiteral("x")) << LoginOutcome::NetworkError << QString()
                              << QString() << QString();
    QTest::newRow("accepted") << true << one(0, account) << LoginOutcome::Accepted << QStringLiteral("小梭")
                              << QStringLiteral("t-1") << QString();
    // Without a token the login could not be used later, so a success code alone is not enough.
    // The name that was sent is dropped too: the outcome stays empty rather than half filled.
    QTest::newRow("accepted without token")
        << true << one(0, QStringLiteral("{\"userId\":\"17\",\"username\":\"小梭\"}")) << LoginOutcome::NetworkError
        << QString() << QString() << QString();
    QTest::newRow("accepted with empty token")
        << true << one(0, QStringLiteral("{\"username\":\"小梭\",\"token\":\"\"}")) << LoginOutcome::NetworkError
        << QString() << QString() << QString();
    QTest::newRow("accepted with numeric token")
        << true << one(0, QStringLiteral("{\"username\":\"小梭\",\"token\":5}")) << LoginOutcome::NetworkError
        << QString() << QString() << QString();
    QTest::newRow("accepted, message no json")
        << true << one(0, QStringLiteral("ok")) << LoginOutcome::NetworkError << QString() << QString() << QString();
    QTest::newRow("refused") << true << one(1, QStringLiteral("密码错误")) << LoginOutcome::Refused << QString()
                             << QString() << QStringLiteral("密码错误");
    // An ignored reply also loses its text; the message is expected back just for a refusal.
    QTest::newRow("other code") << true << one(2, QStringLiteral("稍后")) << LoginOutcome::Ignored << QString()
                                << QString() << QString();
    // A refusal followed by an acceptance counts as accepted, and the refusal's "no" must not
    // remain in the message.
    QTest::newRow("the last result decides")
        << true << QList<ApiResult> { ApiResult(1, QStringLiteral("no")), ApiResult(0, account) }
        << LoginOutcome::Accepted << QStringLiteral("小梭") << QStringLiteral("t-1") << QString();
}

void TestBaseInfo::loginReply()
{
    QFETCH(bool, ok);
    QFETCH(QList<ApiResult>, results);
    QFETCH(LoginOutcome::Kind, kind);
    QFETCH(QString, userName);
    QFETCH(QString, token);
    QFETCH(QString, message);
    const LoginOutcome outcome = LoginOutcome::fromReply(ok, results);
    QCOMPARE(outcome.kind, kind);
    QCOMPARE(outcome.userName, userName);
    QCOMPARE(outcome.token, token);
    QCOMPARE(outcome.message, message);
    // The row without a token does send userId 17, yet the id has to be empty there: it is handed
    // out with an accepted login and not before.
    QCOMPARE(outcome.userId, kind == LoginOutcome::Accepted ? QStringLiteral("17") : QString());
}

// The token decides and not the name. With a token the pair of entries greets the user and offers
// to log out; with an empty token it reads login and register, even though the name "小梭" is still
// stored.
void TestBaseInfo::actionTexts()
{
    QCOMPARE(AccountActionTexts::forStoredAccount(QStringLiteral("t"), QStringLiteral("小梭")).login,
        QStringLiteral("欢迎您，小梭"));
    QCOMPARE(AccountActionTexts::forStoredAccount(QStringLiteral("t"), QStringLiteral("小梭")).registerText,
        QStringLiteral("退出"));
    QCOMPARE(AccountActionTexts::forStoredAccount(QString(), QStringLiteral("小梭")).login, QStringLiteral("登录"));
    QCOMPARE(
        AccountActionTexts::forStoredAccount(QString(), QStringLiteral("小梭")).registerText, QStringLiteral("注册"));
}

QTEST_GUILESS_MAIN(TestBaseInfo)
#include "tst_baseinfo.moc"
