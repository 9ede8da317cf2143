#include "tests/support/fakeaudioplayer.h"

namespace
{

class FakeAudioPlayer : public AudioPlayer
{
public:
    explicit FakeAudioPlayer(std::shared_ptr<FakePlayerLog> log)
        : m_log(std::move(log))
    {
        ++m_log->made;
    }
    void setSource(const QUrl &url) override
    {
        m_log->source = url;
        m_log->calls << QStringLiteral("source:") + url.toString();
    }
    void play() override
    {
        m_log->playing = true;
        m_log->calls << QStringLiteral("play");
    }
    void pause() override
    {
        m_log->playing = false;
        m_log->calls << QStringLiteral("pause");
    }
    void stop() override
    {
        m_log->playing = false;
        m_log->calls << QStringLiteral("stop");
    }
    bool isPlaying() const override { return m_log->playing; }
    void setStatusHandler(std::function<void(Status)> handler) override { m_log->statusHandler = std::move(handler); }

private:
    std::shared_ptr<FakePlayerLog> m_log;
};

} // namespace

QStringList FakePlayerLog::sources() const
{
    QStringList found;
    for (const QString &call : calls) {
        if (call.startsWith(QLatin1String("source:")))
            found << call.mid(7);
    }
    return found;
}

SoundOutput::Factory fakePlayerFactory(const std::shared_ptr<FakePlayerLog> &log)
{
    return [log](QString *) { return std::unique_ptr<AudioPlayer>(new FakeAudioPlayer(log)); };
}
