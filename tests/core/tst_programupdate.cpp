/*
 * Checks the program update in two layers. The static functions of ProgramUpdate, which compare
 * versions and make addresses and texts, are run through tables without a network. ProgramUpdater
 * then downloads from a test service into a fresh folder, and its host writes down the calls. The
 * service is set up once and its fixtures stay between tests, so a test that downloads sets its
 * own; only the recorded requests, the online state, the folder and the remembered version start
 * anew each time.
 */
#include "app/core/myapp.h"
#include "app/core/programinfo.h"
#include "features/core/programupdate.h"
#include "online/core/onlinestate.h"
#include "online/core/webservice.h"
#include "tests/support/fakehttpservice.h"
#include "tests/support/sealedhome.h"
#include "tests/support/testfolder.h"

#include <QtCore/QFileInfo>
#include <QtTest/QtTest>

namespace
{

const QString secret = QStringLiteral("update test secret");

// The main window as the update sees it: every notice, box and question is written down.
class FakeUpdateHost : public ProgramUpdateHost
{
public:
    // Kept in call order, so that last() tells how an update ended.
    QStringList calls;
    // The answer to the question asked after a download; true leads on to closing the program.
    bool answer = true;
    void showTitleNotice(const QString &markup, int ms) override
    {
        calls << QStringLiteral("notice:%1:%2").arg(markup).arg(ms);
    }
    void showErrorBox(const QString &text) override { calls << QStringLiteral("error:") + text; }
    bool askQuestion(const QString &text) override
    {
        calls << QStringLiteral("question:") + text;
        return answer;
    }
    void closeAndShowFolder() override { calls << QStringLiteral("close"); }
};

// The path as the service sees it in a request, with the Chinese title percent-encoded as UTF-8.
// ProgramUpdate::target() gives the same name unencoded, so the two cannot be compared directly.
QByteArray programPath(const QString &version)
{
    return "/" + QUrl::toPercentEncoding(programTitle() + version + QStringLiteral(".exe"));
}

} // namespace

// The program update: versions, addresses and texts as tables, then 更新软件 against the test
// service: a whole download kept and remembered, every failure leaving the earlier file and
// the setting as they were.
class TestProgramUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void versions_data();
    void versions();
    void updateNotice();
    void targets_data();
    void targets();
    void whatUpdateDoesFirst_data();
    void whatUpdateDoesFirst();
    void firstStartAfterAnUpdate_data();
    void firstStartAfterAnUpdate();
    void downloadAddressAndAbout();
    void wholeDownloadIsKept_data();
    void wholeDownloadIsKept();
    void failedDownloadKeepsTheEarlierFile_data();
    void failedDownloadKeepsTheEarlierFile();
    void secondUpdateWhileOneRunsIsIgnored();
    void addressOfAnotherKindIsRefused();

private:
    FakeHttpService m_service;
    std::unique_ptr<TestFolder> m_folder;
    // Handed to the updaters by reference, so a change made during a test is seen by the next
    // updateSlot().
    OnlineState m_state;
};

// Set up once for all tests here; one that configures WebService differently has to put this back
// itself.
void TestProgramUpdate::initTestCase()
{
    QVERIFY(m_service.start());
    m_service.serveAsWebService(secret);
}

// Starts from a state in which the base information has arrived and offers v1.9; a test changes
// only what it needs.
void TestProgramUpdate::init()
{
    m_folder = std::make_unique<TestFolder>();
    m_service.clearRequests();
    m_state = OnlineState();
    m_state.newVersion = QStringLiteral("v1.9");
    // The title is what tells that the base information has come; left empty, an update ends with
    // the network notice.
    m_state.latestVersionTitle = programTitle() + m_state.newVersion;
    myApp::LastUpdateVerion.clear();
}

void TestProgramUpdate::cleanup()
{
    // Drops the folder together with the files and settings the test left in it.
    m_folder.reset();
    myApp::LastUpdateVerion.clear();
}

