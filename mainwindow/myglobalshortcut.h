#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtGui/QKeySequence>

#include <memory>

class SystemHotKey;

// One system-wide hot key made from the text of a key sequence ("ALT+Q"), for the boss key.
// activated() is emitted once per press, whichever window has the focus. Destroying the
// object releases the combination, so the next object may take another one.
class MyGlobalShortCut : public QObject
{
    Q_OBJECT

public:
    // The parent is not used: the object has none.
    explicit MyGlobalShortCut(const QString &keySequence, QObject *parent = nullptr);
    ~MyGlobalShortCut() override;

    // Registers (vk, modifier flags) of the sequence's first combination with the system;
    // false when the system refused it (another program holds it, or the key maps to 0).
    bool registerHotKey();
    bool unregisterHotKey();

    bool isRegistered() const;
    quint32 virtualKey() const;
    quint32 modifierFlags() const;
    // Identifier of the Windows hot key: the modifier flags XOR the virtual-key code.
    quint32 hotKeyId() const;

signals:
    void activated();

private:
    void onPressed(quint32 virtualKey, quint32 flags);

    QHash<QPair<quint32, quint32>, MyGlobalShortCut *> registry;
    std::unique_ptr<SystemHotKey> filter;
    QKeySequence sequence;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
};

// The hot-key table: Qt key to Windows virtual-key code, 0 for keys not in it. It keeps the
// table's odd values (comma gives 108, Print 42): stored settings and tests follow them.
quint32 qtKeyToVirtualKey(quint32 qtKey);
// Qt modifiers to the Windows hot-key flags: Alt 1, Ctrl 2, Shift 4, Meta (Windows) 8.
quint32 hotKeyModifiers(Qt::KeyboardModifiers modifiers);
