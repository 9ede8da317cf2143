/*
 * Runs commands, menu entries and the challenge form of a real main window against a fake HTTP
 * service, then compares session state, message boxes, received requests and opened urls with what
 * is expected. The window is made anew around every test run: init() sets the service up again,
 * empties the recorders and replaces player and waits, and cleanup() drops the window and logs
 * out. A typical test logs in, sets the reply for a path, runs the command inside
 * answerMessageBoxes() and calls settle() before it looks at the session. Service, browser and
 * notice list outlive the single test, so their contents count from the last init().
 */
#include "app/core/myapp.h"
#include "features/mediafeature.h"
#include "features/titlenotice.h"
#include "mainwindow/frmmain.h"
#include "online/cloudtextfeature.h"
#include "online/competitionfeature.h"
#include "online/core/cloudmenus.h"
#include "online/core/httpapi.h"
#include "online/core/onlinestate.h"
#include "online/core/webservice.h"
#include "online/gamemapfeature.h"
#include "online/sectchallenge.h"
#include "online/sectchallengefeature.h"
#include "platform/core/credentials.h"
#include "tests/support/fakeaudioplayer.h"
#include "tests/support/fakehttpservice.h"
#include "tests/support/logcapture.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/messageboxes.h"
#include "tests/support/uploadfixture.h"
#include "tests/support/windowtest.h"
#include "ui_frmmain.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtGui/QClipboard>
#include <QtGui/QDesktopServices>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

using namespace UploadFixture;

// addColumn<Command>() and QFETCH(Command, ...) need the type known to Qt's meta-type system. The
// macro must stand at global scope and before the first use, hence outside the unnamed namespace
// below.
Q_DECLARE_METATYPE(Command)

namespace
{

// A path serves twice: as the key under which a reply is set and as the filter of requestsTo().
// Both uses must name the same path, or a test waits for requests that were answered under another
// one.
const QByteArray contentPath = "/index.php/Api/Text/getContent";
const QByteArray listPath = "/index.php/Api/Rank/getSectChallengeList";
const QByteArray challengePath = "/index.php/Api/Sect/sectChallenge";
const QByteArray siteGroupPath = "/index.php/Api/Text/loadTextFromWebGroup";
const QByteArray infoPath = "/index.php/Api/Text/getTextInfo";
const QByteArray levelPath = "/index.php/Api/GameLevel/getGameLevelText";

// Where the window sends the browser: written down instead of opened.
class Browser : public QObject
{
    Q_OBJECT

public slots:
    // QDesktopServices calls this slot by its name, so name, parameter and the slots section have
    // to stay as they are. The fully encoded form keeps the percent escapes of the query, which
    // pages() later passes to parseForm() for the signature check.
    void openUrl(const QUrl &url) { opened << url.toString(QUrl::FullyEncoded); }

public:
    // In the order of opening. init() empties it, and pages() does so again between its two runs,
    // which lets the tests compare the whole list and so notice a page opened twice.
    QStringList opened;
};

} // namespace

// The service's texts in the real main window: the site's pages from the menus, the
// competitions with the window's own boxes and mode switch, the sect-challenge window, the game
// map's and cloud groups' menus and the site group's text.
class TestOnlineTexts : public MainWindowTest
{
    Q_OBJECT

private slots:
    // Qt Test calls these three by name: initTestCase() once, init() and cleanup() around each
    // test function and each data row. The 14 rows of pages() therefore get 14 windows, and
    // nothing a row does to its window reaches the next.
    void initTestCase();
    void init();
    void cleanup();

    void pages_data();
    void pages();
    void pagesOfOtherEntries();
    void unconfiguredPagesOpenNothing();
    void masterCompetitionInTheWindow();
    void backgroundMusicOffer();
    void listenAndTypeCompetition();
    void listenAndTypeRefusedShowsTheText();
    void challengeWindow_data();
    void challengeWindow();
    void challengeWindowForm();
    void challengeInTheWindow();
    void retypedChallengeGoesOn_data();
    void retypedChallengeGoesOn();
    void mapMenu();
    void cloudMenuLetsTheChatWindowGo();
    void siteGroupText();
    void certifiedGroupTextIsChecked();

private:
    QStringList notices() const;
    sectChallenge *latestChallengeWindow() const
    {
        // Null as long as no challenge window was opened. Tests use that to prove a refusal, for
        // example when logged out or when the typing mode does not fit.
        return m_fixture->feature<SectChallengeFeature>()->sectChallengeWindow.data();
    }
    // Waits until the requests to the path have been answered and handled.
    void settle(const QByteArray &path, int count);

    FakeHttpService service;
    Browser browser;
    // Text and duration as the signal carried them; the duration can be -1, so it is kept
    // unchanged rather than treated as a time.
    QList<QPair<QString, int>> m_notices;
    // What the music and listen-and-type feature's player was told.
    std::shared_ptr<FakePlayerLog> m_player;
};

