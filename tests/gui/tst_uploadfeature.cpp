/*
 * Runs the uploads of a real main window against a fake HTTP service and checks what the service
 * received and what the user sees. init gives the service default replies and makes a window; a
 * test types through typeToTheEnd or runs a menu command, waits with settled, then reads the
 * requests; cleanup drops the window. The service and the two lists of opened pages outlive the
 * window, so they are emptied between uses. The login state decides what the end of a local text
 * sends: the record when logged in, the heat map when logged out.
 */
#include "app/core/myapp.h"
#include "mainwindow/frmmain.h"
#include "online/core/httpapi.h"
#include "online/core/webservice.h"
#include "online/uploadfeature.h"
#include "platform/core/credentials.h"
#include "tests/support/fakehttpservice.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/messageboxes.h"
#include "tests/support/uploadfixture.h"
#include "tests/support/windowtest.h"
#include "ui_frmmain.h"

#include <QtCore/QUrlQuery>
#include <QtGui/QClipboard>
#include <QtGui/QDesktopServices>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

using namespace UploadFixture;

// The menu table stores a Command in a data column, which goes through QVariant and needs the type
// known to Qt's meta-type system.
Q_DECLARE_METATYPE(Command)

// The uploads on the real main window: a text typed to its end sends its record or heat map
// with the line on the clipboard, the menu entries reach their slots, closing sends what is
// pending and the log.
class TestUploadFeature : public MainWindowTest
{
    Q_OBJECT

public slots:
    // The system browser, as QDesktopServices would start it.
    void openUrl(const QUrl &url) { m_browsed << url; }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void finishedTextLoggedOutSendsTheHeatMap();
    void finishedTextLoggedInSendsTheRecord();
    void freeModeSendsNothing();
    void heatMapEntryOpensItsPage();
    void menuEntries_data();
    void menuEntries();
    void manualUploadOfALocalText();
    void theRankingLinkOpensTheSignedPage_data();
    void theRankingLinkOpensTheSignedPage();
    void siteGroupGetsTheLineNotTheClipboard();
    void closingSendsIncrementsAndTheLog();

private:
    // Types the text to its end: the window runs the end of a text.
    void typeToTheEnd(const QString &text);
    // Looked up through the fixture on each call, so it is usable only between makeWindow in init
    // and dropWindow in cleanup.
    Uploads &uploads() const { return m_fixture->feature<UploadFeature>()->uploads(); }
    bool settled(HttpAPI *const &member);
    // Started once in initTestCase and shared by the tests, which is why init clears its requests
    // and resets its replies.
    FakeHttpService service;
    // Collects the pages the upload feature opens through its own opener. A link clicked in a
    // label goes through QDesktopServices instead and ends up in m_browsed.
    RecordingUrlOpener opener;
    QList<QUrl> m_browsed;
};

void TestUploadFeature::initTestCase()
{
    Credentials::setSecretServiceAllowed(false);
    // A failed check here stops the run before the first test, since nothing below can work
    // without a listening service.
    QVERIFY(service.start());
}

void TestUploadFeature::init()
{
    // What an earlier test left unconfirmed would go with this test's first upload.
    QFile::remove(UploadFeature::ledgerPath());
    service.serveAsWebService(secret());
    service.clearRequests();
    opener.opened.clear();
    // These are the defaults for the six paths. A test that needs a certain message in the reply
    // sets its own fixture afterwards, before it starts the upload.
    for (const char *p : { recordPath, incrementPath, heatMapPath, logPath, resultPath, webGroupPath })
        service.setFixture(path(p), reply(0, QString()));
    makeWindow();
    // The next line dereferences the feature. When this check fails, Qt skips the test function
    // instead of running it on a null pointer.
    QVERIFY(m_fixture->feature<UploadFeature>());
    m_fixture->feature<UploadFeature>()->setUrlOpener(&opener);
}

void TestUploadFeature::cleanup()
{
    // The login outlives the window, and init does not reset it. Tests that start logged out, such
    // as the heat map ones, depend on the logout here.
    dropWindow();
    logOut();
}

void TestUploadFeature::typeToTheEnd(const QString &text)
{
    // The whole text goes in as one commit, and the fixture's clock is moved instead of waiting:
    // 2000 on the clock becomes the "2.000" of incrTotalTime in the record test. The final check
    // returns only from this helper, so after a failure the calling test still runs on, already
    // marked as failed.
    setText(text);
    commit(text);
    m_fixture->now += 2000;
    window().updateTimeInfo();
    QVERIFY(progress().textFinished);
}

