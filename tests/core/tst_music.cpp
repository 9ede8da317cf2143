/*
 * Tests the background music at two levels. The table tests call the pure functions of MusicRules,
 * which turn a reply, a click or a player status into a decision with its texts. The others drive
 * a BackgroundMusic against a FakeMediaHost, whose log records what reached the player, and some
 * fetch tracks over HTTP from the one FakeHttpService that initTestCase() starts for the whole
 * class. Fetching is asynchronous, so those tests wait on musicApi, which is set while a request
 * is under way and cleared when it is done.
 */
#include "app/core/myapp.h"
#include "features/core/music.h"
#include "online/core/httpapi.h"
#include "tests/support/fakehttpservice.h"
#include "tests/support/fakemediahost.h"
#include "tests/support/sealedhome.h"
#include "tests/support/testfolder.h"

#include <QtTest/QtTest>

// Qt Test stores column values as metatypes, and replies_data() has a column of this type. The
// macro must stand at global scope, ahead of that use.
Q_DECLARE_METATYPE(QList<ApiResult>)

namespace
{

const QString secret = QStringLiteral("music test secret");
// Replies are set and requests counted under this same path, so a client that asked elsewhere
// would show up as a missing request.
const QByteArray musicPath = "/index.php/Api/Music/getMusic";

// Takes the literals in the table and decodes them as UTF-8, which keeps the Chinese text intact;
// the overload below takes strings that are already QString.
ApiResult result(int code, const char *text)
{
    return ApiResult(code, QString::fromUtf8(text));
}

ApiResult result(int code, const QString &text)
{
    return ApiResult(code, text);
}

} // namespace

// The background music: what each reply of the music service does, 背景音乐's two states,
// the next track at the end of one, against the test service with a fake player.
class TestMusic : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void replies_data();
    void replies();
    void toggle_data();
    void toggle();
    void nextTrackAtTheEnd_data();
    void nextTrackAtTheEnd();
    void trackOfTheServicePlays();
    void endOfATrackAsksForTheNext();
    void resumingAfterSpeechPutsTheTrackBack();
    void winnersMusicHasNoTitle();
    void noAudioModule();

private:
    // Members are destroyed in reverse order, so the service goes before the folder.
    std::unique_ptr<TestFolder> m_folder;
    FakeHttpService m_service;
};

void TestMusic::initTestCase()
{
    m_folder = std::make_unique<TestFolder>();
    QVERIFY(m_service.start());
    m_service.serveAsWebService(secret);
}

void TestMusic::replies_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<ApiResult>>("results");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    using R = MusicRules::Reply;
    const QString track
        = QStringLiteral("{\"url\":\"https://m.example/1.mp3\",\"name\":\"春<b>\",\"artistsname\":\"A&B\"}");
    QTest::newRow("failure flag: nothing") << false << QList<ApiResult>() << int(R::Nothing) << ""
                                           << ""
                                           << "";
    // A successful call with no results is reported to the user, unlike the failure flag above,
    // which stays silent.
    QTest::newRow("empty list") << true << QList<ApiResult>() << int(R::Notice) << "网络异常！"
                                << ""
                                << "";
    // For -1 the general network notice replaces the service's own text, so "x" must not appear;
    // other non-zero codes show their text.
    QTest::newRow("-1") << true << QList<ApiResult> { result(-1, "x") } << int(R::Notice) << "网络异常！"
                        << ""
                        << "";
    QTest::newRow("another code: its text, escaped")
        << true << QList<ApiResult> { result(3, "<i>无歌</i>") } << int(R::Notice) << "&lt;i&gt;无歌&lt;/i&gt;"
        << ""
        << "";
    // Only the last result is judged, so the leading code 5 has no effect. The notice is escaped
    // for display as rich text, while the name stays raw and is escaped when a later notice is
    // built from it.
    QTest::newRow("0 with a track: the last pair counts")
        << true << QList<ApiResult> { result(5, "old"), result(0, track) } << int(R::Play)
        << "正在播放：春&lt;b&gt;(A&amp;B)"
        << "https://m.example/1.mp3"
        << "春<b>(A&B)";
    QTest::newRow("0 without url") << true << QList<ApiResult> { result(0, "{\"name\":\"n\"}") } << int(R::Notice)
                                   << "网络异常！"
                                   << ""
                                   << "";
    QTest::newRow("0 not JSON") << true << QList<ApiResult> { result(0, "<html>") } << int(R::Notice) << "网络异常！"
                                << ""
                                << "";
    QTest::newRow("0 with a number for url")
        << true << QList<ApiResult> { result(0, "{\"url\":5}") } << int(R::Notice) << "网络异常！"
        << ""
        << "";
    // A code of 0 is not enough to play: the address must also be a web address, so a reply cannot
    // make the player open a local file.
    QTest::newRow("0 with a local file") << true << QList<ApiResult> { result(0, "{\"url\":\"file:///etc/passwd\"}") }
                                         << int(R::Notice) << "网络异常！"
                                         << ""
                                         << "";
    // The JSON escape decodes to the control character U+001E followed by "9.x/1.mp3". With no
    // "//" after the scheme the URL has no host, although it begins with "https:".
    QTest::newRow("0 with no host") << true << QList<ApiResult> { result(0, "{\"url\":\"https:\\u001e9.x/1.mp3\"}") }
                                    << int(R::Notice) << "网络异常！"
                                    << ""
                                    << "";
    // Missing names are not an error. Both parts stay empty and the brackets remain, giving "()".
    QTest::newRow("0 without names") << true << QList<ApiResult> { result(0, "{\"url\":\"http://m.example/2\"}") }
                                     << int(R::Play) << "正在播放：()"
                                     << "http://m.example/2"
                                     << "()";
}

