#pragma once

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

// A sealed working folder for one test: the program's relative paths ("CONFIG/", "文章/", ...)
// resolve inside it, and the previous working directory comes back afterwards.
class TestFolder
{
public:
    TestFolder();
    ~TestFolder();
    QString path() const;
    QString filePath(const QString &relative) const;
    bool writeFile(const QString &relative, const QByteArray &bytes) const;
    QByteArray readFile(const QString &relative) const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};
