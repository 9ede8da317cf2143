/*
 * Runs the Competitions slots against a fake HTTP service and checks what is asked, sent, loaded
 * and played. A slot puts its questions to the fake host and sends a request; the handled reply
 * writes the text to the session and leaves its steps in host->events, which the tests compare in
 * order. init() builds a fresh Competitions over the base class's session and host and joins the
 * host's music calls to a BackgroundMusic with a fake player. runAndWait() carries a test from the
 * slot to the handled reply; tests that expect no request call the slot themselves.
 */
#include "app/core/myapp.h"
#include "features/core/music.h"
#include "mainwindow/core/typingmodes.h"
#include "mainwindow/core/typingsession.h"
#include "online/core/competitions.h"
#include "online/core/httpapi.h"
#include "tests/support/fakemediahost.h"
#include "tests/support/onlinetextstest.h"
#include "tests/support/uploadfixture.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

#include <memory>

using namespace UploadFixture;

namespace
{

const QByteArray contentPath = "/index.php/Api/Text/getContent";
const QByteArray musicPath = "/index.php/Api/Music/getMusic";

using Slot = void (Competitions::*)();

// A complete reply that loads; tests change or remove fields of it. The tips hold markup so that
// escaping shows, and skill_key is a single small letter, the form that is accepted.
QJsonObject competitionText()
{
    return QJsonObject { { QStringLiteral("period"), QStringLiteral("42") },
        { QStringLiteral("name"), QStringLiteral("赛文") }, { QStringLiteral("content"), QStringLiteral("春眠不觉晓") },
        { QStringLiteral("tips"), QStringLiteral("<b>加油</b>") },
        { QStringLiteral("winner_music_url"), QStringLiteral("https://music.example/top.mp3") },
        { QStringLiteral("url"), QStringLiteral("https://audio.example/voice.mp3") },
        { QStringLiteral("skill_key"), QStringLiteral("q") } };
}

// The competition menu's slot of each kind.
Slot entrySlot(int kind)
{
    // Kind 3 does not exist. For a kind that is not listed value() gives a null member pointer,
    // which must not be called, so the data rows use listed kinds.
    static const QHash<int, Slot> entries { { 0, &Competitions::getNormalCompetitionTextSlot },
        { 1, &Competitions::voiceCompetitionSlot }, { 2, &Competitions::jbsaiwenSlot },
        { 4, &Competitions::keyGodSlot }, { 5, &Competitions::masterCompetitionSlot } };
    return entries.value(kind);
}

} // namespace

// The competitions against the test service: each kind's request, what it asks, the segment
// number and mode its text loads under, and every way a reply can fail.
class TestCompetitions : public OnlineTextsTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void kindTable();
    void kinds_data();
    void kinds();
    void tournamentWithoutMusic();
    void listenAndTypeRefusedShowsTheTextAgain();
    void masterModeWithoutMusicComesFirst();
    void masterCompetitionKeepsItsMode();
    void skillKey_data();
    void skillKey();
    void winnerMusicMustBeAWebAddress_data();
    void winnerMusicMustBeAWebAddress();
    void failedReplies_data();
    void failedReplies();
    void outsideTextsLoadLiterally();
    void nothingIsSent_data();
    void nothingIsSent();
    void realAbilityCompetition();

private:
    // Runs the slot, answering its questions as `answers` say, and waits for the reply of
    // `kind` to have been handled.
    void runAndWait(Slot slot, int kind);

    std::unique_ptr<Competitions> competitions;
    // The music feature's rules, playing through a fake player.
    std::unique_ptr<FakeMediaHost> media;
    // Made from *media, which has to outlive it; cleanup() therefore resets it first.
    std::unique_ptr<BackgroundMusic> music;
};

void TestCompetitions::initTestCase()
{
    QVERIFY(startService());
}

void TestCompetitions::init()
{
    setUpTest();
    service.setFixture(contentPath, objectReply(competitionText()));
    // The number that the tournament's question names as its price (30积分).
    host->state.tournamentScore = 30;
    competitions = std::make_unique<Competitions>(*session, *host);
    media = std::make_unique<FakeMediaHost>();
    media->mode = FollowMode;
    music = std::make_unique<BackgroundMusic>(*media);
    host->music = [this](const QString &url) { music->playMusic(url); };
    // Background music asked for through the host takes its track from the music service, hence
    // the reply stored for musicPath below.
    host->serviceMusic = [this] { music->changeMusicSlot(); };
    service.setFixture(
        musicPath, objectReply({ { QStringLiteral("url"), QStringLiteral("https://music.example/bg.mp3") } }));
}

