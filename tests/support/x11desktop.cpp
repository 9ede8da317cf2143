#include "tests/support/x11desktop.h"

#include "platform/windowservices.h"

#include <QtCore/QFileInfo>
#include <QtX11Extras/QX11Info>

#include "tests/support/xwindows.h"

X11Desktop::~X11Desktop()
{
    stop();
}

QString X11Desktop::start()
{
    if (!QX11Info::isPlatformX11())
        return QStringLiteral("needs the xcb platform and a display (Xvfb)");
    if (!QFileInfo(qEnvironmentVariable("XS_TEST_PROGRAM")).isExecutable())
        return QStringLiteral("XS_TEST_PROGRAM must name the program");
    x = openTestConnection();
    if (!x)
        return QStringLiteral("the display cannot be opened");
    typist = std::make_unique<X11Typist>(x);
    if (!typist->ready())
        return QStringLiteral("the display's keymap has no spare keycode");
    services = openX11WindowServices();
    if (!services)
        return QStringLiteral("no window services on the display");
    if (!manager.start())
        return QStringLiteral("openbox does not start");
    return QString();
}

void X11Desktop::stop()
{
    manager.stop();
    services.reset();
    typist.reset();
    if (x)
        XCloseDisplay(x);
    x = nullptr;
}
