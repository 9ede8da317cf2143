#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

// The folder of a program run in a child process: its working folder, a home and a runtime
// folder of its own, and the collections of wrong and slow characters as a Windows
// installation left them (GB18030, no byte-order mark). The program writes what it holds back
// as UTF-8, so collections found rewritten show that its closing sequence ran.
class ProgramFolder
{
public:
    ProgramFolder();
    bool isValid() const;
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &relative) const { return m_dir.filePath(relative); }
    // The system's environment with the home, the settings and the runtime folder in here,
    // on the given platform.
    QProcessEnvironment environment(const QString &platform) const;
    // Whether both collections hold, in UTF-8, what was written in GB18030.
    bool collectionsWrittenBack() const;

    // Each collection's file name and the characters it holds.
    static const QList<QPair<QString, QString>> &collections();

private:
    QTemporaryDir m_dir;
    bool m_ready = false;
};
