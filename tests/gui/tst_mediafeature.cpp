#include "app/core/myapp.h"
#include "features/mediafeature.h"
#include "mainwindow/frmmain.h"
#include "online/core/onlinestate.h"
#include "platform/core/modules.h"
#include "tests/support/fakeaudioplayer.h"
#include "tests/support/fakehttpservice.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/messageboxes.h"
#include "tests/support/windowtest.h"
#include "ui_frmmain.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTextEdit>

namespace
{

const QString secret = QStringLiteral("media feature secret");
const QByteArray speechPath = "/text2audio";
const QByteArray musicPath = "/index.php/Api/Music/getMusic";

FakeHttpService::Fixture audio()
{
    FakeHttpService::Fixture f;
    f.body = QByteArray(3000, 'a');
    f.contentType = "audio/mpeg";
    return f;
}

} // namespace

// Background music and listen-and-type in the real main window: the entries, the mode and its
// panes, the services the other features call, the start in a stored listen-and-type mode and
// the speech files at closing. The player is a fake; the service is the test's.
class TestMediaFeature : public MainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listenAndTypeSpeaksTheText();
    void masterCompetitionKeepsItsMode();
    void textsOverTheLimitAreRefused_data();
    void textsOverTheLimitAreRefused();
    void competitionTextsBringTheirAudio();
    void leavingReloadsTheSavedText();
    void retypePlaysTheAudioAgain();
    void servicesOfTheOtherFeatures();
    void musicEntries();
    void storedListenModeAtStart();
    void closingRemovesTheSpeechFiles();

private:
    void prepare();
    QAction *action(Command command) const { return context().commandActions.value(command); }
    QString title() const { return window().ui->lab_Title->text(); }

    FakeHttpService m_service;
    std::shared_ptr<FakePlayerLog> m_player;
    QList<int> m_waits;
};

void TestMediaFeature::initTestCase()
{
    QVERIFY(m_service.start());
    m_service.serveAsWebService(secret);
}

void TestMediaFeature::init()
{
    m_service.clearRequests();
    m_service.setFixture(speechPath, audio());
    makeWindow();
    prepare();
}

void TestMediaFeature::prepare()
{
    m_player = std::make_shared<FakePlayerLog>();
    m_waits.clear();
    MediaFeature *media = m_fixture->feature<MediaFeature>();
    QVERIFY(media);
    media->setPlayerFactory(fakePlayerFactory(m_player));
    media->waitHook = [this](int ms) { m_waits << ms; };
    media->voice().unixSeconds = []() { return qint64(1700000000); };
    OnlineState *online = context().onlineState;
    QVERIFY(online);
    online->voiceToken = QStringLiteral("tok");
    online->voiceUrl = m_service.baseUrl() + QString::fromLatin1(speechPath);
}

void TestMediaFeature::cleanup()
{
    dropWindow();
}

void TestMediaFeature::listenAndTypeSpeaksTheText()
{
    // From free mode, which hides the progress label.
    window().zySlot();
    QVERIFY(!window().progressLabel->isVisible());
    setText(QStringLiteral("春眠不觉晓"));
    action(Command::ListenTyping)->trigger();
    QCOMPARE(int(session().typingMode), int(VoiceMode));
    QVERIFY(context().modeActions.at(VoiceMode)->isChecked());
    QCOMPARE(context().modeMenu->title(), QStringLiteral("听打模式"));
    QVERIFY(!referencePane()->isVisible());
    QVERIFY(window().progressLabel->isVisible());
    myApp::Pattern = 0;
    myApp::ReadConfig();
    QCOMPARE(myApp::Pattern, int(VoiceMode));

    QVERIFY(m_service.waitForRequests(1));
    QVERIFY(m_service.requests().first().requestLine.contains(
        "&tex=" + QStringLiteral("春眠不觉晓").toUtf8().toPercentEncoding() + " HTTP/1.1"));
    QTRY_VERIFY(m_player->playing);
    QCOMPARE(m_player->sources(),
        QStringList {
            QUrl::fromLocalFile(m_fixture->folder().filePath(QStringLiteral("Sound/1700000000"))).toString() });
    QCOMPARE(m_waits, QList<int> { 1000 });
    QVERIFY(title().contains(QStringLiteral("听打1秒后开始，请做好准备！")));
    // Typing goes on without the reference pane; the text stays the one spoken.
    QCOMPARE(session().text.currentText, QStringLiteral("春眠不觉晓"));
    QVERIFY(!referencePane()->isVisible());
}

