/*
 * Starts the main window from prepared settings, records and code table files, and checks what it
 * makes of them. A test first fills the static values of myApp and the files in its own folder,
 * and only then constructs frmMain, because the window takes its start values from there. The date
 * comes from frmMain::wallClock, which init points at m_wall, so a test can turn the day. The code
 * table is read only once the window is shown, and the loader's signal tells when that is over.
 */
#include "app/core/myapp.h"
#include "mainwindow/frmmain.h"
#include "tests/support/logcapture.h"
#include "tests/support/testfolder.h"
#include "tests/support/windowtest.h"
#include "ui_frmmain.h"

#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtTest/QtTest>

#include <climits>
#include <memory>

// The main window as it starts from what the settings and the records hold.
class TestWindowStart : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void storedGeometryIsBoundedAtStart_data();
    void storedGeometryIsBoundedAtStart();
    void recordDaysAtStartAndAtANewDay_data();
    void recordDaysAtStartAndAtANewDay();
    void codeTableNamedBySetting_data();
    void codeTableNamedBySetting();
    void codeTableIsReadAfterTheWindowIsShown();

private:
    std::unique_ptr<TestFolder> m_folder;
    // The date and time the window believes in. The clock function reads it on each call, so a
    // change takes effect at the window's next look at the clock.
    QDateTime m_wall;
};

void TestWindowStart::init()
{
    m_folder = std::make_unique<TestFolder>();
    myApp::ResetConfigToDefaults();
    myApp::Uuid = QStringLiteral("{test}");
    m_wall = QDateTime(QDate(2026, 5, 1), QTime(10, 0));
    // The hook is static and keeps a pointer to this test object, not a copy of the time.
    frmMain::wallClock = [this]() { return m_wall; };
}

void TestWindowStart::cleanup()
{
    // The windows are locals of the test functions and are already destroyed when the folder goes.
    m_folder.reset();
}

void TestWindowStart::storedGeometryIsBoundedAtStart_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("keptExactly");
    // Only this row must come back unchanged; the others are checked against bounds, as the exact
    // result depends on the screen.
    QTest::newRow("sane") << 700 << 500 << 30 << 20 << true;
    QTest::newRow("32767") << 32767 << 32767 << 30 << 20 << false;
    // With the largest int, a sum such as x + width (30 + 2147483647) no longer fits an int.
    QTest::newRow("2147483647") << INT_MAX << INT_MAX << 30 << 20 << false;
    QTest::newRow("0: the window's minimum") << 0 << 0 << 30 << 20 << false;
    // The size is fine here, so the row tests the position alone.
    QTest::newRow("off every screen") << 700 << 500 << -50000 << 50000 << false;
}

void TestWindowStart::storedGeometryIsBoundedAtStart()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, keptExactly);
    myApp::Width = width;
    myApp::Height = height;
    myApp::X = x;
    myApp::Y = y;
    frmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Lets late move and resize events arrive, which could otherwise change the geometry or the
    // stored values after the checks.
    QTest::qWait(50);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (keptExactly) {
        QCOMPARE(QRect(window.pos(), window.size()), QRect(x, y, width, height));
    } else {
        QVERIFY(window.width() <= screen.width());
        QVERIFY(window.height() <= screen.height());
        // The strip of 33 pixels at the window's top must touch the screen. A window that only
        // shows its lower part does not pass.
        QVERIFY(screen.intersects(QRect(window.pos(), QSize(window.width(), 33))));
    }
    // Starting is no change of the user's: the stored values stay, and nothing is written.
    QCOMPARE(myApp::Width, width);
    QCOMPARE(myApp::X, x);
    QVERIFY(!QFile::exists(m_folder->filePath(QStringLiteral("CONFIG/settings.ini"))));
    // A size the user gives it is kept.
    window.resize(650, 450);
    QTRY_COMPARE(myApp::Width, 650);
    QCOMPARE(myApp::Height, 450);
    QVERIFY(QFile::exists(m_folder->filePath(QStringLiteral("CONFIG/settings.ini"))));
}

void TestWindowStart::recordDaysAtStartAndAtANewDay_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("firstDayAgo"); // -1: no first day recorded
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("nextDayLabel");
    // The first day counts too: two days ago gives 2 + 1 = 3 days, and 4 after midnight.
    QTest::newRow("first day two days ago")
        << 1000 << 2 << QStringLiteral("打字记录: 0/1000/3天") << QStringLiteral("打字记录: 0/1000/4天");
    // Nothing typed yet: the records start today, whatever day they name.
    QTest::newRow("empty record") << 0 << -1 << QStringLiteral("打字记录: 0/0/1天")
                                  << QStringLiteral("打字记录: 0/0/1天");
    QTest::newRow("nothing typed since a day long ago")
        << 0 << 30 << QStringLiteral("打字记录: 0/0/1天") << QStringLiteral("打字记录: 0/0/1天");
}