void TestProgramUpdate::versions_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<bool>("newer");
    QTest::newRow("v1.9 above v1.82") << "v1.82"
                                      << "v1.9" << true;
    QTest::newRow("v1.10 below v1.82") << "v1.82"
                                       << "v1.10" << false;
    QTest::newRow("v1.83") << "v1.82"
                           << "v1.83" << true;
    QTest::newRow("v1.820 equals v1.82") << "v1.82"
                                         << "v1.820" << false;
    QTest::newRow("v1.821") << "v1.82"
                            << "v1.821" << true;
    QTest::newRow("equal") << "v1.82"
                           << "v1.82" << false;
    QTest::newRow("older") << "v1.82"
                           << "v1.5" << false;
    QTest::newRow("v2 without fraction") << "v1.82"
                                         << "v2" << true;
    QTest::newRow("v10.0 above v9.9") << "v9.9"
                                      << "v10.0" << true;
    QTest::newRow("v9.9 below v10.0") << "v10.0"
                                      << "v9.9" << false;
    // The leading v may be missing from the offered version.
    QTest::newRow("v1.9 without its v") << "v1.82"
                                        << "1.9" << true;
    QTest::newRow("empty") << "v1.82"
                           << "" << false;
    QTest::newRow("v alone") << "v1.82"
                             << "v" << false;
    // From here on the offered text is no plain version. Such a text is never newer, which also
    // keeps a path like v1.9/../x from becoming part of a file name.
    QTest::newRow("v1.9beta") << "v1.82"
                              << "v1.9beta" << false;
    QTest::newRow("a path") << "v1.82"
                            << "v1.9/../x" << false;
    QTest::newRow("blank inside") << "v1.82"
                                  << "v1. 9" << false;
}

void TestProgramUpdate::versions()
{
    QFETCH(QString, current);
    QFETCH(QString, offered);
    QFETCH(bool, newer);
    QCOMPARE(ProgramUpdate::isNewer(current, offered), newer);
}

// The notice is markup with a link, so the title from the service is escaped. For a version that
// is not newer it is empty, and v1.10 against v1.82 is such a case.
void TestProgramUpdate::updateNotice()
{
    const QString site = QStringLiteral("https://xs.example");
    QCOMPARE(ProgramUpdate::updateNotice(
                 QStringLiteral("v1.82"), QStringLiteral("v1.9"), site, QStringLiteral("星梭跟打器v1.9<b>")),
        QStringLiteral("版本更新啦，下载完整版 <a href='https://xs.example/xs.7z'>星梭跟打器v1.9&lt;b&gt;</a> "
                       "或点击 帮助→更新软件星梭升级"));
    QCOMPARE(ProgramUpdate::updateNotice(QStringLiteral("v1.82"), QStringLiteral("v1.10"), site, QStringLiteral("t")),
        QString());
    QCOMPARE(ProgramUpdate::updateNotice(QStringLiteral("v1.82"), QStringLiteral("v1.82"), site, QString()), QString());
}

// The status chooses the file: 1 is the program itself, named after title and version, while 2 and
// 0 both give the package xs.7z. Plain literals go into the QString columns as UTF-8.
void TestProgramUpdate::targets_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("message");
    QTest::newRow("the program file") << 1 << "https://xs.example/星梭跟打器v1.9.exe"
                                      << "星梭跟打器v1.9.exe"
                                      << "下载成功，请重启软件目录下星梭跟打器v1.9.exe";
    QTest::newRow("the package") << 2 << "https://xs.example/xs.7z"
                                 << "xs.7z"
                                 << "下载成功，请解压软件目录下xs.7z文件";
    QTest::newRow("any other status: the package") << 0 << "https://xs.example/xs.7z"
                                                   << "xs.7z"
                                                   << "下载成功，请解压软件目录下xs.7z文件";
}

