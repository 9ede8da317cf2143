#include "app/core/myapp.h"
#include "mainwindow/core/typingsession.h"
#include "online/core/competitions.h"
#include "online/core/gamemap.h"
#include "online/core/httpapi.h"
#include "online/core/sectchallenges.h"
#include "tests/support/onlinetextstest.h"
#include "tests/support/uploadfixture.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

#include <memory>

using namespace UploadFixture;

namespace
{

const QByteArray levelPath = "/index.php/Api/GameLevel/getGameLevelText";
const QByteArray skipPath = "/index.php/Api/GameLevel/skipGameLevel";
const QByteArray challengePath = "/index.php/Api/Sect/sectChallenge";
const QByteArray airdropPath = "/index.php/Api/AirdropText/getCurrentAirdropText";

} // namespace

// The game map and the airdrop against the test service: the menu by its entries' kinds, a
// level played at once as a challenge, skipping, and the airdrop's challenge window.
class TestGameMap : public OnlineTextsTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuNeedsALogin();
    void autoSwitchToggles();
    void entriesAreKnownByTheirKind();
    void levelIsPlayedAtOnce();
    void levelFailures_data();
    void levelFailures();
    void skipLevel_data();
    void skipLevel();
    void airdrop();
    void airdropOutsideFollowMode();
    void airdropFailures_data();
    void airdropFailures();

private:
    std::unique_ptr<GameMap> map;
};

void TestGameMap::initTestCase()
{
    QVERIFY(startService());
}

void TestGameMap::init()
{
    setUpTest();
    host->state.gameMapIds.insert(QStringLiteral("江南"), QStringLiteral("3"));
    host->state.gameMapIds.insert(QStringLiteral("玩法介绍"), QStringLiteral("4"));
    map = std::make_unique<GameMap>(*session, *host);
    service.setFixture(levelPath,
        objectReply({ { QStringLiteral("challengeTextName"), QStringLiteral("关卡文") },
            { QStringLiteral("challengeUserId"), QStringLiteral("77") },
            { QStringLiteral("challengeDesc"), QStringLiteral("第一关：<b>击败</b>老王") } }));
    service.setFixture(challengePath,
        objectReply({ { QStringLiteral("name"), QStringLiteral("关卡文") },
            { QStringLiteral("content"), QStringLiteral("白日依山尽") },
            { QStringLiteral("skill_key"), QStringLiteral("c") } }));
    service.setFixture(skipPath, reply(0, QStringLiteral("ok")));
    service.setFixture(airdropPath,
        objectReply({ { QStringLiteral("name"), QStringLiteral("空投文") }, { QStringLiteral("airdrop_id"), 31 } }));
}

void TestGameMap::cleanup()
{
    map.reset();
    tearDownTest();
}

void TestGameMap::menuNeedsALogin()
{
    logOut();
    for (const MenuEntry::Kind kind :
        { MenuEntry::ServiceName, MenuEntry::HowToPlay, MenuEntry::SkipLevel, MenuEntry::AutoSwitchOff }) {
        host->events.clear();
        QVERIFY(!map->gameMapMenuActionClick({ kind, QStringLiteral("江南") }));
        QCOMPARE(host->events, QStringList { QStringLiteral("box 请先登录！（软件最大化后点击右上角菜单登录）") });
    }
    QVERIFY(myApp::AutoChangeAnce);
    QVERIFY(!map->levelApi && !map->skipApi);
}

void TestGameMap::autoSwitchToggles()
{
    myApp::AutoChangeAnce = false;
    const std::optional<MenuEntry> on
        = map->gameMapMenuActionClick({ MenuEntry::AutoSwitchOn, QStringLiteral("开启自动切换关卡") });
    QVERIFY(on);
    QCOMPARE(*on, (MenuEntry { MenuEntry::AutoSwitchOff, QStringLiteral("关闭自动切换关卡") }));
    QVERIFY(myApp::AutoChangeAnce);
    myApp::ResetConfigToDefaults();
    myApp::AutoChangeAnce = false;
    myApp::ReadConfig();
    QVERIFY(myApp::AutoChangeAnce); // written

    const std::optional<MenuEntry> off = map->gameMapMenuActionClick(*on);
    QCOMPARE(*off, (MenuEntry { MenuEntry::AutoSwitchOn, QStringLiteral("开启自动切换关卡") }));
    myApp::ResetConfigToDefaults();
    myApp::ReadConfig();
    QVERIFY(!myApp::AutoChangeAnce);
    QVERIFY(host->events.isEmpty());
}

