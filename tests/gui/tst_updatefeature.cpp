/*
 * Drives the update and help commands of a real main window against a local fake web service, with
 * the URL handlers redirected so that opened addresses are collected in a list. Each test gets a
 * new window and an empty list, while the service and the handlers are set up once for the whole
 * run. Results are read from the title bar, the message box texts, the collected URLs, and the
 * files and links on disk. Some state lives in static myApp members and outlasts a window, so
 * cleanup() has to reset it.
 */
#include "app/core/myapp.h"
#include "app/core/programinfo.h"
#include "features/titlenotice.h"
#include "features/updatefeature.h"
#include "mainwindow/frmmain.h"
#include "online/core/onlinestate.h"
#include "tests/support/fakehttpservice.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/messageboxes.h"
#include "tests/support/windowtest.h"
#include "ui_frmmain.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtGui/QDesktopServices>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QLabel>

namespace
{

const QString secret = QStringLiteral("update feature secret");

// What would have opened in the browser or the file manager.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // Called by name through QDesktopServices, so it has to stay a slot named openUrl that takes a
    // QUrl.
    void openUrl(const QUrl &url) { urls << url; }
};

QString desktop()
{
    return QDir::homePath() + QStringLiteral("/Desktop");
}

QString shortcut()
{
    return desktop() + QStringLiteral("/星梭跟打器.exe - 快捷方式.lnk");
}

} // namespace

// The update and help entries in the real main window: the desktop shortcut (with HOME in a
// temporary folder), the first start after an update, the boxes of 下载地址 and 关于, the
// tutorial page and the folder after an update opened through QDesktopServices, the notice of
// a newer version.
class TestUpdateFeature : public MainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void shortcutOnTheDesktop();
    void firstStartAfterAnUpdate_data();
    void firstStartAfterAnUpdate();
    void downloadAddressAndAbout();
    void tutorialPage_data();
    void tutorialPage();
    void noticeOfANewerVersion_data();
    void noticeOfANewerVersion();
    void updateDownloadsAndRestarts();

private:
    QString title() const { return window().ui->lab_Title->text(); }
    // Looked up on each call, as the window and its features are replaced between tests and by
    // recreate(); a kept pointer would go stale.
    UpdateFeature *feature() const { return m_fixture->feature<UpdateFeature>(); }

    FakeHttpService m_service;
    OpenedUrls m_opened;
};

void TestUpdateFeature::initTestCase()
{
    QVERIFY(m_service.start());
    m_service.serveAsWebService(secret);
    for (const char *scheme : { "http", "https", "file" })
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_opened, "openUrl");
}

void TestUpdateFeature::init()
{
    // Deletes the Desktop folder of whatever home the process has, so HOME must already point to a
    // temporary folder. shortcutOnTheDesktop() relies on starting without that folder.
    QDir(desktop()).removeRecursively();
    m_opened.urls.clear();
    m_service.clearRequests();
    makeWindow();
}

void TestUpdateFeature::cleanup()
{
    dropWindow();
    // Static, so a version left by one test would otherwise be there when the next test's window
    // is made.
    myApp::LastUpdateVerion.clear();
}

void TestUpdateFeature::shortcutOnTheDesktop()
{
    // Checks that Qt and the helper mean the same folder; otherwise the link checks below would
    // look in the wrong place.
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), desktop());
    // No desktop folder: nothing made, and the user is told.
    QVERIFY(!feature()->sendLnkSlot());
    QVERIFY(title().contains(QStringLiteral("发送快捷方式失败：找不到桌面文件夹！")));
    QVERIFY(!QFileInfo(shortcut()).isSymLink());

    QVERIFY(QDir().mkpath(desktop()));
    // An ordinary file sits where the link belongs, so the command has to replace something that
    // is not a link. The later direct call covers replacing a link.
    QFile old(shortcut());
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an old shortcut");
    old.close();
    context().commands().run(Command::SendShortcut);
    QVERIFY(QFileInfo(shortcut()).isSymLink());
    QCOMPARE(QFileInfo(shortcut()).symLinkTarget(), QCoreApplication::applicationFilePath());
    // Again: replaced, not refused.
    QVERIFY(feature()->sendLnkSlot());
    QCOMPARE(QFileInfo(shortcut()).symLinkTarget(), QCoreApplication::applicationFilePath());
}

void TestUpdateFeature::firstStartAfterAnUpdate_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("afterwards");
    QTest::addColumn<bool>("linked");
    // The stored version equals the running one: the update has arrived, so the link is made and
    // the stored value is cleared. With "v1.9" stored and another version running, the value is
    // kept and no link appears.
    QTest::newRow("the running version") << programVersion() << "" << true;
    QTest::newRow("another version stays") << "v1.9"
                                           << "v1.9" << false;
    QTest::newRow("none") << ""
                          << "" << false;
}

void TestUpdateFeature::firstStartAfterAnUpdate()
{
    QFETCH(QString, stored);
    QFETCH(QString, afterwards);
    QFETCH(bool, linked);
    QVERIFY(QDir().mkpath(desktop()));
    myApp::LastUpdateVerion = stored;
    // The value goes into the configuration before recreate(), which plays the part of the next
    // program start.
    QVERIFY(myApp::WriteConfig());
    m_fixture->recreate();
    QCOMPARE(myApp::LastUpdateVerion, afterwards);
    QCOMPARE(QFileInfo(shortcut()).isSymLink(), linked);
    // A marker that neither outcome uses: if ReadConfig() left the member alone, "x" would remain
    // and the comparison fail. The check thus proves that the cleared or kept value was also
    // written to the configuration.
    myApp::LastUpdateVerion = QStringLiteral("x");
    myApp::ReadConfig();
    QCOMPARE(myApp::LastUpdateVerion, afterwards);
}

