#include "app/core/logmessage.h"
#include "app/core/singleinstance.h"
#include "app/core/startup.h"
#include "features/core/skins.h"
#include "app/core/textfile.h"
#include "tests/support/testfolder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtTest/QtTest>

#include <csignal>
#include <iostream>

// Start-up pieces: log lines, the single-instance guard, the skin sheet and the high-DPI switch.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void logLine_data();
    void logLine();
    void logHandlerAppendsWholeLinesFromThreads();
    void logHandlerCreatesMissingFolder();
    void logLinesNameSourceFilesWithinTheTree();
    void guardRefusesSecondHolderAndSurvivesKill();
    void skinSheetPathAndContent();
    void highDpiOnlyForZero();
};

void TestStartup::logLine_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    const QString tail
        = QStringLiteral(" (2026-03-04 05:06:07 %1)").arg(QLocale().toString(QDate(2026, 3, 4), QStringLiteral("ddd")));
    QTest::newRow("debug") << int(QtDebugMsg) << "hello"
                           << QStringLiteral("Debug: File:(a.cpp) Line:(12) hello") + tail;
    QTest::newRow("warning") << int(QtWarningMsg) << "w" << QStringLiteral("Warning: File:(a.cpp) Line:(12) w") + tail;
    QTest::newRow("critical") << int(QtCriticalMsg) << "c"
                              << QStringLiteral("Critical: File:(a.cpp) Line:(12) c") + tail;
    QTest::newRow("fatal") << int(QtFatalMsg) << "f" << QStringLiteral("Fatal: File:(a.cpp) Line:(12) f") + tail;
    QTest::newRow("info begins with a blank")
        << int(QtInfoMsg) << "i" << QStringLiteral(" File:(a.cpp) Line:(12) i") + tail;
    QTest::newRow("placeholder kept") << int(QtDebugMsg) << "%1 %2 100%"
                                      << QStringLiteral("Debug: File:(a.cpp) Line:(12) %1 %2 100%") + tail;
    QTest::newRow("chinese") << int(QtDebugMsg) << "跟打"
                             << QStringLiteral("Debug: File:(a.cpp) Line:(12) 跟打") + tail;
}

void TestStartup::logLine()
{
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(QString, expected);
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    QCOMPARE(formatLogLine(QtMsgType(type), "a.cpp", 12, message, when), expected);
    QVERIFY(
        formatLogLine(QtDebugMsg, nullptr, 0, message, when).startsWith(QStringLiteral("Debug: File:() Line:(0) ")));
}

void TestStartup::logHandlerAppendsWholeLinesFromThreads()
{
    TestFolder folder;
    QDir().mkpath(QStringLiteral("CONFIG"));
    const QMessageLogContext context("t.cpp", 7, "f", "default");
    QList<QThread *> threads;
    for (int t = 0; t < 8; ++t) {
        threads << QThread::create([t, &context]() {
            for (int i = 0; i < 100; ++i)
                logMessageHandler(QtDebugMsg, context, QStringLiteral("thread %1 line %2 ").arg(t).arg(i).repeated(20));
        });
        threads.last()->start();
    }
    for (QThread *thread : threads) {
        thread->wait();
        delete thread;
    }
    const QList<QByteArray> lines = folder.readFile(QStringLiteral("CONFIG/log.txt")).split('\n');
    QCOMPARE(lines.size(), 801);
    for (int i = 0; i < 800; ++i) {
        QVERIFY(lines[i].startsWith("Debug: File:(t.cpp) Line:(7) thread "));
        QVERIFY(lines[i].endsWith(")\r"));
        const QByteArray first = lines[i].mid(29, 22);
        QCOMPARE(lines[i].count(first.left(first.indexOf("line"))), 20);
    }
}

void TestStartup::logHandlerCreatesMissingFolder()
{
    TestFolder folder;
    logMessageHandler(QtWarningMsg, QMessageLogContext(), QStringLiteral("x"));
    QVERIFY(folder.readFile(QStringLiteral("CONFIG/log.txt")).startsWith("Warning: File:() Line:(0) x ("));
}

