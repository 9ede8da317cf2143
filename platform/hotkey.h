#pragma once

#include <QtCore/QtGlobal>

#include <functional>
#include <memory>

// One system-wide hot key: a key with modifiers that fires while any window of the display
// has the focus. Keys are Windows virtual-key codes and modifiers the Windows hot-key flags
// (1 Alt, 2 Ctrl, 4 Shift, 8 Windows), the terms the settings and MyGlobalShortCut use.
//
// On X11 the combination is grabbed on the root window with XGrabKey, once more with each of
// Caps Lock and Num Lock (and both) added, so those locks do not disarm it. A combination
// another client holds is refused by the server; grab() then undoes its partial grabs and
// says so.
class SystemHotKey
{
public:
    enum Result {
        Grabbed = 0,
        Refused = 1, // another client holds the combination (BadAccess)
        NoSuchKey = 2, // no key of the keyboard gives this virtual-key code (or the code is 0)
        Unavailable = 3, // not on an X11 display
    };
    static constexpr quint32 altFlag = 1;
    static constexpr quint32 controlFlag = 2;
    static constexpr quint32 shiftFlag = 4;
    static constexpr quint32 winFlag = 8;

    // Runs on the GUI thread once per press of the combination (auto-repeat is not a press).
    explicit SystemHotKey(std::function<void(quint32 virtualKey, quint32 modifierFlags)> onPressed);
    ~SystemHotKey(); // ungrabs

    Result grab(quint32 virtualKey, quint32 modifierFlags);
    // True when a grabbed combination was released.
    bool ungrab();
    bool isGrabbed() const;

    SystemHotKey(const SystemHotKey &) = delete;
    SystemHotKey &operator=(const SystemHotKey &) = delete;

private:
    class Private;
    std::unique_ptr<Private> d;
};