// Waits until the upload that the member points to is over, which shows as the pointer turning
// null. The parameter is a reference to the pointer itself: a copy would keep the old value and
// the loop would run its full 8 seconds. A member that is null from the start counts as settled at
// once, so the callers also check how many requests arrived.
bool TestUploadFeature::settled(HttpAPI *const &member)
{
    QElapsedTimer clock;
    clock.start();
    // qWait runs the event loop between the looks at the pointer; without that the reply could not
    // be handled and the pointer would never change.
    while (member && clock.elapsed() < 8000)
        QTest::qWait(5);
    return !member;
}

void TestUploadFeature::finishedTextLoggedOutSendsTheHeatMap()
{
    // The spy has to exist before the typing, because the end notice is requested while
    // typeToTheEnd runs.
    QSignalSpy notices(&context(), &MainWindowContext::titleNoticeRequested);
    service.setFixture(path(heatMapPath), reply(0, QStringLiteral("https://site.example/d/1")));
    typeToTheEnd(QStringLiteral("春眠不觉晓"));
    QVERIFY(settled(uploads().heatMapApi));
    const QList<FakeHttpService::Request> sent = service.requestsTo(path(heatMapPath));
    QCOMPARE(sent.size(), 1);
    // One request in total, not only one to this path: it shows that no record was sent beside the
    // heat map.
    QCOMPARE(service.requests().size(), 1);
    QCOMPARE(sent.first().signature, FakeHttpService::Signature::Valid);
    QCOMPARE(sent.first().field(QStringLiteral("rawResult")), QGuiApplication::clipboard()->text());
    QCOMPARE(sent.first().field(QStringLiteral("content")), QStringLiteral("春眠不觉晓"));
    QVERIFY(!sent.first().field(QStringLiteral("speedCollection")).isEmpty());
    // A local text ends with the end notice; the automatic heat map opens nothing.
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().at(0).toString(), QStringLiteral("跟打结束，F3重打"));
    QVERIFY(opener.opened.isEmpty());
}

void TestUploadFeature::finishedTextLoggedInSendsTheRecord()
{
    logIn();
    typeToTheEnd(QStringLiteral("春眠不觉晓"));
    QVERIFY(settled(uploads().uploadRecordApi));
    QVERIFY(service.requestsTo(path(heatMapPath)).isEmpty());
    const QList<FakeHttpService::Request> sent = service.requestsTo(path(recordPath));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().field(QStringLiteral("rawResult")), QGuiApplication::clipboard()->text());
    // Five characters were typed on a fresh window, so both counters rise by 5.
    QCOMPARE(sent.first().field(QStringLiteral("incrTotalWordNum")), QStringLiteral("5"));
    QCOMPARE(sent.first().field(QStringLiteral("incrDailyRecord")), QStringLiteral("5"));
    QCOMPARE(sent.first().field(QStringLiteral("incrTotalTime")), QStringLiteral("2.000"));
    // setText leaves the text a local one. The ranking test sets systemText by hand to get the
    // other case.
    QCOMPARE(sent.first().field(QStringLiteral("isSystemText")), QStringLiteral("0"));
}

void TestUploadFeature::freeModeSendsNothing()
{
    // Free mode is switched on before the text is set and two of its five characters are typed, so
    // it is the pause that ends the typing here and not the last character.
    window().zySlot();
    setText(QStringLiteral("春眠不觉晓"));
    commit(QStringLiteral("春眠"));
    m_fixture->now += 2000;
    answerMessageBoxes([this] { window().pauseSlot(); });
    // A request that must not come cannot be waited for. The pause gives a late one time to arrive
    // before the list is checked.
    QTest::qWait(200);
    QVERIFY(service.requests().isEmpty());
}

void TestUploadFeature::heatMapEntryOpensItsPage()
{
    service.setFixture(path(heatMapPath), reply(0, QStringLiteral("https://site.example/d/2")));
    typeToTheEnd(QStringLiteral("春眠不觉晓"));
    QVERIFY(settled(uploads().heatMapApi));
    // The automatic upload at the end of the text got the same reply with a page address, yet
    // opened nothing. The opened page checked below therefore comes from the menu command.
    QVERIFY(opener.opened.isEmpty());
    // The keys the hook would have counted (commits alone leave no key log).
    progress().keys.keyLog = QStringLiteral("chunmian");
    context().commands().run(Command::ShowHeatMap);
    QVERIFY(settled(uploads().heatMapApi));
    QCOMPARE(opener.opened, QList<QUrl> { QUrl(QStringLiteral("https://site.example/d/2")) });
}

