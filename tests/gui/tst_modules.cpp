/*
 * Checks that the loadable modules stay unmapped until something needs them, and that an unusable
 * one yields an error at the point of use while the process carries on. The slots share one
 * process and run in declaration order, so the first can still observe a process without these
 * modules. The data-driven test plants one bad file per row in a temporary folder, points Modules
 * at that folder, uses the feature behind the module and then reads the captured log. The last
 * test uses the same features after the folder setting has been reset.
 */
#include "features/core/audioplayer.h"
#include "mainwindow/chart.h"
#include "mainwindow/core/commandtable.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/context.h"
#include "platform/core/credentials.h"
#include "platform/core/modules.h"
#include "tests/support/logcapture.h"
#include "tests/support/mainwindowfixture.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <sys/stat.h>

// The modules opened on first use: not mapped by a started main window, opened by what needs
// them, and, when one is missing or unfit, an error where it was needed while the program goes on.
class TestModules : public QObject
{
    Q_OBJECT

private slots:
    // First: the process has opened no module before it.
    void onlyTheChartMapsItsModule();
    void unfitModuleIsAnError_data();
    void unfitModuleIsAnError();
    void modulesServeWhenPresent();
};

namespace
{

// The modules that the process has mapped, by file name.
QStringList mappedModules()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    // The placeholder entry makes the list differ from any expected one, so an unreadable map
    // fails the test instead of passing as "nothing mapped".
    if (!maps.open(QIODevice::ReadOnly))
        return { QStringLiteral("(unreadable maps)") };
    QStringList found;
    for (const QString &name :
        { QStringLiteral("xschart.so"), QStringLiteral("xsaudio.so"), QStringLiteral("xscredentials.so") }) {
        if (maps.readAll().contains(name.toUtf8()))
            found << name;
        // readAll leaves the position at the end; without the rewind the next name would be
        // searched for in an empty rest.
        maps.seek(0);
    }
    return found;
}

enum class Unfit { Missing, NotLoadable, NoEntryPoints, OtherBuild, Fifo };

// Puts an unfit `name`.so into `folder`.
bool plant(const QString &folder, const QString &name, Unfit how)
{
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".so");
    // Two comma-separated paths are expected: first a library without entry points, then one of
    // another build. An unset variable splits into one empty item, so the size checks below make
    // plant return false.
    const QStringList fixtures = qEnvironmentVariable("XS_FIXTURE_MODULES").split(QLatin1Char(','));
    switch (how) {
    case Unfit::Missing:
        // The folder is a new temporary one, so leaving it empty is enough.
        return true;
    case Unfit::NotLoadable: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("not a shared object\n") > 0;
    }
    case Unfit::NoEntryPoints:
        return fixtures.size() == 2 && QFile::copy(fixtures.at(0), path);
    case Unfit::OtherBuild:
        return fixtures.size() == 2 && QFile::copy(fixtures.at(1), path);
    case Unfit::Fifo:
        // The loader would wait for its other end for ever.
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    }
    return false;
}

} // namespace

void TestModules::onlyTheChartMapsItsModule()
{
    QCOMPARE(mappedModules(), QStringList());
    MainWindowFixture fixture;
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window()));
    // Work queued during the start gets its turn before the second look, so a module opened late
    // would be noticed too.
    QApplication::processEvents();
    QCOMPARE(mappedModules(), QStringList());
    fixture.context().commands().run(Command::ShowChart);
    QCOMPARE(mappedModules(), QStringList({ QStringLiteral("xschart.so") }));
}

