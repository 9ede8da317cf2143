/*
 * Runs VoiceTyping against a local speech service and a fake media host that records notices,
 * waits and playback. speakText requests the audio, stores it under Sound, counts down through the
 * host's wait and then plays it; voiceAudioLoading stays up from the request to the end of the
 * countdown, and the tests wait for it to drop. Clock, time-out and default address are
 * replaceable members, which init or a test sets before speaking. init gives each test a new
 * folder, host and VoiceTyping over the shared service.
 */
#include "app/core/myapp.h"
#include "features/core/voicetyping.h"
#include "tests/support/fakehttpservice.h"
#include "tests/support/fakemediahost.h"
#include "tests/support/logcapture.h"
#include "tests/support/sealedhome.h"
#include "tests/support/testfolder.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>

namespace
{

// A distinctive value, so that failedDownloads can search the captured log for it.
const QString token = QStringLiteral("voice-token-7f3a");
const QByteArray speechPath = "/text2audio";
const QString audioFault = QStringLiteral("音频资源异常，播放失败！请点击听打模式重新加载！");
const QString loading = QStringLiteral("正在加载音频……请耐心等待！");

// A good answer by default: 4000 bytes with an audio content type. The failure rows spoil one
// property of it at a time.
FakeHttpService::Fixture audio(const QByteArray &body = QByteArray(4000, 'a'))
{
    FakeHttpService::Fixture f;
    f.body = body;
    f.contentType = "audio/mp3";
    return f;
}

// The speech files now under Sound.
QStringList soundFiles()
{
    // The path is relative, so this relies on the test folder being the current directory. A
    // folder that does not exist gives an empty list.
    return QDir(QStringLiteral("Sound")).entryList(QDir::Files, QDir::Name);
}

} // namespace

// Listen-and-type's audio against the test service: the request as it goes out, the audio
// kept under Sound and played after the countdown, and every way a download can fail leaving
// no file, the loading flag down and the user told.
class TestVoiceTyping : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void requestLineAsSent_data();
    void requestLineAsSent();
    void servedAudioIsPlayedAfterTheCountdown();
    void failedDownloads_data();
    void failedDownloads();
    void refusedWithoutTokenOrWhileLoading();
    void nameTakenInTheSameSecond();
    void theDeploymentsAddressUntilTheServiceNamesOne();
    void leftDuringTheCountdown();
    void playbackAgainAndItsFaults();
    void closingRemovesTheSpeechFiles();

private:
    FakeHttpService m_service;
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<FakeMediaHost> m_host;
    // Built over *m_host and declared after it, so it is destroyed first.
    std::unique_ptr<VoiceTyping> m_voice;
};

void TestVoiceTyping::initTestCase()
{
    QVERIFY(m_service.start());
}

void TestVoiceTyping::init()
{
    m_folder = std::make_unique<TestFolder>();
    m_service.clearRequests();
    m_service.setFixture(speechPath, audio());
    myApp::CurrentUserName = QStringLiteral("abc");
    myApp::Spd = 5;
    myApp::Pit = 5;
    myApp::Vol = 5;
    myApp::Per = QStringLiteral("小梭");
    // One second of countdown, which the host records as "wait:1000".
    myApp::PlayDelay = 1;
    m_host = std::make_unique<FakeMediaHost>();
    m_host->online.voiceToken = token;
    m_host->online.voiceUrl = m_service.baseUrl() + QString::fromLatin1(speechPath);
    m_voice = std::make_unique<VoiceTyping>(*m_host);
    // The fixed time becomes the file name, Sound/1700000000.
    m_voice->unixSeconds = []() { return qint64(1700000000); };
    // Long enough for a busy machine; the stalls shorten it.
    m_voice->timeoutMs = 20000;
}

void TestVoiceTyping::cleanup()
{
    m_voice.reset();
    m_host.reset();
    m_folder.reset();
}

