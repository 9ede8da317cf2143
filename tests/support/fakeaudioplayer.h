#pragma once

#include "features/core/soundoutput.h"

#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <functional>
#include <memory>

// What the players of a FakeAudioPlayer factory were told, shared with the test: each call in
// order ("source:<url>", "play", "pause", "stop"), whether one plays, and the status handler,
// through which the test ends a track.
struct FakePlayerLog {
    QStringList calls;
    QUrl source;
    bool playing = false;
    int made = 0;
    std::function<void(AudioPlayer::Status)> statusHandler;

    // The track has ended, as the player would say.
    void endOfMedia()
    {
        playing = false;
        if (statusHandler)
            statusHandler(AudioPlayer::Status::EndOfMedia);
    }
    // The sources set so far, in order.
    QStringList sources() const;
};

// A factory of players that only write down what they are told.
SoundOutput::Factory fakePlayerFactory(const std::shared_ptr<FakePlayerLog> &log);