void TestMusic::replies()
{
    QFETCH(bool, ok);
    QFETCH(QList<ApiResult>, results);
    QFETCH(int, kind);
    QFETCH(QString, notice);
    QFETCH(QString, url);
    QFETCH(QString, name);
    const MusicRules::Reply r = MusicRules::reply(ok, results);
    QCOMPARE(int(r.kind), kind);
    QCOMPARE(r.notice, notice);
    QCOMPARE(r.url, url);
    QCOMPARE(r.name, name);
}

void TestMusic::toggle_data()
{
    QTest::addColumn<bool>("playing");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("actionText");
    QTest::addColumn<QString>("notice");
    using T = MusicRules::Toggle;
    // The action text describes the state after the click, so pausing yields the paused text. With
    // no track yet, the playing text is given before the fetch has brought anything.
    const QString paused = QStringLiteral("背景音乐（已暂停，点击播放）");
    const QString playing = QStringLiteral("背景音乐（播放中，点击暂停）");
    QTest::newRow("playing a named track") << true << "u"
                                           << "歌<1>" << int(T::Pause) << paused << "已暂停：歌&lt;1&gt;";
    // An empty name marks a track without a title, so the notice is empty too instead of a bare
    // prefix.
    QTest::newRow("playing a winner's track") << true << "u"
                                              << "" << int(T::Pause) << paused << "";
    QTest::newRow("paused with a track") << false << "u"
                                         << "歌" << int(T::Resume) << playing << "正在播放：歌";
    QTest::newRow("no track yet") << false << ""
                                  << "" << int(T::FetchTrack) << playing << "";
}

void TestMusic::toggle()
{
    QFETCH(bool, playing);
    QFETCH(QString, url);
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, actionText);
    QFETCH(QString, notice);
    const MusicRules::Toggle t = MusicRules::toggle(playing, url, name);
    QCOMPARE(int(t.kind), kind);
    QCOMPARE(t.actionText, actionText);
    QCOMPARE(t.notice, notice);
}

void TestMusic::nextTrackAtTheEnd_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("next");
    using S = AudioPlayer::Status;
    QTest::newRow("end in follow mode") << int(S::EndOfMedia) << int(FollowMode) << true;
    QTest::newRow("end in master mode") << int(S::EndOfMedia) << int(MasterMode) << true;
    // Speech and music share one player, so the end of media alone does not tell which has
    // finished; the mode decides.
    QTest::newRow("end of speech in listen mode") << int(S::EndOfMedia) << int(VoiceMode) << false;
    QTest::newRow("loaded") << int(S::Loaded) << int(FollowMode) << false;
    QTest::newRow("invalid") << int(S::Invalid) << int(FollowMode) << false;
}

void TestMusic::nextTrackAtTheEnd()
{
    QFETCH(int, status);
    QFETCH(int, mode);
    QFETCH(bool, next);
    QCOMPARE(MusicRules::nextTrackAtEnd(AudioPlayer::Status(status), mode), next);
}

void TestMusic::trackOfTheServicePlays()
{
    m_service.clearRequests();
    m_service.setReply(musicPath,
        FakeHttpService::successEnvelope("{\"url\":\"https://m.example/1.mp3\",\"name\":\"N\",\"artistsname\":\"A\"}"));
    FakeMediaHost host;
    host.mode = FollowMode;
    // The music works through the host for its whole life, so the host is declared first and
    // destroyed last.
    BackgroundMusic music(host);
    music.changeMusicSlot();
    QVERIFY(music.musicApi);
    // The reply arrives through the event loop, which QTRY_VERIFY keeps running. The checks below
    // are valid only once the request has finished.
    QTRY_VERIFY(!music.musicApi);
    QCOMPARE(host.calls.first(), QStringLiteral("wait:10"));
    const QList<FakeHttpService::Request> requests = m_service.requestsTo(musicPath);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().method, QByteArray("POST"));
    QCOMPARE(requests.first().signature, FakeHttpService::Signature::Valid);
    QCOMPARE(host.log->sources(), QStringList { QStringLiteral("https://m.example/1.mp3") });
    QVERIFY(host.log->playing);
    QCOMPARE(music.musicUrl, QStringLiteral("https://m.example/1.mp3"));
    QCOMPARE(music.musicName, QStringLiteral("N(A)"));
    QCOMPARE(host.lastNotice(), QStringLiteral("正在播放：N(A)"));
    QVERIFY(host.calls.last().endsWith(QLatin1String(":-1")));

    // 背景音乐 pauses it, and plays it again.
    music.playMusicSlot();
    QVERIFY(!host.log->playing);
    QVERIFY(host.calls.contains(QStringLiteral("action:背景音乐（已暂停，点击播放）")));
    QCOMPARE(host.lastNotice(), QStringLiteral("已暂停：N(A)"));
    music.playMusicSlot();
    QVERIFY(host.log->playing);
    // Resuming must not load the track again: the source count stays at 1 and the player's last
    // call is a plain play.
    QCOMPARE(host.log->sources().size(), 1);
    QCOMPARE(host.log->calls.last(), QStringLiteral("play"));
    QCOMPARE(host.lastNotice(), QStringLiteral("正在播放：N(A)"));
}