void TestVoiceTyping::requestLineAsSent_data()
{
    QTest::addColumn<int>("spd");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("tail");
    // This is the MD5 of "abc", the user name set in init.
    const QByteArray md5 = "&cuid=900150983cd24fb0d6963f7d28e17f72";
    QTest::newRow("letters and a Chinese character") << 5 << "a中" << md5 + "&spd=5&pit=5&vol=5&per=1&tex=a%E4%B8%AD";
    // A speed of 0 is not sent as such: the request carries spd=5.
    QTest::newRow("Spd 0") << 0 << "a中" << md5 + "&spd=5&pit=5&vol=5&per=1&tex=a%E4%B8%AD";
    // Each character that has a meaning in a query must be escaped: & as %26, # as %23, % as %25,
    // the line break as %0A, and the emoji as its four UTF-8 bytes.
    QTest::newRow("ampersand, hash, percent, line break, emoji")
        << 5 << QString::fromUtf8("&#%\n\xF0\x9F\x98\x80")
        << md5 + "&spd=5&pit=5&vol=5&per=1&tex=%26%23%25%0A%F0%9F%98%80";
}

void TestVoiceTyping::requestLineAsSent()
{
    QFETCH(int, spd);
    QFETCH(QString, text);
    QFETCH(QByteArray, tail);
    myApp::Spd = spd;
    m_voice->speakText(text);
    QVERIFY(m_service.waitForRequests(1));
    // The whole line is compared, so the order of the parameters is fixed as well as their values.
    QCOMPARE(m_service.requests().first().requestLine,
        "GET " + speechPath + "?lan=zh&tok=" + token.toLatin1() + "&ctp=1" + tail + " HTTP/1.1");
    QVERIFY(m_host->calls.contains(QStringLiteral("hide")));
    // cleanup deletes m_voice, so the download and countdown are allowed to finish first.
    QTRY_VERIFY(!m_voice->voiceAudioLoading);
}

void TestVoiceTyping::servedAudioIsPlayedAfterTheCountdown()
{
    const QByteArray body(5000, 'w');
    m_service.setFixture(speechPath, audio(body));
    myApp::PlayDelay = 2;
    // During the countdown the audio is still loading: a second request is refused.
    QStringList duringCountdown;
    // The host calls this from inside its wait, so speakText is entered again while the first
    // call's countdown is running.
    m_host->duringWait = [this, &duringCountdown]() {
        QVERIFY(m_voice->voiceAudioLoading);
        QVERIFY(!m_host->log->playing);
        m_voice->speakText(QStringLiteral("又一段"));
        duringCountdown << m_host->lastNotice();
    };
    m_voice->speakText(QStringLiteral("一段"));
    QVERIFY(m_voice->voiceAudioLoading);
    QTRY_VERIFY(!m_voice->voiceAudioLoading);
    // A single entry shows that there was one countdown and that the second text met the loading
    // notice.
    QCOMPARE(duringCountdown, QStringList { loading });
    QCOMPARE(m_service.requests().size(), 1);
    QCOMPARE(soundFiles(), QStringList { QStringLiteral("1700000000") });
    QCOMPARE(m_folder->readFile(QStringLiteral("Sound/1700000000")), body);
    QCOMPARE(m_voice->voiceFilePath, QStringLiteral("Sound/1700000000"));
    QVERIFY(m_host->calls.contains(QStringLiteral("notice:加载音频进度：100.00%:-1")));
    QVERIFY(m_host->calls.contains(
        QStringLiteral("notice:听打2秒后开始，请做好准备！（当前语速为5，设置中可调整听打语速哦！）:-1")));
    QVERIFY(m_host->calls.contains(QStringLiteral("wait:2000")));
    // The player gets an absolute file URL, although voiceFilePath is kept relative.
    QCOMPARE(m_host->log->sources(),
        QStringList { QUrl::fromLocalFile(m_folder->filePath(QStringLiteral("Sound/1700000000"))).toString() });
    QVERIFY(m_host->log->playing);
}

