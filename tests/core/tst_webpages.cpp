#include "online/core/webpages.h"

#include <QtTest/QtTest>

// The pages of the site: every page's address logged out and logged in, and what opens when the
// site or the signing material is missing.
class TestWebPages : public QObject
{
    Q_OBJECT

private slots:
    void tableFollowsTheEnumeration();
    void addresses_data();
    void addresses();
    void withoutSigningMaterialThePlainAddressOpens();
    void unconfiguredAddressesOpenNothing_data();
    void unconfiguredAddressesOpenNothing();
};

namespace
{

const QString root = QStringLiteral("https://site.example");
const QString query = QStringLiteral("from=pc&token=t0k&sign=abc");

WebPageInputs inputs(bool loggedIn)
{
    WebPageInputs in;
    in.siteRoot = root;
    in.webBase = root + QStringLiteral("/index.php");
    in.typingClubUrl = QStringLiteral("https://club.example/home");
    in.loggedIn = loggedIn;
    in.signedQuery = query;
    return in;
}

} // namespace

void TestWebPages::tableFollowsTheEnumeration()
{
    for (int i = 0; i < WebPages::all().size(); ++i)
        QCOMPARE(int(WebPages::all().at(i).page), i);
    QCOMPARE(int(WebPages::info(WebPage::SectChallengeRules).page), int(WebPage::SectChallengeRules));
}

void TestWebPages::addresses_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<bool>("signedWhenLoggedIn");
    const QString web = root + QStringLiteral("/index.php");
    const auto row = [](const char *name, WebPage page, Command command, const QString &address, bool signedPage) {
        QTest::newRow(name) << int(page) << int(command) << address << signedPage;
    };
    row("shop", WebPage::Shop, Command::Shop, web + QStringLiteral("/Home/Goods/index"), true);
    row("chat", WebPage::XsChat, Command::XsChat, web + QStringLiteral("/User/xsChatLogin"), true);
    row("battle", WebPage::Battle, Command::Battle, web + QStringLiteral("/Battle/index"), true);
    row("tasks", WebPage::Tasks, Command::Tasks, web + QStringLiteral("/Task/index"), true);
    row("rank", WebPage::Rank, Command::Rank, web + QStringLiteral("/Rank/result"), true);
    row("start page", WebPage::Website, Command::Website, web, true);
    row("cup", WebPage::CupRank, Command::NormalCompetitionRank, web + QStringLiteral("/Rank/swSearch"), true);
    row("listen-and-type", WebPage::VoiceCompetitionRank, Command::VoiceCompetitionRank,
        web + QStringLiteral("/Rank/voiceCompetition"), true);
    row("tournament", WebPage::TournamentRank, Command::TournamentRank, web + QStringLiteral("/Rank/jbswSearch"), true);
    row("key-god", WebPage::KeyGodRank, Command::KeyGodRank, web + QStringLiteral("/Rank/keyGodCompetitionRank"), true);
    row("master", WebPage::MasterCompetitionRank, Command::MasterCompetitionRank,
        web + QStringLiteral("/Rank/masterCompetitionRank"), true);
    row("real ability", WebPage::RealAbilityRank, Command::RealAbilityRank,
        web + QStringLiteral("/Rank/realAbilityCompetitionRank"), true);
    row("group competition", WebPage::GroupCompetitionRank, Command::None,
        web + QStringLiteral("/Rank/groupCompetitionRank"), true);
    row("android", WebPage::AndroidDownload, Command::AndroidDownload, root + QStringLiteral("/xs.apk"), false);
    row("ios", WebPage::IosDownload, Command::IosDownload, web + QStringLiteral("/Home/Post/index/tid/218"), false);
    row("game-map rules", WebPage::GameMapRules, Command::None, web + QStringLiteral("/Home/Post/index/tid/3014"),
        false);
    row("typing club", WebPage::TypingClub, Command::None, QStringLiteral("https://club.example/home"), false);
    row("sect-challenge rules", WebPage::SectChallengeRules, Command::None,
        root + QStringLiteral("/index.php/Home/Post/index/tid/2862"), false);
}

void TestWebPages::addresses()
{
    QFETCH(int, page);
    QFETCH(int, command);
    QFETCH(QString, plain);
    QFETCH(bool, signedWhenLoggedIn);
    const WebPage p = WebPage(page);
    QCOMPARE(int(WebPages::info(p).command), command);
    QCOMPARE(WebPages::info(p).signedWhenLoggedIn, signedWhenLoggedIn);
    // Logged out: exactly the page, no "?".
    QCOMPARE(WebPages::address(p, inputs(false)), plain);
    // Logged in: the signed fields directly after the page (for the start page, after the base
    // address itself); the downloads and rules stay plain.
    QCOMPARE(WebPages::address(p, inputs(true)), signedWhenLoggedIn ? plain + QLatin1Char('?') + query : plain);
}

void TestWebPages::withoutSigningMaterialThePlainAddressOpens()
{
    WebPageInputs in = inputs(true);
    in.signedQuery.clear();
    QCOMPARE(WebPages::address(WebPage::Rank, in), root + QStringLiteral("/index.php/Rank/result"));
}

void TestWebPages::unconfiguredAddressesOpenNothing_data()
{
    QTest::addColumn<QString>("siteRoot");
    QTest::addColumn<QString>("club");
    QTest::addColumn<int>("page");
    QTest::newRow("no site root") << QString() << QString() << int(WebPage::Shop);
    QTest::newRow("no site root, a page of the root") << QString() << QString() << int(WebPage::AndroidDownload);
    QTest::newRow("no club site") << root << QString() << int(WebPage::TypingClub);
    QTest::newRow("a club site that is no web address")
        << root << QStringLiteral("file:///etc/passwd") << int(WebPage::TypingClub);
    QTest::newRow("a script as the club site")
        << root << QStringLiteral("javascript:alert(1)") << int(WebPage::TypingClub);
    QTest::newRow("a site root of another scheme")
        << QStringLiteral("ftp://site.example") << QString() << int(WebPage::Rank);
}

void TestWebPages::unconfiguredAddressesOpenNothing()
{
    QFETCH(QString, siteRoot);
    QFETCH(QString, club);
    QFETCH(int, page);
    WebPageInputs in = inputs(true);
    in.siteRoot = siteRoot;
    in.webBase = siteRoot.isEmpty() ? QString() : siteRoot + QStringLiteral("/index.php");
    in.typingClubUrl = club;
    QCOMPARE(WebPages::address(WebPage(page), in), QString());
}

QTEST_GUILESS_MAIN(TestWebPages)
#include "tst_webpages.moc"