void TestOnlineTexts::initTestCase()
{
    Credentials::setSecretServiceAllowed(false);
    QVERIFY(service.start());
    // Both schemes are taken over, since the club's address is https. A scheme without a handler
    // would go to the desktop's own browser and leave the list in browser empty. The registration
    // holds for the process, so doing it once is enough.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "openUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "openUrl");
}

void TestOnlineTexts::init()
{
    // Needed before every test, not just once: unconfiguredPagesOpenNothing() replaces the service
    // configuration, and later tests count on a site root and on signing again.
    service.serveAsWebService(secret());
    service.clearRequests();
    browser.opened.clear();
    m_notices.clear();
    makeWindow(false);
    // Timed notices need no waiting here.
    m_fixture->feature<TitleNoticeFeature>()->wait = [](int) {};
    connect(&context(), &MainWindowContext::titleNoticeRequested, this, [this](const QString &text, int ms) {
        m_notices.append({ text, ms });
    });
    // A new log for each test, so that players and sources count from zero;
    // listenAndTypeRefusedShowsTheText() relies on that when it expects made to be 0. The log is
    // shared with the factory, which lets the test read what the feature's player was told.
    m_player = std::make_shared<FakePlayerLog>();
    MediaFeature *media = m_fixture->feature<MediaFeature>();
    QVERIFY(media);
    media->setPlayerFactory(fakePlayerFactory(m_player));
    media->waitHook = [](int) {};
}

void TestOnlineTexts::cleanup()
{
    // Comes before the window is dropped and also cuts connections a test made itself.
    // cloudMenuLetsTheChatWindowGo() connects a lambda that refers to a local counter; a signal
    // sent while the window goes down would otherwise write to a variable that no longer exists.
    disconnect(&context(), nullptr, this, nullptr);
    dropWindow();
    // The next test has to begin logged out: the first half of pages() expects an address without
    // a query, and challengeWindow() expects the login box.
    logOut();
}

// Joins text and duration so that one comparison covers both, together with number and order of
// the notices: a text shown for 500 ms ends in "|500".
QStringList TestOnlineTexts::notices() const
{
    QStringList texts;
    for (const auto &notice : m_notices)
        texts << QStringLiteral("%1|%2").arg(notice.first).arg(notice.second);
    return texts;
}

// The count is the total since init() cleared the requests, not the number of new ones: a test
// that loads a text twice passes 1 and then 2. A failed check returns from this helper alone, so
// the caller runs on with the test already marked as failed.
void TestOnlineTexts::settle(const QByteArray &path, int count)
{
    QVERIFY(service.waitForRequests(1));
    QTRY_VERIFY_WITH_TIMEOUT(service.requestsTo(path).size() >= count, 8000);
    // The reply's handling: the request objects are gone.
    QTest::qWait(50);
}

void TestOnlineTexts::pages_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("path");
    // False for the two downloads, whose address must stay the same with and without a login.
    QTest::addColumn<bool>("signedPage");
    const QString web = QStringLiteral("/index.php");
    QTest::newRow("星梭商城") << Command::Shop << web + QStringLiteral("/Home/Goods/index") << true;
    QTest::newRow("星梭畅聊") << Command::XsChat << web + QStringLiteral("/User/xsChatLogin") << true;
    QTest::newRow("星梭战场") << Command::Battle << web + QStringLiteral("/Battle/index") << true;
    QTest::newRow("任务系统") << Command::Tasks << web + QStringLiteral("/Task/index") << true;
    QTest::newRow("排行榜") << Command::Rank << web + QStringLiteral("/Rank/result") << true;
    // The path is /index.php with nothing after it, so for a logged-in user the question mark has
    // to follow index.php directly.
    QTest::newRow("星梭打字网") << Command::Website << web << true;
    QTest::newRow("星梭杯排行榜") << Command::NormalCompetitionRank << web + QStringLiteral("/Rank/swSearch") << true;
    QTest::newRow("听打赛排行榜") << Command::VoiceCompetitionRank << web + QStringLiteral("/Rank/voiceCompetition")
                                  << true;
    QTest::newRow("锦标赛排行榜") << Command::TournamentRank << web + QStringLiteral("/Rank/jbswSearch") << true;
    QTest::newRow("键神杯排行榜") << Command::KeyGodRank << web + QStringLiteral("/Rank/keyGodCompetitionRank") << true;
    QTest::newRow("大师赛排行榜") << Command::MasterCompetitionRank
                                  << web + QStringLiteral("/Rank/masterCompetitionRank") << true;
    QTest::newRow("真实能力赛排行榜") << Command::RealAbilityRank
                                      << web + QStringLiteral("/Rank/realAbilityCompetitionRank") << true;
    QTest::newRow("下载安卓版") << Command::AndroidDownload << QStringLiteral("/xs.apk") << false;
    QTest::newRow("下载IOS版") << Command::IosDownload << web + QStringLiteral("/Home/Post/index/tid/218") << false;
}