void TestGameMap::entriesAreKnownByTheirKind()
{
    // A map that the service calls like a fixed entry is a map.
    map->gameMapMenuActionClick({ MenuEntry::ServiceName, QStringLiteral("玩法介绍") });
    waitFor(map->levelApi);
    QCOMPARE(ownFields(service.requestsTo(levelPath).constLast()), QStringList { QStringLiteral("gameMapId=4") });
    QVERIFY(host->pages.isEmpty());

    map->gameMapMenuActionClick({ MenuEntry::HowToPlay, QStringLiteral("玩法介绍") });
    QCOMPARE(host->pages, QList<WebPage> { WebPage::GameMapRules });

    // 跳过关卡 asks first; declined, nothing is sent.
    host->answers = { false };
    host->events.clear();
    map->gameMapMenuActionClick({ MenuEntry::SkipLevel, QStringLiteral("跳过关卡") });
    QCOMPARE(host->events, QStringList { QStringLiteral("ask 是否消耗积分跳过该关卡？") });
    QVERIFY(!map->skipApi);

    // A map missing from the base information asks for an empty id.
    map->gameMapMenuActionClick({ MenuEntry::ServiceName, QStringLiteral("无名") });
    waitFor(map->levelApi);
    QCOMPARE(ownFields(service.requestsTo(levelPath).constLast()), QStringList());
}

void TestGameMap::levelIsPlayedAtOnce()
{
    map->gameMapMenuActionClick({ MenuEntry::ServiceName, QStringLiteral("江南") });
    QCOMPARE(session->competition.gameMapId, QStringLiteral("3"));
    waitFor(map->levelApi);
    waitForChained(challengePath, 1, map->challengeApi);
    QCOMPARE(ownFields(service.requestsTo(challengePath).constLast()),
        (QStringList { QStringLiteral("challengeTextName=关卡文"), QStringLiteral("challengeUserId=77"),
            QStringLiteral("competitionType=-1") }));
    QCOMPARE(session->text.segmentNumber, 1);
    QCOMPARE(session->text.currentText, QStringLiteral("白日依山尽"));
    QVERIFY(session->text.systemText);
    QCOMPARE(session->text.isGameMapChallenge, 1);
    QCOMPARE(session->text.challengeFlag, QStringLiteral("2"));
    QCOMPARE(session->skillKey, QStringLiteral("67"));
    QCOMPARE(session->competition.challengeUserId, QStringLiteral("77"));
    QCOMPARE(session->competition.challengeDesc, QStringLiteral("第一关：<b>击败</b>老王"));
    QCOMPARE(session->origin.challengeKind, int(TextChallengeKind));
    // The level's description is the lasting notice, after the loader's.
    QCOMPARE(host->notices(),
        (QStringList { QStringLiteral("载文成功！|500"), QStringLiteral("第一关：&lt;b&gt;击败&lt;/b&gt;老王|-1") }));
}

void TestGameMap::levelFailures_data()
{
    QTest::addColumn<FakeHttpService::Fixture>("level");
    QTest::addColumn<FakeHttpService::Fixture>("challenge");
    QTest::addColumn<bool>("challenged"); // the level asked for its challenge
    QTest::addColumn<QStringList>("notices");
    const FakeHttpService::Fixture good = objectReply({ { QStringLiteral("name"), QStringLiteral("关卡文") },
        { QStringLiteral("content"), QStringLiteral("白日依山尽") } });
    const FakeHttpService::Fixture level
        = objectReply({ { QStringLiteral("challengeTextName"), QStringLiteral("关卡文") } });
    QTest::newRow("level error") << reply(2, QStringLiteral("<i>通关</i>")) << good << false
                                 << QStringList { QStringLiteral("&lt;i&gt;通关&lt;/i&gt;|1500") };
    QTest::newRow("level request failed")
        << status(500) << good << false << QStringList { QStringLiteral("网络错误！|1500") };
    QTest::newRow("challenge error stays")
        << level << reply(1, QStringLiteral("次数不足")) << true << QStringList { QStringLiteral("次数不足|-1") };
    QTest::newRow("challenge request failed")
        << level << dropped() << true << QStringList { QStringLiteral("网络错误！|1500") };
    QTest::newRow("challenge without content")
        << level << objectReply({ { QStringLiteral("name"), QStringLiteral("关卡文") } }) << true << QStringList();
    QTest::newRow("challenge message no object")
        << level << reply(0, QStringLiteral("关卡文")) << true << QStringList();
}

void TestGameMap::levelFailures()
{
    QFETCH(FakeHttpService::Fixture, level);
    QFETCH(FakeHttpService::Fixture, challenge);
    QFETCH(bool, challenged);
    QFETCH(QStringList, notices);
    service.setFixture(levelPath, level);
    service.setFixture(challengePath, challenge);
    session->text.currentText = QStringLiteral("原文");
    session->competition.challengeUserId = QStringLiteral("5");
    map->getGameLevelText(QStringLiteral("-1"));
    waitFor(map->levelApi);
    if (challenged)
        waitForChained(challengePath, 1, map->challengeApi);
    QCOMPARE(host->notices(), notices);
    QCOMPARE(session->text.currentText, QStringLiteral("原文"));
    QCOMPARE(session->text.isGameMapChallenge, 0);
    QCOMPARE(session->competition.challengeUserId, QStringLiteral("5"));
}

