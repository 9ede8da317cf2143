#pragma once

#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

typedef struct _XDisplay Display;

// The built program (XS_TEST_PROGRAM) as a user starts it, sealed: in a program folder of its
// own with the data folders and its modules beside it, as installed, with a home, settings and
// runtime folder that are not the user's, and keys straight from the keyboard (no input method
// of the desktop, unless the test gives it one). Another program (a benchmark's yardstick) can be started the same way.
class SealedProgram
{
public:
    explicit SealedProgram(const QString &program = qEnvironmentVariable("XS_TEST_PROGRAM"));
    ~SealedProgram(); // ends it

    // Makes the program folder and its home, so a test can put its files there before the start.
    bool prepare();
    QString folder() const;
    QString home() const;
    // Variables set for the program over its sealed ones (an input method's, for one).
    void addEnvironment(const QProcessEnvironment &env) { m_extraEnvironment.insert(env); }
    // myApp's settings into the program folder's settings file.
    bool writeSettings() const;
    bool start();
    QProcess &process() { return m_process; }
    // What it wrote to its standard output and error so far.
    QString output();

    // Its main window on the display: viewable, of its process, its title beginning with
    // titlePrefix; 0 while there is none. Without a window manager the top-level windows are
    // the root's children.
    unsigned long findWindow(Display *x, const QString &titlePrefix) const;
    unsigned long waitForWindow(Display *x, const QString &titlePrefix, int timeoutMs = 60000) const;
    // Waits for that window, raises it and gives it the keyboard's focus; 0 when none came.
    unsigned long waitForWindowInFront(Display *x, const QString &titlePrefix) const;
    // A window's title: _NET_WM_NAME, else WM_NAME.
    static QString windowTitle(Display *x, unsigned long window);

    SealedProgram(const SealedProgram &) = delete;
    SealedProgram &operator=(const SealedProgram &) = delete;

private:
    QString m_program;
    QTemporaryDir m_dir;
    QProcess m_process;
    QProcessEnvironment m_extraEnvironment;
};

// The user and system CPU time that process `pid` has used, in clock ticks; -1 when it cannot
// be read.
qint64 cpuTicks(qint64 pid);

// A memory figure of process `pid` from /proc ("VmRSS:" resident now, "VmHWM:" resident at the
// peak), in kilobytes; -1 when it cannot be read.
qint64 memoryKb(qint64 pid, const char *field);
