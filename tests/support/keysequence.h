#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtCore/qnamespace.h>

struct EntryEvent;

// Keys with a text form, so a test reads like typing: "ni hao{BackSpace}" is the keys n, i,
// Space, h, a, o and Backspace. Braces name a key by its X keysym name ({Return}, {KP_Enter},
// {Shift_R}, {KP_3}, {F4}); "{Alt+q}" holds the named modifiers (Shift, Ctrl, Alt, Super)
// around the key; an upper-case letter is the letter with Shift held. Each stroke carries the
// facts every layer wants: the virtual-key code (hook), the Qt key and text (entry pane),
// the X keycode (XTest).
struct KeyStroke {
    QString name;
    int virtualKey = 0;
    int qtKey = 0;
    QString text; // what the key types with the modifiers held (empty for non-printing keys)
    int x11Keycode = 0;
    Qt::KeyboardModifiers modifiers;
    // Held around the key, in pressing order.
    QVector<int> heldX11Keycodes;
    QVector<int> heldVirtualKeys;
};

// Every stroke of the text; an unknown name in braces makes the whole result empty.
QList<KeyStroke> keySequence(const QString &keys);

// The entry pane's key press of a stroke, as the key counting receives it.
EntryEvent entryKeyEvent(const KeyStroke &stroke, bool autoRepeat = false);
