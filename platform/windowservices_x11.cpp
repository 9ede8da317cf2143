#include "platform/windowservices.h"

#include "platform/compoundtext.h"
#include "platform/core/keycodemap.h"
#include "platform/keyboardhook.h"

#include <QtGui/QGuiApplication>
#include <QtX11Extras/QX11Info>

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

// The services keep a connection of their own rather than Qt's. Reading 200 windows' titles
// is a burst of requests whose replies and errors must not mix with Qt's event handling, and a
// window that closes in the middle of it must cost nothing but its own reply: on our own
// connection every request that names a window is either one with a reply (whose error comes
// back in place of the reply) or a checked one, so no X error ever reaches Xlib's handler,
// which would end the program. The only Xlib requests are XTest's and XIconifyWindow's client
// message to the root window, which name no window that can vanish. The connection also works
// the same in tests and benchmarks that run without Qt's platform.

namespace
{

struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// ICCCM WM_STATE values.
constexpr uint32_t withdrawnState = 0;

// Titles never need more than this many 32-bit units: 9,999 UTF-16 units are at most 29,997
// bytes of UTF-8.
constexpr uint32_t titlePropertyUnits = maxWindowTitleLength;
// Window lists: far more top-level windows than any desktop has.
constexpr uint32_t listPropertyUnits = 1 << 16;

class X11WindowServices final : public WindowServices
{
public:
    explicit X11WindowServices(Display *display)
        : m_display(display)
        , m_connection(XGetXCBConnection(display))
        , m_screen(DefaultScreen(display))
        , m_root(xcb_window_t(RootWindow(display, DefaultScreen(display))))
    {
        const char *names[] = { "_NET_CLIENT_LIST_STACKING", "_NET_CLIENT_LIST", "_NET_WM_NAME", "UTF8_STRING",
            "COMPOUND_TEXT", "WM_STATE", "_NET_ACTIVE_WINDOW", "_NET_SUPPORTING_WM_CHECK" };
        xcb_atom_t *atoms[] = { &m_clientListStacking, &m_clientList, &m_netWmName, &m_utf8String, &m_compoundText,
            &m_wmState, &m_netActiveWindow, &m_supportingWmCheck };
        xcb_intern_atom_cookie_t cookies[std::size(names)];
        for (size_t i = 0; i < std::size(names); ++i)
            cookies[i] = xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(names[i])), names[i]);
        for (size_t i = 0; i < std::size(names); ++i) {
            Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(m_connection, cookies[i], nullptr));
            *atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        }
    }

    ~X11WindowServices() override { XCloseDisplay(m_display); }

    QVector<TopLevelWindow> topLevelWindows() override;
    std::optional<QString> windowTitle(WindowHandle window) override;
    bool isVisible(WindowHandle window) override;
    bool isEnabled(WindowHandle window) override;
    WindowHandle activeWindow() override;
    bool showNormal(WindowHandle window) override;
    bool minimize(WindowHandle window) override;
    bool activate(WindowHandle window) override;
    bool keyDown(int virtualKey) override { return fakeKey(virtualKey, true); }
    bool keyUp(int virtualKey) override { return fakeKey(virtualKey, false); }
    bool setCursorPosition(const QPoint &position) override;
    bool leftButtonDown() override { return fakeButton(true); }
    bool leftButtonUp() override { return fakeButton(false); }
    std::optional<QRect> windowRect(WindowHandle window) override;
    std::optional<QRect> clientRect(WindowHandle window) override;

private:
    // What one round of requests tells about a window.
    struct Cookies {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_property_cookie_t netWmName;
        xcb_get_property_cookie_t wmName;
        xcb_get_property_cookie_t wmState;
    };
    struct Facts {
        bool exists = false;
        QString title;
        bool mapped = false;
        bool overrideRedirect = false;
        bool hasWmState = false;
        uint32_t wmState = withdrawnState;
    };
    Cookies ask(xcb_window_t window);
    Facts collect(const Cookies &cookies);
    QString decodeTitle(xcb_get_property_reply_t *netWmName, xcb_get_property_reply_t *wmName);

    // The manager's client list, when a manager that keeps one runs.
    std::optional<QVector<xcb_window_t>> clientList();
    std::optional<QVector<xcb_window_t>> windowListProperty(xcb_window_t window, xcb_atom_t property);
    bool managerRunning();
    bool visible(const Facts &facts, bool managed) const;
    bool exists(xcb_window_t window);
    bool checked(xcb_void_cookie_t cookie);
    xcb_window_t topAncestor(xcb_window_t window);

    bool fakeKey(int virtualKey, bool down);
    bool fakeButton(bool down);
    KeyCode keycodeFor(int virtualKey);
    // Keyboard mapping changes reach every client unasked; they keep Xlib's keycode lookup
    // current and must not pile up.
    void drainEvents();

    Display *m_display;
    xcb_connection_t *m_connection;
    int m_screen;
    xcb_window_t m_root;
    xcb_atom_t m_clientListStacking = XCB_ATOM_NONE;
    xcb_atom_t m_clientList = XCB_ATOM_NONE;
    xcb_atom_t m_netWmName = XCB_ATOM_NONE;
    xcb_atom_t m_utf8String = XCB_ATOM_NONE;
    xcb_atom_t m_compoundText = XCB_ATOM_NONE;
    xcb_atom_t m_wmState = XCB_ATOM_NONE;
    xcb_atom_t m_netActiveWindow = XCB_ATOM_NONE;
    xcb_atom_t m_supportingWmCheck = XCB_ATOM_NONE;
};