void TestStartup::logLinesNameSourceFilesWithinTheTree()
{
    TestFolder folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("编码文件")));
    const QtMessageHandler previous = qInstallMessageHandler(logMessageHandler);
    readContainedTextFile(QStringLiteral("Code table"), QStringLiteral("编码文件"), QStringLiteral("../x.txt"));
    qInstallMessageHandler(previous);
    const QString log = QString::fromUtf8(folder.readFile(QStringLiteral("CONFIG/log.txt")));
    QVERIFY2(log.startsWith(QStringLiteral("Warning: File:(app/core/textfile.cpp) Line:(")), qPrintable(log));
    // Nothing of where the build machine keeps the sources.
    QVERIFY(!log.contains(QStringLiteral("File:(/")));
}

void TestStartup::guardRefusesSecondHolderAndSurvivesKill()
{
    TestFolder folder;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XS_HOLD_GUARD_IN"), folder.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForReadyRead(10000));
    QCOMPARE(child.readAll().trimmed(), QByteArray("held"));

    SingleInstance second(QStringLiteral("XS"), folder.path());
    QVERIFY(!second.tryAcquire());

    ::kill(pid_t(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished(10000));
    SingleInstance third(QStringLiteral("XS"), folder.path());
    QVERIFY(third.tryAcquire());
    SingleInstance fourth(QStringLiteral("XS"), folder.path());
    QVERIFY(!fourth.tryAcquire());
}

void TestStartup::skinSheetPathAndContent()
{
    TestFolder folder;
    const QStringList builtIn { QStringLiteral("white") };
    QCOMPARE(skinSheetPath(QStringLiteral("white"), builtIn, folder.path()), QStringLiteral(":/qss/white.css"));
    folder.writeFile(QStringLiteral("skin/White.css"), "a{}");
    QCOMPARE(skinSheetPath(QStringLiteral("White"), builtIn, folder.path()),
        folder.filePath(QStringLiteral("skin/White.css")));

    QByteArray css("QPalette{background:#12abef;}\nQTextEdit{background-color:#fff}");
    css.append('\0');
    css.append("QTableView{background-color:#000}");
    folder.writeFile(QStringLiteral("skin/mine.css"), css);
    const SkinSheet sheet = readSkinSheet(skinSheetPath(QStringLiteral("mine"), builtIn, folder.path()));
    QVERIFY(sheet.opened);
    QCOMPARE(sheet.paletteColorName, QStringLiteral("#12abef"));
    QVERIFY(sheet.stylesPaneBackground);
    QVERIFY(!sheet.stylesTableBackground);
    QVERIFY(!sheet.text.contains(QStringLiteral("QTableView")));

    folder.writeFile(QStringLiteral("skin/short.css"), "a{}");
    QCOMPARE(readSkinSheet(folder.filePath(QStringLiteral("skin/short.css"))).paletteColorName, QString());
    QVERIFY(!readSkinSheet(folder.filePath(QStringLiteral("skin/none.css"))).opened);
    // A skin name is a setting: a FIFO or a device under it is not opened at all.
    QVERIFY(folder.makeFifo(QStringLiteral("skin/fifo.css")));
    QVERIFY(!readSkinSheet(folder.filePath(QStringLiteral("skin/fifo.css"))).opened);
    QVERIFY(!readSkinSheet(QStringLiteral("/dev/zero")).opened);
}

void TestStartup::highDpiOnlyForZero()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, false);
    applyHighDpiSetting(1);
    QVERIFY(!QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling));
    applyHighDpiSetting(-3);
    QVERIFY(!QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling));
    applyHighDpiSetting(0);
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling));
    // Whatever the setting, pictures come in their high-resolution forms where a screen
    // is scaled.
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps));
}

int main(int argc, char *argv[])
{
    // Child mode: hold the guard until killed.
    const QString holdIn = qEnvironmentVariable("XS_HOLD_GUARD_IN");
    if (!holdIn.isEmpty()) {
        SingleInstance guard(QStringLiteral("XS"), holdIn);
        std::cout << (guard.tryAcquire() ? "held" : "refused") << std::endl;
        for (;;)
            QThread::sleep(1);
    }
    QCoreApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