void TestUpdateFeature::downloadAddressAndAbout()
{
    // Pins the feature's date, so that the day count in the box can be compared with a fixed
    // number.
    feature()->today = []() { return QDate(2022, 10, 1); };
    QStringList boxes = answerMessageBoxes([this]() { context().commands().run(Command::DownloadAddress); });
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.first().contains(QStringLiteral("<b>2861</b></font>天")));
    QVERIFY(boxes.first().startsWith(QStringLiteral("<a href='") + m_service.baseUrl() + QStringLiteral("/xs.7z'>")));
    boxes = answerMessageBoxes([this]() { context().commands().run(Command::About); });
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.first().startsWith(appTitle() + QStringLiteral(" 更新时间:2022-10-01\n")));
}

void TestUpdateFeature::tutorialPage_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("opened");
    QTest::newRow("https") << "https://help.example/tutorial"
                           << "https://help.example/tutorial";
    QTest::newRow("http to this machine") << "http://127.0.0.1:8/t"
                                          << "http://127.0.0.1:8/t";
    QTest::newRow("plain http elsewhere is refused") << "http://help.example/t"
                                                     << "";
    QTest::newRow("none") << ""
                          << "";
}

void TestUpdateFeature::tutorialPage()
{
    QFETCH(QString, configured);
    QFETCH(QString, opened);
    // The window already exists here, so the address has to be picked up after its creation. The
    // "none" row writes the key with an empty value rather than leaving it out.
    QVERIFY(m_fixture->folder().writeFile(
        QStringLiteral("CONFIG/deploy.ini"), "[Deployment]\nTutorialUrl=" + configured.toUtf8() + "\n"));
    context().commands().run(Command::Tutorial);
    // The whole list is compared, so a refused address must open nothing and an accepted one must
    // open exactly once.
    QCOMPARE(m_opened.urls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl> { QUrl(opened) });
    if (opened.isEmpty())
        QVERIFY(title().contains(QStringLiteral("使用教程的地址未配置！")));
}

void TestUpdateFeature::noticeOfANewerVersion_data()
{
    QTest::addColumn<QString>("newVersion");
    QTest::addColumn<bool>("shown");
    QTest::newRow("v1.9") << "v1.9" << true;
    QTest::newRow("v1.10") << "v1.10" << false;
    QTest::newRow("the running version") << programVersion() << false;
    QTest::newRow("v1.9beta") << "v1.9beta" << false;
}

void TestUpdateFeature::noticeOfANewerVersion()
{
    QFETCH(QString, newVersion);
    QFETCH(bool, shown);
    OnlineState *online = context().onlineState;
    online->newVersion = newVersion;
    // Joined the way the notice shows it: with "v1.9" this gives 星梭跟打器v1.9, the link text expected
    // below.
    online->latestVersionTitle = programTitle() + newVersion;
    // Every reset of the entry looks again.
    setText(QStringLiteral("春眠不觉晓"));
    window().resetSlot();
    QCOMPARE(title().contains(QStringLiteral("版本更新啦，下载完整版 <a href='") + m_service.baseUrl()
                 + QStringLiteral("/xs.7z'>星梭跟打器v1.9</a> 或点击 帮助→更新软件星梭升级")),
        shown);
}

void TestUpdateFeature::updateDownloadsAndRestarts()
{
    // Timed notices return at once instead of holding the test for their display time.
    m_fixture->feature<TitleNoticeFeature>()->wait = [](int) {};
    OnlineState *online = context().onlineState;
    online->newVersion = QStringLiteral("v1.9");
    online->latestVersionTitle = programTitle() + online->newVersion;
    online->newVersionUpdateStatus = 2;
    FakeHttpService::Fixture package;
    package.body = QByteArray(20000, 'z');
    package.contentType = "application/x-7z-compressed";
    m_service.setFixture("/xs.7z", package);
    const QStringList boxes = answerMessageBoxes([this]() {
        context().commands().run(Command::Update);
        // Waiting inside the callable keeps it running until the folder is opened, which comes
        // after the box is answered. A timeout here leaves only the lambda, so the comparisons
        // below still run.
        QTRY_VERIFY(!m_opened.urls.isEmpty());
    });
    QCOMPARE(boxes, QStringList { QStringLiteral("下载成功，请解压软件目录下xs.7z文件") });
    // Compares all 20000 bytes, so a truncated or altered download fails.
    QCOMPARE(m_fixture->folder().readFile(QStringLiteral("xs.7z")), package.body);
    // The value that the next start compares with its own version, as firstStartAfterAnUpdate()
    // tests.
    QCOMPARE(myApp::LastUpdateVerion, QStringLiteral("v1.9"));
    // 是: the window closes through its closing sequence and the folder the package went into
    // opens.
    QVERIFY(!window().isVisible());
    QCOMPARE(m_opened.urls, QList<QUrl> { QUrl::fromLocalFile(QDir::currentPath()) });
    // Looks for the package through the opened URL itself, so the folder shown to the user is
    // proved to be the one that holds the file.
    QVERIFY(QFileInfo::exists(QDir(m_opened.urls.first().toLocalFile()).filePath(QStringLiteral("xs.7z"))));
}

XS_WINDOW_TEST_MAIN(TestUpdateFeature)
#include "tst_updatefeature.moc"
