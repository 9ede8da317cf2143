/*
 * Drives SplitLookup with a fake window, a fake HTTP service and a temporary folder holding code
 * tables and picture packs. setWord() looks up the code first and then the picture: a pack, if
 * there is one, decides alone, otherwise the site is used if its probe succeeded, and otherwise
 * the user is asked about a download. Site downloads run through the event loop, so those tests
 * wait for a request, a picture or idle() before they compare. A picture from the site is followed
 * by a report to the service. init() renews folder, service, view and limits before each run.
 */
#include "app/core/appversion.h"
#include "app/core/myapp.h"
#include "practice/core/cftjlookup.h"
#include "tests/support/fakehttpservice.h"
#include "tests/support/resourcepack.h"
#include "tests/support/testfolder.h"

#include <QtTest/QtTest>

namespace
{

const QString secret = QStringLiteral("split-secret");
// Where the report of a shown site picture goes; tests that expect no report check that this path
// got no request.
const QByteArray searchPath = "/index.php/Api/Bm/doSearch";

// The text starts like a GIF, so FakeView accepts it, and the character makes each picture
// different, so a comparison tells whose picture was shown.
QByteArray gif(const QString &character)
{
    return QByteArray("GIF89a ") + character.toUtf8();
}

// Gives the request path as the service sees it: 工 under 86 becomes
// "/Public/Cf/86cf/%E5%B7%A5.gif". Schemes other than 86 get ".jpg".
QByteArray picturePath(const QString &character, const QByteArray &scheme = "86")
{
    return "/Public/Cf/" + scheme + "cf/" + QUrl::toPercentEncoding(character) + (scheme == "86" ? ".gif" : ".jpg");
}

// The window's side of the look-up: what it would show and ask. Bytes that begin like a GIF or
// a JPEG are pictures.
class FakeView : public SplitLookupView
{
public:
    // The code and picture on display now; clearCodeAndPicture() empties both.
    QString code;
    QByteArray picture;
    // Each accepted picture in order. Clearing does not touch this list, so it also reveals a
    // picture that appeared and was then replaced.
    QList<QByteArray> shown;
    int malformed = 0;
    int asks = 0;
    bool answerYes = false;
    QList<QUrl> opened;

    void showCode(const QString &c) override { code = c; }
    void clearCodeAndPicture() override
    {
        code.clear();
        picture.clear();
    }
    // The return value matters to the look-up: false means the bytes are no picture, and a
    // download answered that way is tried again like a failed one.
    bool showPicture(const QByteArray &bytes, const QByteArray &) override
    {
        if (!bytes.startsWith("GIF8") && !bytes.startsWith("\xFF\xD8"))
            return false;
        picture = bytes;
        shown << bytes;
        return true;
    }
    void reportMalformedTable() override { ++malformed; }
    // Answers at once with the value the test has set, where a real window would wait for the
    // user.
    bool askDownload() override
    {
        ++asks;
        return answerYes;
    }
    void openDownloadPage(const QUrl &address) override { opened << address; }
};

} // namespace

// The character-split look-up against the test service and packs made by the resource
// compiler: the code, the picture's sources in their order, the retries, the report.
class TestCftjLookup : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init() and cleanup() around each test function and, where there are rows,
    // around each row.
    void init();
    void cleanup();
    void codes_data();
    void codes();
    void picturesFromThePack();
    void damagedPackGivesNothing();
    void noPackNoSite_data();
    void noPackNoSite();
    void sitePictureAndItsReport();
    void failedDownloadsRetryTwiceInAll();
    void sitesThatFail_data();
    void sitesThatFail();
    void slowProbeCountsAsNoSite();
    void supersededPictureIsDropped();
    void schemeChange();
    void schemeWithoutPictures();
    void characterIsOnePathSegment_data();
    void characterIsOnePathSegment();
    void prefill_data();
    void prefill();

