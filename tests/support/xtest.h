#pragma once

#include "tests/support/keysequence.h"

#include <QtTest/QtTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

// One stroke as the keyboard makes it, through XTest on the connection x: the held keys go
// down, the key goes down and up, the held keys come up, in reverse order. With heldPauseMs
// the held keys have that long (events processed meanwhile) before the key follows, as a
// typist's Shift goes down a moment before the letter.
inline void fakeStroke(Display *x, const KeyStroke &stroke, int heldPauseMs = 0)
{
    for (const int held : stroke.heldX11Keycodes)
        XTestFakeKeyEvent(x, unsigned(held), True, CurrentTime);
    if (heldPauseMs > 0 && !stroke.heldX11Keycodes.isEmpty()) {
        XSync(x, False);
        QTest::qWait(heldPauseMs);
    }
    XTestFakeKeyEvent(x, unsigned(stroke.x11Keycode), True, CurrentTime);
    XTestFakeKeyEvent(x, unsigned(stroke.x11Keycode), False, CurrentTime);
    for (int i = stroke.heldX11Keycodes.size() - 1; i >= 0; --i)
        XTestFakeKeyEvent(x, unsigned(stroke.heldX11Keycodes[i]), False, CurrentTime);
    XSync(x, False);
}
