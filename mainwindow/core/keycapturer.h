#pragma once

#include <QtCore/QObject>

// The process-wide relay of the keyboard hook: getKey carries each hooked key-down's
// virtual-key code, by a direct connection, into the main window's countKey.
class KeyCapturer : public QObject
{
    Q_OBJECT

public:
    // Created by whoever needs it first (the hook or the main window's connection);
    // never deleted.
    static KeyCapturer *instance();
    static bool exists();

    KeyCapturer();
    ~KeyCapturer() override;

signals:
    void getKey(int virtualKey);
};
