#include "platform/hotkey.h"

#include "platform/core/keycodemap.h"

#include <QtCore/QAbstractNativeEventFilter>
#include <QtCore/QCoreApplication>
#include <QtCore/QVector>
#include <QtX11Extras/QX11Info>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace
{

constexpr uint16_t comboMask = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

uint16_t xModifiers(quint32 flags)
{
    uint16_t mask = 0;
    if (flags & SystemHotKey::altFlag)
        mask |= XCB_MOD_MASK_1;
    if (flags & SystemHotKey::controlFlag)
        mask |= XCB_MOD_MASK_CONTROL;
    if (flags & SystemHotKey::shiftFlag)
        mask |= XCB_MOD_MASK_SHIFT;
    if (flags & SystemHotKey::winFlag)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

uint16_t numLockMask()
{
    const unsigned int mask = XkbKeysymToModifiers(QX11Info::display(), XK_Num_Lock);
    return mask ? uint16_t(mask) : uint16_t(XCB_MOD_MASK_2);
}

// The keys that give the code. Three codes of the hot-key table name keys that have no
// position of their own (VK_PRINT, VK_SEPARATOR, VK_CLEAR); they go to the keys whose keysym
// bears that name, so a "PRINT" boss key is the Print key.
QVector<int> keycodesFor(quint32 virtualKey)
{
    QVector<int> keycodes = KeycodeMap::x11KeycodesForVirtualKey(int(virtualKey));
    KeySym named = NoSymbol;
    if (virtualKey == 42)
        named = XK_Print;
    else if (virtualKey == 108)
        named = XK_KP_Separator;
    else if (virtualKey == 12)
        named = XK_Clear;
    if (named != NoSymbol) {
        const KeyCode code = XKeysymToKeycode(QX11Info::display(), named);
        if (code && !keycodes.contains(code))
            keycodes.append(code);
    }
    return keycodes;
}

} // namespace

class SystemHotKey::Private : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        if (eventType != "xcb_generic_event_t" || grabs.isEmpty())
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        const uint8_t type = event->response_type & 0x7f;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return false;
        auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
        if (key->event != root || !keycodes.contains(key->detail))
            return false;
        if (type == XCB_KEY_RELEASE) {
            down = false;
            releaseTime = key->time;
            return true;
        }
        if ((key->state & comboMask) != mask)
            return false;
        // Held down, the key repeats: with detectable auto-repeat (Qt turns it on) as presses
        // without releases, otherwise as release-press pairs sharing one time stamp.
        const bool repeat = down || (releaseTime != 0 && key->time == releaseTime);
        down = true;
        if (!repeat && onPressed)
            onPressed(virtualKey, flags);
        return true;
    }

    struct Grab {
        uint8_t keycode;
        uint16_t modifiers;
    };

    std::function<void(quint32, quint32)> onPressed;
    QVector<Grab> grabs;
    QVector<int> keycodes;
    xcb_window_t root = 0;
    uint16_t mask = 0;
    quint32 virtualKey = 0;
    quint32 flags = 0;
    bool down = false;
    xcb_timestamp_t releaseTime = 0;
    bool filterInstalled = false;
};

SystemHotKey::SystemHotKey(std::function<void(quint32, quint32)> onPressed)
    : d(std::make_unique<Private>())
{
    d->onPressed = std::move(onPressed);
}

SystemHotKey::~SystemHotKey()
{
    ungrab();
    if (d->filterInstalled && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(d.get());
}

SystemHotKey::Result SystemHotKey::grab(quint32 virtualKey, quint32 modifierFlags)
{
    ungrab();
    if (!QX11Info::isPlatformX11() || !QX11Info::connection())
        return Unavailable;
    const QVector<int> keycodes = virtualKey ? keycodesFor(virtualKey) : QVector<int>();
    if (keycodes.isEmpty())
        return NoSuchKey;

    xcb_connection_t *connection = QX11Info::connection();
    const xcb_window_t root = QX11Info::appRootWindow();
    const uint16_t mask = xModifiers(modifierFlags);
    const uint16_t numLock = numLockMask();
    const uint16_t variants[] = { 0, XCB_MOD_MASK_LOCK, numLock, uint16_t(XCB_MOD_MASK_LOCK | numLock) };

    QVector<Private::Grab> wanted;
    QVector<xcb_void_cookie_t> cookies;
    for (const int keycode : keycodes) {
        for (const uint16_t variant : variants) {
            const Private::Grab g { uint8_t(keycode), uint16_t(mask | variant) };
            wanted.append(g);
            // Events go to the root window (owner_events off), never to a window of ours.
            cookies.append(xcb_grab_key_checked(
                connection, 0, root, g.modifiers, g.keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        }
    }
    bool refused = false;
    for (int i = 0; i < cookies.size(); ++i) {
        xcb_generic_error_t *error = xcb_request_check(connection, cookies[i]);
        if (error)
            refused = true;
        else
            d->grabs.append(wanted[i]);
        std::free(error);
    }
    d->root = root;
    if (refused) {
        ungrab();
        return Refused;
    }
    d->keycodes = keycodes;
    d->mask = mask;
    d->virtualKey = virtualKey;
    d->flags = modifierFlags;
    d->down = false;
    d->releaseTime = 0;
    if (!d->filterInstalled) {
        QCoreApplication::instance()->installNativeEventFilter(d.get());
        d->filterInstalled = true;
    }
    return Grabbed;
}

bool SystemHotKey::ungrab()
{
    if (d->grabs.isEmpty())
        return false;
    xcb_connection_t *connection = QX11Info::connection();
    if (connection) {
        for (const Private::Grab &g : qAsConst(d->grabs))
            xcb_ungrab_key(connection, g.keycode, d->root, g.modifiers);
        xcb_flush(connection);
    }
    d->grabs.clear();
    d->keycodes.clear();
    return true;
}

bool SystemHotKey::isGrabbed() const
{
    return !d->grabs.isEmpty();
}
