// Keystroke to pixels, seen from outside: sends each key of the start text with XTest and times
// until the X server reports new pixels (XDamage) in the entry pane of the program, against a
// bare QTextEdit of the entry pane's size, in rounds that alternate which goes first. Only
// damage inside the entry pane counts, so the clock's tick in the results row does not stand in
// for a key. Prints p50 and p90 per round and over all keys (XS_COMPARE_PROGRAM: a second build
// in the same rounds). Run: bench/keypixels.sh [rounds];
// bench/keypixels.sh shots <folder> saves pictures of the panes while the text is typed.
#include "bench/benchfigures.h"
#include "mainwindow/frmmain.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/x11program.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

#include <cstdio>
#include <poll.h>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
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
    const Window window = sealed.waitForWindowInFront(x, title);
    if (!window)
        return {};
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

// Pictures of the panes while the text is typed: after a few of its keys, the reference and
// the entry pane as the X server shows them, saved to `folder` as ref-N.png and entry-N.png,
// for `windowshot compare` between two builds.
int takeShots(Display *x, const Keys &keys, const QString &program, const QRect &reference, const QRect &entry,
    const QString &folder)
{
    SealedProgram sealed(program);
    if (!sealed.prepare() || !sealed.start())
        return 1;
    const Window window = sealed.waitForWindowInFront(x, QStringLiteral("星梭跟打器"));
    if (!window)
        return 1;
    QTest::qWait(1000);
    const auto grab = [&](const QRect &r) {
        QImage picture(r.size(), QImage::Format_RGB32);
        XImage *image
            = XGetImage(x, window, r.x(), r.y(), unsigned(r.width()), unsigned(r.height()), AllPlanes, ZPixmap);
        if (!image)
            return QImage();
        for (int row = 0; row < r.height(); ++row)
            for (int column = 0; column < r.width(); ++column)
                picture.setPixel(column, row, QRgb(XGetPixel(image, column, row)) | 0xff000000u);
        XDestroyImage(image);
        return picture;
    };
    // The entry's caret blinks: of the pictures over more than one blink, the one without it
    // (the lightest) is kept.
    const auto withoutCaret = [&](const QRect &r) {
        QImage lightest;
        qint64 lightestSum = -1;
        for (int i = 0; i < 12; ++i) {
            const QImage picture = grab(r);
            qint64 sum = 0;
            for (int row = 0; row < picture.height(); ++row)
                for (int column = 0; column < picture.width(); ++column)
                    sum += qGray(picture.pixel(column, row));
            if (sum > lightestSum) {
                lightest = picture;
                lightestSum = sum;
            }
            QTest::qWait(100);
        }
        return lightest;
    };
    const QVector<int> points = { 0, 1, 5, 17, 30, 45, int(keys.keycodes.size()) };
    int typed = 0;
    for (const int point : points) {
        for (; typed < point && typed < keys.keycodes.size(); ++typed) {
            tap(x, keys.keycodes[typed]);
            QTest::qWait(40);
        }
        QTest::qWait(150);
        if (!grab(reference).save(folder + QStringLiteral("/ref-%1.png").arg(point))
            || !withoutCaret(entry).save(folder + QStringLiteral("/entry-%1.png").arg(point)))
            return 1;
    }
    printf("pictures of the panes after %d points of the text in %s\n", int(points.size()), qPrintable(folder));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const int rounds = argc == 2 ? std::max(1, atoi(argv[1])) : 9;
    const int passes = 3, gapMs = 40;
    const QString folder = QCoreApplication::applicationDirPath();
    const QString program = qEnvironmentVariableIsSet("XS_TEST_PROGRAM") ? qEnvironmentVariable("XS_TEST_PROGRAM")
                                                                         : folder + QStringLiteral("/../xingsuo");
    const QString bare = folder + QStringLiteral("/baretextedit");

    // Where the entry pane lies in the program's window: the same window, built here with the
    // same default settings, laid out without being shown.
    QRect entry, reference;
    QSize windowSize;
    {
        MainWindowFixture fixture(false);
        frmMain &w = fixture.window();
        w.setAttribute(Qt::WA_DontShowOnScreen);
        w.show();
        QApplication::processEvents();
        QWidget *viewport = fixture.entryPane()->viewport();
        entry = QRect(viewport->mapTo(&w, QPoint(0, 0)), viewport->size());
        QWidget *referenceViewport = fixture.referencePane()->viewport();
        reference = QRect(referenceViewport->mapTo(&w, QPoint(0, 0)), referenceViewport->size());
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
    if (argc == 3 && qstrcmp(argv[1], "shots") == 0)
        return takeShots(x, keys, program, reference, entry, QString::fromLocal8Bit(argv[2]));
    printf("window %dx%d, entry pane's viewport %dx%d at %d,%d, bare QTextEdit %s; %d keys %d times a round, "
           "%d ms after the last key's pixels\n",
        windowSize.width(), windowSize.height(), entry.width(), entry.height(), entry.x(), entry.y(),
        qPrintable(qEnvironmentVariable("XS_BARE_SIZE")), int(keys.keycodes.size()), passes, gapMs);

    // XS_COMPARE_PROGRAM: another build of the program (one from before a change), typed into
    // in the same rounds, so that the two are compared under the same load.
    struct Side {
        const char *name;
        QString program, title;
        bool isProgram;
        std::vector<double> all, p50, p90;
    };
    std::vector<Side> sides = { { "program", program, QStringLiteral("星梭跟打器"), true, {}, {}, {} },
        { "bare QTextEdit", bare, QStringLiteral("bare text edit"), false, {}, {}, {} } };
    if (qEnvironmentVariableIsSet("XS_COMPARE_PROGRAM"))
        sides.push_back(
            { "compared build", qEnvironmentVariable("XS_COMPARE_PROGRAM"), sides[0].title, true, {}, {}, {} });
    for (int round = 0; round < rounds; ++round) {
        // Each round starts with another side, so none is always first.
        for (size_t turn = 0; turn < sides.size(); ++turn) {
            Side &side = sides[(turn + size_t(round)) % sides.size()];
            const std::vector<double> t = side.isProgram
                ? typeInto(x, damageEvent, keys, side.program, side.title, entry, windowSize, {}, passes, gapMs)
                : typeInto(x, damageEvent, keys, side.program, side.title, QRect(), QSize(), bareEnv, passes, gapMs);
            const int expected = passes * keys.keycodes.size();
            if (int(t.size()) < expected * 9 / 10) {
                fprintf(stderr, "%s: pixels came for %d of %d keys\n", side.name, int(t.size()), expected);
                return 1;
            }
            side.all.insert(side.all.end(), t.begin(), t.end());
            side.p50.push_back(percentile(t, 0.5));
            side.p90.push_back(percentile(t, 0.9));
        }
        printf("round %d:", round + 1);
        for (const Side &side : sides)
            printf(" %s p50 %.2f p90 %.2f ms", side.name, side.p50.back(), side.p90.back());
        printf("\n");
        fflush(stdout);
    }
    const auto spread = [](const std::vector<double> &v) {
        return QStringLiteral("%1 (%2-%3)")
            .arg(percentile(v, 0.5), 0, 'f', 2)
            .arg(percentile(v, 0), 0, 'f', 2)
            .arg(percentile(v, 1), 0, 'f', 2);
    };
    const Side &floor = sides[1];
    for (const Side &side : sides) {
        printf("%s: rounds' p50 %s ms, rounds' p90 %s ms; all keys p50 %.2f p90 %.2f ms", side.name,
            qPrintable(spread(side.p50)), qPrintable(spread(side.p90)), percentile(side.all, 0.5),
            percentile(side.all, 0.9));
        if (side.isProgram)
            printf("; to the bare QTextEdit: p50 %.2fx, p90 %.2fx (goal <= 1.25x)",
                percentile(side.p50, 0.5) / percentile(floor.p50, 0.5),
                percentile(side.p90, 0.5) / percentile(floor.p90, 0.5));
        printf("\n");
    }
    XCloseDisplay(x);
    return 0;
}