private:
    // A look-up whose probe of the site has been answered.
    void probe(SplitLookup &lookup);
    // Runs the event loop until nothing is pending, for at most 15 seconds. An unanswered probe
    // counts as pending too.
    void wait(SplitLookup &lookup) { QTRY_VERIFY_WITH_TIMEOUT(lookup.idle(), 15000); }

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<FakeHttpService> m_service;
    FakeView m_view;
};

void TestCftjLookup::init()
{
    // The tables, packs and settings that the tests write by relative name go into this folder, so
    // a new one per run keeps leftovers out.
    m_folder = std::make_unique<TestFolder>();
    myApp::ResetConfigToDefaults();
    m_service = std::make_unique<FakeHttpService>();
    QVERIFY(m_service->start());
    m_service->serveAsWebService(secret);
    // The probe asks for "/" and needs a page that is not empty; noPackNoSite() replaces this
    // reply with an empty one.
    m_service->setReply("/", "<html>星梭打字网</html>");
    m_service->setReply(searchPath, FakeHttpService::successEnvelope("{}"));
    // The view is a member and outlives the single test, so its counters and lists have to start
    // again from zero.
    m_view = FakeView();
    // The limits are shared by all look-ups and two tests shorten them, so the defaults are
    // restored here. Those tests set their limit before they construct the look-up.
    SplitLookup::defaultLimits() = SplitLookup::Limits();
}

void TestCftjLookup::cleanup()
{
    // The service goes first and the folder last, the reverse of their creation in init().
    m_service.reset();
    m_folder.reset();
}

void TestCftjLookup::probe(SplitLookup &lookup)
{
    // The spy has to be connected before probe() is called, or the signal could be missed.
    QSignalSpy probed(&lookup, &SplitLookup::probed);
    lookup.probe();
    QTRY_COMPARE_WITH_TIMEOUT(probed.size(), 1, 15000);
}

void TestCftjLookup::codes_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("code"); // "!" for the error box
    const QString error = QStringLiteral("!");
    const QByteArray twoLines = "工 a\n王 g\n";
    QTest::newRow("王 after 工") << twoLines << QStringLiteral("王") << QStringLiteral("g");
    QTest::newRow("工 before 王") << twoLines << QStringLiteral("工") << QStringLiteral("a");
    QTest::newRow("TAB separates") << QByteArray("工\ta\n") << QStringLiteral("工") << QStringLiteral("a");
    QTest::newRow("trailing blank, 工") << QByteArray("工 a \n王 g\n") << QStringLiteral("工") << error;
    // The malformed line belongs to 工, but it is read on the way to 王 and so spoils that look-up
    // too.
    QTest::newRow("trailing blank, 王") << QByteArray("工 a \n王 g\n") << QStringLiteral("王") << error;
    // The same two lines turned round: 王 is found in the first line, so the malformed one after it
    // is not reached.
    QTest::newRow("other order: the reading stops at 王")
        << QByteArray("王 g\n工 a \n") << QStringLiteral("王") << QStringLiteral("g");
    QTest::newRow("empty line before") << QByteArray("\n工 a\n") << QStringLiteral("工") << error;
    // The whole table is read without a find. That gives an empty code and no error, so the line
    // end that closes the table does not count as an empty line.
    QTest::newRow("absent character") << twoLines << QStringLiteral("人") << QString();
    // Neither mark may end up in the data: the code is "g" without a carriage return, and the
    // first line is still well formed after the byte-order mark.
    QTest::newRow("CR LF, byte-order mark")
        << QByteArray("\xEF\xBB\xBF工 a\r\n王 g\r\n") << QStringLiteral("王") << QStringLiteral("g");
}

void TestCftjLookup::codes()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, character);
    QFETCH(QString, code);
    QVERIFY(m_folder->writeFile(QStringLiteral("编码文件/86.txt"), table));
    // The pack has a picture for each row, including the malformed ones, so an empty picture there
    // means that no look-up took place.
    QVERIFY(m_folder->writeFile(QStringLiteral("编码文件/86.rcc"),
        buildResourcePack({ { QStringLiteral("86cf/") + character + QStringLiteral(".gif"), gif(character) } })));
    SplitLookup lookup(m_view);
    // Tables and packs are read within this call, so the results are compared without waiting, and
    // no probe is needed.
    lookup.setWord(character);
    if (code == QStringLiteral("!")) {
        QCOMPARE(m_view.malformed, 1);
        QVERIFY(m_view.code.isEmpty());
        QVERIFY(m_view.picture.isEmpty()); // no picture is looked up
        return;
    }
    QCOMPARE(m_view.malformed, 0);
    QCOMPARE(m_view.code, code);
    // The picture is looked up whether or not the table knows the character.
    QCOMPARE(m_view.picture, gif(character));
}

