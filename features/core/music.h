#pragma once

#include "features/core/audioplayer.h"
#include "online/core/apiresult.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class HttpAPI;
class MediaHost;

// The rules of the background music.
namespace MusicRules
{

// What a reply of the music service does.
struct Reply {
    enum Kind { Nothing, Notice, Play } kind = Nothing;
    QString notice; // markup, the service's texts escaped
    QString url; // Play: the track's address (http or https)
    QString name; // Play: "name(artistsname)" as the service sent them
};
// The failure flag shows nothing; no result or code -1 "网络异常！"; another code its message;
// code 0 the track of the JSON object, or "网络异常！" when that object has no track address
// (no "url", not JSON, no web address with a host).
Reply reply(bool ok, const QList<ApiResult> &results);

// What 背景音乐 does.
struct Toggle {
    enum Kind { Pause, Resume, FetchTrack } kind = FetchTrack;
    QString actionText;
    QString notice; // empty: none
};
Toggle toggle(bool playing, const QString &musicUrl, const QString &musicName);

// The end of a track asks for the next one, except in listen-and-type (speech ends there).
bool nextTrackAtEnd(AudioPlayer::Status status, int typingMode);

} // namespace MusicRules

// The background music of the main window: a track of the service's played, paused and
// resumed, and the next one asked for when one ends. Each operation is one of the main
// window's slots of the same name.
class BackgroundMusic : public QObject
{
public:
    explicit BackgroundMusic(MediaHost &host, QObject *parent = nullptr);

    void getMusic();
    void onMusicReply(bool ok, const QList<ApiResult> &results);
    void changeMusicSlot();
    void playMusicSlot();
    // A track by its address (a competition winner's): no title, the address kept as the
    // current track's, played.
    void playMusic(const QString &url);
    void mediaStatusChanged(AudioPlayer::Status status);

    HttpAPI *musicApi = nullptr;
    QString musicUrl;
    QString musicName;

private:
    MediaHost &m_host;
};
