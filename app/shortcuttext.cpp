/*
 * Reads shortcut text as a key sequence; one unknown key among its chords empties the whole
 * sequence.
 */
#include "app/shortcuttext.h"

QKeySequence shortcutSequence(const QString &text)
{
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    for (int i = 0; i < sequence.count(); ++i) {
        // Each entry packs modifiers and key into one int, so the modifiers are masked off before
        // comparing.
        if ((sequence[i] & ~static_cast<int>(Qt::KeyboardModifierMask)) == Qt::Key_unknown)
            return QKeySequence();
    }
    return sequence;
}