// Runs the same command twice. Logged out, the address must be exactly root plus path; logged in,
// a signed page gets a query appended, while an unsigned one must equal the first result and ends
// the test early.
void TestOnlineTexts::pages()
{
    QFETCH(Command, command);
    QFETCH(QString, path);
    QFETCH(bool, signedPage);
    QVERIFY(!CommandTable::pendingCommands().contains(command));
    const QString page = service.baseUrl() + path;
    QVERIFY(context().commands().run(command));
    QCOMPARE(browser.opened, QStringList { page });

    logIn();
    browser.opened.clear();
    // Has to exist before the command runs, as it can only vouch for lines logged during its
    // lifetime.
    LogCapture log;
    QVERIFY(context().commands().run(command));
    QCOMPARE(browser.opened.size(), 1);
    const QString opened = browser.opened.constFirst();
    if (!signedPage) {
        QCOMPARE(opened, page);
        return;
    }
    QVERIFY2(opened.startsWith(page + QLatin1Char('?')), qPrintable(opened));
    // The signed common fields, the user's token among them, checked as the service would.
    const QList<QPair<QString, QString>> fields = FakeHttpService::parseForm(opened.mid(page.size() + 1).toUtf8());
    // The query begins after the page and its question mark, hence the size() + 1 above. The
    // signature is worked out anew with the same secret, so a changed, lost or added field would
    // make it invalid.
    QCOMPARE(FakeHttpService::checkSignature(fields, secret()), FakeHttpService::Signature::Valid);
    QVERIFY(opened.contains(QStringLiteral("token=token-42")));
    // Such an address is the user's key to the site: never in the log.
    QVERIFY(!log.all().contains(QStringLiteral("token-42")));
}

void TestOnlineTexts::pagesOfOtherEntries()
{
    QSettings deploy(QStringLiteral("CONFIG/deploy.ini"), QSettings::IniFormat);
    deploy.setValue(QStringLiteral("Deployment/TypingClubUrl"), QStringLiteral("https://club.example/"));
    // Writes the file at once. Without it QSettings may hold the value back until later, and the
    // club entry triggered below could miss it.
    deploy.sync();
    logIn();
    QMenu *cloud = context().cloudMenu;
    QMenu *map = context().mapMenu;
    QVERIFY(cloud && map);
    // The new actions have no connection of their own. The window must recognise them through
    // their menu by the kind stored as an int in their data, so the text is free to differ from
    // the kind.
    auto entry = [](QMenu *menu, const QString &text, MenuEntry::Kind kind) {
        QAction *action = menu->addAction(text);
        action->setData(int(kind));
        return action;
    };
    entry(cloud, QStringLiteral("查看云跟打排行"), MenuEntry::CloudRanking)->trigger();
    entry(cloud, QStringLiteral("打字俱乐部"), MenuEntry::TypingClub)->trigger();
    entry(map, QStringLiteral("玩法介绍"), MenuEntry::HowToPlay)->trigger();
    QCOMPARE(browser.opened.size(), 3);
    QVERIFY(
        browser.opened.at(0).startsWith(service.baseUrl() + QStringLiteral("/index.php/Rank/groupCompetitionRank?")));
    // Compared in full, unlike the ranking page before it: the club's address and the introduction
    // page carry no query although the user is logged in.
    QCOMPARE(browser.opened.at(1), QStringLiteral("https://club.example/"));
    QCOMPARE(browser.opened.at(2), service.baseUrl() + QStringLiteral("/index.php/Home/Post/index/tid/3014"));
}

// Two different gaps are covered. Without a site root nothing opens and each entry logs a line;
// with a root but a signer without a secret, the page still opens, just without a query.
void TestOnlineTexts::unconfiguredPagesOpenNothing()
{
    // No deployment: no site root, no club.
    WebService::configure(QString(), RequestSigner(RequestSigner::systemClock, nullptr));
    logIn();
    LogCapture log;
    QVERIFY(context().commands().run(Command::Shop));
    QAction *club = context().cloudMenu->addAction(QStringLiteral("打字俱乐部"));
    club->setData(int(MenuEntry::TypingClub));
    club->trigger();
    QVERIFY(browser.opened.isEmpty());
    QVERIFY2(
        log.all().contains(QStringLiteral("xsShopSlot: the page's address is not configured")), qPrintable(log.all()));
    // The name before the colon tells the two entries apart. Looking for the common end of the
    // lines alone would pass even if one entry had logged nothing.
    QVERIFY(log.all().contains(QStringLiteral("systemGroupMenuActionClick: the page's address is not configured")));
    // Without signing material a logged-in user gets the plain page.
    service.serveAsWebService(secret());
    // Must follow serveAsWebService(), whose setup it replaces: the root is the service's again,
    // but the signer has no secret. In the opposite order the page would come out signed.
    WebService::configure(service.baseUrl(), RequestSigner(RequestSigner::systemClock, nullptr));
    QVERIFY(context().commands().run(Command::Rank));
    QCOMPARE(browser.opened, QStringList { service.baseUrl() + QStringLiteral("/index.php/Rank/result") });
}

