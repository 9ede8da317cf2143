#pragma once

#include <QtCore/QVector>

// Key positions of the X server (evdev codes + 8, the keycodes of every current X server)
// against the Windows virtual-key codes the counting rules are written in. Pure numbers, so
// the counting logic and the tests use it without any X include.
namespace KeycodeMap
{
// Virtual-key code Windows gives a low-level hook for this key: left and right Shift,
// Ctrl, Alt and Windows keys, the keypad digits and operators stay apart; keypad Enter
// gives 13 like Return, as on Windows. Keys Windows has no code for give 255.
int virtualKeyForX11Keycode(int keycode);

// The keycodes whose key gives this virtual-key code (Return and keypad Enter both give 13);
// empty when no key does.
QVector<int> x11KeycodesForVirtualKey(int virtualKey);

constexpr int noVirtualKey = 255;
} // namespace KeycodeMap

// The Windows virtual-key codes that the counting rules name.
namespace VirtualKey
{
constexpr int Backspace = 8; // VK_BACK
constexpr int Tab = 9; // VK_TAB
constexpr int Return = 13; // VK_RETURN, keypad Enter as well
constexpr int Space = 32; // VK_SPACE
constexpr int LeftWindows = 91; // VK_LWIN
constexpr int LeftShift = 160; // VK_LSHIFT
constexpr int LeftControl = 162; // VK_LCONTROL
constexpr int LeftAlt = 164; // VK_LMENU
} // namespace VirtualKey