void TestWindowStart::recordDaysAtStartAndAtANewDay()
{
    QFETCH(int, total);
    QFETCH(int, firstDayAgo);
    QFETCH(QString, label);
    QFETCH(QString, nextDayLabel);
    const QDate today = m_wall.date();
    myApp::Jilu = total;
    // The stored day is text in Qt::TextDate form, empty when the row names none. With 2 and today
    // being 1 May 2026 it is the text for 29 April 2026.
    myApp::Day = firstDayAgo < 0 ? QString() : today.addDays(-firstDayAgo).toString(Qt::TextDate);
    // Yesterday's characters are not today's.
    myApp::TempJilu = 40;
    myApp::Day2 = today.addDays(-1).toString(Qt::TextDate);
    frmMain window;
    QCOMPARE(window.recordsLabel->text(), label);
    QCOMPARE(myApp::TempJilu, 0);
    QCOMPARE(myApp::Day2, today.toString(Qt::TextDate));
    // The two rows with a total of 0 get today as their first day, even the one that named a day
    // 30 days back. The row with 1000 characters is left out, because its older day has to stay.
    if (firstDayAgo != 2)
        QCOMPARE(myApp::Day, today.toString(Qt::TextDate));

    // Midnight passes while the window runs: one record day more once anything was typed.
    m_wall = m_wall.addDays(1);
    // Called directly, so the test need not wait for the window to update itself.
    window.updateTimeInfo();
    QCOMPARE(window.recordsLabel->text(), nextDayLabel);
    QCOMPARE(myApp::Day2, m_wall.date().toString(Qt::TextDate));
}

void TestWindowStart::codeTableNamedBySetting_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hints");
    QTest::newRow("table inside") << QStringLiteral("86.txt") << true;
    // Reading this file never reaches an end. Steps above the root stay at the root, so having
    // more of them than the folder is deep does no harm.
    QTest::newRow("up to /dev/zero") << QStringLiteral("../../../../../../../../../dev/zero") << false;
    // Opening a FIFO that has no writer normally blocks, which would hang the reader.
    QTest::newRow("FIFO") << QStringLiteral("fifo.txt") << false;
    QTest::newRow("100 MB") << QStringLiteral("large.txt") << false;
}

void TestWindowStart::codeTableNamedBySetting()
{
    QFETCH(QString, name);
    QFETCH(bool, hints);
    QVERIFY(m_folder->writeFile(QStringLiteral("编码文件/86.txt"), "中\tk\n国\tl\n"));
    QVERIFY(m_folder->makeFifo(QStringLiteral("编码文件/fifo.txt")));
    // A sparse file has the full length of 100000000 bytes without taking that much disk space.
    QVERIFY(m_folder->makeSparseFile(QStringLiteral("编码文件/large.txt"), 100 * 1000 * 1000));
    myApp::BianMa = name;
    myApp::BianMa2 = true;
    // Has to exist before the window, so that a refusal logged during the start is caught.
    LogCapture log;
    frmMain window;
    // Connected before show(), which starts the reading, so the signal cannot be missed.
    QSignalSpy loaded(&window.session().codeTableLoader, &CodeTableLoader::loaded);
    // The title asked for (a notice of the start may stand in the title for a moment).
    QSignalSpy titles(&window.context(), &MainWindowContext::windowTitleRequested);
    window.setTypingText(QStringLiteral("中国"));
    window.show();
    // The signal also comes for a table that is refused, so one wait serves the four rows.
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 60000);
    // The first character to type is 中, whose code in 86.txt is k.
    QCOMPARE(titles.last().first().toString().contains(QStringLiteral("<b>k</b>")), hints);
    int refusals = 0;
    for (const QString &line : log.lines)
        refusals += line.startsWith(QStringLiteral("Code table")) ? 1 : 0;
    // A refused table is logged exactly once, an accepted one not at all.
    QCOMPARE(refusals, hints ? 0 : 1);
}

void TestWindowStart::codeTableIsReadAfterTheWindowIsShown()
{
    QVERIFY(m_folder->writeFile(QStringLiteral("编码文件/86.txt"), "中\tk\n国\tl\n中国\tkl\n"));
    myApp::BianMa = QStringLiteral("86.txt");
    myApp::BianMa2 = true;
    frmMain window;
    QSignalSpy loaded(&window.session().codeTableLoader, &CodeTableLoader::loaded);
    QSignalSpy titles(&window.context(), &MainWindowContext::windowTitleRequested);
    // Gives the title requested last, or a null string when there was no request yet.
    const auto title = [&titles]() { return titles.isEmpty() ? QString() : titles.last().first().toString(); };
    window.setTypingText(QStringLiteral("中国人"));
    // The window not shown yet: nothing is read, and a key is handled as without a table.
    QCoreApplication::processEvents();
    QVERIFY(window.session().codeTable.isEmpty());
    QVERIFY(!window.session().codeTableLoader.isReady());
    commitText(window.ui->textEdit2, QStringLiteral("中"));
    QCOMPARE(window.ui->textEdit2->toPlainText(), QStringLiteral("中"));
    QCOMPARE(title(), QStringLiteral("编码提示: "));
    // Shown, the table is read and the hint of the next character appears by itself.
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 60000);
    // 中 is already typed, so the hint is for 国 with its code l.
    QVERIFY2(title().startsWith(QStringLiteral("编码提示: 国 ")), qPrintable(title()));
    QVERIFY(title().contains(QStringLiteral("<b>l</b>")));
    // The next key gets its hint at once, as it always did.
    commitText(window.ui->textEdit2, QStringLiteral("国"));
    // The next character is 人, which the table does not have: the hint is empty although the table
    // is loaded.
    QCOMPARE(title(), QStringLiteral("编码提示: "));
    // Still one: typing does not read the table a second time.
    QCOMPARE(loaded.count(), 1);
}

XS_WINDOW_TEST_MAIN(TestWindowStart)
#include "tst_windowstart.moc"