void TestCftjLookup::picturesFromThePack()
{
    // A missing table is no error: no code, the picture all the same.
    QVERIFY(m_folder->writeFile(QStringLiteral("编码文件/86.rcc"),
        buildResourcePack({ { QStringLiteral("86cf/工.gif"), gif(QStringLiteral("工")) } })));
    SplitLookup lookup(m_view);
    probe(lookup);
    lookup.setWord(QStringLiteral("工"));
    QCOMPARE(m_view.picture, gif(QStringLiteral("工")));
    // A character the pack lacks: no picture, and the site is not asked.
    lookup.setWord(QStringLiteral("王"));
    QVERIFY(m_view.picture.isEmpty());
    QVERIFY(lookup.idle());
    QCOMPARE(m_view.asks, 0);
    QCOMPARE(m_service->requests().size(), 1); // the probe
    // Pack pictures are not reported.
    lookup.setWord(QStringLiteral("工"));
    // 工 was shown twice and 王 not at all, so asking again for the same character shows its picture
    // again.
    QCOMPARE(m_view.shown.size(), 2);
    QVERIFY(m_service->requestsTo(searchPath).isEmpty());
}

// Half a pack cannot be loaded, yet the file still counts as a pack: the look-up ends without a
// picture, a request to the site or a question.
void TestCftjLookup::damagedPackGivesNothing()
{
    QByteArray pack = buildResourcePack({ { QStringLiteral("86cf/工.gif"), gif(QStringLiteral("工")) } });
    QVERIFY(m_folder->writeFile(QStringLiteral("编码文件/86.rcc"), pack.left(pack.size() / 2)));
    SplitLookup lookup(m_view);
    probe(lookup);
    lookup.setWord(QStringLiteral("工"));
    QVERIFY(m_view.picture.isEmpty());
    QVERIFY(lookup.idle());
    QCOMPARE(m_view.asks, 0);
    QCOMPARE(m_service->requests().size(), 1);
}

void TestCftjLookup::noPackNoSite_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("否") << false;
    QTest::newRow("是") << true;
}

void TestCftjLookup::noPackNoSite()
{
    QFETCH(bool, yes);
    // Names the page that is opened when the user agrees; the test compares the opened address
    // with this entry.
    QVERIFY(m_folder->writeFile(
        QStringLiteral("CONFIG/deploy.ini"), "[Deployment]\nSplitLibraryUrl=https://site.example/split-packs\n"));
    m_service->setReply("/", QByteArray()); // an empty page: not reachable
    m_view.answerYes = yes;
    SplitLookup lookup(m_view);
    probe(lookup);
    QVERIFY(!lookup.siteReachable());
    lookup.setWord(QStringLiteral("工"));
    lookup.setWord(QStringLiteral("王"));
    // The answer is not remembered: two characters bring two questions, and with a yes two opened
    // pages.
    QCOMPARE(m_view.asks, 2); // at every look-up
    QCOMPARE(m_view.opened.size(), yes ? 2 : 0);
    if (yes)
        QCOMPARE(m_view.opened.first(), QUrl(QStringLiteral("https://site.example/split-packs")));
    QVERIFY(m_view.picture.isEmpty());
    // The probe is the only request. An unreachable site is not asked for pictures.
    QCOMPARE(m_service->requests().size(), 1);
}

