/*
 * Holds the decisions of listen-and-type as functions without stored state: whether a text may be
 * spoken, how its request is spelled, what the countdown says and which file takes the audio.
 * Callers pass in the settings and, for voiceFileName, the test for a taken name.
 */
#include "features/core/speech.h"

#include "app/core/helpers.h"
#include "mainwindow/core/typingmodes.h"

#include <limits>

namespace Speech
{

QString soundFolderName()
{
    return QStringLiteral("Sound");
}

int announcerCode(const QString &per)
{
    if (per == QStringLiteral("小丫"))
        return 0;
    if (per == QStringLiteral("小梭"))
        return 1;
    if (per == QStringLiteral("小小"))
        return 3;
    return 4;
}

int speechLevel(int value)
{
    return value == 0 ? 5 : value;
}

QByteArray requestAddress(const Request &r)
{
    const auto number = [](int value) { return QByteArray::number(value); };
    return r.voiceUrl.toUtf8() + "?lan=zh&tok=" + r.token.toUtf8() + "&ctp=1&cuid=" + md5Hex(r.userName).toLatin1()
        + "&spd=" + number(speechLevel(r.spd)) + "&pit=" + number(speechLevel(r.pit))
        + "&vol=" + number(speechLevel(r.vol)) + "&per=" + number(announcerCode(r.per))
        + "&tex=" + r.text.toUtf8().toPercentEncoding();
}

Entry entry(int segmentNumber, int textLength, int limit, bool systemText, const QString &competitionAudioUrl,
    bool audioLoading)
{
    // The order decides which answer wins: a protected segment is refused before its length is
    // looked at, and the limit also holds for a service text that has its own audio.
    if (!TypingModes::changeAllowed(segmentNumber))
        return Entry::RefuseMaster;
    if (textLength > limit)
        return Entry::RefuseLength;
    if (systemText && !competitionAudioUrl.isEmpty())
        return audioLoading ? Entry::WaitForLoading : Entry::CompetitionAudio;
    return Entry::Speak;
}

QString lengthRefusal(int limit)
{
    return QStringLiteral("听打模式发文字数不能超过%1字哦！").arg(limit);
}

QString countdownNotice(int playDelay, bool systemText, bool competitionAudio, const QString &contributionUrl, int spd,
    const QString &competitionTips)
{
    QString notice = QStringLiteral("听打") + QString::number(playDelay) + QStringLiteral("秒后开始，请做好准备！");
    if (systemText && competitionAudio)
        notice
            += QStringLiteral("<a href='") + contributionUrl.toHtmlEscaped() + QStringLiteral("'>点击音乐赛投稿</a> ");
    else
        notice
            += QStringLiteral("（当前语速为") + QString::number(spd) + QStringLiteral("，设置中可调整听打语速哦！）");
    if (systemText)
        notice += plainText(competitionTips);
    return notice;
}

int countdownMs(int playDelaySeconds)
{
    // Multiplied in 64 bits, then capped: 3,000,000 seconds make 3,000,000,000 ms, which becomes
    // 2,147,483,647. A negative delay counts as 0.
    const qint64 ms = qint64(qMax(0, playDelaySeconds)) * 1000;
    return int(qMin<qint64>(ms, std::numeric_limits<int>::max()));
}

QString voiceFileName(qint64 unixSeconds, const std::function<bool(const QString &)> &taken)
{
    const QString base = soundFolderName() + QLatin1Char('/') + QString::number(unixSeconds);
    if (!taken(base))
        return base;
    // With "Sound/1700000000" taken, "Sound/1700000000-1" is tried next, up to "-999"; after that
    // the empty name tells the caller to give up.
    for (int suffix = 1; suffix < 1000; ++suffix) {
        const QString name = base + QLatin1Char('-') + QString::number(suffix);
        if (!taken(name))
            return name;
    }
    return QString();
}

} // namespace Speech