void TestOnlineTexts::masterCompetitionInTheWindow()
{
    logIn();
    service.setFixture(contentPath,
        objectReply({ { QStringLiteral("name"), QStringLiteral("大师赛文") },
            { QStringLiteral("content"), QStringLiteral("春眠不觉晓") },
            { QStringLiteral("tips"), QStringLiteral("<b>提示</b>") },
            { QStringLiteral("winner_music_url"), QStringLiteral("https://music.example/top.mp3") } }));
    // The question before the request, then the music offer, then the mode switch.
    QStringList boxes = answerMessageBoxes([this] {
        // The wait belongs inside the lambda. The music offer appears only once the reply is
        // handled, and boxes are answered and recorded just while answerMessageBoxes() runs.
        QVERIFY(context().commands().run(Command::MasterCompetitionText));
        settle(contentPath, 1);
    });
    QCOMPARE(boxes,
        (QStringList { QStringLiteral("大师赛为生稿赛，是否参与？(参赛成绩会进行错位校正)"),
            QStringLiteral("是否播放榜首BGM？") }));
    // The winner's music plays in the music feature's player.
    QCOMPARE(m_player->sources(), QStringList { QStringLiteral("https://music.example/top.mp3") });
    QVERIFY(m_player->playing);
    // The mode is held in two places, in the session and in myApp::Pattern. The switch has to
    // update both, so each is checked.
    QCOMPARE(session().typingMode, MasterMode);
    QCOMPARE(myApp::Pattern, int(MasterMode));
    QCOMPARE(session().text.segmentNumber, 100005);
    QVERIFY(session().text.systemText);
    QCOMPARE(window().segmentInfoLabel->toolTip(), QStringLiteral("比赛认证段"));
    // The service's tips arrive with markup and must reach the title as text: the tag <b> has
    // become &lt;b&gt;, so it is shown and not interpreted.
    QCOMPARE(m_notices.constLast().first, QStringLiteral("&lt;b&gt;提示&lt;/b&gt;"));
    QCOMPARE(m_notices.constLast().second, -1);
    QVERIFY(window().titleInfoLabel->text().contains(QStringLiteral("大师赛文")));

    // Again while the master competition's text is current: the switch refuses with its own
    // box, and the new text loads in the unchanged mode.
    boxes = answerMessageBoxes([this] {
        // The first load is still counted, therefore the wait below is for 2 requests. With 1 it
        // would be satisfied at once and the checks could run before the second reply.
        QVERIFY(context().commands().run(Command::MasterCompetitionText));
        settle(contentPath, 2);
    });
    // Index 2 is the third box, after the question whether to take part and the music offer.
    // value() yields an empty string if fewer boxes came, which fails the comparison instead of
    // reading past the end of the list.
    QCOMPARE(boxes.value(2), QStringLiteral("大师赛不可更换模式！"));
    QCOMPARE(session().typingMode, MasterMode);
    QCOMPARE(session().text.segmentNumber, 100005);
}

void TestOnlineTexts::backgroundMusicOffer()
{
    logIn();
    // This reply has no winner_music_url, so the offer is for background music, and its address
    // has to come from the separate music request set up below.
    service.setFixture(contentPath,
        objectReply({ { QStringLiteral("name"), QStringLiteral("键神杯赛文") },
            { QStringLiteral("content"), QStringLiteral("春眠不觉晓") } }));
    service.setFixture("/index.php/Api/Music/getMusic",
        objectReply({ { QStringLiteral("url"), QStringLiteral("https://music.example/bg.mp3") },
            { QStringLiteral("name"), QStringLiteral("曲") } }));
    const QStringList boxes = answerMessageBoxes([this] {
        QVERIFY(context().commands().run(Command::KeyGodText));
        settle(contentPath, 1);
        // Having the text is not enough here: the player starts only after the music service has
        // answered as well, so the test waits for playback itself.
        QTRY_VERIFY_WITH_TIMEOUT(m_player->playing, 8000);
    });
    QCOMPARE(boxes, QStringList { QStringLiteral("是否播放背景音乐？") });
    QCOMPARE(m_player->sources(), QStringList { QStringLiteral("https://music.example/bg.mp3") });
    QCOMPARE(session().text.segmentNumber, 100003);
}

