#include "platform/core/keycodemap.h"

namespace
{

struct Position {
    int evdev; // Linux input event code; the X keycode is this plus 8
    int virtualKey;
};

// By key position, as a Windows low-level hook reports it (keypad keys as with Num Lock on).
constexpr Position positions[] = {
    { 1, 27 }, // Esc
    { 2, 49 }, { 3, 50 }, { 4, 51 }, { 5, 52 }, { 6, 53 }, { 7, 54 }, { 8, 55 }, { 9, 56 }, { 10, 57 }, { 11, 48 },
    { 12, 189 }, // -
    { 13, 187 }, // =
    { 14, 8 }, // Backspace
    { 15, 9 }, // Tab
    { 16, 81 }, { 17, 87 }, { 18, 69 }, { 19, 82 }, { 20, 84 }, { 21, 89 }, { 22, 85 }, { 23, 73 }, { 24, 79 },
    { 25, 80 }, // Q W E R T Y U I O P
    { 26, 219 }, // [
    { 27, 221 }, // ]
    { 28, 13 }, // Return
    { 29, 162 }, // left Ctrl
    { 30, 65 }, { 31, 83 }, { 32, 68 }, { 33, 70 }, { 34, 71 }, { 35, 72 }, { 36, 74 }, { 37, 75 },
    { 38, 76 }, // A S D F G H J K L
    { 39, 186 }, // ;
    { 40, 222 }, // '
    { 41, 192 }, // `
    { 42, 160 }, // left Shift
    { 43, 220 }, // backslash
    { 44, 90 }, { 45, 88 }, { 46, 67 }, { 47, 86 }, { 48, 66 }, { 49, 78 }, { 50, 77 }, // Z X C V B N M
    { 51, 188 }, // ,
    { 52, 190 }, // .
    { 53, 191 }, // /
    { 54, 161 }, // right Shift
    { 55, 106 }, // keypad *
    { 56, 164 }, // left Alt
    { 57, 32 }, // Space
    { 58, 20 }, // Caps Lock
    { 59, 112 }, { 60, 113 }, { 61, 114 }, { 62, 115 }, { 63, 116 }, { 64, 117 }, { 65, 118 }, { 66, 119 }, { 67, 120 },
    { 68, 121 }, // F1 to F10
    { 69, 144 }, // Num Lock
    { 70, 145 }, // Scroll Lock
    { 71, 103 }, { 72, 104 }, { 73, 105 }, // keypad 7 8 9
    { 74, 109 }, // keypad -
    { 75, 100 }, { 76, 101 }, { 77, 102 }, // keypad 4 5 6
    { 78, 107 }, // keypad +
    { 79, 97 }, { 80, 98 }, { 81, 99 }, // keypad 1 2 3
    { 82, 96 }, // keypad 0
    { 83, 110 }, // keypad .
    { 86, 226 }, // the extra key of ISO keyboards (<>)
    { 87, 122 }, { 88, 123 }, // F11 F12
    { 96, 13 }, // keypad Enter
    { 97, 163 }, // right Ctrl
    { 98, 111 }, // keypad /
    { 99, 44 }, // Print Screen
    { 100, 165 }, // right Alt
    { 102, 36 }, // Home
    { 103, 38 }, // Up
    { 104, 33 }, // Page Up
    { 105, 37 }, // Left
    { 106, 39 }, // Right
    { 107, 35 }, // End
    { 108, 40 }, // Down
    { 109, 34 }, // Page Down
    { 110, 45 }, // Insert
    { 111, 46 }, // Delete
    { 113, 173 }, // Mute
    { 114, 174 }, // Volume Down
    { 115, 175 }, // Volume Up
    { 119, 19 }, // Pause
    { 122, 21 }, // Hangeul
    { 123, 25 }, // Hanja
    { 125, 91 }, // left Windows
    { 126, 92 }, // right Windows
    { 127, 93 }, // Menu
    { 163, 176 }, // next track
    { 164, 179 }, // play/pause
    { 165, 177 }, // previous track
    { 166, 178 }, // stop
    { 183, 124 }, { 184, 125 }, { 185, 126 }, { 186, 127 }, { 187, 128 }, { 188, 129 }, { 189, 130 }, { 190, 131 },
    { 191, 132 }, { 192, 133 }, { 193, 134 }, { 194, 135 }, // F13 to F24
};

constexpr int evdevOffset = 8;

} // namespace

namespace KeycodeMap
{

int virtualKeyForX11Keycode(int keycode)
{
    for (const Position &p : positions) {
        if (p.evdev + evdevOffset == keycode)
            return p.virtualKey;
    }
    return noVirtualKey;
}

QVector<int> x11KeycodesForVirtualKey(int virtualKey)
{
    QVector<int> keycodes;
    for (const Position &p : positions) {
        if (p.virtualKey == virtualKey)
            keycodes.append(p.evdev + evdevOffset);
    }
    return keycodes;
}

} // namespace KeycodeMap