void TestGameMap::skipLevel_data()
{
    QTest::addColumn<bool>("levelCurrent");
    QTest::addColumn<int>("levelRequests");
    QTest::newRow("a level text is current") << true << 1;
    QTest::newRow("another text is current") << false << 0;
}

void TestGameMap::skipLevel()
{
    QFETCH(bool, levelCurrent);
    QFETCH(int, levelRequests);
    myApp::AutoChangeAnce = false;
    session->text.isGameMapChallenge = levelCurrent ? 1 : 0;
    map->gameMapMenuActionClick({ MenuEntry::SkipLevel, QStringLiteral("跳过关卡") });
    waitFor(map->skipApi);
    QCOMPARE(host->notices().value(0), QStringLiteral("跳过当前关卡成功！|1500"));
    QCOMPARE(ownFields(service.requestsTo(skipPath).constLast()), QStringList());
    if (levelRequests)
        waitForChained(challengePath, 1, map->challengeApi);
    QCOMPARE(service.requestsTo(levelPath).size(), levelRequests);
    if (levelRequests)
        QCOMPARE(ownFields(service.requestsTo(levelPath).constLast()), QStringList { QStringLiteral("gameMapId=-1") });

    host->events.clear();
    service.setFixture(skipPath, reply(1, QStringLiteral("积分不足")));
    map->skipGameLevel();
    waitFor(map->skipApi);
    QCOMPARE(host->notices(), QStringList { QStringLiteral("积分不足|1500") });
    host->events.clear();
    service.setFixture(skipPath, status(404));
    map->skipGameLevel();
    waitFor(map->skipApi);
    QCOMPARE(host->notices(), QStringList { QStringLiteral("网络错误！|1500") });
}

void TestGameMap::airdrop()
{
    session->competition.currentAirdropId = QStringLiteral("8");
    session->origin.airdropTitle = QStringLiteral("旧空投");
    map->getCurrentAirdropTextSlot();
    // Forgotten before the reply: a failed fetch leaves no airdrop.
    QCOMPARE(session->competition.currentAirdropId, QStringLiteral("-1"));
    QVERIFY(session->origin.airdropTitle.isEmpty());
    waitFor(map->airdropApi);
    QCOMPARE(ownFields(service.requestsTo(airdropPath).constLast()), QStringList());
    // An id sent as a number is read as the number it is.
    QCOMPARE(session->competition.currentAirdropId, QStringLiteral("31"));
    QCOMPARE(session->origin.airdropTitle, QStringLiteral("空投文"));
    QCOMPARE(host->events, QStringList { QStringLiteral("text challenge 空投文") });
}

void TestGameMap::airdropOutsideFollowMode()
{
    // The challenge window's own tests: the typing mode first.
    Competitions competitions(*session, *host);
    SectChallenges challenges(*session, *host, competitions);
    int windows = 0;
    challenges.openWindow = [&windows](const PreparedChallenge &) { ++windows; };
    host->textChallenge = [&challenges](const QString &name) { challenges.openTextChallenge(name); };
    session->typingMode = FreeMode;
    map->getCurrentAirdropText();
    waitFor(map->airdropApi);
    QCOMPARE(session->origin.airdropTitle, QStringLiteral("空投文"));
    QCOMPARE(session->competition.currentAirdropId, QStringLiteral("31"));
    QCOMPARE(host->eventsOf(QStringLiteral("box ")), QStringList { QStringLiteral("请先切换至跟打模式！") });
    QCOMPARE(windows, 0);
}

void TestGameMap::airdropFailures_data()
{
    QTest::addColumn<FakeHttpService::Fixture>("fixture");
    QTest::addColumn<QStringList>("notices");
    QTest::newRow("service error") << reply(1, QStringLiteral("暂无空投"))
                                   << QStringList { QStringLiteral("暂无空投|3000") };
    QTest::newRow("request failed") << dropped() << QStringList { QStringLiteral("网络错误！|1500") };
    QTest::newRow("no name") << objectReply({ { QStringLiteral("airdrop_id"), QStringLiteral("5") } }) << QStringList();
}

void TestGameMap::airdropFailures()
{
    QFETCH(FakeHttpService::Fixture, fixture);
    QFETCH(QStringList, notices);
    service.setFixture(airdropPath, fixture);
    map->getCurrentAirdropText();
    waitFor(map->airdropApi);
    QCOMPARE(host->notices(), notices);
    QVERIFY(host->eventsOf(QStringLiteral("text challenge")).isEmpty());
    QCOMPARE(session->competition.currentAirdropId, QStringLiteral("-1"));
}

QTEST_GUILESS_MAIN(TestGameMap)
#include "tst_gamemap.moc"