void TestMediaFeature::masterCompetitionKeepsItsMode()
{
    window().masterModeSlot();
    session().text.segmentNumber = 100005;
    const QStringList boxes = answerMessageBoxes([this]() { action(Command::ListenTyping)->trigger(); });
    QCOMPARE(boxes, QStringList { QStringLiteral("大师赛不可更换模式！") });
    QCOMPARE(int(session().typingMode), int(MasterMode));
    QVERIFY(context().modeActions.at(MasterMode)->isChecked());
    QVERIFY(!context().modeActions.at(VoiceMode)->isChecked());
    QCOMPARE(m_service.requests().size(), 0);
}

void TestMediaFeature::textsOverTheLimitAreRefused_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("900") << 900 << true;
    QTest::newRow("901") << 901 << false;
}

void TestMediaFeature::textsOverTheLimitAreRefused()
{
    QFETCH(int, length);
    QFETCH(bool, accepted);
    myApp::Fanye = 0;
    setText(QString(length, QChar(0x4e00)));
    const QStringList boxes = answerMessageBoxes([this]() { action(Command::ListenTyping)->trigger(); });
    QCOMPARE(int(session().typingMode), accepted ? int(VoiceMode) : int(FollowMode));
    QCOMPARE(boxes, accepted ? QStringList() : QStringList { QStringLiteral("听打模式发文字数不能超过900字哦！") });
    // The menu's check stays with the mode in force.
    QVERIFY(context().modeActions.at(accepted ? VoiceMode : FollowMode)->isChecked());
    QCOMPARE(referencePane()->isVisible(), !accepted);
    // The speech of an accepted text is asked for and played, within this test.
    if (accepted)
        QTRY_VERIFY_WITH_TIMEOUT(m_player->playing, 10000);
}

void TestMediaFeature::competitionTextsBringTheirAudio()
{
    m_service.setFixture("/a.mp3", audio());
    setText(QStringLiteral("听打赛文"));
    session().text.systemText = true;
    session().text.competitionAudioUrl = m_service.baseUrl() + QStringLiteral("/a.mp3");
    session().text.competitionTips = QStringLiteral("<b>加油</b>");
    context().startVoiceTyping();
    // While its audio loads, 听打模式 again only says so.
    context().startVoiceTyping();
    QVERIFY(title().contains(QStringLiteral("正在加载音频……请耐心等待！")));
    QTRY_VERIFY(m_player->playing);
    QCOMPARE(m_service.requestsTo("/a.mp3").size(), 1);
    QCOMPARE(m_service.requestsTo(speechPath).size(), 0);
    // The countdown offers the contribution page and shows the tips as text.
    QVERIFY(title().contains(QStringLiteral("/index.php/Home/MusicContribution/index?")));
    QVERIFY(title().contains(QStringLiteral("点击音乐赛投稿")));
    QVERIFY(title().contains(QStringLiteral("&lt;b&gt;加油&lt;/b&gt;")));
    // Another text is no competition text: its audio and tips go with it.
    setText(QStringLiteral("别的文本"));
    QCOMPARE(session().text.competitionAudioUrl, QString());
    QCOMPARE(session().text.competitionTips, QString());
}

void TestMediaFeature::leavingReloadsTheSavedText()
{
    setText(QStringLiteral("春眠不觉晓"));
    context().startVoiceTyping();
    QTRY_VERIFY(m_player->playing);
    action(Command::FollowTyping)->trigger();
    QCOMPARE(int(session().typingMode), int(FollowMode));
    QVERIFY(!m_player->playing);
    QCOMPARE(m_player->calls.last(), QStringLiteral("stop"));
    QCOMPARE(session().text.currentText, session().savedText);
    QVERIFY(referencePane()->isVisible());
    // Outside listen-and-type, leaving changes nothing.
    setText(QStringLiteral("另一段"));
    action(Command::BlindTyping)->trigger();
    QCOMPARE(session().text.currentText, QStringLiteral("另一段"));
}

