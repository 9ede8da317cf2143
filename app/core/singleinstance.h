#pragma once

#include <QtCore/QString>

#include <memory>

class QLockFile;

// Guard against a second running copy. Unlike a shared-memory segment, the lock is not
// left behind by a process that was killed: a lock whose owner is gone is taken over.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &key, const QString &folder = QString());
    ~SingleInstance();
    // True when this process now holds the guard, or when something other than a file stands
    // in the lock's place (said in the log): the program then runs without the guard.
    bool tryAcquire();
    QString lockPath() const;

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
