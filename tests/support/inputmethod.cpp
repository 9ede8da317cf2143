/*
 * Runs a private D-Bus session daemon and, on it, either IBus or fcitx5 as child processes, and
 * tells a client program which variables lead to them. Starting stores the home, launches the bus,
 * reads its address, then launches the input method and polls it until it responds; a failed step
 * leaves its reason in m_why. Two environments are kept apart: the full one for the helper
 * processes here, and a small set for the client. Stopping goes the other way round, input method
 * first and bus last, and also runs from the destructor.
 */
#include "tests/support/inputmethod.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

namespace
{

// Creates the parent folder first, because QFile does not make missing folders; an existing file
// is replaced. A failed mkpath shows up as a failed open, and a partly accepted write counts as
// failure too.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// Waits for `ready` in slices, up to timeoutMs.
template <class Ready>
bool waitFor(Ready ready, int timeoutMs)
{
    // The condition is checked at least once, even with a limit of 0. The limit is looked at only
    // between checks, so a slow check can overrun it: one that begins at 19.9 s of 20 s and
    // succeeds later still gives true.
    QElapsedTimer waited;
    waited.start();
    while (!ready()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QThread::msleep(100);
    }
    return true;
}

} // namespace

InputMethod::InputMethod(Kind kind)
    : m_kind(kind)
{
}

InputMethod::~InputMethod()
{
    stop();
}

QProcessEnvironment InputMethod::processEnvironment() const
{
    // Starts from the system's variables and moves the home and the XDG folders under m_home, so
    // the input method's settings, data and cache are looked up there. The bus address is added
    // only once known, because startBus() calls this before there is one.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    if (!m_busAddress.isEmpty())
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    return env;
}

QProcessEnvironment InputMethod::environment() const
{
    // Starts empty, not from the system's variables, so a process given this set alone would have
    // no PATH or DISPLAY.
    QProcessEnvironment env;
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    if (m_kind == IBus) {
        env.insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("ibus"));
        env.insert(QStringLiteral("XMODIFIERS"), QStringLiteral("@im=ibus"));
        if (!m_ibusAddress.isEmpty())
            env.insert(QStringLiteral("IBUS_ADDRESS"), m_ibusAddress);
    } else {
        env.insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("fcitx"));
        env.insert(QStringLiteral("XMODIFIERS"), QStringLiteral("@im=fcitx"));
    }
    return env;
}

bool InputMethod::run(const QString &program, const QStringList &arguments, QString *output)
{
    // Blocks for up to 10 s; a program that cannot be started or hangs gives false and leaves
    // `output` untouched. After a normal finish `output` is filled even if the exit code is not 0,
    // and holds stderr as well as stdout.
    QProcess process;
    process.setProcessEnvironment(processEnvironment());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAll()).trimmed();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool InputMethod::start(const QString &home)
{
    // The home must be set before anything starts, since processEnvironment() builds every path
    // from it. The bus comes next because the input method needs its address.
    m_home = home;
    if (!startBus())
        return false;
    return m_kind == IBus ? startIBus() : startFcitx5();
}