void TestMediaFeature::retypePlaysTheAudioAgain()
{
    setText(QStringLiteral("春眠"));
    context().startVoiceTyping();
    QTRY_VERIFY(m_player->playing);
    context().commands().run(Command::PressReset);
    QCOMPARE(m_player->sources().size(), 2);
    QCOMPARE(m_waits, QList<int>({ 1000, 1000 }));
    QCOMPARE(m_service.requests().size(), 1);
}

void TestMediaFeature::servicesOfTheOtherFeatures()
{
    // The sending side and the shuffles, in listen-and-type: the speech of a segment.
    setText(QStringLiteral("一段"));
    context().startVoiceTyping();
    QTRY_VERIFY(m_player->playing);
    context().speakText(QStringLiteral("二段"));
    QVERIFY(m_service.waitForRequests(2));
    QVERIFY(m_service.requests().last().requestLine.contains(
        "&tex=" + QStringLiteral("二段").toUtf8().toPercentEncoding()));
    QTRY_COMPARE(m_player->sources().size(), 2);
    // A competition winner's music: no title, its address the current track's.
    context().playMusic(QStringLiteral("https://m.example/winner.mp3"));
    QCOMPARE(m_player->sources().last(), QStringLiteral("https://m.example/winner.mp3"));
    MediaFeature *media = m_fixture->feature<MediaFeature>();
    QCOMPARE(media->music().musicName, QString());
    QCOMPARE(media->music().musicUrl, QStringLiteral("https://m.example/winner.mp3"));
    // A track of the service's.
    m_service.setReply(musicPath, FakeHttpService::successEnvelope("{\"url\":\"https://m.example/t.mp3\"}"));
    context().changeMusic();
    QTRY_COMPARE(m_player->sources().last(), QStringLiteral("https://m.example/t.mp3"));
}

void TestMediaFeature::musicEntries()
{
    m_service.setReply(musicPath,
        FakeHttpService::successEnvelope("{\"url\":\"https://m.example/1.mp3\",\"name\":\"N\",\"artistsname\":\"A\"}"));
    QAction *music = action(Command::BackgroundMusic);
    QVERIFY(music);
    music->trigger();
    QCOMPARE(music->text(), QStringLiteral("背景音乐（播放中，点击暂停）"));
    QTRY_VERIFY(m_player->playing);
    QVERIFY(title().contains(QStringLiteral("正在播放：N(A)")));
    music->trigger();
    QCOMPARE(music->text(), QStringLiteral("背景音乐（已暂停，点击播放）"));
    QVERIFY(title().contains(QStringLiteral("已暂停：N(A)")));
    QVERIFY(!m_player->playing);
    // The end of a track brings the next one.
    music->trigger();
    m_player->endOfMedia();
    QTRY_COMPARE(m_service.requestsTo(musicPath).size(), 2);
    action(Command::NextMusic)->trigger();
    QTRY_COMPARE(m_service.requestsTo(musicPath).size(), 3);
}

void TestMediaFeature::storedListenModeAtStart()
{
    myApp::Pattern = VoiceMode;
    m_fixture->recreate(true);
    prepare();
    QCOMPARE(int(session().typingMode), int(VoiceMode));
    QVERIFY(context().modeActions.at(VoiceMode)->isChecked());
    QVERIFY(!referencePane()->isVisible());
    QCOMPARE(session().text.currentText, session().savedText);
    // Before the base information there is no token: nothing is asked, and no sound made the
    // audio module open.
    QCOMPARE(m_service.requests().size(), 0);
    QVERIFY(!Modules::isOpen(QStringLiteral("xsaudio")));
    QCOMPARE(m_player->made, 0);
}

void TestMediaFeature::closingRemovesTheSpeechFiles()
{
    QVERIFY(m_fixture->folder().writeFile(QStringLiteral("Sound/1"), "x"));
    QVERIFY(m_fixture->folder().writeFile(QStringLiteral("Sound/sub/2"), "y"));
    emit context().windowClosing();
    QVERIFY(!QFile::exists(m_fixture->folder().filePath(QStringLiteral("Sound/1"))));
    QVERIFY(!QFile::exists(m_fixture->folder().filePath(QStringLiteral("Sound/sub/2"))));
    QVERIFY(QFileInfo(m_fixture->folder().filePath(QStringLiteral("Sound/sub"))).isDir());
}

XS_WINDOW_TEST_MAIN(TestMediaFeature)
#include "tst_mediafeature.moc"