void TestProgramUpdate::targets()
{
    QFETCH(int, status);
    QFETCH(QString, url);
    QFETCH(QString, fileName);
    QFETCH(QString, message);
    const ProgramUpdate::Target t
        = ProgramUpdate::target(QStringLiteral("https://xs.example"), QStringLiteral("v1.9"), status);
    QCOMPARE(t.url, url);
    QCOMPARE(t.fileName, fileName);
    // The message gets the title without .exe and adds the ending itself for status 1; for the
    // package the title is not used.
    QCOMPARE(ProgramUpdate::successMessage(QStringLiteral("星梭跟打器v1.9"), status), message);
}

// Two questions in a fixed order: has the base information come, and is its version newer. The
// first row holds the running version with an empty title and gives NoBaseInformation, so the
// title is looked at before the version.
void TestProgramUpdate::whatUpdateDoesFirst_data()
{
    QTest::addColumn<QString>("newVersion");
    QTest::addColumn<QString>("latestTitle");
    QTest::addColumn<int>("start");
    using S = ProgramUpdate::Start;
    QTest::newRow("before the base information") << programVersion() << "" << int(S::NoBaseInformation);
    QTest::newRow("the running version") << programVersion() << programTitle() + programVersion() << int(S::UpToDate);
    QTest::newRow("an older one") << "v1.10"
                                  << "星梭跟打器v1.10" << int(S::UpToDate);
    QTest::newRow("a newer one") << "v1.9"
                                 << "星梭跟打器v1.9" << int(S::Download);
    // A version that cannot be read counts as up to date, so nothing is downloaded for it.
    QTest::newRow("no version") << "v1.9beta"
                                << "星梭跟打器v1.9beta" << int(S::UpToDate);
    // The title is there but the version is empty: the information has come, and it offers
    // nothing.
    QTest::newRow("empty") << ""
                           << "星梭跟打器" << int(S::UpToDate);
}

void TestProgramUpdate::whatUpdateDoesFirst()
{
    QFETCH(QString, newVersion);
    QFETCH(QString, latestTitle);
    QFETCH(int, start);
    OnlineState state;
    state.newVersion = newVersion;
    state.latestVersionTitle = latestTitle;
    // The enum is compared as int because the data column holds an int.
    QCOMPARE(int(ProgramUpdate::start(programVersion(), state)), start);
}

// A finished download stores the version it fetched. When v1.9 then starts and finds v1.9 stored,
// this is the first start after the update; while the older program still runs, the two differ.
void TestProgramUpdate::firstStartAfterAnUpdate_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("first");
    QTest::newRow("the running version") << programVersion() << true;
    QTest::newRow("another version") << "v1.9" << false;
    QTest::newRow("none") << "" << false;
}

void TestProgramUpdate::firstStartAfterAnUpdate()
{
    QFETCH(QString, stored);
    QFETCH(bool, first);
    QCOMPARE(ProgramUpdate::firstStartAfterUpdate(stored, programVersion()), first);
    QCOMPARE(ProgramUpdate::shortcutPath(QStringLiteral("/home/u/Desktop")),
        QStringLiteral("/home/u/Desktop/星梭跟打器.exe - 快捷方式.lnk"));
}

void TestProgramUpdate::downloadAddressAndAbout()
{
    // From 2014-12-01 to 2022-10-01 there are 2557 days up to 2021-12-01 and 304 more, 2861
    // together. The first day itself is not counted.
    QCOMPARE(ProgramUpdate::downloadAddressText(QStringLiteral("https://xs.example"), QDate(2022, 10, 1)),
        QStringLiteral("<a href='https://xs.example/xs.7z'>星梭跟打器</a>从2014/12/1至今已经更新"
                       "<font color='red';><b>2861</b></font>天"));
    const QString about = ProgramUpdate::aboutText(QStringLiteral("星梭跟打器v1.82"));
    QVERIFY(about.startsWith(QStringLiteral("星梭跟打器v1.82 更新时间:2022-10-01\n")));
    // Two line breaks, so the text has exactly three lines.
    QCOMPARE(about.count(QLatin1Char('\n')), 2);
    QVERIFY(about.contains(QStringLiteral("Linux")));
}

