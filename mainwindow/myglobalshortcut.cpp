/*
 * Turns the text of a key sequence into a virtual-key code and modifier flags and holds that pair
 * as a system hot key through SystemHotKey. Construction registers the pair at once, and
 * destruction gives it up. A press comes back through the callback given to the filter, is looked
 * up in the registry and leaves as activated(). The key and modifiers stored by registerHotKey()
 * also feed the getters, which convert them anew on each call.
 */
#include "mainwindow/myglobalshortcut.h"

#include "platform/hotkey.h"

#include <QtCore/QDebug>

quint32 qtKeyToVirtualKey(quint32 qtKey)
{
    // For space, digits and capital letters Qt's codes equal the Windows ones, for example 65 for
    // A.
    if (qtKey == Qt::Key_Space || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;
    // Both ranges are consecutive, so the offset carries over: F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Comma:
        return 108;
    case Qt::Key_Minus:
        return 109;
    case Qt::Key_Slash:
        return 111;
    case Qt::Key_Escape:
        return 27;
    // Qt reports Shift+Tab as Backtab, but it is the same physical key.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_Print:
        return 42;
    case Qt::Key_Clear:
        return 12;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    default:
        return 0;
    }
}

// The flags add up, so Ctrl+Alt gives 2 + 1 = 3. Other modifier bits, such as the keypad's, are
// dropped.
quint32 hotKeyModifiers(Qt::KeyboardModifiers modifiers)
{
    quint32 flags = 0;
    if (modifiers & Qt::AltModifier)
        flags |= SystemHotKey::altFlag;
    if (modifiers & Qt::ControlModifier)
        flags |= SystemHotKey::controlFlag;
    if (modifiers & Qt::ShiftModifier)
        flags |= SystemHotKey::shiftFlag;
    if (modifiers & Qt::MetaModifier)
        flags |= SystemHotKey::winFlag;
    return flags;
}

// The callback captures this but is merely stored here; the grab waits for the constructor's body,
// when all members exist. The filter is declared after the registry and so destroyed before it,
// which keeps the callback from reaching a dead registry.
MyGlobalShortCut::MyGlobalShortCut(const QString &keySequence, QObject *)
    : QObject(nullptr)
    , filter(std::make_unique<SystemHotKey>([this](quint32 vk, quint32 flags) { onPressed(vk, flags); }))
    , sequence(keySequence, QKeySequence::NativeText)
{
    registerHotKey();
}

MyGlobalShortCut::~MyGlobalShortCut()
{
    unregisterHotKey();
}

bool MyGlobalShortCut::registerHotKey()
{
    constexpr int modifierBits = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (sequence.isEmpty()) {
        key = 0;
        modifiers = Qt::NoModifier;
    } else {
        // Later combinations of the sequence are ignored.
        const int combination = sequence[0];
        // Qt packs key and modifiers into one integer. "ALT+Q" splits into key 81 and Alt, which
        // become the pair (81, 1).
        key = combination & ~modifierBits;
        modifiers = Qt::KeyboardModifiers(combination & modifierBits);
    }
    const quint32 vk = qtKeyToVirtualKey(quint32(key));
    const quint32 flags = hotKeyModifiers(modifiers);
    // Only the newest pair stays in the registry, so onPressed() ignores a press reported for an
    // earlier one. The entry is made before the grab, ready for the first press.
    registry.clear();
    registry.insert(qMakePair(vk, flags), this);
    const SystemHotKey::Result result = filter->grab(vk, flags);
    if (result != SystemHotKey::Grabbed) {
        // A refusal is not silent: the log now says why the boss key is silent.
        qDebug().noquote() << QStringLiteral("注册全局热键失败：%1 (vk %2, 修饰键 %3, 原因 %4)")
                                  .arg(sequence.toString(QKeySequence::PortableText))
                                  .arg(vk)
                                  .arg(flags)
                                  .arg(int(result));
    }
    return result == SystemHotKey::Grabbed;
}

bool MyGlobalShortCut::unregisterHotKey()
{
    return filter->ungrab();
}

bool MyGlobalShortCut::isRegistered() const
{
    return filter->isGrabbed();
}

quint32 MyGlobalShortCut::virtualKey() const
{
    return qtKeyToVirtualKey(quint32(key));
}

quint32 MyGlobalShortCut::modifierFlags() const
{
    return hotKeyModifiers(modifiers);
}

// For Alt+Q this is 1 XOR 81 = 80.
quint32 MyGlobalShortCut::hotKeyId() const
{
    return modifierFlags() ^ virtualKey();
}

// A pair not in the registry yields a null pointer, and nothing is emitted.
void MyGlobalShortCut::onPressed(quint32 vk, quint32 flags)
{
    if (registry.value(qMakePair(vk, flags)))
        emit activated();
}