void TestMusic::endOfATrackAsksForTheNext()
{
    m_service.clearRequests();
    m_service.setReply(musicPath, FakeHttpService::successEnvelope("{\"url\":\"https://m.example/2.mp3\"}"));
    FakeMediaHost host;
    host.mode = FollowMode;
    BackgroundMusic music(host);
    // This link carries the player's status to the music, so that endOfMedia() below can set off
    // the next request.
    host.output.statusHandler = [&music](AudioPlayer::Status status) { music.mediaStatusChanged(status); };
    music.getMusic();
    QTRY_VERIFY(host.log->playing);
    host.log->endOfMedia();
    QTRY_COMPARE(m_service.requestsTo(musicPath).size(), 2);
    // The second request must be finished before the mode changes, so that its reply does not fall
    // into the listen-mode part.
    QTRY_VERIFY(!music.musicApi);

    // In listen-and-type the end of the speech asks for nothing.
    host.mode = VoiceMode;
    host.log->endOfMedia();
    // An absent request cannot be waited for, so the event loop gets 50 ms in which an unwanted
    // one could arrive before the count is checked.
    QTest::qWait(50);
    QCOMPARE(m_service.requestsTo(musicPath).size(), 2);
}

void TestMusic::resumingAfterSpeechPutsTheTrackBack()
{
    FakeMediaHost host;
    BackgroundMusic music(host);
    music.musicUrl = QStringLiteral("https://m.example/3.mp3");
    music.musicName = QStringLiteral("T");
    // The speech replaces the source in the shared player. A plain play would then repeat the
    // speech, so resuming has to load musicUrl again, unlike a pause with nothing in between.
    host.output.play(QUrl::fromLocalFile(QStringLiteral("/tmp/Sound/1")), SoundOutput::Source::Speech);
    host.output.stop();
    music.playMusicSlot();
    QCOMPARE(host.log->sources().last(), QStringLiteral("https://m.example/3.mp3"));
    QVERIFY(host.log->playing);
}

void TestMusic::winnersMusicHasNoTitle()
{
    FakeMediaHost host;
    BackgroundMusic music(host);
    // A title left from an earlier track must be cleared, or the winner's music would be announced
    // under that name.
    music.musicName = QStringLiteral("old");
    music.playMusic(QStringLiteral("https://m.example/winner.mp3"));
    QCOMPARE(music.musicName, QString());
    QCOMPARE(music.musicUrl, QStringLiteral("https://m.example/winner.mp3"));
    QCOMPARE(host.log->sources(), QStringList { QStringLiteral("https://m.example/winner.mp3") });
    QVERIFY(host.log->playing);
    // Paused, it shows no title.
    const int before = host.calls.size();
    music.playMusicSlot();
    // Comparing the whole tail of the calls proves that pausing sent the action text and nothing
    // else, not even an empty notice.
    QCOMPARE(host.calls.mid(before), QStringList { QStringLiteral("action:背景音乐（已暂停，点击播放）") });
}

void TestMusic::noAudioModule()
{
    FakeMediaHost host;
    // The factory reports failure by returning null and filling in the error. play() must pass
    // that text to failureHandler once and leave the output unopened.
    host.output.setFactory([](QString *error) {
        *error = QStringLiteral("xsaudio.so is missing");
        return std::unique_ptr<AudioPlayer>();
    });
    QStringList failures;
    host.output.failureHandler = [&failures](const QString &error) { failures << error; };
    BackgroundMusic music(host);
    music.playMusic(QStringLiteral("https://m.example/x.mp3"));
    QCOMPARE(failures, QStringList { QStringLiteral("xsaudio.so is missing") });
    QVERIFY(!host.output.opened());
    QVERIFY(!host.output.isPlaying());
}

XS_SEALED_CORE_TEST_MAIN(TestMusic)
#include "tst_music.moc"