void TestOnlineTexts::listenAndTypeCompetition()
{
    logIn();
    // isVisible() is false for any child of a hidden window. Unless the window is shown, the check
    // that the reference pane is hidden would pass in every mode.
    window().show();
    FakeHttpService::Fixture audio;
    // The bytes need not be real audio, as the fake player takes the place of a decoder; what
    // matters is that they are requested and stored.
    audio.body = QByteArray(3000, 'a');
    audio.contentType = "audio/mpeg";
    service.setFixture("/voice.mp3", audio);
    service.setFixture(contentPath,
        objectReply({ { QStringLiteral("name"), QStringLiteral("听打赛文") },
            { QStringLiteral("content"), QStringLiteral("春眠不觉晓") },
            { QStringLiteral("tips"), QStringLiteral("加油") },
            { QStringLiteral("url"), QString(service.baseUrl() + QStringLiteral("/voice.mp3")) } }));
    const QStringList boxes = answerMessageBoxes([this] {
        QVERIFY(context().commands().run(Command::VoiceCompetitionText));
        settle(contentPath, 1);
        QTRY_VERIFY_WITH_TIMEOUT(m_player->playing, 8000);
    });
    QVERIFY(boxes.isEmpty()); // never a music offer
    QCOMPARE(session().text.segmentNumber, 100001);
    QCOMPARE(session().typingMode, VoiceMode);
    QVERIFY(!referencePane()->isVisible());
    // The competition's own audio, not the speech of the text.
    QCOMPARE(service.requestsTo("/voice.mp3").size(), 1);
    QCOMPARE(m_player->sources().size(), 1);
    // The source given to the player holds Sound/, which the service's address does not. The audio
    // is thus fetched first, with the single request checked above, and then played from the
    // stored copy.
    QVERIFY(m_player->sources().constFirst().contains(QStringLiteral("Sound/")));
}

void TestOnlineTexts::listenAndTypeRefusedShowsTheText()
{
    logIn();
    window().show();
    // The text below has five characters, two more than this limit allows. The refusal concerns
    // the mode alone: the text still loads under its number 100001, the mode stays FollowMode and
    // no player is made.
    context().onlineState->voiceTypingNum = 3;
    service.setFixture(contentPath,
        objectReply({ { QStringLiteral("name"), QStringLiteral("听打赛文") },
            { QStringLiteral("content"), QStringLiteral("春眠不觉晓") } }));
    const QStringList boxes = answerMessageBoxes([this] {
        QVERIFY(context().commands().run(Command::VoiceCompetitionText));
        settle(contentPath, 1);
    });
    QCOMPARE(boxes, QStringList { QStringLiteral("听打模式发文字数不能超过3字哦！") });
    QCOMPARE(session().typingMode, FollowMode);
    QCOMPARE(session().text.segmentNumber, 100001);
    // Listen-and-type did not take the text: it is typed with the text in sight.
    QVERIFY(referencePane()->isVisible());
    QCOMPARE(m_player->made, 0);
}

void TestOnlineTexts::challengeWindow_data()
{
    QTest::addColumn<Command>("command");
    // The same number is expected in the window's prepared request and in the competitionType
    // field sent to the service. The values have a gap, there is no 3, so they cannot be taken
    // from the row's position.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("cup") << Command::SectChallenge << 0 << QStringLiteral("星梭杯门派挑战");
    QTest::newRow("listen-and-type") << Command::VoiceSectChallenge << 1 << QStringLiteral("听打赛门派挑战");
    QTest::newRow("tournament") << Command::TournamentSectChallenge << 2 << QStringLiteral("锦标赛门派挑战");
    QTest::newRow("key-god") << Command::KeyGodSectChallenge << 4 << QStringLiteral("键神杯门派挑战");
    QTest::newRow("master") << Command::MasterSectChallenge << 5 << QStringLiteral("大师赛门派挑战");
}

void TestOnlineTexts::challengeWindow()
{
    QFETCH(Command, command);
    QFETCH(int, kind);
    QFETCH(QString, title);
    service.setFixture(listPath, objectReply({ { QStringLiteral("rankResult"), QJsonArray() } }));
    // Logged out: only the login box.
    QCOMPARE(answerMessageBoxes([&] { QVERIFY(context().commands().run(command)); }),
        QStringList { QStringLiteral("请先登录！（软件最大化后点击顶部菜单右侧登录按钮）") });
    QVERIFY(!latestChallengeWindow());
    logIn();
    QVERIFY(context().commands().run(command));
    sectChallenge *w = latestChallengeWindow();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lab_Title"))->text(), title);
    // Read straight after opening, while the list request may still be under way; the kind has to
    // be set before the reply arrives.
    QCOMPARE(w->requests().prepared().kind, kind);
    // The list is empty: its box, then the window closes.
    const QStringList boxes = answerMessageBoxes([&] { QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 8000); });
    QCOMPARE(boxes, QStringList { QStringLiteral("该文本暂无人跟打，无法发起挑战哦！") });
    QCOMPARE(service.requestsTo(listPath).constLast().field(QStringLiteral("competitionType")), QString::number(kind));
}