void TestUploadFeature::menuEntries_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("page"); // the path opened, empty for none
    // The boxes column holds the exact texts expected in order. The rows for logged out users
    // expect this one and no page, the rows with a page expect no box.
    const QStringList login { QStringLiteral("请先登录！（软件最大化后点击顶部菜单右侧登录按钮）") };
    const QStringList closed { QStringLiteral("该版本暂未开放！") };
    QTest::newRow("我的打字记录, logged out") << Command::MyRecords << false << login << QString();
    QTest::newRow("我的打字记录") << Command::MyRecords << true << QStringList()
                                  << QStringLiteral("/index.php/Home/Index/mydzjl");
    QTest::newRow("下载我的打字记录, logged out") << Command::DownloadRecords << false << login << QString();
    QTest::newRow("下载我的打字记录") << Command::DownloadRecords << true << QStringList()
                                      << QStringLiteral("/index.php/Index/download");
    QTest::newRow("上传底部打字记录, logged out") << Command::UploadRecords << false << login << QString();
    QTest::newRow("一键上传文本") << Command::UploadTexts << true << closed << QString();
    QTest::newRow("上传当前文本") << Command::UploadCurrentText << true << closed << QString();
}

void TestUploadFeature::menuEntries()
{
    QFETCH(Command, command);
    QFETCH(bool, loggedIn);
    QFETCH(QStringList, boxes);
    QFETCH(QString, page);
    if (loggedIn)
        logIn();
    // The command runs inside the helper so that a box it brings up is answered and its text
    // collected. The QVERIFY in the lambda returns from the lambda only.
    const QStringList shown = answerMessageBoxes([this, command] { QVERIFY(context().commands().run(command)); });
    QCOMPARE(shown, boxes);
    // The count is compared first, because first() below must not be called on an empty list.
    QCOMPARE(opener.opened.size(), page.isEmpty() ? 0 : 1);
    if (!page.isEmpty())
        QCOMPARE(opener.opened.first().path(), page);
    QTest::qWait(50);
    QVERIFY(service.requests().isEmpty());
}

void TestUploadFeature::manualUploadOfALocalText()
{
    logIn();
    typeToTheEnd(QStringLiteral("春眠不觉晓"));
    QVERIFY(settled(uploads().uploadRecordApi));
    // Made after the typing, so the end notice of the text is not counted and the one notice left
    // is the refusal.
    QSignalSpy notices(&context(), &MainWindowContext::titleNoticeRequested);
    // run gives true although the upload is refused: the command was carried out, and the refusal
    // shows as a notice.
    QVERIFY(context().commands().run(Command::UploadResult));
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().at(0).toString(), QStringLiteral("上传成绩条件：跟打发文中系统文本并全文发文"));
    QCOMPARE(notices.first().at(1).toInt(), 1000);
    QVERIFY(service.requestsTo(path(resultPath)).isEmpty());
}

void TestUploadFeature::theRankingLinkOpensTheSignedPage_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("a title") << QStringLiteral("春晓");
    // The title passes through a query and through the markup of a label. Unescaped, & and = would
    // split the query, # would start a fragment, and the quotes and angle brackets would break the
    // link's markup.
    QTest::newRow("a title with what links and markup use") << QStringLiteral("a&b='c'<d>#e");
}

