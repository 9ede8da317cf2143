#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>

// The rules of listen-and-type (听打): the request to the speech service, what may be spoken,
// the notices of the download and the countdown, and where the audio is kept.
namespace Speech
{

// The folder of the speech files, in the working directory: written, played and emptied at
// closing under this one name.
QString soundFolderName(); // "Sound"

// The announcer code of the setting Per: 小丫 0, 小梭 1, 小小 3, 小美 4, any other 4.
int announcerCode(const QString &per);
// A speed, pitch or volume as sent: 0 (a setting never chosen) speaks at 5.
int speechLevel(int value);

struct Request {
    QString voiceUrl;
    QString token;
    QString userName; // sent as its MD5 (cuid), never as it is
    int spd = 5;
    int pit = 5;
    int vol = 5;
    QString per;
    QString text;
};
// The request address, byte for byte: voiceUrl + "?lan=zh&tok=" … "&tex=" with the keys in
// the service's order; tex is the text's UTF-8 with every byte but letters, digits and
// "-._~" percent-encoded, so "&", "#", "%" and line breaks stay inside the text. Built by
// concatenation: nothing in the text or the token is read as a placeholder.
QByteArray requestAddress(const Request &request);

// What 听打模式 does with the current text.
enum class Entry {
    RefuseMaster, // the master competition's segment keeps its mode
    RefuseLength, // longer than the service speaks
    CompetitionAudio, // the competition text's own audio
    WaitForLoading, // that audio is still being fetched
    Speak, // the text's speech from the service
};
Entry entry(int segmentNumber, int textLength, int limit, bool systemText, const QString &competitionAudioUrl,
    bool audioLoading);
// "听打模式发文字数不能超过%1字哦！" with the limit.
QString lengthRefusal(int limit);

// The countdown notice: "听打N秒后开始，请做好准备！", then for a service text with
// competition audio the contribution link (to contributionUrl, the program's own address),
// else the speed note; a service text's tips (the service's text, escaped) last.
QString countdownNotice(int playDelay, bool systemText, bool competitionAudio, const QString &contributionUrl, int spd,
    const QString &competitionTips);

// The countdown in milliseconds (a delay of years stays within an int).
int countdownMs(int playDelaySeconds);

// The speech file for a download at the given second: "Sound/<seconds>", or with "-1", "-2" …
// while that name is taken, so a file being played is never written again. Empty when every
// name is taken.
QString voiceFileName(qint64 unixSeconds, const std::function<bool(const QString &)> &taken);

} // namespace Speech