void TestCompetitions::cleanup()
{
    // Users go before what they use: competitions before the base class tears down, music before
    // media.
    competitions.reset();
    music.reset();
    media.reset();
    tearDownTest();
}

void TestCompetitions::runAndWait(Slot slot, int kind)
{
    // Taken before the slot runs, so that requests already received do not end the wait early.
    const int before = service.requests().size();
    (competitions.get()->*slot)();
    // The request must be under way by the time the slot returns; a slot that stops at a declined
    // question fails here.
    QVERIFY(competitions->pendingRequest(kind));
    QVERIFY(service.waitForRequests(before + 1));
    // The request arriving at the service is not enough: the reply still has to travel back and be
    // handled. pendingRequest() turning false marks that moment.
    QTRY_VERIFY_WITH_TIMEOUT(!competitions->pendingRequest(kind), 8000);
}

void TestCompetitions::kindTable()
{
    // Each kind once, with its own certified number.
    QList<int> seen;
    for (const CompetitionKindInfo &kind : Competitions::kinds()) {
        QVERIFY(!seen.contains(kind.kind));
        seen << kind.kind;
        QVERIFY(TypingModes::isCertifiedSegment(kind.segmentNumber));
        // Compares addresses: kind() has to point into the same table that kinds() gives, not at a
        // copy.
        QCOMPARE(Competitions::kind(kind.kind), &kind);
        QVERIFY(!CommandTable::pendingCommands().contains(kind.entry));
        QVERIFY(!CommandTable::pendingCommands().contains(kind.sectChallenge));
    }
    QCOMPARE(seen, (QList<int> { 0, 2, 4, 5, 1 }));
    QVERIFY(!Competitions::kind(3));
    QVERIFY(!Competitions::kind(-1));
}

void TestCompetitions::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("mode");

    // The notice shows the tips with their angle brackets escaped, while the session keeps them as
    // they came, which kinds() checks too.
    const QString tips = QStringLiteral("notice &lt;b&gt;加油&lt;/b&gt;|-1");
    const QString loaded = QStringLiteral("notice 载文成功！|500");
    const QString tooltip = QStringLiteral("tooltip 比赛认证段");
    const QString music = QStringLiteral("ask 是否播放榜首BGM？");
    const QString play = QStringLiteral("play https://music.example/top.mp3");
    QTest::newRow("cup") << 0 << QStringList { music, play, QStringLiteral("load 99999 赛文"), loaded, tooltip, tips }
                         << int(FollowMode);
    QTest::newRow("tournament") << 2
                                << QStringList { QStringLiteral("ask 锦标赛每天只能载入一次，是否消耗30积分参赛？"),
                                       music, play, QStringLiteral("load 100000 赛文"), loaded, tooltip, tips }
                                << int(FollowMode);
    QTest::newRow("key-god cup") << 4
                                 << QStringList { music, play, QStringLiteral("load 100003 赛文"), loaded, tooltip,
                                        tips }
                                 << int(FollowMode);
    // The switch to the master mode comes after the music and before the load, so the text loads
    // under the new mode.
    QTest::newRow("master competition") << 5
                                        << QStringList { QStringLiteral(
                                                             "ask 大师赛为生稿赛，是否参与？(参赛成绩会进行错位校正)"),
                                               music, play, QStringLiteral("master"),
                                               QStringLiteral("load 100005 赛文"), loaded, tooltip, tips }
                                        << int(MasterMode);
    // No question and no music offer: the pane is hidden before the load, and voice comes last,
    // after the notices.
    QTest::newRow("listen-and-type competition")
        << 1
        << QStringList { QStringLiteral("pane hidden"), QStringLiteral("load 100001 赛文"), loaded, tooltip, tips,
               QStringLiteral("voice") }
        << int(VoiceMode);
}

