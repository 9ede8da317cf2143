// Keystroke to pixels, seen from outside: sends each key of the start text with XTest and times
// until the X server reports new pixels (XDamage) in the entry pane of the program, against a
// bare QTextEdit of the entry pane's size, in rounds that alternate which goes first. Only
// damage inside the entry pane counts, so the clock's tick in the results row does not stand in
// for a key. Prints p50 and p90 per round and over all keys. Run: bench/keypixels.sh [rounds].
#include "bench/benchfigures.h"
#include "mainwindow/frmmain.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/x11program.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

#include <cstdio>
#include <poll.h>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

namespace
{

struct Keys {
    QVector<int> keycodes; // one per character of the text
    int retype = 0; // the retype key (F3)
};

// Every character of the text gets a keycode the keymap leaves unused (or gives to vendor keys), both levels carrying
// it, so each character is one key with no modifier and the keymap is changed once, before typing.
Keys mapKeys(Display *x, const QString &text)
{
    int minKeycode = 0, maxKeycode = 0, per = 0;
    XDisplayKeycodes(x, &minKeycode, &maxKeycode);
    KeySym *map = XGetKeyboardMapping(x, KeyCode(minKeycode), maxKeycode - minKeycode + 1, &per);
    QVector<int> spare;
    for (int keycode = minKeycode; keycode <= maxKeycode; ++keycode) {
        const KeySym *symbols = map + (keycode - minKeycode) * per;
        bool unused = true;
        for (int i = 0; i < per; ++i)
            unused = unused && (symbols[i] == NoSymbol || (symbols[i] >= 0x1008FF00 && symbols[i] <= 0x1008FFFF));
        if (unused)
            spare << keycode;
    }
    XFree(map);
    Keys keys;
    keys.retype = XKeysymToKeycode(x, XK_F3);
    QHash<uint, int> keycodeOf;
    for (const uint c : text.toUcs4()) {
        if (!keycodeOf.contains(c)) {
            if (keycodeOf.size() == spare.size())
                break;
            const int keycode = spare[keycodeOf.size()];
            keycodeOf.insert(c, keycode);
            QVector<KeySym> symbols(per, NoSymbol);
            symbols[0] = symbols[1] = c < 0x100 ? c : 0x1000000 + c;
            XChangeKeyboardMapping(x, keycode, per, symbols.data(), 1);
        }
        keys.keycodes << keycodeOf.value(c);
    }
    XSync(x, False);
    return keys;
}

void tap(Display *x, int keycode)
{
    XTestFakeKeyEvent(x, unsigned(keycode), True, CurrentTime);
    XTestFakeKeyEvent(x, unsigned(keycode), False, CurrentTime);
    XFlush(x);
}

// Reads the damage events that arrive within waitMs; returns the milliseconds from `since` to
// the first one that meets `area` (negative when none came).
double awaitDamage(Display *x, int damageEvent, const QRect &area, const QElapsedTimer &since, int waitMs)
{
    const qint64 until = since.elapsed() + waitMs;
    for (;;) {
        while (XPending(x)) {
            XEvent e;
            XNextEvent(x, &e);
            if (e.type != damageEvent + XDamageNotify)
                continue;
            const auto *d = reinterpret_cast<const XDamageNotifyEvent *>(&e);
            if (QRect(d->area.x, d->area.y, d->area.width, d->area.height).intersects(area))
                return since.nsecsElapsed() / 1e6;
        }
        const qint64 left = until - since.elapsed();
        if (left <= 0)
            return -1;
        pollfd p { ConnectionNumber(x), POLLIN, 0 };
        poll(&p, 1, int(left));
    }
}

void drain(Display *x, int damageEvent, int ms)
{
    QElapsedTimer t;
    t.start();
    awaitDamage(x, damageEvent, QRect(), t, ms);
}

// The keystroke-to-pixels times of one start of `program`, each key typed `gapMs` after the
// previous key's pixels; empty when it could not be started.
std::vector<double> typeInto(Display *x, int damageEvent, const Keys &keys, const QString &program,
    const QString &title, const QRect &entry, const QSize &windowSize, const QProcessEnvironment &env, int passes,
    int gapMs)
{
    SealedProgram sealed(program);
    sealed.addEnvironment(env);
    if (!sealed.prepare() || !sealed.start())
        return {};
    const Window window = sealed.waitForWindow(x, title);
    if (!window)
        return {};
    XRaiseWindow(x, window);
    XSetInputFocus(x, window, RevertToParent, CurrentTime);
    XWindowAttributes attributes {};
    XGetWindowAttributes(x, window, &attributes);
    if (entry.isValid() && QSize(attributes.width, attributes.height) != windowSize) {
        fprintf(stderr, "the program's window is %dx%d, not as laid out here\n", attributes.width, attributes.height);
        return {};
    }
    const QRect area = entry.isValid() ? entry : QRect(0, 0, attributes.width, attributes.height);
    const Damage damage = XDamageCreate(x, window, XDamageReportRawRectangles);
    XSync(x, False);
    QTest::qWait(1000); // the start's own work is over
    drain(x, damageEvent, 200);
    std::vector<double> times;
    for (int pass = 0; pass < passes; ++pass) {
        if (pass > 0) {
            tap(x, keys.retype);
            drain(x, damageEvent, 300);
        }
        for (const int keycode : keys.keycodes) {
            drain(x, damageEvent, gapMs);
            QElapsedTimer sent;
            sent.start();
            tap(x, keycode);
            const double ms = awaitDamage(x, damageEvent, area, sent, 1000);
            if (ms >= 0)
                times.push_back(ms);
        }
    }
    XDamageDestroy(x, damage);
    XSync(x, False);
    return times;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    const int passes = 3, gapMs = 40;
    const QString folder = QCoreApplication::applicationDirPath();
    const QString program = qEnvironmentVariableIsSet("XS_TEST_PROGRAM") ? qEnvironmentVariable("XS_TEST_PROGRAM")
                                                                         : folder + QStringLiteral("/../xingsuo");
    const QString bare = folder + QStringLiteral("/baretextedit");

    // Where the entry pane lies in the program's window: the same window, built here with the
    // same default settings, laid out without being shown.
    QRect entry;
    QSize windowSize;
    {
        MainWindowFixture fixture(false);
        frmMain &w = fixture.window();
        w.setAttribute(Qt::WA_DontShowOnScreen);
        w.show();
        QApplication::processEvents();
        QWidget *viewport = fixture.entryPane()->viewport();
        entry = QRect(viewport->mapTo(&w, QPoint(0, 0)), viewport->size());
        windowSize = w.size();
        const QSize pane = fixture.entryPane()->size();
        qputenv("XS_BARE_SIZE", QByteArray::number(pane.width()) + 'x' + QByteArray::number(pane.height()));
        w.hide();
    }
    QProcessEnvironment bareEnv;
    bareEnv.insert(QStringLiteral("XS_BARE_SIZE"), qEnvironmentVariable("XS_BARE_SIZE"));

    Display *x = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!x || !XDamageQueryExtension(x, &damageEvent, &damageError)) {
        fprintf(stderr, "no display with the DAMAGE extension\n");
        return 1;
    }
    const QString text = frmMain::shortcutIntroduction().chopped(1);
    const Keys keys = mapKeys(x, text);
    QTest::qWait(300); // the clients have read the new keymap
    printf("window %dx%d, entry pane's viewport %dx%d at %d,%d, bare QTextEdit %s; %d keys %d times a round, "
           "%d ms after the last key's pixels\n",
        windowSize.width(), windowSize.height(), entry.width(), entry.height(), entry.x(), entry.y(),
        qPrintable(qEnvironmentVariable("XS_BARE_SIZE")), int(keys.keycodes.size()), passes, gapMs);

