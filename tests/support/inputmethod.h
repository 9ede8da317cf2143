#pragma once

#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>

#include <memory>

// A real input method of the desktop on the test's display ($DISPLAY), on a session bus of its
// own, for a program whose home is given: IBus with its libpinyin engine, or fcitx5 with its
// pinyin, each switched to Chinese input from the start. What the program needs to use it is
// environment(). Everything it starts ends with it.
class InputMethod
{
public:
    enum Kind { IBus, Fcitx5 };

    explicit InputMethod(Kind kind);
    ~InputMethod();

    // Starts the bus and the input method, and waits until it takes keys; false (with why())
    // when it cannot run here.
    bool start(const QString &home);
    QString why() const { return m_why; }
    // QT_IM_MODULE, XMODIFIERS, the bus and the home the input method knows the program by.
    QProcessEnvironment environment() const;

    InputMethod(const InputMethod &) = delete;
    InputMethod &operator=(const InputMethod &) = delete;

private:
    bool startBus();
    bool startIBus();
    bool startFcitx5();
    // A command of the input method's own (ibus engine ...), in its environment.
    bool run(const QString &program, const QStringList &arguments, QString *output = nullptr);
    QProcessEnvironment processEnvironment() const;
    void stop();

    Kind m_kind;
    QString m_home;
    QString m_why;
    std::unique_ptr<QProcess> m_bus;
    QString m_busAddress;
    QString m_ibusAddress;
    std::unique_ptr<QProcess> m_daemon;
};