void TestOnlineTexts::challengeWindowForm()
{
    logIn();
    OnlineState *state = context().onlineState;
    QVERIFY(state);
    // Rule, title and sect name all carry markup on purpose. The checks below want title and rule
    // as plain text and the markup characters unchanged, so that text from the service cannot turn
    // into a link or formatting.
    state->sectChallengeRule = QStringLiteral("<a href='https://evil.example'>规则</a>");
    session().competition.currentAirdropId = QStringLiteral("9");
    // The same title is passed to openTextChallenge() below, and an airdrop id is set. With that,
    // the window's title is expected to end in the note about the airdrop goods.
    session().origin.airdropTitle = QStringLiteral("空投<b>文</b>");
    myApp::ChallengeSuccessContent = QStringLiteral("赢了");
    service.setFixture(listPath,
        objectReply({ { QStringLiteral("rankResult"),
            QJsonArray { QJsonObject { { QStringLiteral("userId"), QStringLiteral("7") },
                { QStringLiteral("sectName"), QStringLiteral("<b>峨眉</b>") },
                { QStringLiteral("specialTitle"), QString() },
                { QStringLiteral("showUsername"), QStringLiteral("乙") } } } } }));
    QVERIFY(context().openTextChallenge(QStringLiteral("空投<b>文</b>")));
    sectChallenge *w = latestChallengeWindow();
    QVERIFY(w);
    QCOMPARE(w->size(), QSize(489, 392));
    QCOMPARE(w->windowModality(), Qt::ApplicationModal);
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(w->property("sectChallenge").toBool());
    // Controls are looked up by object name, and other tests find comboBox, lineEdit and button
    // the same way. Renaming a control in the form therefore means changing this list and those
    // tests too.
    const QList<QPair<const char *, QRect>> geometry { { "label", QRect(10, 30, 121, 31) },
        { "comboBox", QRect(150, 30, 291, 28) }, { "label_2", QRect(10, 80, 121, 31) },
        { "lineEdit", QRect(150, 80, 291, 31) }, { "label_3", QRect(10, 130, 121, 31) },
        { "lineEdit_2", QRect(150, 130, 291, 31) }, { "label_5", QRect(10, 180, 121, 31) },
        { "label_6", QRect(150, 180, 291, 31) }, { "label_4", QRect(10, 220, 451, 71) },
        { "button", QRect(150, 300, 101, 31) }, { "randomChallengeBtn", QRect(270, 300, 101, 31) } };
    for (const auto &control : geometry)
        QCOMPARE(w->findChild<QWidget *>(QLatin1String(control.first))->geometry(), control.second);
    auto *title = w->findChild<QLabel *>(QStringLiteral("lab_Title"));
    QCOMPARE(title->text(), QStringLiteral("挑战-空投<b>文</b>（完成挑战，即可获取空投物资）"));
    QCOMPARE(title->textFormat(), Qt::PlainText);
    auto *rule = w->findChild<QLabel *>(QStringLiteral("label_4"));
    QCOMPARE(rule->text(), state->sectChallengeRule);
    QCOMPARE(rule->textFormat(), Qt::PlainText);
    QCOMPARE(rule->styleSheet(), QStringLiteral("color:red;"));
    auto *link = w->findChild<QLabel *>(QStringLiteral("label_6"));
    QCOMPARE(link->text(),
        QStringLiteral("<a href='%1/index.php/Home/Post/index/tid/2862'>查看星梭江湖全新玩法！</a> ")
            .arg(service.baseUrl()));
    QVERIFY(link->openExternalLinks());
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(), QStringLiteral("赢了"));
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("lineEdit_2"))->text(), QStringLiteral("是在下输了！"));
    auto *list = w->findChild<QComboBox *>(QStringLiteral("comboBox"));
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 1, 8000);
    // Sect name and user name follow each other directly: the empty specialTitle adds neither text
    // nor a separator.
    QCOMPARE(list->itemText(0), QStringLiteral("<b>峨眉</b>乙"));
    w->close();
}

