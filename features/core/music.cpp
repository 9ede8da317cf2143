/*
 * Plays background music on the sound output that the host shares with spoken texts. The functions
 * in MusicRules decide from plain values, and BackgroundMusic carries the decision out. A new
 * track goes from changeMusicSlot, which stops the player, through getMusic to onMusicReply, which
 * stores and plays it; the end of a track leads back to changeMusicSlot. The address and name stay
 * stored over a pause, so playMusicSlot can go on with the track or put it back.
 */
#include "features/core/music.h"

#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "features/core/mediahost.h"
#include "features/core/soundoutput.h"
#include "mainwindow/core/typingmodes.h"
#include "online/core/httpapi.h"
#include "online/core/ownedrequest.h"

#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QUrl>

namespace
{

const QString networkFault = QStringLiteral("网络异常！");

QString textMember(const QJsonObject &object, const char *key)
{
    // A member that is missing or not a string, such as a number, counts as empty and isn't
    // converted.
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

} // namespace

namespace MusicRules
{

Reply reply(bool ok, const QList<ApiResult> &results)
{
    Reply r;
    // Kind Nothing with an empty notice: the caller neither plays nor shows anything.
    if (!ok)
        return r;
    r.kind = Reply::Notice;
    // The last result decides; an empty list is treated like code -1.
    const int code = results.isEmpty() ? -1 : results.constLast().first;
    if (code == -1) {
        r.notice = networkFault;
        return r;
    }
    if (code != 0) {
        r.notice = plainText(results.constLast().second);
        return r;
    }
    const QJsonObject track = myApp::QStringToJson(results.constLast().second);
    const QString url = textMember(track, "url");
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme();
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        r.notice = networkFault;
        return r;
    }
    r.kind = Reply::Play;
    r.url = url;
    // The name is kept as it came and escaped where it is shown, here and in toggle. Escaping it
    // now would make toggle escape it twice. Name "A" and artist "B" give "A(B)".
    r.name = textMember(track, "name") + QLatin1Char('(') + textMember(track, "artistsname") + QLatin1Char(')');
    r.notice = QStringLiteral("正在播放：") + plainText(r.name);
    return r;
}

Toggle toggle(bool playing, const QString &musicUrl, const QString &musicName)
{
    Toggle t;
    if (playing) {
        t.kind = Toggle::Pause;
        t.actionText = QStringLiteral("背景音乐（已暂停，点击播放）");
        if (!musicName.isEmpty())
            t.notice = QStringLiteral("已暂停：") + plainText(musicName);
        return t;
    }
    // Without an address there is nothing to resume, so a track is asked for.
    t.kind = musicUrl.isEmpty() ? Toggle::FetchTrack : Toggle::Resume;
    t.actionText = QStringLiteral("背景音乐（播放中，点击暂停）");
    if (!musicName.isEmpty())
        t.notice = QStringLiteral("正在播放：") + plainText(musicName);
    return t;
}

bool nextTrackAtEnd(AudioPlayer::Status status, int typingMode)
{
    return status == AudioPlayer::Status::EndOfMedia && typingMode != VoiceMode;
}

} // namespace MusicRules

BackgroundMusic::BackgroundMusic(MediaHost &host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

void BackgroundMusic::getMusic()
{
    startOwnedRequest(
        this, musicApi, &HttpAPI::getMusic, [this](bool ok, QList<ApiResult> results) { onMusicReply(ok, results); });
}

// A reply that isn't Play leaves the stored address and name alone, so the earlier track can still
// be resumed.
void BackgroundMusic::onMusicReply(bool ok, const QList<ApiResult> &results)
{
    const MusicRules::Reply r = MusicRules::reply(ok, results);
    if (r.kind == MusicRules::Reply::Play) {
        musicUrl = r.url;
        musicName = r.name;
        m_host.sound().play(QUrl(musicUrl), SoundOutput::Source::Music);
    }
    if (!r.notice.isEmpty())
        m_host.showTitleNotice(r.notice, -1);
}

void BackgroundMusic::changeMusicSlot()
{
    m_host.wait(10);
    // Asked after the wait, since events run during it and may have started or stopped the player.
    if (m_host.sound().isPlaying())
        m_host.sound().stop();
    getMusic();
}

void BackgroundMusic::playMusicSlot()
{
    SoundOutput &sound = m_host.sound();
    // Decided once, before the player is touched: afterwards isPlaying would give another answer,
    // and fetching a track runs events that may change the stored name.
    const MusicRules::Toggle t = MusicRules::toggle(sound.isPlaying(), musicUrl, musicName);
    switch (t.kind) {
    case MusicRules::Toggle::Pause:
        sound.pause();
        break;
    case MusicRules::Toggle::Resume:
        // After a spoken text the player holds that text: the track is put back first.
        if (sound.source() == SoundOutput::Source::Music)
            sound.resume();
        else
            sound.play(QUrl(musicUrl), SoundOutput::Source::Music);
        break;
    case MusicRules::Toggle::FetchTrack:
        changeMusicSlot();
        break;
    }
    m_host.setMusicActionText(t.actionText);
    if (!t.notice.isEmpty())
        m_host.showTitleNotice(t.notice, -1);
}

void BackgroundMusic::playMusic(const QString &url)
{
    // Clears the earlier track's name, or the next pause would announce that title for this
    // address. With no name, toggle gives no notice.
    musicName.clear();
    musicUrl = url;
    m_host.sound().play(QUrl(url), SoundOutput::Source::Music);
}

void BackgroundMusic::mediaStatusChanged(AudioPlayer::Status status)
{
    if (MusicRules::nextTrackAtEnd(status, m_host.typingMode()))
        changeMusicSlot();
}
