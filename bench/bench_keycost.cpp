// The cost of a key: types the start text with real X key events (XTest) into the program and
// into a bare QTextEdit on the same display, in rounds that alternate which goes first, and
// prints the CPU time each spent per typed character (from /proc/PID/stat, over the typing and
// half a second after it) with the ratio of the medians. A round types the text five times,
// with the retype key (F3) between, so that one round is some tens of the 10 ms ticks the CPU
// time is counted in. Run: bench/keycost.sh [rounds].
#include "mainwindow/frmmain.h"
#include "tests/support/keysequence.h"
#include "tests/support/x11program.h"
#include "tests/support/x11typist.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtX11Extras/QX11Info>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

#include "tests/support/xwindows.h"

namespace
{

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Milliseconds of CPU per character that `program` spent on the typed text; negative when it
// could not be started or typed into.
double typeInto(Display *x, X11Typist &typist, const QString &program, const QString &title, const QString &text)
{
    SealedProgram sealed(program);
    if (!sealed.prepare() || !sealed.start())
        return -1;
    const Window window = sealed.waitForWindowInFront(x, title);
    if (!window)
        return -1;
    QTest::qWait(1000); // the start's own work is over
    const qint64 pid = sealed.process().processId();
    const qint64 before = cpuTicks(pid);
    const int passes = 5;
    for (int pass = 0; pass < passes; ++pass) {
        if (pass > 0) {
            typist.tap(keySequence(QStringLiteral("{F3}")).first());
            QTest::qWait(100);
        }
        typist.type(text);
    }
    QTest::qWait(500);
    const qint64 after = cpuTicks(pid);
    return (after - before) * 1000.0 / double(sysconf(_SC_CLK_TCK)) / (passes * text.size());
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const QString folder = QCoreApplication::applicationDirPath();
    const QString program = qEnvironmentVariableIsSet("XS_TEST_PROGRAM") ? qEnvironmentVariable("XS_TEST_PROGRAM")
                                                                         : folder + QStringLiteral("/../xingsuo");
    const QString bare = folder + QStringLiteral("/baretextedit");
    Display *x = QX11Info::display();
    X11Typist typist(x);
    if (!typist.ready()) {
        fprintf(stderr, "the display's keymap has no spare keycode\n");
        return 1;
    }
    // The start text as the program shows it, without its last character: each key is a
    // change of the entry, none ends the text.
    const QString text = frmMain::shortcutIntroduction().chopped(1);
    printf("%d characters five times a round, %d ms between keys\n", int(text.size()), X11Typist::defaultKeyGapMs());
    // XS_COMPARE_PROGRAM: another build of the program (one from before a change), typed into
    // in the same rounds, so that the two are compared under the same load.
    struct Side {
        const char *name;
        QString program, title;
        std::vector<double> ms;
    };
    std::vector<Side> sides = { { "program", program, QStringLiteral("星梭跟打器"), {} },
        { "bare QTextEdit", bare, QStringLiteral("bare text edit"), {} } };
    if (qEnvironmentVariableIsSet("XS_COMPARE_PROGRAM"))
        sides.push_back({ "compared build", qEnvironmentVariable("XS_COMPARE_PROGRAM"), sides[0].title, {} });
    for (int round = 0; round < rounds; ++round) {
        // Each round starts with another side, so none is always first.
        printf("round %d:", round + 1);
        for (size_t turn = 0; turn < sides.size(); ++turn) {
            Side &side = sides[(turn + size_t(round)) % sides.size()];
            const double ms = typeInto(x, typist, side.program, side.title, text);
            if (ms < 0) {
                fprintf(stderr, "\n%s could not be started or typed into\n", side.name);
                return 1;
            }
            side.ms.push_back(ms);
        }
        for (const Side &side : sides)
            printf(" %s %.2f ms", side.name, side.ms.back());
        printf(" of CPU per character\n");
        fflush(stdout);
    }
    const double b = median(sides[1].ms);
    printf("median CPU per character (min-max):");
    for (const Side &side : sides) {
        const auto [least, most] = std::minmax_element(side.ms.begin(), side.ms.end());
        printf(" %s %.2f ms (%.2f-%.2f)", side.name, median(side.ms), *least, *most);
    }
    printf("\nratio to the bare QTextEdit: program %.2fx (goal <= 1.25x)", median(sides[0].ms) / b);
    if (sides.size() > 2)
        printf(", compared build %.2fx", median(sides[2].ms) / b);
    printf("\n");
    return 0;
}