void TestOnlineTexts::challengeInTheWindow()
{
    logIn();
    service.setFixture(listPath,
        objectReply({ { QStringLiteral("rankResult"),
            QJsonArray { QJsonObject { { QStringLiteral("userId"), QStringLiteral("7") },
                { QStringLiteral("sectName"), QStringLiteral("峨眉") },
                { QStringLiteral("showUsername"), QStringLiteral("乙") } } } } }));
    service.setFixture(challengePath,
        objectReply({ { QStringLiteral("name"), QStringLiteral("挑战文") },
            { QStringLiteral("content"), QStringLiteral("床前明月光") } }));
    // In free mode the text challenge is refused first.
    session().typingMode = FreeMode;
    QCOMPARE(answerMessageBoxes([this] { context().openTextChallenge(QStringLiteral("挑战文")); }),
        QStringList { QStringLiteral("请先切换至跟打模式！") });
    session().typingMode = FollowMode;
    QVERIFY(context().openTextChallenge(QStringLiteral("挑战文")));
    sectChallenge *w = latestChallengeWindow();
    auto *list = w->findChild<QComboBox *>(QStringLiteral("comboBox"));
    // The opponent is taken from this list, whose only entry has user id 7. Clicking before the
    // entry is there would leave nobody to challenge.
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 1, 8000);
    // 201 characters, one more than the limit of 200. The refusal must leave the window open and
    // the button usable, since the same window goes on to send the shorter message.
    w->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(QString(201, QChar(0x8d62)));
    QCOMPARE(answerMessageBoxes([w] { w->findChild<QPushButton *>(QStringLiteral("button"))->click(); }),
        QStringList { QStringLiteral("挑战成功留言字数不能大于200字！") });
    w->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(QStringLiteral("承让"));
    w->findChild<QPushButton *>(QStringLiteral("button"))->click();
    // Checked before the event loop runs again: the button is disabled by the click itself, not by
    // the reply, so a second click cannot send the challenge twice.
    QVERIFY(!w->findChild<QPushButton *>(QStringLiteral("button"))->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 8000);
    QCOMPARE(session().text.textTitle, QStringLiteral("挑战文"));
    QCOMPARE(session().text.challengeFlag, QStringLiteral("2"));
    QCOMPARE(session().competition.challengeUserId, QStringLiteral("7"));
    QCOMPARE(m_notices.constLast().first, QStringLiteral("正在挑战峨眉乙……本轮只有一次机会哦"));
    // The accepted message is kept for the next window, where challengeWindowForm() finds it
    // filled in. The refused one of 201 characters must not end up here.
    QCOMPARE(myApp::ChallengeSuccessContent, QStringLiteral("承让"));
}

void TestOnlineTexts::retypedChallengeGoesOn_data()
{
    // An int column spares ChallengeNext a meta-type declaration; the test casts the value back.
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("typedKind"); // the kind of the challenge text typed
    QTest::addColumn<int>("kind"); // of the window that opens
    using N = TypingModes::ChallengeNext;
    QTest::newRow("cup") << int(N::Cup) << 0 << 0;
    QTest::newRow("tournament") << int(N::Tournament) << 2 << 2;
    QTest::newRow("key-god") << int(N::KeyGod) << 4 << 4;
    // This row and the next pass the same step but expect kinds 1 and 5. For SectDialog the kind
    // must therefore come from the challenge just typed, through session().origin.challengeKind,
    // and not from the step.
    QTest::newRow("listen-and-type") << int(N::SectDialog) << 1 << 1;
    QTest::newRow("master") << int(N::SectDialog) << 5 << 5;
}

void TestOnlineTexts::retypedChallengeGoesOn()
{
    QFETCH(int, next);
    QFETCH(int, typedKind);
    QFETCH(int, kind);
    logIn();
    service.setFixture(listPath, reply(1, QStringLiteral("x")));
    session().origin.challengeKind = typedKind;
    // All checks sit inside the lambda because the window closes itself on this reply, with boxes
    // that need an answer. Afterwards there would be no visible window left to examine.
    answerMessageBoxes([&] {
        context().continueChallenge(TypingModes::ChallengeNext(next));
        QVERIFY(latestChallengeWindow());
        QCOMPARE(latestChallengeWindow()->requests().prepared().kind, kind);
        QTRY_VERIFY_WITH_TIMEOUT(!latestChallengeWindow()->isVisible(), 8000);
    });
}

void TestOnlineTexts::mapMenu()
{
    QMenu *map = context().mapMenu;
    QVERIFY(map);
    auto entry = [map](const QString &text, MenuEntry::Kind kind) {
        QAction *action = map->addAction(text);
        action->setData(int(kind));
        return action;
    };
    // The text equals that of the introduction entry in pagesOfOtherEntries(), but the kind
    // differs. It must be treated as a level, looked up in gameMapIds by its text to give id 12,
    // and must not open the browser.
    QAction *named = entry(QStringLiteral("玩法介绍"), MenuEntry::ServiceName);
    QAction *toggle = entry(QStringLiteral("关闭自动切换关卡"), MenuEntry::AutoSwitchOff);
    // Logged out: this menu's own wording.
    QCOMPARE(answerMessageBoxes([named] { named->trigger(); }),
        QStringList { QStringLiteral("请先登录！（软件最大化后点击右上角菜单登录）") });
    logIn();
    context().onlineState->gameMapIds.insert(QStringLiteral("玩法介绍"), QStringLiteral("12"));
    service.setFixture(levelPath, reply(1, QStringLiteral("已通关")));
    named->trigger();
    settle(levelPath, 1);
    QCOMPARE(service.requestsTo(levelPath).constLast().field(QStringLiteral("gameMapId")), QStringLiteral("12"));
    QVERIFY(browser.opened.isEmpty());

    // The caption names what the next click will do, so it is the opposite of the state: after
    // switching off, it offers to switch on. The second click must restore both caption and flag.
    toggle->trigger();
    QCOMPARE(toggle->text(), QStringLiteral("开启自动切换关卡"));
    QVERIFY(!myApp::AutoChangeAnce);
    toggle->trigger();
    QCOMPARE(toggle->text(), QStringLiteral("关闭自动切换关卡"));
    QVERIFY(myApp::AutoChangeAnce);

    // The airdrop outside 跟打: the window's mode test, no window.
    session().typingMode = BlindMode;
    service.setFixture("/index.php/Api/AirdropText/getCurrentAirdropText",
        objectReply({ { QStringLiteral("name"), QStringLiteral("空投文") },
            { QStringLiteral("airdrop_id"), QStringLiteral("5") } }));
    const QStringList boxes = answerMessageBoxes([this] {
        QVERIFY(context().commands().run(Command::AirdropText));
        settle("/index.php/Api/AirdropText/getCurrentAirdropText", 1);
        // A null pointer shows that the airdrop request has been handled and let go. Waiting for
        // it inside the lambda makes sure the box about the mode is caught.
        QTRY_VERIFY(m_fixture->feature<GameMapFeature>()->gameMap().airdropApi == nullptr);
    });
    QCOMPARE(boxes, QStringList { QStringLiteral("请先切换至跟打模式！") });
    QVERIFY(!latestChallengeWindow());
    // The title is taken over from the reply even though the mode kept the window from opening.
    QCOMPARE(session().origin.airdropTitle, QStringLiteral("空投文"));
}

