#pragma once

#include "features/core/audioplayer.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <memory>

// The main window's one player, shared by the background music and the spoken texts. The
// audio module is opened with the first sound, not before; when it cannot be opened the
// failure handler says why (each time a sound is asked for) and nothing plays. The player
// knows which of the two it holds, so the music is not resumed with a spoken text in it.
class SoundOutput
{
public:
    using Factory = std::function<std::unique_ptr<AudioPlayer>(QString *error)>;
    enum class Source { None, Music, Speech };

    explicit SoundOutput(Factory factory = &AudioPlayer::create);
    // The player goes without telling anyone: its last status changes come too late.
    ~SoundOutput();

    // Another maker of the player (tests), before the first sound.
    void setFactory(Factory factory) { m_factory = std::move(factory); }

    // Called with the module's error when no player could be made.
    std::function<void(const QString &error)> failureHandler;
    // Called on each change of the player's status.
    std::function<void(AudioPlayer::Status status)> statusHandler;

    // True once a player exists (no module is opened to answer).
    bool opened() const { return bool(m_player); }
    bool isPlaying() const;
    Source source() const { return m_source; }
    // Sets the source and plays it; false when there is no player.
    bool play(const QUrl &url, Source source);
    // Plays what the player holds.
    bool resume();
    void pause();
    void stop();

private:
    AudioPlayer *player();

    Factory m_factory;
    std::unique_ptr<AudioPlayer> m_player;
    Source m_source = Source::None;
};