void TestCftjLookup::sitePictureAndItsReport()
{
    myApp::Token = QStringLiteral("token-1");
    m_service->setReply(picturePath(QStringLiteral("工")), gif(QStringLiteral("工")));
    SplitLookup lookup(m_view);
    probe(lookup);
    QVERIFY(lookup.siteReachable());
    lookup.setWord(QStringLiteral("工"));
    QTRY_COMPARE_WITH_TIMEOUT(m_view.picture, gif(QStringLiteral("工")), 15000);
    // Three requests are expected: the probe, the picture and the report. The report follows the
    // picture, so seeing the picture is not enough to go on.
    QVERIFY(m_service->waitForRequests(3, 15000));
    const QList<FakeHttpService::Request> reports = m_service->requestsTo(searchPath);
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports.first().field(QStringLiteral("word")), QStringLiteral("工"));
    // The program's version, not the scheme, goes as the version.
    QCOMPARE(reports.first().field(QStringLiteral("version")), appVersion);
    QCOMPARE(reports.first().signature, FakeHttpService::Signature::Valid);
    // The count reads 1 when nothing had to be repeated; the next test sees 3 after two retries.
    QCOMPARE(lookup.retryCount(), 1);
}

// The retries are one supply for the whole look-up object and not one per character. 工 uses up
// both, which makes three requests, so 王 gets a single one.
void TestCftjLookup::failedDownloadsRetryTwiceInAll()
{
    SplitLookup lookup(m_view);
    probe(lookup);
    // The site lacks the picture: the first request and two retries.
    lookup.setWord(QStringLiteral("工"));
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requestsTo(picturePath(QStringLiteral("工"))).size(), 3, 15000);
    wait(lookup);
    // Checked again once the look-up is idle, because the wait above ends at the third request and
    // would not notice a fourth.
    QCOMPARE(m_service->requestsTo(picturePath(QStringLiteral("工"))).size(), 3);
    QCOMPARE(lookup.retryCount(), 3);
    // The window's retries are used up: one request from now on.
    lookup.setWord(QStringLiteral("王"));
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requestsTo(picturePath(QStringLiteral("王"))).size(), 1, 15000);
    wait(lookup);
    QCOMPARE(m_service->requestsTo(picturePath(QStringLiteral("王"))).size(), 1);
    QVERIFY(m_view.picture.isEmpty());
    QVERIFY(m_service->requestsTo(searchPath).isEmpty());
    // A failed download is no reason to ask about a pack; the question belongs to a site that the
    // probe did not reach.
    QCOMPARE(m_view.asks, 0);
}

void TestCftjLookup::sitesThatFail_data()
{
    QTest::addColumn<FakeHttpService::Fixture>("fixture");
    FakeHttpService::Fixture page;
    // The request itself succeeds; it is showPicture() that turns the page down.
    page.body = "<html>没有这个字</html>";
    QTest::newRow("a page instead of a picture") << page;
    FakeHttpService::Fixture huge;
    huge.hugeBodyBytes = 8 * 1024 * 1024;
    QTest::newRow("a huge body") << huge;
    FakeHttpService::Fixture dropped;
    dropped.dropConnection = true;
    QTest::newRow("connection dropped") << dropped;
    FakeHttpService::Fixture slow;
    // Far longer than the 500 ms limit set in the test, so the answer cannot arrive before the
    // request is given up.
    slow.delayMs = 120000;
    slow.body = gif(QStringLiteral("工"));
    QTest::newRow("slow beyond the time limit") << slow;
}

void TestCftjLookup::sitesThatFail()
{
    QFETCH(FakeHttpService::Fixture, fixture);
    // The limit covers the probe as well, so the fake page at "/" has to be answered within the
    // same 500 ms.
    SplitLookup::defaultLimits().timeLimitMs = 500;
    m_service->setFixture(picturePath(QStringLiteral("工")), fixture);
    SplitLookup lookup(m_view);
    probe(lookup);
    lookup.setWord(QStringLiteral("工"));
    // All these failures count alike: the first request and two retries. The long wait leaves room
    // for three requests that each run into the time limit.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requestsTo(picturePath(QStringLiteral("工"))).size(), 3, 30000);
    wait(lookup);
    QVERIFY(m_view.picture.isEmpty());
    QVERIFY(m_service->requestsTo(searchPath).isEmpty());
}

