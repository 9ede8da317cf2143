#pragma once

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

// Debian's openbox on the test's display, for the tests of what differs when a window manager
// runs (client lists, frames, activation, iconifying). Each test program that needs one starts
// its own and stops it again: the X11 tests take the display one at a time, and the next one
// may want a bare display. Openbox keeps its cache and settings in a folder of its own.
class WindowManager
{
public:
    WindowManager();
    ~WindowManager(); // stops it

    // True once openbox manages the display (its start-up has finished).
    bool start(int timeoutMs = 10000);
    // Ends it and waits until it has let go of the windows it managed.
    void stop();
    bool isRunning() const;
    // Starts or stops it as a test case wants; true when it then runs as wanted.
    bool setRunning(bool running);

    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
};
