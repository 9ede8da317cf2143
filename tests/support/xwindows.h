#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QRect>
#include <QtCore/QVector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Include this after every Qt header: Xlib's macros collide with Qt's names (and are undefined
// again at the end of this file).
//
// Windows and properties made directly on a test's own X connection, for what Qt does not make
// (a title only in Latin-1, compound text, no title at all, a window list of a made-up manager).

inline Atom xAtom(Display *x, const char *name)
{
    return XInternAtom(x, name, False);
}

// A plain top-level window, not yet mapped.
inline Window createXWindow(Display *x, const QRect &geometry, bool overrideRedirect = false)
{
    XSetWindowAttributes attributes {};
    attributes.override_redirect = overrideRedirect ? True : False;
    attributes.background_pixel = WhitePixel(x, DefaultScreen(x));
    return XCreateWindow(x, DefaultRootWindow(x), geometry.x(), geometry.y(), unsigned(geometry.width()),
        unsigned(geometry.height()), 0, CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel,
        &attributes);
}

// A property of 8-bit items of the given type ("UTF8_STRING", "STRING", "COMPOUND_TEXT").
inline void setTextProperty(Display *x, Window window, const char *property, const char *type, const QByteArray &bytes)
{
    XChangeProperty(x, window, xAtom(x, property), xAtom(x, type), 8, PropModeReplace,
        reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size());
}

inline void setWindowListProperty(Display *x, Window window, const char *property, const QVector<Window> &windows)
{
    QVector<unsigned long> values;
    for (const Window w : windows)
        values.append(w);
    XChangeProperty(x, window, xAtom(x, property), XA_WINDOW, 32, PropModeReplace,
        reinterpret_cast<const unsigned char *>(values.constData()), values.size());
}

// ICCCM's WM_STATE of a client: 1 normal, 3 iconic, 0 withdrawn, -1 none.
inline int xWmState(Display *x, Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    const Atom wmState = xAtom(x, "WM_STATE");
    int state = -1;
    if (XGetWindowProperty(x, window, wmState, 0, 2, False, wmState, &type, &format, &count, &after, &data) == Success
        && data && format == 32 && count >= 1)
        state = int(reinterpret_cast<unsigned long *>(data)[0]);
    if (data)
        XFree(data);
    return state;
}

// Xlib's default handler ends the program on any error. This one lets the test's own connection
// look at windows that may go at any moment, and counts the errors of every other connection
// (the window services' own), which must never see one.
struct XErrorCount {
    static inline Display *testConnection = nullptr;
    static inline int elsewhere = 0;
};
inline int countXErrors(Display *display, XErrorEvent *)
{
    if (display != XErrorCount::testConnection)
        ++XErrorCount::elsewhere;
    return 0;
}

// The test's own connection, with the counting error handler in place; null without a display.
inline Display *openTestConnection()
{
    Display *x = XOpenDisplay(nullptr);
    XErrorCount::testConnection = x;
    XSetErrorHandler(countXErrors);
    return x;
}

#undef KeyPress
#undef KeyRelease
#undef None
#undef Bool
#undef Status
#undef CursorShape
#undef FocusIn
#undef FocusOut
#undef Expose
#undef Unsorted