void TestCftjLookup::slowProbeCountsAsNoSite()
{
    SplitLookup::defaultLimits().timeLimitMs = 300;
    FakeHttpService::Fixture slow;
    slow.delayMs = 120000;
    // The page is not empty, so only the delay can make the site count as unreachable.
    slow.body = "<html></html>";
    m_service->setFixture("/", slow);
    SplitLookup lookup(m_view);
    // Called directly and not through the helper, which would wait for the answer and leave no
    // time for a look-up during the probe.
    lookup.probe();
    // A look-up during the probe waits for its answer.
    lookup.setWord(QStringLiteral("工"));
    QCOMPARE(m_view.asks, 0);
    wait(lookup);
    QVERIFY(!lookup.siteReachable());
    // The waiting look-up is resumed once the probe has timed out, and it then asks exactly once.
    QCOMPARE(m_view.asks, 1);
}

// A picture that arrives after the user has moved on must not replace the newer one. 工 is answered
// after 800 ms and 王 at once, so the answers come in the wrong order.
void TestCftjLookup::supersededPictureIsDropped()
{
    FakeHttpService::Fixture late;
    late.delayMs = 800;
    late.body = gif(QStringLiteral("工"));
    m_service->setFixture(picturePath(QStringLiteral("工")), late);
    m_service->setReply(picturePath(QStringLiteral("王")), gif(QStringLiteral("王")));
    SplitLookup lookup(m_view);
    probe(lookup);
    lookup.setWord(QStringLiteral("工"));
    // The request for 工 must have reached the service before 王 is entered; otherwise there might
    // be no download under way to supersede.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requestsTo(picturePath(QStringLiteral("工"))).size(), 1, 15000);
    lookup.setWord(QStringLiteral("王"));
    QTRY_COMPARE_WITH_TIMEOUT(m_view.picture, gif(QStringLiteral("王")), 15000);
    wait(lookup);
    QTest::qWait(1000); // past the late answer
    QCOMPARE(m_view.shown, QList<QByteArray>({ gif(QStringLiteral("王")) }));
    // Giving up a download is not a failure, so it causes no new request and uses up no retry.
    QCOMPARE(m_service->requestsTo(picturePath(QStringLiteral("工"))).size(), 1); // no retry either
    QCOMPARE(lookup.retryCount(), 1);
}

void TestCftjLookup::schemeChange()
{
    // 工 is only in the files of 86 and 王 only in those of 98, so a result taken from the wrong
    // scheme would be noticed.
    QVERIFY(m_folder->writeFile(QStringLiteral("编码文件/86.txt"), "工 a\n"));
    QVERIFY(m_folder->writeFile(QStringLiteral("编码文件/98.txt"), "王 g\n"));
    QVERIFY(m_folder->writeFile(QStringLiteral("编码文件/86.rcc"),
        buildResourcePack({ { QStringLiteral("86cf/工.gif"), gif(QStringLiteral("工")) } })));
    QVERIFY(m_folder->writeFile(QStringLiteral("编码文件/98.rcc"),
        buildResourcePack({ { QStringLiteral("98cf/王.jpg"), QByteArray("\xFF\xD8 王") } })));
    SplitLookup lookup(m_view);
    // With the field empty the scheme is saved and nothing is looked up.
    lookup.chooseScheme(QStringLiteral("98"));
    QCOMPARE(myApp::Bb, QStringLiteral("98"));
    // Sets the value in memory back, so that the 98 found after ReadConfig() can only come from
    // the saved settings.
    myApp::Bb = QStringLiteral("86");
    myApp::ReadConfig();
    QCOMPARE(myApp::Bb, QStringLiteral("98"));
    QVERIFY(m_view.shown.isEmpty());
    QCOMPARE(m_view.malformed, 0);
    // 工 under 98 has neither code nor picture; back to 86 it has both; the change clears the
    // other scheme's first.
    lookup.setWord(QStringLiteral("工"));
    QVERIFY(m_view.code.isEmpty());
    QVERIFY(m_view.picture.isEmpty());
    // Choosing a scheme repeats the look-up for the character in the field, without another
    // setWord().
    lookup.chooseScheme(QStringLiteral("86"));
    QCOMPARE(m_view.code, QStringLiteral("a"));
    QCOMPARE(m_view.picture, gif(QStringLiteral("工")));
    lookup.chooseScheme(QStringLiteral("98"));
    QVERIFY(m_view.code.isEmpty());
    QVERIFY(m_view.picture.isEmpty());
    lookup.setWord(QStringLiteral("王"));
    QCOMPARE(m_view.code, QStringLiteral("g"));
    QCOMPARE(m_view.picture, QByteArray("\xFF\xD8 王"));
}

