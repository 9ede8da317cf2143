/*
 * Wraps one audio player that is made on first use: play and resume create it through player(),
 * while pause, stop and isPlaying leave a missing one missing.
 */
#include "features/core/soundoutput.h"

SoundOutput::SoundOutput(Factory factory)
    : m_factory(std::move(factory))
{
}

SoundOutput::~SoundOutput()
{
    statusHandler = nullptr;
    m_player.reset();
}

AudioPlayer *SoundOutput::player()
{
    if (m_player)
        return m_player.get();
    QString error;
    m_player = m_factory ? m_factory(&error) : nullptr;
    // A failed attempt is not remembered, so the next play or resume calls the factory again.
    if (!m_player) {
        if (failureHandler)
            failureHandler(error);
        return nullptr;
    }
    // statusHandler is looked up at each change, so it may be set or replaced after the player
    // exists.
    m_player->setStatusHandler([this](AudioPlayer::Status status) {
        if (statusHandler)
            statusHandler(status);
    });
    return m_player.get();
}

bool SoundOutput::isPlaying() const
{
    return m_player && m_player->isPlaying();
}

bool SoundOutput::play(const QUrl &url, Source source)
{
    AudioPlayer *p = player();
    if (!p)
        return false;
    m_source = source;
    p->setSource(url);
    p->play();
    return true;
}

bool SoundOutput::resume()
{
    AudioPlayer *p = player();
    if (!p)
        return false;
    p->play();
    return true;
}

void SoundOutput::pause()
{
    if (m_player)
        m_player->pause();
}

void SoundOutput::stop()
{
    if (m_player)
        m_player->stop();
}