void TestCompetitions::kinds()
{
    QFETCH(int, kind);
    QFETCH(QStringList, events);
    QFETCH(int, mode);
    // A value other than the reply's, so that 81 below shows the key was replaced.
    session->skillKey = QStringLiteral("70");
    runAndWait(entrySlot(kind), kind);
    // A failed check in runAndWait() returns from that helper alone, so the test has to stop by
    // itself.
    if (QTest::currentTestFailed())
        return;

    const FakeHttpService::Request request = service.requests().constLast();
    QCOMPARE(request.path, contentPath);
    QCOMPARE(request.signature, FakeHttpService::Signature::Valid);
    QCOMPARE(ownFields(request),
        (QStringList { QStringLiteral("competitionType=%1").arg(kind), QStringLiteral("snumflag=1") }));
    QCOMPARE(host->events, events);
    QCOMPARE(int(session->typingMode), mode);
    const CompetitionKindInfo *info = Competitions::kind(kind);
    QCOMPARE(session->text.segmentNumber, info->segmentNumber);
    QCOMPARE(session->text.textTitle, QStringLiteral("赛文"));
    QCOMPARE(session->text.currentText, QStringLiteral("春眠不觉晓"));
    QVERIFY(session->text.systemText);
    // The tournament and the master competition are raw-text competitions.
    QCOMPARE(session->isCompetitionText(), kind == TournamentCompetition || kind == MasterCompetition);
    // q is 113 in ASCII; its capital Q, 113 - 32 = 81, is stored as decimal text.
    QCOMPARE(session->skillKey, QStringLiteral("81"));
    const CompetitionState &c = session->competition;
    QCOMPARE(c.competitionPeriod, QStringLiteral("42"));
    QCOMPARE(c.competitionName, QStringLiteral("赛文"));
    QCOMPARE(c.competitionContent, QStringLiteral("春眠不觉晓"));
    QCOMPARE(session->text.competitionTips, QStringLiteral("<b>加油</b>"));
    QCOMPARE(session->text.competitionAudioUrl, QStringLiteral("https://audio.example/voice.mp3"));
    // The winner's music reached the music feature's player; listen-and-type offers none.
    if (info->musicOffer) {
        QCOMPARE(media->log->sources(), QStringList { QStringLiteral("https://music.example/top.mp3") });
        QVERIFY(media->log->playing);
    } else {
        // Not even a player is made when there is nothing to play.
        QCOMPARE(media->log->made, 0);
    }
}

void TestCompetitions::tournamentWithoutMusic()
{
    // Turns off the offer of music, question and all; the tournament's own question does not
    // depend on it.
    myApp::Bgm = false;
    runAndWait(&Competitions::jbsaiwenSlot, TournamentCompetition);
    QCOMPARE(host->eventsOf(QStringLiteral("ask ")),
        QStringList { QStringLiteral("锦标赛每天只能载入一次，是否消耗30积分参赛？") });
    QVERIFY(host->eventsOf(QStringLiteral("play")).isEmpty());
    QCOMPARE(media->log->made, 0);
    QCOMPARE(session->text.segmentNumber, 100000);
    // A raw-text competition until another text loads.
    QVERIFY(session->isCompetitionText());
    // Loading a text under another segment number is enough to end the raw-text state, with no
    // call on competitions.
    host->loadText(1, QStringLiteral("别的"), QStringLiteral("别的文字"));
    QVERIFY(!session->isCompetitionText());
}

void TestCompetitions::listenAndTypeRefusedShowsTheTextAgain()
{
    // The host refuses to start listening. By then the text is loaded and the pane hidden, so the
    // pane has to be shown again for ordinary typing, and the mode stays FollowMode.
    host->voiceAccepts = false;
    runAndWait(&Competitions::voiceCompetitionSlot, VoiceCompetition);
    QCOMPARE(host->events.first(), QStringLiteral("pane hidden"));
    QCOMPARE(host->events.mid(host->events.size() - 2),
        (QStringList { QStringLiteral("voice"), QStringLiteral("pane shown") }));
    QCOMPARE(session->typingMode, FollowMode);
    QCOMPARE(session->text.segmentNumber, 100001);
}