// A scheme that has no pictures stops after the code. Although no pack exists and the site is
// reachable, the probe stays the only request and no question is asked.
void TestCftjLookup::schemeWithoutPictures()
{
    myApp::Bb = QStringLiteral("郑码");
    QVERIFY(m_folder->writeFile(QStringLiteral("编码文件/郑码.txt"), "工 aa\n"));
    SplitLookup lookup(m_view);
    probe(lookup);
    lookup.setWord(QStringLiteral("工"));
    QCOMPARE(m_view.code, QStringLiteral("aa"));
    QVERIFY(lookup.idle());
    QCOMPARE(m_view.asks, 0);
    QCOMPARE(m_service->requests().size(), 1);
}

void TestCftjLookup::characterIsOnePathSegment_data()
{
    QTest::addColumn<QString>("character");
    // The paths are written out and not made with picturePath(), so the expected encoding does not
    // come from the same Qt function.
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("工") << QStringLiteral("工") << QByteArray("/Public/Cf/86cf/%E5%B7%A5.gif");
    // Left as they are, "?" would start a query, "#" a fragment, "/" a further segment and "%" an
    // escape, and the request would go to another path.
    QTest::newRow("?") << QStringLiteral("?") << QByteArray("/Public/Cf/86cf/%3F.gif");
    QTest::newRow("#") << QStringLiteral("#") << QByteArray("/Public/Cf/86cf/%23.gif");
    QTest::newRow("/") << QStringLiteral("/") << QByteArray("/Public/Cf/86cf/%2F.gif");
    QTest::newRow("%") << QStringLiteral("%") << QByteArray("/Public/Cf/86cf/%25.gif");
    // Two UTF-16 units but one character: its four UTF-8 bytes F0 A0 80 80 must be encoded
    // together.
    QTest::newRow("outside the basic plane") << QStringLiteral("𠀀") << QByteArray("/Public/Cf/86cf/%F0%A0%80%80.gif");
}

void TestCftjLookup::characterIsOnePathSegment()
{
    QFETCH(QString, character);
    QFETCH(QByteArray, path);
    m_service->setReply(path, gif(character));
    SplitLookup lookup(m_view);
    probe(lookup);
    lookup.setWord(character);
    QTRY_COMPARE_WITH_TIMEOUT(m_view.picture, gif(character), 15000);
    QCOMPARE(m_service->requestsTo(path).size(), 1);
    QCOMPARE(m_service->requestsTo(path).first().method, QByteArray("GET"));
}

void TestCftjLookup::prefill_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("field");
    QTest::newRow("in the list") << QStringLiteral("工作") << QStringLiteral("工");
    // Only the first character of the clipboard counts. The 工 behind the "a" is not searched for,
    // and the field stays empty.
    QTest::newRow("outside the list") << QStringLiteral("a工") << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("line break first") << QStringLiteral("\n工") << QString();
    QTest::newRow("outside the basic plane") << QStringLiteral("𠀀工") << QString();
}

void TestCftjLookup::prefill()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, field);
    // prefillFrom() is static and works on the text alone, so neither a look-up nor a probe is
    // needed.
    QCOMPARE(SplitLookup::prefillFrom(clipboard), field);
}

// The window is replaced by FakeView, so the test runs on a core application without a GUI.
QTEST_GUILESS_MAIN(TestCftjLookup)
#include "tst_cftjlookup.moc"