X11WindowServices::Cookies X11WindowServices::ask(xcb_window_t window)
{
    Cookies c;
    c.attributes = xcb_get_window_attributes(m_connection, window);
    c.netWmName = xcb_get_property(m_connection, 0, window, m_netWmName, m_utf8String, 0, titlePropertyUnits);
    c.wmName
        = xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, titlePropertyUnits);
    c.wmState = xcb_get_property(m_connection, 0, window, m_wmState, m_wmState, 0, 2);
    return c;
}

X11WindowServices::Facts X11WindowServices::collect(const Cookies &c)
{
    // Every reply is taken, even of a window found gone, so none is left queued.
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(m_connection, c.attributes, nullptr));
    Reply<xcb_get_property_reply_t> netWmName(xcb_get_property_reply(m_connection, c.netWmName, nullptr));
    Reply<xcb_get_property_reply_t> wmName(xcb_get_property_reply(m_connection, c.wmName, nullptr));
    Reply<xcb_get_property_reply_t> wmState(xcb_get_property_reply(m_connection, c.wmState, nullptr));
    Facts facts;
    if (!attributes)
        return facts;
    facts.exists = true;
    facts.mapped = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    facts.overrideRedirect = attributes->override_redirect;
    facts.title = decodeTitle(netWmName.get(), wmName.get());
    if (wmState && wmState->type == m_wmState && wmState->format == 32
        && xcb_get_property_value_length(wmState.get()) >= 4) {
        facts.hasWmState = true;
        facts.wmState = *static_cast<const uint32_t *>(xcb_get_property_value(wmState.get()));
    }
    return facts;
}

QString X11WindowServices::decodeTitle(xcb_get_property_reply_t *netWmName, xcb_get_property_reply_t *wmName)
{
    auto property = [this](xcb_get_property_reply_t *reply) {
        TitleProperty p;
        if (!reply || reply->type == XCB_ATOM_NONE)
            return p;
        p.type = reply->type == m_utf8String ? TitleProperty::Utf8
            : reply->type == m_compoundText  ? TitleProperty::CompoundText
                                             : TitleProperty::Other;
        p.format = reply->format;
        p.bytes = QByteArray(
            static_cast<const char *>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
        return p;
    };
    return decodeWindowTitle(property(netWmName), property(wmName),
        [this](const QByteArray &bytes) { return compoundTextToUtf8(m_display, bytes); });
}

std::optional<QVector<xcb_window_t>> X11WindowServices::windowListProperty(xcb_window_t window, xcb_atom_t property)
{
    if (property == XCB_ATOM_NONE)
        return std::nullopt;
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(m_connection,
        xcb_get_property(m_connection, 0, window, property, XCB_ATOM_WINDOW, 0, listPropertyUnits), nullptr));
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32)
        return std::nullopt;
    const auto *values = static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return QVector<xcb_window_t>(values, values + count);
}

bool X11WindowServices::managerRunning()
{
    // A manager names a window of its own on the root window and on that window itself; a
    // manager that has gone leaves the root's property naming a window that no longer exists.
    const auto check = windowListProperty(m_root, m_supportingWmCheck);
    if (!check || check->isEmpty() || check->first() == 0)
        return false;
    const auto self = windowListProperty(check->first(), m_supportingWmCheck);
    return self && !self->isEmpty() && self->first() == check->first();
}

std::optional<QVector<xcb_window_t>> X11WindowServices::clientList()
{
    if (!managerRunning())
        return std::nullopt;
    if (auto stacking = windowListProperty(m_root, m_clientListStacking))
        return stacking;
    return windowListProperty(m_root, m_clientList);
}

