#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <memory>

// A player of one audio source at a time (background music, spoken texts), made by the module
// "xsaudio" (QtMultimedia and its back end), which is opened when the first player is made.
class AudioPlayer
{
public:
    enum class Status { NoMedia, Loading, Loaded, EndOfMedia, Invalid };

    virtual ~AudioPlayer() = default;
    virtual void setSource(const QUrl &url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // Called on the GUI thread when the source's status changes (its end, a source that
    // cannot be played).
    virtual void setStatusHandler(std::function<void(Status)> handler) = 0;

    // A new player; null, with *error saying why (also in the log), when the audio module
    // cannot be opened: the caller shows the error and goes on without sound.
    static std::unique_ptr<AudioPlayer> create(QString *error);
};

using AudioPlayerFactory = AudioPlayer *(*)();
