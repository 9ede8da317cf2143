#include "features/core/music.h"
#include "tests/support/fakehttpservice.h"
#include "tests/support/fakemediahost.h"

#include <QtCore/QDataStream>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace
{

const QByteArray musicPath = "/index.php/Api/Music/getMusic";

// A WAV file of a fifth of a second: 8 kHz, mono, 16 bits, a quiet tone.
QByteArray shortWav()
{
    const int rate = 8000;
    const int samples = rate / 5;
    QByteArray data;
    QDataStream pcm(&data, QIODevice::WriteOnly);
    pcm.setByteOrder(QDataStream::LittleEndian);
    for (int i = 0; i < samples; ++i)
        pcm << qint16((i / 10) % 2 ? 800 : -800);
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + data.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(data.size());
    out.writeRawData(data.constData(), data.size());
    return wav;
}

} // namespace

// The background music with the real player of the audio module (QtMultimedia over
// GStreamer, its sound going to a fake sink): a track served by the test service plays to its
// end, and the next track is then asked for.
class TestRealPlayer : public QObject
{
    Q_OBJECT

private slots:
    void trackPlaysToItsEndAndTheNextIsAsked();
};

void TestRealPlayer::trackPlaysToItsEndAndTheNextIsAsked()
{
    FakeHttpService service;
    QVERIFY(service.start());
    service.serveAsWebService(QStringLiteral("real player secret"));
    FakeHttpService::Fixture track;
    track.body = shortWav();
    track.contentType = "audio/wav";
    service.setFixture("/track.wav", track);
    service.setReply(musicPath,
        FakeHttpService::successEnvelope(
            "{\"url\":\"" + service.baseUrl().toUtf8() + "/track.wav\",\"name\":\"t\",\"artistsname\":\"a\"}"));

    FakeMediaHost host;
    host.mode = FollowMode;
    host.output.setFactory(&AudioPlayer::create);
    QStringList statuses;
    BackgroundMusic music(host);
    host.output.statusHandler = [&music, &statuses](AudioPlayer::Status status) {
        statuses << QString::number(int(status));
        music.mediaStatusChanged(status);
    };
    QString failure;
    host.output.failureHandler = [&failure](const QString &error) { failure = error; };
    music.getMusic();
    QTRY_VERIFY_WITH_TIMEOUT(!service.requestsTo("/track.wav").isEmpty(), 20000);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The end of the track asks the service for the next one.
    QTRY_VERIFY_WITH_TIMEOUT(service.requestsTo(musicPath).size() >= 2, 30000);
    QVERIFY2(statuses.contains(QString::number(int(AudioPlayer::Status::EndOfMedia))),
        qPrintable(statuses.join(QLatin1Char(','))));
}

int main(int argc, char *argv[])
{
    // The sound goes nowhere, and as fast as it can.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    TestRealPlayer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_realplayer.moc"