bool X11WindowServices::visible(const Facts &facts, bool managed) const
{
    if (!facts.exists)
        return false;
    if (managed)
        return facts.hasWmState ? facts.wmState != withdrawnState : facts.mapped;
    return facts.mapped && !facts.overrideRedirect;
}

QVector<TopLevelWindow> X11WindowServices::topLevelWindows()
{
    drainEvents();
    // Both lists run bottom to top; the result runs top first. The manager's list is in
    // mapping order when it keeps no stacking list, so the newest window comes first.
    const std::optional<QVector<xcb_window_t>> clients = clientList();
    QVector<xcb_window_t> windows;
    if (clients) {
        windows = *clients;
    } else {
        Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
        if (tree) {
            const xcb_window_t *children = xcb_query_tree_children(tree.get());
            windows = QVector<xcb_window_t>(children, children + xcb_query_tree_children_length(tree.get()));
        }
    }
    std::reverse(windows.begin(), windows.end());

    // All requests first, then all replies: one round trip for the whole list.
    QVector<Cookies> cookies;
    cookies.reserve(windows.size());
    for (const xcb_window_t window : qAsConst(windows))
        cookies.append(ask(window));
    QVector<TopLevelWindow> result;
    result.reserve(windows.size());
    for (int i = 0; i < windows.size(); ++i) {
        const Facts facts = collect(cookies[i]);
        if (!facts.exists)
            continue; // closed while we looked
        TopLevelWindow w;
        w.handle = windows[i];
        w.title = facts.title;
        w.titleLength = int(facts.title.size());
        w.visible = visible(facts, clients.has_value());
        w.enabled = true;
        result.append(w);
    }
    return result;
}

std::optional<QString> X11WindowServices::windowTitle(WindowHandle window)
{
    const Facts facts = collect(ask(xcb_window_t(window)));
    if (!facts.exists)
        return std::nullopt;
    return facts.title;
}

bool X11WindowServices::isVisible(WindowHandle window)
{
    if (window == 0)
        return false;
    const std::optional<QVector<xcb_window_t>> clients = clientList();
    if (clients && !clients->contains(xcb_window_t(window)))
        return false;
    return visible(collect(ask(xcb_window_t(window))), clients.has_value());
}

bool X11WindowServices::isEnabled(WindowHandle window)
{
    return window != 0 && exists(xcb_window_t(window));
}

bool X11WindowServices::exists(xcb_window_t window)
{
    Reply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    return bool(reply);
}

bool X11WindowServices::checked(xcb_void_cookie_t cookie)
{
    xcb_generic_error_t *error = xcb_request_check(m_connection, cookie);
    std::free(error);
    return !error;
}

