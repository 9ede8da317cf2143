/*
 * Turns a line of test text into keystrokes by looking up each key in one table and deriving the
 * X11 keycode, virtual key, Qt key, text and held modifiers from its entry. The parser splits the
 * text into single characters and braced names and collects the named modifiers, then the stroke
 * builder fills in the rest. Any unknown part discards the whole result, so a caller gets either
 * all strokes or an empty list. A finished stroke can then be turned into the key press event used
 * for counting.
 */
#include "tests/support/keysequence.h"

#include "mainwindow/core/keycounter.h"
#include "platform/core/keycodemap.h"

#include <QtCore/QHash>

namespace
{

// One physical key: its Linux evdev code, its Qt key, and what it types without and with Shift.
// Empty texts mean that it types nothing.
struct KeyInfo {
    int evdev;
    int qtKey;
    QString text;
    QString shiftedText;
};

// The table is built on the first call and shared afterwards. Its names are case-sensitive, and
// printing keys are entered by their unshifted character only.
const QHash<QString, KeyInfo> &namedKeys()
{
    static const QHash<QString, KeyInfo> keys = [] {
        QHash<QString, KeyInfo> k;
        k.insert(QStringLiteral("BackSpace"), { 14, Qt::Key_Backspace, QStringLiteral("\b"), QStringLiteral("\b") });
        k.insert(QStringLiteral("Tab"), { 15, Qt::Key_Tab, QStringLiteral("\t"), QString() });
        k.insert(QStringLiteral("Return"), { 28, Qt::Key_Return, QStringLiteral("\r"), QStringLiteral("\r") });
        k.insert(QStringLiteral("KP_Enter"), { 96, Qt::Key_Enter, QStringLiteral("\r"), QStringLiteral("\r") });
        k.insert(QStringLiteral("Escape"), { 1, Qt::Key_Escape, QString(), QString() });
        k.insert(QStringLiteral("space"), { 57, Qt::Key_Space, QStringLiteral(" "), QStringLiteral(" ") });
        k.insert(QStringLiteral("Shift_L"), { 42, Qt::Key_Shift, QString(), QString() });
        k.insert(QStringLiteral("Shift_R"), { 54, Qt::Key_Shift, QString(), QString() });
        k.insert(QStringLiteral("Control_L"), { 29, Qt::Key_Control, QString(), QString() });
        k.insert(QStringLiteral("Control_R"), { 97, Qt::Key_Control, QString(), QString() });
        k.insert(QStringLiteral("Alt_L"), { 56, Qt::Key_Alt, QString(), QString() });
        k.insert(QStringLiteral("Alt_R"), { 100, Qt::Key_Alt, QString(), QString() });
        k.insert(QStringLiteral("Super_L"), { 125, Qt::Key_Super_L, QString(), QString() });
        k.insert(QStringLiteral("Super_R"), { 126, Qt::Key_Super_R, QString(), QString() });
        k.insert(QStringLiteral("Caps_Lock"), { 58, Qt::Key_CapsLock, QString(), QString() });
        k.insert(QStringLiteral("Insert"), { 110, Qt::Key_Insert, QString(), QString() });
        k.insert(QStringLiteral("Delete"), { 111, Qt::Key_Delete, QString(), QString() });
        k.insert(QStringLiteral("Home"), { 102, Qt::Key_Home, QString(), QString() });
        k.insert(QStringLiteral("End"), { 107, Qt::Key_End, QString(), QString() });
        k.insert(QStringLiteral("Prior"), { 104, Qt::Key_PageUp, QString(), QString() });
        k.insert(QStringLiteral("Next"), { 109, Qt::Key_PageDown, QString(), QString() });
        k.insert(QStringLiteral("Left"), { 105, Qt::Key_Left, QString(), QString() });
        k.insert(QStringLiteral("Up"), { 103, Qt::Key_Up, QString(), QString() });
        k.insert(QStringLiteral("Right"), { 106, Qt::Key_Right, QString(), QString() });
        k.insert(QStringLiteral("Down"), { 108, Qt::Key_Down, QString(), QString() });
        k.insert(QStringLiteral("KP_Add"), { 78, Qt::Key_Plus, QStringLiteral("+"), QStringLiteral("+") });
        k.insert(QStringLiteral("KP_Subtract"), { 74, Qt::Key_Minus, QStringLiteral("-"), QStringLiteral("-") });
        k.insert(QStringLiteral("KP_Multiply"), { 55, Qt::Key_Asterisk, QStringLiteral("*"), QStringLiteral("*") });
        k.insert(QStringLiteral("KP_Divide"), { 98, Qt::Key_Slash, QStringLiteral("/"), QStringLiteral("/") });
        k.insert(QStringLiteral("KP_Decimal"), { 83, Qt::Key_Period, QStringLiteral("."), QStringLiteral(".") });
        // Indexed by digit, since the keypad's codes run by rows from the top: KP_3 takes
        // keypad[3] = 81, which becomes X11 keycode 89. The Qt key is the same as that of the
        // digit in the main block.
        const int keypad[] = { 82, 79, 80, 81, 75, 76, 77, 71, 72, 73 };
        for (int digit = 0; digit <= 9; ++digit) {
            const QString t = QString::number(digit);
            k.insert(QStringLiteral("KP_%1").arg(digit), { keypad[digit], Qt::Key_0 + digit, t, t });
        }
        // F1 to F10 are consecutive, but F11 and F12 are 87 and 88, so the codes cannot be
        // computed from the number.
        const int fkeys[] = { 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 87, 88 };
        for (int f = 1; f <= 12; ++f)
            k.insert(QStringLiteral("F%1").arg(f), { fkeys[f - 1], Qt::Key_F1 + f - 1, QString(), QString() });

        // The printing keys of the main block, by the character they type.
        const char *rows = "1234567890-=qwertyuiop[]asdfghjkl;'`\\zxcvbnm,./";
        const char *shifted = "!@#$%^&*()_+QWERTYUIOP{}ASDFGHJKL:\"~|ZXCVBNM<>?";
        // Runs in parallel with the two strings above, 47 entries each; a key added to one must be
        // added at the same place in all three. For example, index 24 is "a", "A" and code 30. The
        // codes skip numbers between rows, where keys such as Tab and the left Shift lie.
        const int evdev[] = { 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
            30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53 };
        for (int i = 0; rows[i]; ++i) {
            const QChar c = QLatin1Char(rows[i]);
            // Qt numbers letter keys by their capitals and these other keys by their ASCII code:
            // "q" gives Key_A + 16 = Key_Q, and ";" gives 59. Shift does not change it, so Shift
            // with "1" keeps Key_1 and only the text becomes "!".
            const int qtKey = c.isLetter() ? Qt::Key_A + (c.unicode() - 'a') : c.unicode();
            k.insert(QString(c), { evdev[i], qtKey, QString(c), QString(QLatin1Char(shifted[i])) });
        }
        return k;
    }();
    return keys;
}

struct Modifier {
    const char *name;
    const char *keyName;
    Qt::KeyboardModifier modifier;
};

// The order here is the pressing order, whatever order the test wrote: "{Alt+Shift+q}" holds
// Shift, then Alt. Each key name must exist in namedKeys(), as its keycode is taken from there
// without a check.
const Modifier modifiers[] = {
    { "Shift", "Shift_L", Qt::ShiftModifier },
    { "Ctrl", "Control_L", Qt::ControlModifier },
    { "Alt", "Alt_L", Qt::AltModifier },
    { "Super", "Super_L", Qt::MetaModifier },
};

// Expects the modifiers from the braces to be in the stroke already and fills in the rest. Gives
// false for a name not in the table, such as "!" or "<", which are written "{Shift+1}" and
// "{Shift+,}".
bool makeStroke(const QString &name, KeyStroke &stroke)
{
    const QHash<QString, KeyInfo> &keys = namedKeys();
    QString keyName = name;
    // "A" is looked up as "a" with Shift added, in braces too, so "{Ctrl+A}" holds both Ctrl and
    // Shift. Longer names such as "Up" are left alone.
    if (name.size() == 1 && name[0].isUpper() && name[0].unicode() < 128) {
        keyName = name.toLower();
        stroke.modifiers |= Qt::ShiftModifier;
    }
    if (name == QStringLiteral(" "))
        keyName = QStringLiteral("space");
    const auto it = keys.constFind(keyName);
    if (it == keys.constEnd())
        return false;
    stroke.name = name;
    // X11 keycodes are the evdev codes plus 8: "a" is 30, so 38.
    stroke.x11Keycode = it->evdev + 8;
    stroke.virtualKey = KeycodeMap::virtualKeyForX11Keycode(stroke.x11Keycode);
    stroke.qtKey = it->qtKey;
    const bool shift = stroke.modifiers & Qt::ShiftModifier;
    // With Ctrl, Alt or Super held the key types no text, even if Shift is held too. This has to
    // come after the upper-case step, which may have added Shift.
    stroke.text = (stroke.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        ? QString()
        : (shift ? it->shiftedText : it->text);
    for (const Modifier &m : modifiers) {
        if (stroke.modifiers & m.modifier) {
            const int keycode = keys.value(QLatin1String(m.keyName)).evdev + 8;
            stroke.heldX11Keycodes.append(keycode);
            stroke.heldVirtualKeys.append(KeycodeMap::virtualKeyForX11Keycode(keycode));
        }
    }
    return true;
}

} // namespace

QList<KeyStroke> keySequence(const QString &keys)
{
    QList<KeyStroke> strokes;
    for (int i = 0; i < keys.size(); ++i) {
        KeyStroke stroke;
        QString name = keys.mid(i, 1);
        if (keys[i] == QLatin1Char('{')) {
            const int close = keys.indexOf(QLatin1Char('}'), i + 1);
            if (close < 0)
                return {};
            // The last part is the key and the ones before it are modifiers: "{Alt+q}" gives "q"
            // with Alt. A plus sign cannot be named directly, since "{+}" splits into empty parts
            // and fails; "{Shift+=}" or "{KP_Add}" types one.
            QStringList parts = keys.mid(i + 1, close - i - 1).split(QLatin1Char('+'));
            name = parts.takeLast();
            for (const QString &part : qAsConst(parts)) {
                bool known = false;
                for (const Modifier &m : modifiers) {
                    if (part.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0) {
                        stroke.modifiers |= m.modifier;
                        known = true;
                    }
                }
                if (!known)
                    return {};
            }
            // Moves to the closing brace, so the loop's step goes on with the character after it.
            i = close;
        }
        if (!makeStroke(name, stroke))
            return {};
        strokes.append(stroke);
    }
    return strokes;
}

EntryEvent entryKeyEvent(const KeyStroke &stroke, bool autoRepeat)
{
    // The held modifiers are not copied; they show only through the text, so "{Ctrl+a}" arrives as
    // Key_A with no text.
    EntryEvent e;
    e.type = EntryEvent::KeyPress;
    e.key = stroke.qtKey;
    e.text = stroke.text;
    e.autoRepeat = autoRepeat;
    e.virtualKey = stroke.virtualKey;
    return e;
}