void TestVoiceTyping::failedDownloads_data()
{
    QTest::addColumn<FakeHttpService::Fixture>("fixture");
    FakeHttpService::Fixture json;
    json.body = "{\"err_no\":500,\"err_msg\":\"tok invalid\"}";
    QTest::newRow("JSON error body") << json;
    FakeHttpService::Fixture text = audio();
    // The bytes are the good ones; the content type alone must be enough to refuse them.
    text.contentType = "text/html";
    QTest::newRow("text") << text;
    FakeHttpService::Fixture status = audio();
    status.status = 500;
    QTest::newRow("500") << status;
    FakeHttpService::Fixture missing = audio();
    missing.status = 404;
    QTest::newRow("404") << missing;
    FakeHttpService::Fixture redirect = audio();
    redirect.status = 302;
    QTest::newRow("a redirect to nowhere") << redirect;
    FakeHttpService::Fixture truncated = audio();
    // The body breaks off after 1000 of its 4000 bytes, so a partial file must be removed.
    truncated.truncateAt = 1000;
    QTest::newRow("truncated body") << truncated;
    FakeHttpService::Fixture stall = audio();
    stall.stall = true;
    QTest::newRow("stall") << stall;
    FakeHttpService::Fixture dropped;
    dropped.dropConnection = true;
    QTest::newRow("dropped connection") << dropped;
}

void TestVoiceTyping::failedDownloads()
{
    QFETCH(FakeHttpService::Fixture, fixture);
    m_service.setFixture(speechPath, fixture);
    // The stall alone depends on the time-out. The other rows keep 20 seconds, longer than the
    // 10-second wait below, so they must fail for their own reason.
    if (fixture.stall)
        m_voice->timeoutMs = 300;
    LogCapture log;
    m_voice->speakText(QStringLiteral("一段"));
    QVERIFY(m_voice->voiceAudioLoading);
    QTRY_VERIFY_WITH_TIMEOUT(!m_voice->voiceAudioLoading, 10000);
    QCOMPARE(m_host->lastNotice(), audioFault);
    QCOMPARE(soundFiles(), QStringList());
    QVERIFY(!m_host->log->playing);
    // No countdown was started for audio that never arrived.
    QVERIFY(!m_host->calls.contains(QStringLiteral("wait:1000")));
    // The token is the service's: it reaches no log line, whatever failed.
    QVERIFY(!log.all().isEmpty());
    QVERIFY2(!log.all().contains(token), qPrintable(log.all()));
    // The next request goes out again.
    m_voice->timeoutMs = 20000;
    m_service.setFixture(speechPath, audio());
    m_voice->speakText(QStringLiteral("再一段"));
    QTRY_VERIFY(m_host->log->playing);
}

void TestVoiceTyping::refusedWithoutTokenOrWhileLoading()
{
    m_host->online.voiceToken.clear();
    m_voice->speakText(QStringLiteral("一段"));
    // The complete call list is compared: without a token there is one notice and not even the
    // "hide" that a real request causes.
    QCOMPARE(m_host->calls, QStringList { QStringLiteral("notice:听打服务异常，可重启跟打器试试。:-1") });
    m_host->online.voiceToken = token;
    // Raised by hand to look like a running download, without needing one.
    m_voice->voiceAudioLoading = true;
    m_voice->speakText(QStringLiteral("一段"));
    QCOMPARE(m_host->lastNotice(), loading);
    QTest::qWait(20);
    QCOMPARE(m_service.requests().size(), 0);
}

void TestVoiceTyping::nameTakenInTheSameSecond()
{
    // A file with the name for this second already exists, possibly still playing. The new audio
    // takes the suffix -1 and leaves the old bytes alone.
    QVERIFY(m_folder->writeFile(QStringLiteral("Sound/1700000000"), "playing"));
    m_voice->speakText(QStringLiteral("一段"));
    QTRY_VERIFY(m_host->log->playing);
    QCOMPARE(m_voice->voiceFilePath, QStringLiteral("Sound/1700000000-1"));
    QCOMPARE(m_folder->readFile(QStringLiteral("Sound/1700000000")), QByteArray("playing"));
    QCOMPARE(m_folder->readFile(QStringLiteral("Sound/1700000000-1")).size(), 4000);
}

