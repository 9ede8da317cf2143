// The module "xsaudio": the program's audio player over QMediaPlayer.
#include "features/core/audioplayer.h"
#include "platform/core/modules.h"

#include <QtMultimedia/QMediaPlayer>

namespace
{

AudioPlayer::Status statusOf(QMediaPlayer::MediaStatus status)
{
    switch (status) {
    case QMediaPlayer::LoadingMedia:
    case QMediaPlayer::StalledMedia:
        return AudioPlayer::Status::Loading;
    // Buffering already counts as loaded, so one source going from LoadedMedia through
    // BufferingMedia to BufferedMedia reports Loaded three times; a handler must bear repeats.
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
        return AudioPlayer::Status::Loaded;
    case QMediaPlayer::EndOfMedia:
        return AudioPlayer::Status::EndOfMedia;
    case QMediaPlayer::InvalidMedia:
        return AudioPlayer::Status::Invalid;
    default:
        return AudioPlayer::Status::NoMedia;
    }
}

class MultimediaPlayer : public AudioPlayer
{
public:
    MultimediaPlayer()
    {
        // The handler is looked up at each signal, so it may be set or replaced at any time; a
        // status that comes while none is set is dropped.
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, [this](QMediaPlayer::MediaStatus status) {
            if (m_handler)
                m_handler(statusOf(status));
        });
    }
    // Returns before the media is loaded; the outcome comes later through the status handler.
    void setSource(const QUrl &url) override { m_player.setMedia(url); }
    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void stop() override { m_player.stop(); }
    // False when paused as well as when stopped.
    bool isPlaying() const override { return m_player.state() == QMediaPlayer::PlayingState; }
    void setStatusHandler(std::function<void(Status)> handler) override { m_handler = std::move(handler); }

private:
    QMediaPlayer m_player;
    std::function<void(Status)> m_handler;
};

} // namespace

// C linkage keeps the exported name unmangled, so it can be looked up by that plain name.
extern "C" Q_DECL_EXPORT int xsModuleVersion()
{
    return Modules::moduleVersion;
}

// Each call makes a new player that nothing here keeps, so the caller owns it.
extern "C" Q_DECL_EXPORT AudioPlayer *xsCreate()
{
    return new MultimediaPlayer;
}
