#include "app/core/singleinstance.h"

#include "app/core/textfile.h"

#include <QtCore/QDir>
#include <QtCore/QLockFile>
#include <QtCore/QStandardPaths>

#include <unistd.h>

SingleInstance::SingleInstance(const QString &key, const QString &folder)
{
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    // One guard per user, as the per-session segment of the original platform was.
    m_path = QDir(dir).filePath(QStringLiteral("%1-%2.lock").arg(key).arg(getuid()));
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockPath() const
{
    return m_path;
}

bool SingleInstance::tryAcquire()
{
    if (m_lock && m_lock->isLocked())
        return true;
    // The lock reads a lock file that it cannot take over, and would wait for ever on a FIFO:
    // one in its place is left alone, and the program starts as if no lock were there.
    if (!regularFileOrNone(QStringLiteral("Single-instance lock"), m_path))
        return true;
    m_lock = std::make_unique<QLockFile>(m_path);
    // Age alone never makes the lock stale; only an owner that no longer runs does.
    m_lock->setStaleLockTime(0);
    return m_lock->tryLock(0);
}
