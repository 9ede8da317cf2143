/*
 * Forms the browser addresses of the site's pages from a fixed table and inputs gathered by the
 * caller. address looks up the row, picks the base it names, refuses a base that is not browsable,
 * and adds the path and, where allowed, the signed query. It opens nothing itself; an empty string
 * tells the caller that there is no page to open.
 */
#include "online/core/webpages.h"

#include <QtCore/QUrl>

namespace
{

// The rows must stand in the order of the WebPage enum, since info finds a row by position. A page
// inserted in only one of the two places would shift every later page to a wrong address.
QVector<WebPageInfo> makeTable()
{
    using P = WebPage;
    using C = Command;
    const auto web = WebPageInfo::WebBase;
    const auto root = WebPageInfo::SiteRoot;
    return {
        { P::Shop, "xsShopSlot", C::Shop, web, QStringLiteral("/Home/Goods/index"), true },
        { P::XsChat, "xsChatSlot", C::XsChat, web, QStringLiteral("/User/xsChatLogin"), true },
        { P::Battle, "battleSlot", C::Battle, web, QStringLiteral("/Battle/index"), true },
        { P::Tasks, "lwSlot", C::Tasks, web, QStringLiteral("/Task/index"), true },
        { P::Rank, "rankSlot", C::Rank, web, QStringLiteral("/Rank/result"), true },
        { P::Website, "webSlot", C::Website, web, QString(), true },
        { P::CupRank, "swrankSlot", C::NormalCompetitionRank, web, QStringLiteral("/Rank/swSearch"), true },
        { P::VoiceCompetitionRank, "voiceCompetitionRankSlot", C::VoiceCompetitionRank, web,
            QStringLiteral("/Rank/voiceCompetition"), true },
        { P::TournamentRank, "jbswrankSlot", C::TournamentRank, web, QStringLiteral("/Rank/jbswSearch"), true },
        { P::KeyGodRank, "keyGodRankSlot", C::KeyGodRank, web, QStringLiteral("/Rank/keyGodCompetitionRank"), true },
        { P::MasterCompetitionRank, "masterCompetitionRankSlot", C::MasterCompetitionRank, web,
            QStringLiteral("/Rank/masterCompetitionRank"), true },
        { P::RealAbilityRank, "realAbilityRankSlot", C::RealAbilityRank, web,
            QStringLiteral("/Rank/realAbilityCompetitionRank"), true },
        { P::GroupCompetitionRank, "openGroupCompetitionRank", C::None, web,
            QStringLiteral("/Rank/groupCompetitionRank"), true },
        { P::AndroidDownload, "androidurlSlot", C::AndroidDownload, root, QStringLiteral("/xs.apk"), false },
        { P::IosDownload, "iosurlSlot", C::IosDownload, web, QStringLiteral("/Home/Post/index/tid/218"), false },
        { P::GameMapRules, "gameMapMenuActionClick", C::None, web, QStringLiteral("/Home/Post/index/tid/3014"), false },
        { P::TypingClub, "systemGroupMenuActionClick", C::None, WebPageInfo::ClubSite, QString(), false },
        { P::SectChallengeRules, "sectChallenge", C::None, root, QStringLiteral("/index.php/Home/Post/index/tid/2862"),
            false },
    };
}

} // namespace

namespace WebPages
{

bool browsable(const QString &address)
{
    // Strict parsing rejects malformed text instead of repairing it. An empty address fails too,
    // as it has no host.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

const QVector<WebPageInfo> &all()
{
    // Built on the first call and kept until the program ends, so the references given out by all
    // and info stay valid.
    static const QVector<WebPageInfo> table = makeTable();
    return table;
}

const WebPageInfo &info(WebPage page)
{
    return all().at(static_cast<int>(page));
}

QString address(WebPage page, const WebPageInputs &in)
{
    const WebPageInfo &row = info(page);
    QString base;
    switch (row.base) {
    case WebPageInfo::WebBase:
        base = in.webBase;
        break;
    case WebPageInfo::SiteRoot:
        base = in.siteRoot;
        break;
    case WebPageInfo::ClubSite:
        base = in.typingClubUrl;
        break;
    }
    // Checking the base is enough, because the path comes from the table and not from input.
    if (!browsable(base))
        return QString();
    const QString plain = base + row.path;
    // For Shop with the query "a=1" this gives the base + "/Home/Goods/index?a=1"; AndroidDownload
    // stays plain even while logged in.
    if (row.signedWhenLoggedIn && in.loggedIn && !in.signedQuery.isEmpty())
        return plain + QLatin1Char('?') + in.signedQuery;
    return plain;
}

} // namespace WebPages