void TestCompetitions::masterModeWithoutMusicComesFirst()
{
    myApp::Bgm = false;
    runAndWait(&Competitions::masterCompetitionSlot, MasterCompetition);
    QCOMPARE(host->events.mid(0, 3),
        (QStringList { QStringLiteral("ask 大师赛为生稿赛，是否参与？(参赛成绩会进行错位校正)"),
            QStringLiteral("master"), QStringLiteral("load 100005 赛文") }));
    QCOMPARE(session->typingMode, MasterMode);
}

void TestCompetitions::masterCompetitionKeepsItsMode()
{
    // The master competition's text is current: the mode switch refuses, the new text loads.
    session->typingMode = MasterMode;
    session->text.segmentNumber = masterCompetitionSegment;
    runAndWait(&Competitions::masterCompetitionSlot, MasterCompetition);
    const int master = host->events.indexOf(QStringLiteral("master"));
    QVERIFY(master > 0);
    QCOMPARE(host->events.at(master + 1), QStringLiteral("box 大师赛不可更换模式！"));
    // The refusal must not stop the load: the mode already is the one the new text needs.
    QCOMPARE(host->events.at(master + 2), QStringLiteral("load 100005 赛文"));
    QCOMPARE(session->typingMode, MasterMode);
    QCOMPARE(session->text.currentText, QStringLiteral("春眠不觉晓"));
}

void TestCompetitions::skillKey_data()
{
    QTest::addColumn<QJsonValue>("skill");
    QTest::addColumn<QString>("stored");
    // The stored value is the code of the capital letter: a gives 97 - 32 = 65, z gives 122 - 32 =
    // 90. The rows after these three, a capital Q among them, are not a single small letter and
    // store nothing.
    QTest::newRow("q") << QJsonValue(QStringLiteral("q")) << QStringLiteral("81");
    QTest::newRow("a") << QJsonValue(QStringLiteral("a")) << QStringLiteral("65");
    QTest::newRow("z") << QJsonValue(QStringLiteral("z")) << QStringLiteral("90");
    QTest::newRow("Q") << QJsonValue(QStringLiteral("Q")) << QString();
    QTest::newRow("empty") << QJsonValue(QString()) << QString();
    QTest::newRow("two letters") << QJsonValue(QStringLiteral("qq")) << QString();
    QTest::newRow("a number") << QJsonValue(7) << QString();
    // Undefined is the sign for skillKey() to remove the field from the reply.
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << QString();
}

void TestCompetitions::skillKey()
{
    QFETCH(QJsonValue, skill);
    QFETCH(QString, stored);
    QJsonObject text = competitionText();
    if (skill.isUndefined())
        text.remove(QStringLiteral("skill_key"));
    else
        text.insert(QStringLiteral("skill_key"), skill);
    service.setFixture(contentPath, objectReply(text));
    // An old key has to be there: the rows that store nothing check that it is cleared, not kept
    // from the text before.
    session->skillKey = QStringLiteral("70");
    runAndWait(&Competitions::keyGodSlot, KeyGodCompetition);
    QCOMPARE(session->skillKey, stored);
}

void TestCompetitions::winnerMusicMustBeAWebAddress_data()
{
    QTest::addColumn<QJsonValue>("url");
    QTest::addColumn<QStringList>("offer");
    QTest::addColumn<QString>("played");
    const QStringList winner { QStringLiteral("ask 是否播放榜首BGM？"),
        QStringLiteral("play http://music.example/a.mp3") };
    // Without a usable address the question is about background music, and a yes has the music
    // service choose the track.
    const QStringList background { QStringLiteral("ask 是否播放背景音乐？"), QStringLiteral("change music") };
    const QString track = QStringLiteral("https://music.example/bg.mp3"); // the music service's
    QTest::newRow("http") << QJsonValue(QStringLiteral("http://music.example/a.mp3")) << winner
                          << QStringLiteral("http://music.example/a.mp3");
    QTest::newRow("none") << QJsonValue(QString()) << background << track;
    // A reply must not make the player open a local file.
    QTest::newRow("a file") << QJsonValue(QStringLiteral("file:///home/user/.ssh/id_rsa")) << background << track;
    QTest::newRow("a script") << QJsonValue(QStringLiteral("javascript:alert(1)")) << background << track;
    QTest::newRow("a relative path") << QJsonValue(QStringLiteral("music/a.mp3")) << background << track;
    QTest::newRow("a number") << QJsonValue(12) << background << track;
}

