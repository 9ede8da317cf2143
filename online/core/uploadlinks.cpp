/*
 * Builds the address of the ranking page for an uploaded result and the link markup around it.
 * rankingAddress chooses a path by segment number, and sitePage puts the signed query right after
 * the "?", so every field added later starts with "&".
 */
#include "online/core/uploadlinks.h"

#include "online/core/noticelink.h"

#include <QtCore/QUrl>

namespace
{

QString encoded(const QString &value)
{
    // Percent-encoding yields plain ASCII, so fromLatin1 loses nothing, and a "&" in a title
    // becomes %26 instead of starting a new field.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString sitePage(const RankingInputs &in, const QString &path)
{
    return in.webBase + path + QLatin1Char('?') + in.signedQuery;
}

QString periodPage(const RankingInputs &in, const QString &path)
{
    return sitePage(in, path) + QStringLiteral("&type=pc&swnum=") + encoded(in.competitionPeriod);
}

} // namespace

QString rankingAddress(const RankingInputs &in)
{
    // Segment 100000 with period 12 gives webBase + "/Rank/jbswSearch?" + signedQuery +
    // "&type=pc&swnum=12".
    switch (in.segmentNumber) {
    case 999:
    case 100004:
        return sitePage(in, QStringLiteral("/Rank/groupCompetitionRank")) + QStringLiteral("&groupNumber=")
            + encoded(in.cloudGroupNumber);
    case 99999:
        return periodPage(in, QStringLiteral("/Rank/swSearch"));
    case 100000:
        return periodPage(in, QStringLiteral("/Rank/jbswSearch"));
    case 100001:
        return periodPage(in, QStringLiteral("/Rank/voiceCompetition"));
    case 100003:
        return periodPage(in, QStringLiteral("/Rank/keyGodCompetitionRank"));
    default:
        return sitePage(in, QStringLiteral("/Home/Rank/resultSearch")) + QStringLiteral("&ranktext=")
            + encoded(in.textTitle) + QStringLiteral("&phbj=") + encoded(QStringLiteral("速度"))
            + QStringLiteral("&type=pc");
    }
}

QString rankingLink(const QString &address)
{
    return noticeLink(address, QStringLiteral("查看排行")) + QLatin1Char(' ');
}

QString plainInNotice(const QString &text)
{
    return text.toHtmlEscaped();
}