void TestModules::unfitModuleIsAnError_data()
{
    QTest::addColumn<QString>("module");
    // The enum travels through the table as an int and is cast back in the test, so it needs no
    // meta-type registration.
    QTest::addColumn<int>("unfit");
    QTest::addColumn<QString>("logged");
    const struct {
        const char *tag;
        Unfit how;
        const char *logged;
    } ways[] = {
        { "missing", Unfit::Missing, "is missing" },
        { "not loadable", Unfit::NotLoadable, "" },
        { "no entry points", Unfit::NoEntryPoints, "is not a module of this program" },
        { "other build", Unfit::OtherBuild, "is of another build of the program" },
        { "FIFO", Unfit::Fifo, "is not a regular file" },
    };
    for (const QString &module :
        { QStringLiteral("xschart"), QStringLiteral("xsaudio"), QStringLiteral("xscredentials") }) {
        // Three modules times five ways give 15 rows, with tags such as "xsaudio FIFO".
        for (const auto &way : ways)
            QTest::newRow(qPrintable(module + QLatin1Char(' ') + QLatin1String(way.tag)))
                << module << int(way.how) << QString::fromLatin1(way.logged);
    }
}

void TestModules::unfitModuleIsAnError()
{
    QFETCH(QString, module);
    QFETCH(int, unfit);
    QFETCH(QString, logged);
    QTemporaryDir folder;
    QVERIFY(plant(folder.path(), module, Unfit(unfit)));
    Modules::setFolder(folder.path());
    // The capture has to begin before the feature is used, because the message looked for below is
    // written during that use.
    LogCapture log;
    if (module == QLatin1String("xschart")) {
        // The window opens and takes its data, and says in each tab that it cannot draw.
        chart window;
        window.recvChartInfoSlot(
            QStringLiteral("i"), QStringLiteral("100 110"), QStringLiteral("3 4"), QStringLiteral("2 2"));
        QCOMPARE(window.dataPointCount(), 2);
        QVERIFY(!window.plot(0));
        const QList<QLabel *> notices = window.findChildren<QLabel *>(QStringLiteral("labPlotError"));
        // One notice for each of the three tabs, although only plot(0) was called.
        QCOMPARE(notices.size(), 3);
        QVERIFY(notices.first()->text().startsWith(QStringLiteral("无法绘制曲线图：")));
        // The prefix has 8 characters, so a size above 9 means that at least two characters of
        // reason follow it.
        QVERIFY(notices.first()->text().size() > 9);
    } else if (module == QLatin1String("xsaudio")) {
        QString error;
        QVERIFY(!AudioPlayer::create(&error));
        QVERIFY(!error.isEmpty());
    } else {
        // As a store that cannot work: nothing protected, nothing read, never the plain value.
        QString stored = QStringLiteral("old");
        // The output starts as "old", so finding it empty proves that the failing call cleared it
        // rather than left it alone.
        QVERIFY(!Credentials::protect(QStringLiteral("Token"), QStringLiteral("secret"), &stored));
        QCOMPARE(stored, QString());
        QString plain = QStringLiteral("old");
        QVERIFY(!Credentials::unprotect(QStringLiteral("Token"), QStringLiteral("xsprot:gcm1:AAAA"), &plain));
        QCOMPARE(plain, QString());
    }
    // Reset ahead of the log checks: a failing check returns at once, and the next row or test
    // would otherwise inherit this folder.
    Modules::setFolder(QString());
    QVERIFY2(log.all().contains(QStringLiteral("Module %1 could not be opened: ").arg(module)), qPrintable(log.all()));
    QVERIFY2(log.all().contains(logged), qPrintable(log.all()));
}

void TestModules::modulesServeWhenPresent()
{
    LogCapture log;
    chart window;
    // Indexes 0 to 2 cover the same three tabs that carry a notice when the module is unfit.
    for (int i = 0; i < 3; ++i)
        QVERIFY(window.plot(i));
    QVERIFY(window.findChildren<QLabel *>(QStringLiteral("labPlotError")).isEmpty());
    QString error;
    const std::unique_ptr<AudioPlayer> player = AudioPlayer::create(&error);
    QVERIFY2(player, qPrintable(error));
    QVERIFY(!player->isPlaying());
    // Creating the player is what opened the module, so this check has to follow it.
    QVERIFY(Modules::isOpen(QStringLiteral("xsaudio")));
    QVERIFY2(!log.all().contains(QStringLiteral("could not be opened")), qPrintable(log.all()));
}

QTEST_MAIN(TestModules)
#include "tst_modules.moc"
