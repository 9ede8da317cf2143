#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <functional>
#include <optional>

// The window services the chat-window integration drives other programs' windows with: the
// list of top-level windows, their titles and state, showing, minimising and activating one,
// and keys and clicks synthesised as if typed by the user. Handles are the display's own
// window ids; 0 is no window. A window can close at any moment: every call on one that has
// gone answers "no" (false, nothing) and does nothing else.
//
// The X11 implementation is made by createWindowServices() (platform/windowservices.h);
// UnavailableWindowServices below serves where there is no X11 display.
using WindowHandle = quint64;

struct TopLevelWindow {
    WindowHandle handle = 0;
    QString title;
    // The title's length in UTF-16 units: a character outside the basic plane counts twice.
    int titleLength = 0;
    bool visible = false;
    bool enabled = false;
};

// Titles are cut to this many UTF-16 units (never inside a surrogate pair): what a buffer of
// 10,000 wide characters holds, and a bound on what another program can make us read.
constexpr int maxWindowTitleLength = 9999;
QString boundedWindowTitle(const QString &title);

// A title property of a window as the display gave it: what it says its bytes are, its
// format (bits a unit) and its bytes.
struct TitleProperty {
    enum Type { Missing, Utf8, CompoundText, Other }; // Other: STRING and anything a client calls otherwise
    Type type = Missing;
    int format = 0;
    QByteArray bytes;
};
// Compound text with escape sequences as text (Xlib converts it); nothing when it cannot.
using CompoundTextDecoder = std::function<std::optional<QString>(const QByteArray &bytes)>;
// A window's title, bounded: _NET_WM_NAME when it is UTF-8 of 8-bit units, else WM_NAME read by
// its type (UTF-8; compound text, which is Latin-1 without escape sequences and through
// `compound` with them; ICCCM's STRING, and anything else, as Latin-1); empty without either.
QString decodeWindowTitle(
    const TitleProperty &netWmName, const TitleProperty &wmName, const CompoundTextDecoder &compound);

class WindowServices
{
public:
    virtual ~WindowServices();

    // Every top-level window, the top of the stacking order first.
    virtual QVector<TopLevelWindow> topLevelWindows() = 0;
    // The current title of one window; nothing when the window has gone.
    virtual std::optional<QString> windowTitle(WindowHandle window) = 0;
    virtual bool isVisible(WindowHandle window) = 0;
    virtual bool isEnabled(WindowHandle window) = 0;
    // The window that has the keyboard focus (the top-level one); 0 for none or unknown.
    virtual WindowHandle activeWindow() = 0;

    // Shows the window again when it was minimised.
    virtual bool showNormal(WindowHandle window) = 0;
    virtual bool minimize(WindowHandle window) = 0;
    // Raises the window and gives it the keyboard focus.
    virtual bool activate(WindowHandle window) = 0;

    // Keys by Windows virtual-key code (9 Tab, 17 Ctrl, 18 Alt, 65 to 90 the letters ...),
    // delivered to whatever window has the focus.
    virtual bool keyDown(int virtualKey) = 0;
    virtual bool keyUp(int virtualKey) = 0;
    // The mouse pointer, in screen coordinates, and its left button.
    virtual bool setCursorPosition(const QPoint &position) = 0;
    virtual bool leftButtonDown() = 0;
    virtual bool leftButtonUp() = 0;

    // The window with its frame, in screen coordinates.
    virtual std::optional<QRect> windowRect(WindowHandle window) = 0;
    // The client area, at (0, 0): its size.
    virtual std::optional<QRect> clientRect(WindowHandle window) = 0;
};

// Where there is no X11 display: no windows, and every call refused.
class UnavailableWindowServices final : public WindowServices
{
public:
    QVector<TopLevelWindow> topLevelWindows() override;
    std::optional<QString> windowTitle(WindowHandle window) override;
    bool isVisible(WindowHandle window) override;
    bool isEnabled(WindowHandle window) override;
    WindowHandle activeWindow() override;
    bool showNormal(WindowHandle window) override;
    bool minimize(WindowHandle window) override;
    bool activate(WindowHandle window) override;
    bool keyDown(int virtualKey) override;
    bool keyUp(int virtualKey) override;
    bool setCursorPosition(const QPoint &position) override;
    bool leftButtonDown() override;
    bool leftButtonUp() override;
    std::optional<QRect> windowRect(WindowHandle window) override;
    std::optional<QRect> clientRect(WindowHandle window) override;
};