// Each row differs in both the file and the answer, so closing is checked for the program file and
// staying open for the package.
void TestProgramUpdate::wholeDownloadIsKept_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("answer");
    QTest::newRow("the program file, restart") << 1 << true;
    QTest::newRow("the package, not now") << 2 << false;
}

void TestProgramUpdate::wholeDownloadIsKept()
{
    QFETCH(int, status);
    QFETCH(bool, answer);
    m_state.newVersionUpdateStatus = status;
    const ProgramUpdate::Target t = ProgramUpdate::target(m_service.baseUrl(), m_state.newVersion, status);
    // The content is compared byte for byte later, so the size only has to be large enough for a
    // real transfer.
    const QByteArray program(100000, 'p');
    FakeHttpService::Fixture served;
    served.body = program;
    served.contentType = "application/octet-stream";
    // The fixture has to sit under the path that the status leads to, or the service would not
    // answer with this body.
    m_service.setFixture(status == 1 ? programPath(m_state.newVersion) : QByteArray("/xs.7z"), served);
    FakeUpdateHost host;
    host.answer = answer;
    ProgramUpdater updater(host);
    // The explicit return type matters: without it the lambda would return a copy of the state,
    // not a reference to m_state.
    updater.onlineState = [this]() -> const OnlineState & { return m_state; };
    updater.updateSlot();
    // The notice is the signal that the download has ended. The checks below do not wait, so file,
    // setting and question have to be done by then.
    QTRY_VERIFY(host.calls.contains(QStringLiteral("notice:下载完成:1000")));
    QCOMPARE(updater.updateUrl, t.url);
    // Exactly one request, so the size or the version is not asked for separately.
    QCOMPARE(m_service.requests().size(), 1);
    QCOMPARE(m_folder->readFile(t.fileName), program);
    // Nothing fetched is made executable.
    QVERIFY(!(QFileInfo(m_folder->filePath(t.fileName)).permissions() & QFileDevice::ExeUser));
    QCOMPARE(myApp::LastUpdateVerion, QStringLiteral("v1.9"));
    // Checks the settings file too, because the next start of the program reads the version from
    // there and not from memory.
    QVERIFY(m_folder->readFile(QStringLiteral("CONFIG/settings.ini")).contains("LastUpdateVerion=v1.9"));
    QVERIFY(host.calls.contains(QStringLiteral("notice:下载进度：100.00%:-1")));
    QVERIFY(host.calls.contains(
        QStringLiteral("question:") + ProgramUpdate::successMessage(m_state.latestVersionTitle, status)));
    // With yes, closing is the last call; with no, the list ends with something else.
    QCOMPARE(host.calls.last() == QStringLiteral("close"), answer);
}

// Four ways to end without a whole file: an error status whose body must not be taken for the
// program, 20000 of 50000 bytes, a transfer that stops, and a success status that brings nothing.
void TestProgramUpdate::failedDownloadKeepsTheEarlierFile_data()
{
    QTest::addColumn<FakeHttpService::Fixture>("fixture");
    FakeHttpService::Fixture missing;
    missing.status = 404;
    missing.body = "not found";
    QTest::newRow("404") << missing;
    FakeHttpService::Fixture truncated;
    truncated.body = QByteArray(50000, 'n');
    truncated.truncateAt = 20000;
    QTest::newRow("truncated") << truncated;
    FakeHttpService::Fixture stall;
    stall.body = QByteArray(50000, 'n');
    stall.stall = true;
    QTest::newRow("stall") << stall;
    FakeHttpService::Fixture empty;
    empty.status = 204;
    QTest::newRow("204 no content") << empty;
}

