#include "platform/keyboardhook.h"

#include "platform/core/keycodemap.h"

#include <QtCore/QAbstractNativeEventFilter>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtCore/QVector>
#include <QtX11Extras/QX11Info>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace
{

// Raw key presses arrive as XGE events of the XInput extension on Qt's connection. Qt hands
// every event to the native filters before it handles it itself, in the order the server
// sent them; the server sends the raw event of a key before the key event of the focused
// window, so the count is taken before the widget (or the input method) sees the key.
//
// The server repeats a held key without raw events: a repeat is a key press of one of the
// program's windows that no raw press of the same time preceded. The filter notes those, so
// the entry pane can tell a repeat by the press itself. Qt's own mark cannot be relied on: Qt
// takes a press for a repeat when it finds it right behind the release in its queue, and
// under load the release is handled before the press has been read, so the repeat arrives
// unmarked (and went uncounted).
class RawKeyFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        const uint8_t type = event->response_type & 0x7f;
        // A key event that another client sent (as an input method may) is no repeat.
        if (type == XCB_KEY_PRESS && !(event->response_type & 0x80)) {
            auto *press = reinterpret_cast<xcb_key_press_event_t *>(event);
            if (press->time != rawPressTime[press->detail])
                noteRepeat(press->detail, press->time);
            return false;
        }
        if (type != XCB_GE_GENERIC)
            return false;
        auto *ge = reinterpret_cast<xcb_ge_generic_event_t *>(event);
        if (ge->extension != opcode || ge->event_type != XCB_INPUT_RAW_KEY_PRESS)
            return false;
        auto *raw = reinterpret_cast<xcb_input_raw_key_press_event_t *>(event);
        // The press of this key for a window of the program, if one has the focus, carries
        // the same server time.
        rawPressTime[raw->detail & 0xff] = raw->time;
        if (onKeyDown && !takeOwnPress(int(raw->detail), raw->sourceid))
            onKeyDown(KeycodeMap::virtualKeyForX11Keycode(int(raw->detail)));
        // Never swallowed: Qt's own handling of the event goes on.
        return false;
    }

    // True once for a press that noteRepeat saw.
    bool takeRepeat(int keycode, xcb_timestamp_t time)
    {
        for (Press &p : repeats) {
            if (p.time == time && p.keycode == keycode && p.time != 0) {
                p = Press();
                return true;
            }
        }
        return false;
    }

    void markOwnPress(int keycode)
    {
        dropStaleOwnPresses();
        ownPresses.append({ keycode, clock.elapsed() });
    }

    uint8_t opcode = 0;
    KeyboardHook::KeyDown onKeyDown;
    // The XTest devices that synthesised keys come from; empty when the server named none,
    // and then a marked key is taken from any device.
    QVector<uint16_t> xtestKeyboards;

private:
    struct Press {
        int keycode = 0;
        xcb_timestamp_t time = 0;
    };
    void noteRepeat(int keycode, xcb_timestamp_t time)
    {
        // Several repeats can wait in Qt's queue before the pane gets the first, and repeats
        // for other widgets are never asked for: the oldest note gives way.
        repeats[nextRepeat] = { keycode, time };
        nextRepeat = (nextRepeat + 1) % repeats.size();
    }

    // A synthesised press that the program marked as its own: taken once, oldest first.
    bool takeOwnPress(int keycode, uint16_t source)
    {
        dropStaleOwnPresses();
        if (!xtestKeyboards.isEmpty() && !xtestKeyboards.contains(source))
            return false;
        for (int i = 0; i < ownPresses.size(); ++i) {
            if (ownPresses.at(i).keycode == keycode) {
                ownPresses.remove(i);
                return true;
            }
        }
        return false;
    }
    // A mark whose press never came (the press went to another display, or was refused)
    // must not take a key of another program's long after.
    void dropStaleOwnPresses()
    {
        const qint64 now = clock.elapsed();
        while (!ownPresses.isEmpty() && now - ownPresses.first().markedMs > ownPressLifetimeMs)
            ownPresses.removeFirst();
    }

    struct OwnPress {
        int keycode = 0;
        qint64 markedMs = 0;
    };
    // The raw press follows the synthesised one at once, unless the program's events wait
    // behind a long step; a few seconds cover that.
    static constexpr qint64 ownPressLifetimeMs = 3000;
    QVector<OwnPress> ownPresses;
    QElapsedTimer clock = startedTimer();
    static QElapsedTimer startedTimer()
    {
        QElapsedTimer t;
        t.start();
        return t;
    }

    // Server time of the last raw press of each keycode.
    std::array<xcb_timestamp_t, 256> rawPressTime {};
    std::array<Press, 64> repeats {};
    size_t nextRepeat = 0;
};

