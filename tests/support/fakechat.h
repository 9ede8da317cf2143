#pragma once

#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

// One running fake chat program (tests/support/fakechat), found through XS_FAKE_CHAT.
class FakeChat
{
public:
    FakeChat();
    ~FakeChat(); // closes it

    // Starts it with its window titled title and the conversation transcript in its message
    // pane; true once it has shown its window. A window that takesFocus false asks the window
    // manager never to give it the focus.
    bool start(const QString &title, const QString &transcript, int timeoutMs = 10000, bool takesFocus = true);
    // Gives its window another title (as a chat that switched to another conversation).
    void retitle(const QString &title);
    // Ends it at once, as a chat that is closed by its user.
    void close();
    bool isRunning() const;

    // Its window's id.
    quint64 window() const;
    // What was sent with Alt+S, in order.
    QStringList posted() const;

    FakeChat(const FakeChat &) = delete;
    FakeChat &operator=(const FakeChat &) = delete;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint64 m_window = 0;
};