void TestProgramUpdate::failedDownloadKeepsTheEarlierFile()
{
    QFETCH(FakeHttpService::Fixture, fixture);
    m_service.setFixture(programPath(m_state.newVersion), fixture);
    const QString name = programTitle() + QStringLiteral("v1.9.exe");
    // Placed under the very name the download would use, so writing straight into the target would
    // destroy it.
    QVERIFY(m_folder->writeFile(name, "the earlier whole file"));
    // Differs from the offered v1.9, so a version stored in spite of the failure would be noticed.
    myApp::LastUpdateVerion = QStringLiteral("v1.83");
    FakeUpdateHost host;
    ProgramUpdater updater(host);
    // The stall ends by the time-out; the others end at once.
    if (fixture.stall)
        updater.timeoutMs = 300;
    updater.onlineState = [this]() -> const OnlineState & { return m_state; };
    updater.updateSlot();
    // The transfer runs on the event loop, which has not turned yet, so it is still under way when
    // updateSlot() returns.
    QVERIFY(updater.downloading());
    QTRY_VERIFY_WITH_TIMEOUT(!updater.downloading(), 10000);
    QCOMPARE(host.calls.last(), QStringLiteral("error:下载失败，请稍后重试！"));
    QVERIFY(!host.calls.contains(QStringLiteral("notice:下载完成:1000")));
    QCOMPARE(m_folder->readFile(name), QByteArray("the earlier whole file"));
    // No partial or temporary file may be left, hidden ones included. Only files directly in the
    // folder are listed, so a settings folder does not count.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList { name });
    QCOMPARE(myApp::LastUpdateVerion, QStringLiteral("v1.83"));
}

// A running download makes a second updateSlot() do nothing, since two would write to the same
// file.
void TestProgramUpdate::secondUpdateWhileOneRunsIsIgnored()
{
    FakeHttpService::Fixture slow;
    slow.body = QByteArray(1000, 's');
    // Long enough for the second call to come while the first reply is still held back.
    slow.delayMs = 300;
    m_service.setFixture(programPath(m_state.newVersion), slow);
    FakeUpdateHost host;
    ProgramUpdater updater(host);
    updater.onlineState = [this]() -> const OnlineState & { return m_state; };
    updater.updateSlot();
    // Makes sure that the first request has really arrived before the second call is made.
    QVERIFY(m_service.waitForRequests(1));
    updater.updateSlot();
    QTRY_VERIFY(host.calls.contains(QStringLiteral("notice:下载完成:1000")));
    // Gives a second download that was started by mistake the time to show itself.
    QTest::qWait(50);
    QCOMPARE(m_service.requests().size(), 1);
    QCOMPARE(host.calls.count(QStringLiteral("notice:下载完成:1000")), 1);

    // Up to date, and before the base information: a short notice, no request.
    host.calls.clear();
    m_state.newVersion = programVersion();
    updater.updateSlot();
    // The version is still the running one, yet the notice changes to the network error, because
    // the missing title is looked at first.
    m_state.latestVersionTitle.clear();
    updater.updateSlot();
    QCOMPARE(host.calls,
        QStringList(
            { QStringLiteral("notice:当前已是最新版本，无需更新！:1000"), QStringLiteral("notice:网络异常！:1000") }));
    QCOMPARE(m_service.requests().size(), 1);
}

void TestProgramUpdate::addressOfAnotherKindIsRefused()
{
    // A site root that is plain http to another machine brings no program.
    WebService::configure(QStringLiteral("http://xs.example"),
        RequestSigner(RequestSigner::systemClock, []() { return std::optional<QString>(); }));
    FakeUpdateHost host;
    ProgramUpdater updater(host);
    updater.onlineState = [this]() -> const OnlineState & { return m_state; };
    updater.updateSlot();
    // The error is there as soon as updateSlot() returns, without the event loop, and it is the
    // only call.
    QCOMPARE(host.calls, QStringList { QStringLiteral("error:下载失败，请稍后重试！") });
    QVERIFY(!updater.downloading());
    // Points WebService at the test service again, because init() does not do so in this class.
    m_service.serveAsWebService(secret);
}

// As the class is defined in this source file, its moc output is included below it.
XS_SEALED_CORE_TEST_MAIN(TestProgramUpdate)
#include "tst_programupdate.moc"