    std::vector<double> allProgram, allBare, p50Program, p90Program, p50Bare, p90Bare;
    for (int round = 0; round < rounds; ++round) {
        const bool programFirst = round % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool isProgram = (turn == 0) == programFirst;
            const std::vector<double> t = isProgram
                ? typeInto(
                    x, damageEvent, keys, program, QStringLiteral("星梭跟打器"), entry, windowSize, {}, passes, gapMs)
                : typeInto(x, damageEvent, keys, bare, QStringLiteral("bare text edit"), QRect(), QSize(), bareEnv,
                    passes, gapMs);
            const int expected = passes * keys.keycodes.size();
            if (int(t.size()) < expected * 9 / 10) {
                fprintf(stderr, "%s: pixels came for %d of %d keys\n", isProgram ? "the program" : "the bare window",
                    int(t.size()), expected);
                return 1;
            }
            (isProgram ? allProgram : allBare).insert((isProgram ? allProgram : allBare).end(), t.begin(), t.end());
            (isProgram ? p50Program : p50Bare).push_back(percentile(t, 0.5));
            (isProgram ? p90Program : p90Bare).push_back(percentile(t, 0.9));
        }
        printf("round %d: program p50 %.2f p90 %.2f ms, bare QTextEdit p50 %.2f p90 %.2f ms\n", round + 1,
            p50Program.back(), p90Program.back(), p50Bare.back(), p90Bare.back());
        fflush(stdout);
    }
    const auto spread = [](const std::vector<double> &v) {
        return QStringLiteral("%1 (%2-%3)")
            .arg(percentile(v, 0.5), 0, 'f', 2)
            .arg(percentile(v, 0), 0, 'f', 2)
            .arg(percentile(v, 1), 0, 'f', 2);
    };
    printf("median of the rounds' p50: program %s, bare %s ms, ratio %.2fx\n", qPrintable(spread(p50Program)),
        qPrintable(spread(p50Bare)), percentile(p50Program, 0.5) / percentile(p50Bare, 0.5));
    printf("median of the rounds' p90: program %s, bare %s ms, ratio %.2fx (goal <= 1.25x)\n",
        qPrintable(spread(p90Program)), qPrintable(spread(p90Bare)),
        percentile(p90Program, 0.5) / percentile(p90Bare, 0.5));
    printf("all keys: program p50 %.2f p90 %.2f ms, bare p50 %.2f p90 %.2f ms; p90 ratio %.2fx\n",
        percentile(allProgram, 0.5), percentile(allProgram, 0.9), percentile(allBare, 0.5), percentile(allBare, 0.9),
        percentile(allProgram, 0.9) / percentile(allBare, 0.9));
    XCloseDisplay(x);
    return 0;
}
