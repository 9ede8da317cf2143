#include "features/core/chatwindows.h"
#include "platform/windowservices.h"
#include "tests/support/windowmanager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>

#include <X11/Xlib.h>

// One chat-window scan (what 换群 and every post with "激活跟打器" run) with 200 top-level
// windows on the display, on the bare display and with openbox managing the windows: the median
// and the maximum of 200 scans, in milliseconds. Needs DISPLAY (an Xvfb of its own):
//   Xvfb :77 & DISPLAY=:77 build/bench/bench_chatscan
namespace
{

constexpr int windowCount = 200;
constexpr int scans = 200;

QVector<Window> makeWindows(Display *x)
{
    // Titles of every kind the filters meet: Chinese, with Latin letters, with digits, long.
    const char *titles[]
        = { "打字练习群", "Typing club", "群 2015", "星梭跟打器v1.82 ", "一个名字很长很长很长很长很长很长的群" };
    const Atom netWmName = XInternAtom(x, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(x, "UTF8_STRING", False);
    QVector<Window> windows;
    for (int i = 0; i < windowCount; ++i) {
        const Window w = XCreateSimpleWindow(x, DefaultRootWindow(x), (i * 7) % 900, (i * 5) % 700, 200, 120, 0, 0, 0);
        // Ten of each kind, told apart by a Chinese numeral.
        const QString numeral = QStringLiteral("甲乙丙丁戊己庚辛壬癸").mid((i / 5) % 10, 1);
        const QByteArray title = QByteArray(titles[i % 5]) + numeral.toUtf8();
        XChangeProperty(x, w, netWmName, utf8, 8, PropModeReplace,
            reinterpret_cast<const unsigned char *>(title.constData()), title.size());
        XMapWindow(x, w);
        windows.append(w);
    }
    XSync(x, False);
    return windows;
}

void measure(const char *label, WindowServices &services)
{
    ChatSettings settings;
    ChatWindowState state;
    state.chatWindowTitle = QStringLiteral("打字练习群");
    QVector<double> ms;
    int listed = 0;
    for (int i = 0; i < scans; ++i) {
        QElapsedTimer timer;
        timer.start();
        ChatWindows::rescan(state, services, settings);
        ms.append(double(timer.nsecsElapsed()) / 1e6);
        listed = int(services.topLevelWindows().size());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-8s %d top-level windows, %d titles offered: median %.2f ms, maximum %.2f ms\n", label, listed,
        int(state.chatWindowTitles.size()), ms.at(ms.size() / 2), ms.last());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Display *x = XOpenDisplay(nullptr);
    std::unique_ptr<WindowServices> services = openX11WindowServices();
    if (!x || !services) {
        std::fprintf(stderr, "bench_chatscan needs an X display (DISPLAY)\n");
        return 1;
    }
    makeWindows(x);
    measure("bare", *services);

    WindowManager manager;
    if (!manager.start()) {
        std::fprintf(stderr, "openbox did not start; no figures with a window manager\n");
        return 0;
    }
    // Until the manager has taken every window.
    for (int i = 0; i < 100 && services->topLevelWindows().size() < windowCount; ++i)
        QTest::qWait(50);
    measure("openbox", *services);
    manager.stop();
    XCloseDisplay(x);
    return 0;
}