void TestOnlineTexts::cloudMenuLetsTheChatWindowGo()
{
    myApp::Gdhq = QStringLiteral("不处理");
    context().onlineState->cloudGroupNumbers.insert(QStringLiteral("云群"), QStringLiteral("1001"));
    QAction *group = context().cloudMenu->addAction(QStringLiteral("云群"));
    group->setData(int(MenuEntry::ServiceName));
    int released = 0;
    connect(&context(), &MainWindowContext::chatWindowReleaseRequested, this, [&released] { ++released; });
    group->trigger();
    QCOMPARE(released, 1);
    QCOMPARE(session().origin.currentGroupNumber, QStringLiteral("1001"));
    QCOMPARE(window().sourceLabel->text(), QStringLiteral("云跟打：云群"));
    // Choosing a cloud group works from cloudGroupNumbers alone: the name gives number 1001
    // without a login and without asking the service.
    QVERIFY(service.requests().isEmpty());
}

void TestOnlineTexts::siteGroupText()
{
    service.setFixture(siteGroupPath,
        objectReply({ { QStringLiteral("title"), QStringLiteral("T") },
            { QStringLiteral("content"), QStringLiteral("abc") }, { QStringLiteral("dh"), 5 } }));
    // The reply's fields are put together as a group message, here title T, content abc and number
    // 5, and that message lands on the clipboard. The session is then expected to hold the same
    // three parts separately.
    QVERIFY(context().loadTextFromWebGroup());
    settle(siteGroupPath, 1);
    QTRY_COMPARE(session().text.segmentNumber, 5);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("\nT\nabc\n-----第5段\n"));
    QCOMPARE(session().text.currentText, QStringLiteral("abc"));
    QCOMPARE(session().text.textTitle, QStringLiteral("T"));
    QCOMPARE(session().text.isGroupText, 1);
    QCOMPARE(session().sending.segmentLabel, QStringLiteral("第5段"));
    QCOMPARE(notices(), QStringList { QStringLiteral("载文成功！|500") });
}

void TestOnlineTexts::certifiedGroupTextIsChecked()
{
    service.setFixture(infoPath, objectReply({ { QStringLiteral("content"), QStringLiteral("白日依山尽") } }));
    // The number in the last line decides. 100002 counts as certified, so the label changes at
    // once, but systemText becomes true only after the service has returned the text, here with
    // the same content.
    QVERIFY(window().parseSegmentText(QStringLiteral("登鹳雀楼\n白日依山尽\n-----第100002段")));
    QCOMPARE(window().segmentInfoLabel->toolTip(), QStringLiteral("比赛认证段"));
    QCOMPARE(session().text.isGroupText, 0);
    settle(infoPath, 1);
    QTRY_VERIFY(session().text.systemText);
    // A number that is not certified: the group mark, no check.
    QVERIFY(window().parseSegmentText(QStringLiteral("登鹳雀楼\n白日依山尽\n-----第3段")));
    QCOMPARE(session().text.isGroupText, 1);
    // Gives a wrongly sent request time to arrive. Without the pause the count below could still
    // be 1 simply because the check came too early; that 1 is the request of the certified text.
    QTest::qWait(50);
    QCOMPARE(service.requestsTo(infoPath).size(), 1);
}

// Two classes in this source declare Q_OBJECT, so the moc output has to be included here, after
// both definitions.
XS_WINDOW_TEST_MAIN(TestOnlineTexts)
#include "tst_onlinetexts.moc"