void TestCompetitions::winnerMusicMustBeAWebAddress()
{
    QFETCH(QJsonValue, url);
    QFETCH(QStringList, offer);
    QFETCH(QString, played);
    QJsonObject text = competitionText();
    text.insert(QStringLiteral("winner_music_url"), url);
    service.setFixture(contentPath, objectReply(text));
    runAndWait(&Competitions::getNormalCompetitionTextSlot, CupCompetition);
    QCOMPARE(host->events.mid(0, 2), offer);
    // A background track needs a second request, to the music service, which runAndWait() does not
    // wait for; hence the repeated try.
    QTRY_COMPARE_WITH_TIMEOUT(media->log->sources(), QStringList { played }, 8000);
}

void TestCompetitions::failedReplies_data()
{
    QTest::addColumn<FakeHttpService::Fixture>("fixture");
    QTest::addColumn<QStringList>("events");
    // The reply carries a complete text, which shows that the error number alone stops the load.
    QTest::newRow("error 2 changes nothing and says nothing") << objectReply(competitionText(), 2) << QStringList();
    // The message is shown to the user, so its markup must arrive escaped.
    QTest::newRow("error 1 shows its message, escaped")
        << reply(1, QStringLiteral("<i>今日已参赛</i>"))
        << QStringList { QStringLiteral("notice &lt;i&gt;今日已参赛&lt;/i&gt;|-1") };
    QTest::newRow("error -1") << reply(-1, QStringLiteral("x"))
                              << QStringList { QStringLiteral("notice 网络错误！|1500") };
    QTest::newRow("HTTP error") << status(500) << QStringList { QStringLiteral("notice 网络错误！|1500") };
    QTest::newRow("connection dropped") << dropped() << QStringList { QStringLiteral("notice 网络错误！|1500") };
    FakeHttpService::Fixture notJson;
    notJson.body = "<html>busy</html>";
    QTest::newRow("no JSON") << notJson << QStringList { QStringLiteral("notice 网络错误！|1500") };
    // The error number is 0 and the message is valid JSON, but a list has no named fields to read,
    // so nothing is loaded and nothing is said.
    QTest::newRow("a message that is no object") << reply(0, QStringLiteral("[1,2]")) << QStringList();
    // From here on one needed field is missing, empty or of the wrong type. The reply is dropped
    // as a whole, not loaded in part.
    QJsonObject noName = competitionText();
    noName.remove(QStringLiteral("name"));
    QTest::newRow("no name") << objectReply(noName) << QStringList();
    QJsonObject noContent = competitionText();
    noContent.insert(QStringLiteral("content"), QString());
    QTest::newRow("an empty content") << objectReply(noContent) << QStringList();
    QJsonObject objectContent = competitionText();
    objectContent.insert(QStringLiteral("content"), QJsonObject());
    QTest::newRow("a content that is no text") << objectReply(objectContent) << QStringList();
}

void TestCompetitions::failedReplies()
{
    QFETCH(FakeHttpService::Fixture, fixture);
    QFETCH(QStringList, events);
    service.setFixture(contentPath, fixture);
    // Recognisable old values, none equal to what competitionText() would bring, so that a write
    // by the failed reply shows up.
    session->text.currentText = QStringLiteral("原来的文字");
    session->text.segmentNumber = 7;
    session->skillKey = QStringLiteral("70");
    session->competition.competitionPeriod = QStringLiteral("41");
    session->text.competitionTips = QStringLiteral("上回");
    runAndWait(&Competitions::getNormalCompetitionTextSlot, CupCompetition);
    QCOMPARE(host->events, events);
    // Nothing loaded, and the text being typed keeps its competition values and skill key.
    QCOMPARE(session->text.currentText, QStringLiteral("原来的文字"));
    QCOMPARE(session->text.segmentNumber, 7);
    QCOMPARE(session->skillKey, QStringLiteral("70"));
    QCOMPARE(session->competition.competitionPeriod, QStringLiteral("41"));
    QCOMPARE(session->text.competitionTips, QStringLiteral("上回"));
    QVERIFY(!session->text.systemText);
}

