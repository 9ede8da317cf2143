// The program idling in the middle of a text: starts it, types half the start text with real X
// key events (the clock then runs), leaves it alone and counts the CPU it spends over some
// seconds, and what the X server spends meanwhile; the same for the bare window (nothing typed)
// as the floor, in rounds that rotate which goes first. A second build (XS_BEFORE_PROGRAM) joins
// the rounds. XS_IDLE_SETTINGS="ShiShi=0" switches the live results row off in the program.
// XS_IDLE_SHOT=prefix saves each window at the end of the first round (prefix-<name>.png).
// CPU time from /proc/PID/task/*/schedstat (nanoseconds). Run under Xvfb:
// tests/support/ondisplay.sh build/bench/bench_idle [rounds] [seconds]
#include "app/core/myapp.h"
#include "bench/benchfigures.h"
#include "mainwindow/frmmain.h"
#include "tests/support/x11program.h"
#include "tests/support/x11typist.h"

#include <QtCore/QDir>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtX11Extras/QX11Info>

#include <cstdio>
#include <unistd.h>
#include <vector>

#include "tests/support/xwindows.h"

namespace
{

// The CPU time of every thread of process `pid` in nanoseconds; -1 when it cannot be read.
qint64 cpuNs(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList ids = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (ids.isEmpty())
        return -1;
    qint64 sum = 0;
    for (const QString &id : ids) {
        QFile stat(tasks.filePath(id) + QStringLiteral("/schedstat"));
        if (stat.open(QIODevice::ReadOnly))
            sum += stat.readAll().split(' ').first().toLongLong();
    }
    return sum;
}

// The parent of process `pid` and its command name; 0 when it cannot be read.
qint64 parentOf(qint64 pid, QByteArray *name = nullptr)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const int open = line.indexOf('('), close = line.lastIndexOf(')');
    if (name)
        *name = line.mid(open + 1, close - open - 1);
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() : 0;
}

// The X server this benchmark talks to: the Xvfb that the display starter (a parent of ours,
// one shell or two up) started.
qint64 serverPid()
{
    QList<qint64> ancestors;
    for (qint64 p = getppid(); p > 1 && ancestors.size() < 4; p = parentOf(p))
        ancestors << p;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QByteArray name;
        const qint64 parent = parentOf(entry.toLongLong(), &name);
        if (name == "Xvfb" && ancestors.contains(parent))
            return entry.toLongLong();
    }
    return -1;
}

struct Idle {
    double program = -1; // % of a core
    double server = -1;
};

Idle idleOf(Display *x, X11Typist &typist, const QString &program, const QString &title, const QString &typed,
    int seconds, qint64 server, const QString &shot)
{
    SealedProgram sealed(program);
    if (!sealed.prepare()
        || (!typed.isEmpty() && qEnvironmentVariableIsSet("XS_IDLE_SETTINGS") && !sealed.writeSettings())
        || !sealed.start())
        return {};
    const Window window = sealed.waitForWindowInFront(x, title);
    if (!window)
        return {};
    QTest::qWait(1000); // the start's own work is over
    if (!typed.isEmpty())
        typist.type(typed);
    QTest::qWait(1000); // the last key's own work too
    const qint64 pid = sealed.process().processId();
    const qint64 ownBefore = cpuNs(pid), serverBefore = cpuNs(server);
    QTest::qWait(seconds * 1000);
    const qint64 ownAfter = cpuNs(pid), serverAfter = cpuNs(server);
    if (!shot.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(window).save(shot);
    const double span = seconds * 1e9 / 100.0;
    return { (ownAfter - ownBefore) / span, (serverAfter - serverBefore) / span };
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    const int seconds = argc > 2 ? std::max(1, atoi(argv[2])) : 20;
    const QString folder = QCoreApplication::applicationDirPath();
    myApp::ResetConfigToDefaults();
    for (const QString &pair : qEnvironmentVariable("XS_IDLE_SETTINGS").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (pair.startsWith(QStringLiteral("ShiShi=")))
            myApp::ShiShi = pair.endsWith(QLatin1Char('1'));
    }
    struct Subject {
        const char *name;
        QString program, title;
        bool types;
        std::vector<double> own, server;
    };
    std::vector<Subject> subjects;
    subjects.push_back({ "program",
        qEnvironmentVariableIsSet("XS_TEST_PROGRAM") ? qEnvironmentVariable("XS_TEST_PROGRAM")
                                                     : folder + QStringLiteral("/../xingsuo"),
        QStringLiteral("星梭跟打器"), true, {}, {} });
    if (qEnvironmentVariableIsSet("XS_BEFORE_PROGRAM"))
        subjects.push_back(
            { "before", qEnvironmentVariable("XS_BEFORE_PROGRAM"), QStringLiteral("星梭跟打器"), true, {}, {} });
    subjects.push_back(
        { "bare window", folder + QStringLiteral("/barewindow"), QStringLiteral("bare window"), false, {}, {} });
    const qint64 server = serverPid();
    if (server < 0) {
        fprintf(stderr, "no Xvfb started by the parent (run under tests/support/ondisplay.sh)\n");
        return 1;
    }
    Display *x = QX11Info::display();
    X11Typist typist(x);
    if (!typist.ready()) {
        fprintf(stderr, "the display's keymap has no spare keycode\n");
        return 1;
    }
    const QString text = frmMain::shortcutIntroduction();
    const QString typed = text.left(text.size() / 2);
    printf(
        "%d of %d characters typed, then %d s idle; %d rounds\n", int(typed.size()), int(text.size()), seconds, rounds);
    for (int round = 0; round < rounds; ++round) {
        printf("round %d:", round + 1);
        for (size_t turn = 0; turn < subjects.size(); ++turn) {
            Subject &s = subjects.at((turn + size_t(round)) % subjects.size());
            const QString shot = round == 0 && qEnvironmentVariableIsSet("XS_IDLE_SHOT")
                ? qEnvironmentVariable("XS_IDLE_SHOT") + QLatin1Char('-')
                    + QString::fromLatin1(s.name).replace(QLatin1Char(' '), QLatin1Char('-')) + QStringLiteral(".png")
                : QString();
            const Idle idle = idleOf(x, typist, s.program, s.title, s.types ? typed : QString(), seconds, server, shot);
            if (idle.program < 0) {
                fprintf(stderr, "%s could not be started or typed into\n", s.name);
                return 1;
            }
            s.own.push_back(idle.program);
            s.server.push_back(idle.server);
            printf(" %s %.3f %% (X server %.3f %%);", s.name, idle.program, idle.server);
        }
        printf("\n");
        fflush(stdout);
    }
    for (const Subject &s : subjects)
        printf("%s: median %.3f %% of a core (p25 %.3f, p75 %.3f), the X server meanwhile %.3f %% (p25 %.3f, p75 "
               "%.3f) (goal <= 0.5 %%)\n",
            s.name, percentile(s.own, 0.5), percentile(s.own, 0.25), percentile(s.own, 0.75), percentile(s.server, 0.5),
            percentile(s.server, 0.25), percentile(s.server, 0.75));
    double load[3] = {};
    if (getloadavg(load, 3) == 3)
        printf("load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    return 0;
}