void TestVoiceTyping::theDeploymentsAddressUntilTheServiceNamesOne()
{
    // Copied before the member is cleared, because the lambda returns it as the fallback address.
    const QString deployed = m_host->online.voiceUrl;
    m_host->online.voiceUrl.clear();
    m_voice->defaultVoiceUrl = [deployed]() { return deployed; };
    m_voice->speakText(QStringLiteral("一"));
    QVERIFY(m_service.waitForRequests(1));
    QTRY_VERIFY(m_host->log->playing);

    // Neither: nothing is asked, and the user is told.
    m_voice->defaultVoiceUrl = []() { return QString(); };
    m_host->calls.clear();
    m_voice->speakText(QStringLiteral("一"));
    QCOMPARE(m_host->lastNotice(), QStringLiteral("听打服务异常，可重启跟打器试试。"));
    // The one request is from the first attempt; without an address none is sent.
    QCOMPARE(m_service.requests().size(), 1);
}

void TestVoiceTyping::leftDuringTheCountdown()
{
    // The user leaves the mode while the countdown runs. The wait still completes and the loading
    // flag drops, but no source may reach the player.
    m_host->duringWait = [this]() { m_host->mode = FollowMode; };
    m_voice->speakText(QStringLiteral("一段"));
    QTRY_VERIFY(!m_voice->voiceAudioLoading);
    QVERIFY(m_host->calls.contains(QStringLiteral("wait:1000")));
    QCOMPARE(m_host->log->sources(), QStringList());
}

void TestVoiceTyping::playbackAgainAndItsFaults()
{
    // Nothing downloaded yet.
    m_voice->startVoicePlayback();
    QCOMPARE(m_host->lastNotice(), audioFault);
    // An empty file.
    QVERIFY(m_folder->writeFile(QStringLiteral("Sound/5"), QByteArray()));
    // Set by hand, as an empty file would not come out of a successful download.
    m_voice->voiceFilePath = QStringLiteral("Sound/5");
    m_host->calls.clear();
    m_voice->startVoicePlayback();
    QCOMPARE(m_host->calls, QStringList { QStringLiteral("notice:") + audioFault + QStringLiteral(":-1") });
    // While the download runs the partial file is not played.
    FakeHttpService::Fixture slow = audio();
    // The delay keeps the reply away long enough for startVoicePlayback to be called while
    // loading.
    slow.delayMs = 300;
    m_service.setFixture(speechPath, slow);
    m_voice->speakText(QStringLiteral("一段"));
    m_voice->startVoicePlayback();
    QCOMPARE(m_host->lastNotice(), loading);
    QTRY_VERIFY(m_host->log->playing);
    // Retyped: the same file again, after the countdown.
    m_host->log->playing = false;
    m_voice->startVoicePlayback();
    // Checked without waiting: the countdown has run and the source is set when startVoicePlayback
    // returns.
    QCOMPARE(m_host->log->sources().size(), 2);
    QCOMPARE(m_host->log->sources().at(0), m_host->log->sources().at(1));
}

void TestVoiceTyping::closingRemovesTheSpeechFiles()
{
    QVERIFY(m_folder->writeFile(QStringLiteral("Sound/1"), "x"));
    FakeHttpService::Fixture stall = audio();
    stall.stall = true;
    m_service.setFixture(speechPath, stall);
    m_voice->speakText(QStringLiteral("一段"));
    QVERIFY(m_service.waitForRequests(1));
    // The second file is the stalled download, which already exists on disk before it is complete.
    QTRY_COMPARE(soundFiles().size(), 2);
    m_voice->clearSoundFolder();
    QCOMPARE(soundFiles(), QStringList());
    QVERIFY(QFileInfo(QStringLiteral("Sound")).isDir());
    // The flag is down at once, long before the 20-second limit, so closing ends the running
    // download as well as deleting its file.
    QVERIFY(!m_voice->voiceAudioLoading);
}

XS_SEALED_CORE_TEST_MAIN(TestVoiceTyping)
#include "tst_voicetyping.moc"