void TestCompetitions::outsideTextsLoadLiterally()
{
    QJsonObject text = competitionText();
    // Looks like a path and like markup at once; it must reach the session unchanged, since
    // escaping belongs to display.
    const QString title = QStringLiteral("a/../<b>&'");
    // 100000 characters, to show that a long text is neither cut nor refused.
    const QString content = QString(100000, QChar(0x6625));
    text.insert(QStringLiteral("name"), title);
    text.insert(QStringLiteral("content"), content);
    text.insert(QStringLiteral("period"), 43); // a number where a text is expected
    service.setFixture(contentPath, objectReply(text));
    myApp::Bgm = false;
    runAndWait(&Competitions::keyGodSlot, KeyGodCompetition);
    QCOMPARE(session->text.textTitle, title);
    QCOMPARE(session->text.currentText, content);
    QCOMPARE(session->competition.competitionPeriod, QStringLiteral("43"));
    QVERIFY(host->events.contains(QStringLiteral("load 100003 ") + title));
}

void TestCompetitions::nothingIsSent_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("events");
    // Logged out, this message is the one event: the login is tested before the tournament and
    // master questions, so nobody agrees to a price and is then turned away.
    const QString login = QStringLiteral("box 请先登录！（软件最大化后点击顶部菜单右侧登录按钮）");
    QTest::newRow("cup, logged out") << false << 0 << QStringList { login };
    QTest::newRow("listen-and-type, logged out") << false << 1 << QStringList { login };
    QTest::newRow("key-god, logged out") << false << 4 << QStringList { login };
    QTest::newRow("tournament, logged out: no question") << false << 2 << QStringList { login };
    QTest::newRow("master, logged out: no question") << false << 5 << QStringList { login };
    QTest::newRow("tournament declined") << true << 2
                                         << QStringList { QStringLiteral(
                                                "ask 锦标赛每天只能载入一次，是否消耗30积分参赛？") };
    QTest::newRow("master declined") << true << 5
                                     << QStringList { QStringLiteral(
                                            "ask 大师赛为生稿赛，是否参与？(参赛成绩会进行错位校正)") };
}

void TestCompetitions::nothingIsSent()
{
    QFETCH(bool, loggedIn);
    QFETCH(int, kind);
    QFETCH(QStringList, events);
    if (!loggedIn)
        logOut();
    // One refusal. The logged-out rows end before a question and leave it unused.
    host->answers = { false };
    (competitions.get()->*entrySlot(kind))();
    QVERIFY(!competitions->pendingRequest(kind));
    QCOMPARE(host->events, events);
    // Gives a request sent by mistake time to reach the service; without the wait the empty list
    // would prove little.
    QTest::qWait(50);
    QVERIFY(service.requests().isEmpty());
}

void TestCompetitions::realAbilityCompetition()
{
    session->origin.rawTextCompetitionGroup = QStringLiteral("20002");
    // One no, for the first call. It is used up there, and the second call goes through as a yes
    // with no answers left.
    host->answers = { false };
    competitions->realAbilityCompetitionSlot();
    QCOMPARE(host->events, QStringList { QStringLiteral("ask 真实能力赛每天只能载入一次，是否参赛？") });
    QVERIFY(session->origin.cloudGroupName.isEmpty());

    host->events.clear();
    competitions->realAbilityCompetitionSlot();
    QCOMPARE(host->events,
        (QStringList { QStringLiteral("ask 真实能力赛每天只能载入一次，是否参赛？"), QStringLiteral("release chat"),
            QStringLiteral("labels"), QStringLiteral("group text 2") }));
    QCOMPARE(session->origin.cloudGroupName, QStringLiteral("真实能力赛"));
    QCOMPARE(session->origin.currentGroupNumber, QStringLiteral("20002"));
    // No login test of its own: the cloud group's text decides.
    logOut();
    host->events.clear();
    competitions->realAbilityCompetitionSlot();
    QCOMPARE(host->events.constLast(), QStringLiteral("group text 2"));

    host->events.clear();
    // This slot asks nothing: with the group already chosen it goes straight to the group's text.
    competitions->loadCompetitionTextSlot();
    QCOMPARE(host->events, QStringList { QStringLiteral("group text 2") });
}

QTEST_GUILESS_MAIN(TestCompetitions)
#include "tst_competitions.moc"
