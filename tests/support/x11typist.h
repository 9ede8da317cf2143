#pragma once

#include "tests/support/keysequence.h"

#include <QtCore/QString>
#include <QtCore/QVector>

#include <optional>

typedef struct _XDisplay Display;

// Types text through XTest on a display as a typist with a keyboard and an input method
// would: the printing keys of the keyboard by their keys (Shift included), every other
// character as one key whose symbol is that character, as an input method's commit arrives.
// Those keys are keycodes that the keymap leaves unused (or gives to vendor keys no text is
// typed with); they get their own symbols back when the typist goes.
class X11Typist
{
public:
    explicit X11Typist(Display *x);
    ~X11Typist();

    // Whether the keymap has keycodes to spare.
    bool ready() const { return !m_spareKeycodes.isEmpty(); }
    // Types the text, keyGapMs after each key (events are processed meanwhile); should the
    // spare keycodes run out, in parts, each after the last one has been read. Returns the
    // milliseconds from the first key to the last.
    qint64 type(const QString &text, int keyGapMs = defaultKeyGapMs());
    // Types the text as xdotool's "type" does: each character that has no key of the keyboard
    // gets one spare keycode mapped just before its key and unmapped again after it. Every
    // such change of the keymap makes each client (the window manager too) read the keymap
    // again, which keeps a manager busy for a while after the last key.
    void typeRemappingEachKey(const QString &text, int keyGapMs = defaultKeyGapMs());
    // One stroke of the keyboard, its held keys a moment before the key.
    void tap(const KeyStroke &stroke);

    // A fast typist's pace, or XS_TEST_KEY_GAP_MS: a build that runs several times slower (the
    // sanitizer build) is given more time per key, as keys faster than the program reads them
    // reach it in batches.
    static int defaultKeyGapMs();
    // The keyboard's stroke of a character, if it has one.
    static std::optional<KeyStroke> keyboardStroke(QChar c);

    X11Typist(const X11Typist &) = delete;
    X11Typist &operator=(const X11Typist &) = delete;

private:
    void mapSpareKeycodes(const QVector<uint> &keysyms);
    void writeMapping(const QVector<unsigned long> &map, int spareCount);
    void tapKeycode(int keycode);

    Display *m_x;
    int m_minKeycode = 0;
    int m_perKeycode = 0;
    QVector<unsigned long> m_map; // the keymap as it was, to be put back
    QVector<int> m_spareKeycodes;
};
