#pragma once

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

// A sealed working folder for one test, which is the program's folder as well: the program's
// relative paths ("CONFIG/", "文章/", ...) and those in its folder ("跟打进度/") resolve inside
// it, and the previous working directory comes back afterwards.
class TestFolder
{
public:
    TestFolder();
    ~TestFolder();
    QString path() const;
    QString filePath(const QString &relative) const;
    bool writeFile(const QString &relative, const QByteArray &bytes) const;
    QByteArray readFile(const QString &relative) const;
    // Hostile files a configured name may meet: a FIFO (opening it waits for a writer), a
    // sparse file of `size` bytes (large, yet no disk), a symbolic link to `target`.
    bool makeFifo(const QString &relative) const;
    bool makeSparseFile(const QString &relative, qint64 size) const;
    bool makeLink(const QString &target, const QString &relative) const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// Another working folder than the program's, as a desktop launcher starts the program in the
// home folder; the previous one comes back afterwards.
class StartedElsewhere
{
public:
    StartedElsewhere();
    ~StartedElsewhere();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};
