#include "tests/support/testfolder.h"

#include "app/core/appfolder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sys/stat.h>

TestFolder::TestFolder()
    : m_previous(QDir::currentPath())
{
    QDir::setCurrent(m_dir.path());
    AppFolder::setPathForTesting(m_dir.path());
}

TestFolder::~TestFolder()
{
    AppFolder::setPathForTesting(QString());
    QDir::setCurrent(m_previous);
}

StartedElsewhere::StartedElsewhere()
    : m_previous(QDir::currentPath())
{
    QDir::setCurrent(m_dir.path());
}

StartedElsewhere::~StartedElsewhere()
{
    QDir::setCurrent(m_previous);
}

QString TestFolder::path() const
{
    return m_dir.path();
}

QString TestFolder::filePath(const QString &relative) const
{
    return m_dir.filePath(relative);
}

bool TestFolder::writeFile(const QString &relative, const QByteArray &bytes) const
{
    const QString full = filePath(relative);
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray TestFolder::readFile(const QString &relative) const
{
    QFile file(filePath(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TestFolder::makeFifo(const QString &relative) const
{
    const QString full = filePath(relative);
    QDir().mkpath(QFileInfo(full).path());
    return ::mkfifo(QFile::encodeName(full).constData(), 0600) == 0;
}

bool TestFolder::makeSparseFile(const QString &relative, qint64 size) const
{
    const QString full = filePath(relative);
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.resize(size);
}

bool TestFolder::makeLink(const QString &target, const QString &relative) const
{
    const QString full = filePath(relative);
    QDir().mkpath(QFileInfo(full).path());
    return QFile::link(target, full);
}