// A text of the service typed to its end is uploaded; the 查看排行 link in the reply's notice
// opens the text's ranking page with the signed query as the service signed it.
void TestUploadFeature::theRankingLinkOpensTheSignedPage()
{
    QFETCH(QString, title);
    // The link is signed when it is clicked, the expected query a moment later: on a clock that
    // does not move, both carry the same timestamp even when a second turns in between.
    const QString key = secret();
    // The key is captured by value, because the signer stays configured after this function has
    // returned.
    WebService::configure(service.baseUrl(),
        RequestSigner([] { return qint64(1700000000); }, [key] { return std::optional<QString>(key); }));
    logIn();
    service.setFixture(path(resultPath), reply(0, QStringLiteral("上传成功")));
    setText(QStringLiteral("春眠不觉晓"));
    // Both fields must be set before the typing ends, since the end of the text decides what is
    // uploaded. typeToTheEnd sets the same text once more, and the test relies on the two fields
    // surviving that.
    session().text.systemText = true;
    session().text.textTitle = title;
    typeToTheEnd(QStringLiteral("春眠不觉晓"));
    QVERIFY(settled(uploads().uploadResultApi));
    QCOMPARE(service.requestsTo(path(resultPath)).size(), 1);

    // Qt calls the handler by its name, so openUrl has to stay a slot that takes a QUrl.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
    m_browsed.clear();
    QLabel *label = window().ui->lab_Title;
    QTRY_VERIFY(label->text().contains(QStringLiteral("查看排行")));
    // The link's place within the label is not known, so the clicks go from the right edge
    // leftwards in steps of 4 pixels. With a label 200 wide they fall at 198, 194, 190 and so on,
    // and stop at the first page opened, which keeps the count at one.
    for (int x = label->width() - 2; x > 0 && m_browsed.isEmpty(); x -= 4)
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(x, label->height() / 2));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(m_browsed.size(), 1);
    const QUrl page = m_browsed.first();
    QCOMPARE(page.path(), QUrl(WebService::webBase()).path() + QStringLiteral("/Home/Rank/resultSearch"));
    const QUrlQuery query(page);
    const QUrlQuery signedQuery(myApp::BuildBaseSignedQuery());
    // Without this check the loop below would also pass for a query that carries no signature.
    QVERIFY(!signedQuery.queryItemValue(QStringLiteral("sign")).isEmpty());
    for (const auto &item : signedQuery.queryItems(QUrl::FullyDecoded))
        QCOMPARE(query.queryItemValue(item.first, QUrl::FullyDecoded), item.second);
    QCOMPARE(query.queryItemValue(QStringLiteral("ranktext"), QUrl::FullyDecoded), title);
    QCOMPARE(query.queryItemValue(QStringLiteral("phbj"), QUrl::FullyDecoded), QStringLiteral("速度"));
    QCOMPARE(query.queryItemValue(QStringLiteral("type")), QStringLiteral("pc"));
}

void TestUploadFeature::siteGroupGetsTheLineNotTheClipboard()
{
    logIn();
    typeToTheEnd(QStringLiteral("春眠不觉晓"));
    const QString line = session().resultLine;
    // Shows that the clipboard held the line at first, so the line found in the request after the
    // clipboard changed must come from the session.
    QCOMPARE(QGuiApplication::clipboard()->text(), line);
    // Another program takes the clipboard before the line is posted.
    QGuiApplication::clipboard()->setText(QStringLiteral("someone else's text"));
    window().sendToWebGroup();
    QVERIFY(settled(uploads().webGroupApi));
    const QList<FakeHttpService::Request> sent = service.requestsTo(path(webGroupPath));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().field(QStringLiteral("resultText")), line);
    QCOMPARE(sent.first().field(QStringLiteral("title")), session().text.textTitle);
}

void TestUploadFeature::closingSendsIncrementsAndTheLog()
{
    logIn();
    QVERIFY(m_fixture->folder().writeFile(QStringLiteral("CONFIG/log.txt"), "Debug: seeded line\r\n"));
    setText(QStringLiteral("春眠不觉晓"));
    // Two of five characters: the text is not finished, so no record goes out and the 2 characters
    // are still pending when the window closes.
    commit(QStringLiteral("春眠"));
    window().close();
    // Two requests at once: the service may see them in either order.
    QTRY_COMPARE(service.requests().size(), 2);
    QCOMPARE(service.requestsTo(path(incrementPath)).size(), 1);
    const FakeHttpService::Request increments = service.requestsTo(path(incrementPath)).first();
    QCOMPARE(increments.field(QStringLiteral("incrDailyRecord")), QStringLiteral("2"));
    QCOMPARE(service.requestsTo(path(logPath)).size(), 1);
    const FakeHttpService::Request log = service.requestsTo(path(logPath)).first();
    // The file has the line with \r\n, the request carries it with \n. Only the start is compared,
    // as the run may have logged more after the seeded line.
    QVERIFY(log.field(QStringLiteral("content")).startsWith(QStringLiteral("Debug: seeded line\n")));
    // Confirmed: the seeded line has left the file.
    QTRY_VERIFY(!m_fixture->folder().readFile(QStringLiteral("CONFIG/log.txt")).contains("seeded"));
}

XS_WINDOW_TEST_MAIN(TestUploadFeature)
#include "tst_uploadfeature.moc"