bool InputMethod::startBus()
{
    m_bus = std::make_unique<QProcess>();
    m_bus->setProcessEnvironment(processEnvironment());
    // Without forking, the daemon stays the direct child that stop() can terminate. The 1 is the
    // file descriptor for the address, stdout, which is read below.
    m_bus->start(QStringLiteral("dbus-daemon"),
        { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1") });
    if (!m_bus->waitForStarted(10000)) {
        m_why = QStringLiteral("dbus-daemon does not start");
        return false;
    }
    // Waits for a whole line, not just some bytes, so a half-written address is never taken. With
    // nothing after 10 s the line read is empty, which is the failure below.
    QElapsedTimer waited;
    waited.start();
    while (!m_bus->canReadLine() && waited.elapsed() < 10000)
        m_bus->waitForReadyRead(100);
    m_busAddress = QString::fromLocal8Bit(m_bus->readLine()).trimmed();
    if (m_busAddress.isEmpty()) {
        m_why
            = QStringLiteral("dbus-daemon gives no address: ") + QString::fromLocal8Bit(m_bus->readAllStandardError());
        return false;
    }
    return true;
}

bool InputMethod::startIBus()
{
    m_daemon = std::make_unique<QProcess>();
    m_daemon->setProcessEnvironment(processEnvironment());
    m_daemon->setProcessChannelMode(QProcess::ForwardedChannels);
    // In the foreground, so it ends with the test; no panel: the candidates need no window.
    m_daemon->start(QStringLiteral("ibus-daemon"),
        { QStringLiteral("--replace"), QStringLiteral("--xim"), QStringLiteral("--panel=disable"),
            QStringLiteral("--emoji-extension=disable") });
    if (!m_daemon->waitForStarted(10000)) {
        m_why = QStringLiteral("ibus-daemon does not start");
        return false;
    }
    // The engine is requested anew in each round, as the daemon may not accept it yet. The result
    // of that request is ignored; only reading the name back as exactly "libpinyin" counts.
    const bool engine = waitFor(
        [this]() {
            QString current;
            run(QStringLiteral("ibus"), { QStringLiteral("engine"), QStringLiteral("libpinyin") });
            return run(QStringLiteral("ibus"), { QStringLiteral("engine") }, &current)
                && current == QStringLiteral("libpinyin");
        },
        20000);
    if (!engine) {
        m_why = QStringLiteral("IBus took no libpinyin engine");
        return false;
    }
    // Where the daemon listens, for the program (a client finds it there by its home too).
    const QDir bus(m_home + QStringLiteral("/.config/ibus/bus"));
    for (const QString &name : bus.entryList(QDir::Files)) {
        QFile file(bus.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The multiline option lets ^ and $ match at each line, so other lines in the file do no
        // harm. "IBUS_ADDRESS=unix:path=/x" gives "unix:path=/x", as only the first equals sign
        // belongs to the pattern. With several matching files the last one read wins; with none
        // the address stays empty and the start still succeeds.
        const QRegularExpressionMatch m
            = QRegularExpression(QStringLiteral("^IBUS_ADDRESS=(.+)$"), QRegularExpression::MultilineOption)
                  .match(QString::fromLocal8Bit(file.readAll()));
        if (m.hasMatch())
            m_ibusAddress = m.captured(1).trimmed();
    }
    return true;
}

bool InputMethod::startFcitx5()
{
    // Pinyin is the only input method of the group, active in every window from the start.
    const QString config = m_home + QStringLiteral("/.config/fcitx5/");
    // Both files have to be there before the daemon is launched, since it loads them as it starts.
    // DefaultIM chooses pinyin and ActiveByDefault switches it on without a trigger key.
    if (!writeFile(config + QStringLiteral("profile"),
            "[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=pinyin\n\n"
            "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n"
            "[Groups/0/Items/1]\nName=pinyin\nLayout=\n\n"
            "[GroupOrder]\n0=Default\n")
        || !writeFile(config + QStringLiteral("config"), "[Behavior]\nActiveByDefault=True\nShareInputState=All\n")) {
        m_why = QStringLiteral("the fcitx5 profile cannot be written");
        return false;
    }
    m_daemon = std::make_unique<QProcess>();
    m_daemon->setProcessEnvironment(processEnvironment());
    m_daemon->setProcessChannelMode(QProcess::ForwardedChannels);
    // No panel of its own, no tray, no other input methods than those of the profile.
    m_daemon->start(QStringLiteral("fcitx5"),
        { QStringLiteral("--replace"), QStringLiteral("--keep"),
            QStringLiteral("--disable=classicui,kimpanel,notificationitem,notifications,wayland,waylandim") });
    if (!m_daemon->waitForStarted(10000)) {
        m_why = QStringLiteral("fcitx5 does not start");
        return false;
    }
    // A started process is not yet ready for requests, so the remote command is repeated until it
    // exits with 0.
    const bool up = waitFor([this]() { return run(QStringLiteral("fcitx5-remote"), {}); }, 20000);
    if (!up) {
        m_why = QStringLiteral("fcitx5 does not answer on its bus");
        return false;
    }
    return true;
}

void InputMethod::stop()
{
    // The input method ends before the bus, because `ibus exit` needs both still running. If the
    // polite request fails or takes over 5 s, the process is killed. Null pointers are skipped, so
    // this also works after a start that failed halfway or never happened.
    if (m_daemon && m_daemon->state() != QProcess::NotRunning) {
        if (m_kind == IBus)
            run(QStringLiteral("ibus"), { QStringLiteral("exit") });
        else
            m_daemon->terminate();
        if (!m_daemon->waitForFinished(5000)) {
            m_daemon->kill();
            m_daemon->waitForFinished(3000);
        }
    }
    m_daemon.reset();
    // The bus of this input method alone.
    if (m_bus && m_bus->state() != QProcess::NotRunning) {
        m_bus->terminate();
        if (!m_bus->waitForFinished(3000)) {
            m_bus->kill();
            m_bus->waitForFinished(3000);
        }
    }
    m_bus.reset();
}