std::unique_ptr<RawKeyFilter> filter;
KeyboardHook::KeyDown lastCallback;

// Qt already negotiated its XInput 2 version on this connection; the server refuses a
// request that crosses the 2.2 boundary in the other direction, so ask for 2.2 first and
// fall back to 2.0 (raw events exist since 2.0).
bool haveXInput2(xcb_connection_t *connection)
{
    for (const uint16_t minor : { uint16_t(2), uint16_t(0) }) {
        xcb_generic_error_t *error = nullptr;
        xcb_input_xi_query_version_reply_t *reply
            = xcb_input_xi_query_version_reply(connection, xcb_input_xi_query_version(connection, 2, minor), &error);
        std::free(error);
        const bool ok = reply && reply->major_version >= 2;
        std::free(reply);
        if (ok)
            return true;
    }
    return false;
}

// Raw events are only delivered to a selection on the root window. The master keyboard
// alone is selected: selecting the slave devices too would report every key twice.
bool selectRawKeyPresses(bool on)
{
    xcb_connection_t *connection = QX11Info::connection();
    struct {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } mask;
    mask.head.deviceid = XCB_INPUT_DEVICE_ALL_MASTER;
    mask.head.mask_len = 1;
    mask.mask = on ? XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS : 0;
    xcb_generic_error_t *error = xcb_request_check(
        connection, xcb_input_xi_select_events_checked(connection, QX11Info::appRootWindow(), 1, &mask.head));
    const bool ok = !error;
    std::free(error);
    return ok;
}

// The slave keyboards of the XTest extension ("Virtual core XTEST keyboard", one per master).
QVector<uint16_t> xtestKeyboards(xcb_connection_t *connection)
{
    QVector<uint16_t> ids;
    xcb_input_xi_query_device_reply_t *reply = xcb_input_xi_query_device_reply(
        connection, xcb_input_xi_query_device(connection, XCB_INPUT_DEVICE_ALL), nullptr);
    if (!reply)
        return ids;
    static const QByteArray suffix("XTEST keyboard");
    for (xcb_input_xi_device_info_iterator_t it = xcb_input_xi_query_device_infos_iterator(reply); it.rem;
         xcb_input_xi_device_info_next(&it)) {
        const xcb_input_xi_device_info_t *info = it.data;
        const QByteArray name(xcb_input_xi_device_info_name(info), xcb_input_xi_device_info_name_length(info));
        if (info->type == XCB_INPUT_DEVICE_TYPE_SLAVE_KEYBOARD && name.endsWith(suffix))
            ids.append(info->deviceid);
    }
    std::free(reply);
    return ids;
}

bool onX11GuiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()
        && QX11Info::isPlatformX11() && QX11Info::connection();
}

} // namespace

namespace KeyboardHook
{

int install(KeyDown onKeyDown)
{
    lastCallback = onKeyDown;
    if (filter) {
        filter->onKeyDown = std::move(onKeyDown);
        return Installed;
    }
    if (!onX11GuiThread())
        return NotX11;
    xcb_connection_t *connection = QX11Info::connection();
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection, &xcb_input_id);
    if (!extension || !extension->present || !haveXInput2(connection))
        return NoXInput2;
    if (!selectRawKeyPresses(true))
        return SelectRefused;
    filter = std::make_unique<RawKeyFilter>();
    filter->opcode = extension->major_opcode;
    filter->xtestKeyboards = xtestKeyboards(connection);
    filter->onKeyDown = std::move(onKeyDown);
    QCoreApplication::instance()->installNativeEventFilter(filter.get());
    return Installed;
}

bool uninstall()
{
    if (!filter)
        return false;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(filter.get());
    filter.reset();
    return onX11GuiThread() && selectRawKeyPresses(false);
}

int reinstall()
{
    // A selection removed and made again loses every raw press that the server handles in
    // between (about a millisecond, and an input method's commit asked for a reinstall at
    // nearly every word): the selection is made again over the one in place instead.
    if (!filter)
        return install(lastCallback);
    if (!onX11GuiThread())
        return NotX11;
    filter->onKeyDown = lastCallback;
    return selectRawKeyPresses(true) ? Installed : SelectRefused;
}

bool isInstalled()
{
    return bool(filter);
}

bool isRepeatedPress(int x11Keycode, unsigned long time)
{
    return filter && filter->takeRepeat(x11Keycode, xcb_timestamp_t(time));
}

void markOwnPress(int x11Keycode)
{
    if (filter)
        filter->markOwnPress(x11Keycode);
}

} // namespace KeyboardHook