xcb_window_t X11WindowServices::topAncestor(xcb_window_t window)
{
    // The child of the root window that holds this one: the manager's frame, or the window.
    for (int depth = 0; depth < 32; ++depth) {
        Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
        if (!tree)
            return XCB_WINDOW_NONE;
        if (tree->parent == m_root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
    return XCB_WINDOW_NONE;
}

WindowHandle X11WindowServices::activeWindow()
{
    if (managerRunning()) {
        // The manager updates its property after a window has gone, not at once: a handle that
        // names no window any more is no active window.
        const auto active = windowListProperty(m_root, m_netActiveWindow);
        if (!active || active->isEmpty() || !exists(xcb_window_t(active->first())))
            return 0;
        return active->first();
    }
    Reply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    if (!focus || focus->focus == XCB_WINDOW_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT
        || focus->focus == m_root)
        return 0;
    return topAncestor(focus->focus);
}

bool X11WindowServices::showNormal(WindowHandle window)
{
    // Mapping an iconified client is how ICCCM asks the manager to show it again; without a
    // manager it simply maps the window.
    if (window == 0)
        return false;
    const bool done = checked(xcb_map_window_checked(m_connection, xcb_window_t(window)));
    xcb_flush(m_connection);
    return done;
}

bool X11WindowServices::minimize(WindowHandle window)
{
    if (window == 0 || !exists(xcb_window_t(window)) || !managerRunning())
        return false;
    const bool sent = XIconifyWindow(m_display, Window(window), m_screen) != 0;
    XFlush(m_display);
    return sent;
}

bool X11WindowServices::activate(WindowHandle window)
{
    if (window == 0 || !exists(xcb_window_t(window)))
        return false;
    bool done = false;
    if (managerRunning()) {
        // Source indication 2 (a pager): managers do not hold such a request back as focus
        // stealing, and the time 0 is accepted from pagers.
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = xcb_window_t(window);
        event.type = m_netActiveWindow;
        event.data.data32[0] = 2;
        event.data.data32[1] = XCB_CURRENT_TIME;
        event.data.data32[2] = 0;
        done = checked(xcb_send_event_checked(m_connection, 0, m_root,
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char *>(&event)));
    } else {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        done = checked(xcb_configure_window_checked(
                   m_connection, xcb_window_t(window), XCB_CONFIG_WINDOW_STACK_MODE, &above))
            && checked(xcb_set_input_focus_checked(
                m_connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window), XCB_CURRENT_TIME));
    }
    xcb_flush(m_connection);
    return done;
}

KeyCode X11WindowServices::keycodeFor(int virtualKey)
{
    // Letters, digits and the named keys by the symbol they give, so Ctrl+V is the key that
    // types "v" in the current layout, as a virtual-key code names the key of that letter.
    // The generic Ctrl, Alt and Shift codes are their left keys, as on Windows.
    KeySym symbol = NoSymbol;
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        symbol = XK_a + KeySym(virtualKey - 'A');
    else if (virtualKey >= '0' && virtualKey <= '9')
        symbol = XK_0 + KeySym(virtualKey - '0');
    else if (virtualKey == 9)
        symbol = XK_Tab;
    else if (virtualKey == 13)
        symbol = XK_Return;
    else if (virtualKey == 16)
        symbol = XK_Shift_L;
    else if (virtualKey == 17)
        symbol = XK_Control_L;
    else if (virtualKey == 18)
        symbol = XK_Alt_L;
    else if (virtualKey == 32)
        symbol = XK_space;
    if (symbol != NoSymbol) {
        if (const KeyCode code = XKeysymToKeycode(m_display, symbol))
            return code;
    }
    int minimum = 0;
    int maximum = 0;
    XDisplayKeycodes(m_display, &minimum, &maximum);
    for (const int code : KeycodeMap::x11KeycodesForVirtualKey(virtualKey)) {
        if (code >= minimum && code <= maximum)
            return KeyCode(code);
    }
    return 0;
}

bool X11WindowServices::fakeKey(int virtualKey, bool down)
{
    drainEvents();
    const KeyCode code = keycodeFor(virtualKey);
    if (code == 0)
        return false;
    // The program's own key is no key of the user's: the keyboard hook lets it pass uncounted.
    // Synced, so the press is made before anything that comes after this call (another
    // program's key of the same keycode included) and the hook takes the right one.
    if (down)
        KeyboardHook::markOwnPress(int(code));
    const bool sent = XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime) != 0;
    XSync(m_display, False);
    return sent;
}

bool X11WindowServices::fakeButton(bool down)
{
    const bool sent = XTestFakeButtonEvent(m_display, 1, down ? True : False, CurrentTime) != 0;
    XFlush(m_display);
    return sent;
}

bool X11WindowServices::setCursorPosition(const QPoint &position)
{
    const bool sent = XTestFakeMotionEvent(m_display, m_screen, position.x(), position.y(), CurrentTime) != 0;
    XFlush(m_display);
    return sent;
}

std::optional<QRect> X11WindowServices::windowRect(WindowHandle window)
{
    if (window == 0)
        return std::nullopt;
    const xcb_window_t frame = topAncestor(xcb_window_t(window));
    if (frame == XCB_WINDOW_NONE)
        return std::nullopt;
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, frame), nullptr));
    if (!geometry)
        return std::nullopt;
    const int border = geometry->border_width;
    return QRect(geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);
}

std::optional<QRect> X11WindowServices::clientRect(WindowHandle window)
{
    if (window == 0)
        return std::nullopt;
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, xcb_window_t(window)), nullptr));
    if (!geometry)
        return std::nullopt;
    return QRect(0, 0, geometry->width, geometry->height);
}

void X11WindowServices::drainEvents()
{
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == MappingNotify)
            XRefreshKeyboardMapping(&event.xmapping);
    }
}

} // namespace

std::unique_ptr<WindowServices> openX11WindowServices(const QByteArray &displayName)
{
    Display *display = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!display)
        return nullptr;
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        return nullptr;
    }
    return std::make_unique<X11WindowServices>(display);
}

std::unique_ptr<WindowServices> createWindowServices()
{
    if (QX11Info::isPlatformX11()) {
        // The display Qt itself opened, whatever -display or $DISPLAY said.
        const QByteArray name = QX11Info::display() ? QByteArray(XDisplayString(QX11Info::display())) : QByteArray();
        if (auto services = openX11WindowServices(name))
            return services;
    }
    return std::make_unique<UnavailableWindowServices>();
}
