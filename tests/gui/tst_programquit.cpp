#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextCodec>
#include <QtTest/QtTest>

#include <csignal>

// The real program asked to end from outside (Ctrl+C in its terminal, a logout, kill): it
// closes as its close button would, writing the collections it loaded at start, and exits
// normally instead of dying with the signal.
class TestProgramQuit : public QObject
{
    Q_OBJECT

private slots:
    void signalRunsTheClosingSequence_data();
    void signalRunsTheClosingSequence();
};

void TestProgramQuit::signalRunsTheClosingSequence_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestProgramQuit::signalRunsTheClosingSequence()
{
    QFETCH(int, signalNumber);
    const QString built = qEnvironmentVariable("XS_TEST_PROGRAM");
    QVERIFY2(QFile::exists(built), "XS_TEST_PROGRAM names the built program");

    // A program folder of its own, which is also the working folder, and a home of its own.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("xingsuo"));
    QVERIFY(QFile::copy(built, program));
    for (const QString &folder : { QStringLiteral("home"), QStringLiteral("run") })
        QVERIFY(QDir(dir.path()).mkpath(folder));
    QFile::setPermissions(
        dir.filePath(QStringLiteral("run")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Collections as a Windows installation left them (GB18030, no byte-order mark); the
    // program writes what it holds back as UTF-8, so a rewritten file shows it was written.
    QTextCodec *gb = QTextCodec::codecForName("GB18030");
    QVERIFY(gb);
    const QString wrong = QStringLiteral("错别字");
    const QString slow = QStringLiteral("慢字");
    for (const auto &collection :
        { qMakePair(QStringLiteral("错字收集.txt"), wrong), qMakePair(QStringLiteral("慢字收集.txt"), slow) }) {
        QFile file(dir.filePath(collection.first));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(gb->fromUnicode(collection.second));
    }

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir.path());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, QStringList());
    QVERIFY(process.waitForStarted(10000));

    // The main window is being built once its keyboard hook was tried (offscreen: refused,
    // and logged); the quit request is installed by then.
    const QString log = dir.filePath(QStringLiteral("CONFIG/log.txt"));
    const auto logHolds = [&log](const char *text) {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
    };
    QTRY_VERIFY_WITH_TIMEOUT(logHolds("初始化startHook失败"), 20000);
    QCOMPARE(process.state(), QProcess::Running);

    QCOMPARE(::kill(pid_t(process.processId()), signalNumber), 0);
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);

    for (const auto &collection :
        { qMakePair(QStringLiteral("错字收集.txt"), wrong), qMakePair(QStringLiteral("慢字收集.txt"), slow) }) {
        QFile file(dir.filePath(collection.first));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), collection.second.toUtf8());
    }
}

QTEST_GUILESS_MAIN(TestProgramQuit)
#include "tst_programquit.moc"
