#pragma once

#include <functional>

// The system-wide keyboard hook: every key-down of the whole display, before the focused
// window or its input method sees it, handed to one callback with the key's Windows
// virtual-key code. The callback runs synchronously on the GUI thread; keys are only
// watched, never taken away from anyone.
//
// On X11 the hook is a selection of XInput2 raw key presses on Qt's own connection, read in
// a native event filter. Raw events carry no auto-repeat: the entry pane counts repeated key
// presses from its own key events, and the hook tells which presses were repeats. Without an
// X11 display (offscreen, Wayland) install() fails with a code and the program's fallback
// counting runs.
//
// Keys that the program itself synthesises (the chat windows' paste, send, copy keys) are
// marked before they are sent and not reported: the user did not strike them. Keys that other
// programs synthesise through XTest are reported like any other.
namespace KeyboardHook
{
using KeyDown = std::function<void(int virtualKey)>;

// Error codes of install() and reinstall(); 0 is a working hook.
enum Error {
    Installed = 0,
    NotX11 = 1, // the application does not run on an X11 display
    NoXInput2 = 2, // the server lacks XInput 2
    SelectRefused = 3, // the server refused the selection of raw key presses
};

// Installs the hook with this callback (replacing an earlier callback when the hook is
// already installed). Returns 0 only when keys will be delivered.
int install(KeyDown onKeyDown);
// Removes the hook; true when it was installed and is now removed.
bool uninstall();
// Makes sure the hook is in place with the last callback: an installed hook's selection is
// made again over the one in place, so no key that comes meanwhile is lost; a hook that was
// never installed (or whose install failed) is installed.
int reinstall();
bool isInstalled();
// Whether the key press of this X keycode and server time (a key event's native scan code
// and time stamp) repeated a held key: the server sent it with no raw press. True once per
// press; false when no hook is installed.
bool isRepeatedPress(int x11Keycode, unsigned long time);
// The program is about to synthesise a press of this X keycode: its raw press, which comes
// from an XTest device within a few seconds, is not reported.
void markOwnPress(int x11Keycode);
} // namespace KeyboardHook
