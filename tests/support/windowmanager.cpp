#include "tests/support/windowmanager.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QThread>
#include <QtTest/QTest>

WindowManager::WindowManager() = default;

WindowManager::~WindowManager()
{
    stop();
}

bool WindowManager::start(int timeoutMs)
{
    stop();
    if (!m_dir.isValid())
        return false;
    // Openbox runs its start-up command once it manages the display.
    const QString ready = m_dir.filePath(QStringLiteral("ready"));
    QFile::remove(ready);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_dir.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.start(QStringLiteral("openbox"),
        { QStringLiteral("--sm-disable"), QStringLiteral("--startup"), QStringLiteral("touch ") + ready });
    if (!m_process.waitForStarted(timeoutMs))
        return false;
    QDeadlineTimer deadline(timeoutMs);
    while (!QFileInfo::exists(ready)) {
        if (deadline.hasExpired() || m_process.state() != QProcess::Running) {
            stop();
            return false;
        }
        QTest::qWait(20);
    }
    return true;
}

void WindowManager::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
    // Let the windows it gave back reach their clients.
    QTest::qWait(100);
}

bool WindowManager::isRunning() const
{
    return m_process.state() == QProcess::Running;
}

bool WindowManager::setRunning(bool running)
{
    if (running && !isRunning())
        return start();
    if (!running)
        stop();
    return isRunning() == running;
}
