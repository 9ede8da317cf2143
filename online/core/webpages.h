#pragma once

#include "mainwindow/core/commandtable.h"

#include <QtCore/QString>
#include <QtCore/QVector>

// The pages of the service's site that the program opens in the system's browser: one table of
// the page, its menu command (if it has one of its own), the address it is formed from and
// whether it carries the signed common fields while a user is logged in.
enum class WebPage {
    Shop,
    XsChat,
    Battle,
    Tasks,
    Rank,
    Website,
    CupRank,
    VoiceCompetitionRank,
    TournamentRank,
    KeyGodRank,
    MasterCompetitionRank,
    RealAbilityRank,
    GroupCompetitionRank,
    AndroidDownload,
    IosDownload,
    GameMapRules,
    TypingClub,
    SectChallengeRules,
};

struct WebPageInfo {
    // What the address starts with: the service's base address (the site root + "/index.php"),
    // the site root itself, or the typing club's site (a deployment value of its own).
    enum Base { WebBase, SiteRoot, ClubSite };

    WebPage page;
    const char *slot; // the main window's slot that opens it, for the log
    Command command; // Command::None for a page that another entry opens
    Base base;
    QString path;
    bool signedWhenLoggedIn;
};

// What an address is made from, gathered when the page is opened.
struct WebPageInputs {
    QString siteRoot; // no trailing "/"
    QString webBase; // the site root + "/index.php"
    QString typingClubUrl;
    bool loggedIn = false;
    // The signed common fields as a query without "?"; empty when there is no signing material.
    QString signedQuery;
};

namespace WebPages
{

const QVector<WebPageInfo> &all();
// An address the browser may be given: http or https with a host.
bool browsable(const QString &address);
const WebPageInfo &info(WebPage page);

// The address to open: the base and path, then "?" and the signed query for a signed page
// while logged in (when the query is empty, as without signing material, the plain address).
// Empty when the base is not configured or is no http or https address: nothing may open.
QString address(WebPage page, const WebPageInputs &inputs);

} // namespace WebPages
