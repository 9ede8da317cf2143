#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <memory>

class FileDownload;
class MediaHost;
class QFile;
class QNetworkAccessManager;

// The audio of listen-and-type: the speech of a text requested from the speech service (or a
// competition text's own audio) is downloaded into a file under "Sound" and played from there
// after a countdown. One download at a time: while it runs (and during the countdown that
// follows it) further requests are refused with a notice. Each operation is one of the main
// window's slots of the same name.
class VoiceTyping : public QObject
{
public:
    explicit VoiceTyping(MediaHost &host, QObject *parent = nullptr);
    ~VoiceTyping() override;

    // Tests set the clock of the file names, the addresses and the time-out.
    std::function<qint64()> unixSeconds;
    // The speech address until the base information names one (the deployment's VoiceUrl).
    std::function<QString()> defaultVoiceUrl;
    // The page of music contributions, signed: the countdown's link for competition audio.
    std::function<QString()> contributionUrl;
    int timeoutMs;

    void speakText(const QString &text);
    void fetchVoiceAudio(const QUrl &url);
    void startVoiceDownload(const QUrl &url);
    void updateVoiceDataReadProgress(qint64 received, qint64 total);
    void getVoiceResourceFinished(bool ok);
    void startVoicePlayback();
    // Closing: a running download ends and every speech file goes (folders stay).
    void clearSoundFolder();

    bool voiceAudioLoading = false;
    QString voiceFilePath; // relative to the working directory
    // The file opened for the next download, which takes it over.
    std::unique_ptr<QFile> downloadFile;

private:
    void refuseAudio();

    MediaHost &m_host;
    QNetworkAccessManager *m_manager = nullptr; // made with the first download
    QPointer<FileDownload> m_download;
    bool m_countingDown = false;
};
