#include "online/core/uploadlinks.h"

#include <QtCore/QUrl>

namespace
{

QString encoded(const QString &value)
{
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
            + encoded(in.textTitle) + QStringLiteral("&phbj=速度&type=pc");
    }
}

QString linkMarkup(const QString &address, const QString &text)
{
    // The attribute is quoted with "'", which toHtmlEscaped leaves alone.
    const QString attribute = address.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    return QStringLiteral("<a href='%1'>%2</a> ").arg(attribute, text.toHtmlEscaped());
}

QString rankingLink(const QString &address)
{
    return linkMarkup(address, QStringLiteral("查看排行"));
}

QString plainInNotice(const QString &text)
{
    return text.toHtmlEscaped();
}
