/*
 * Prepares a temporary folder for a program run as a child process and checks afterwards what that
 * program left in it. The constructor does the set-up and folds the outcome into one flag, which
 * isValid() reports. The same table of file names and characters serves the writing there and the
 * comparison in collectionsWrittenBack(), so the two cannot drift apart.
 */
#include "tests/support/programfolder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTextCodec>

ProgramFolder::ProgramFolder()
{
    QTextCodec *gb = QTextCodec::codecForName("GB18030");
    m_ready = m_dir.isValid() && gb;
    for (const QString &folder : { QStringLiteral("home"), QStringLiteral("run") })
        m_ready = m_ready && QDir(m_dir.path()).mkpath(folder);
    // A missing codec ends the set-up here, before the loop below uses gb.
    if (!m_ready)
        return;
    QFile::setPermissions(m_dir.filePath(QStringLiteral("run")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (const auto &collection : collections()) {
        QFile file(m_dir.filePath(collection.first));
        m_ready = m_ready && file.open(QIODevice::WriteOnly) && file.write(gb->fromUnicode(collection.second)) > 0;
    }
}

bool ProgramFolder::isValid() const
{
    return m_ready;
}

QProcessEnvironment ProgramFolder::environment(const QString &platform) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("run")));
    return env;
}

bool ProgramFolder::collectionsWrittenBack() const
{
    for (const auto &collection : collections()) {
        QFile file(m_dir.filePath(collection.first));
        // The bytes must match exactly: 慢字 takes 4 bytes in GB18030 and 6 in UTF-8, so an
        // untouched file fails, and so does one with a byte-order mark.
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != collection.second.toUtf8())
            return false;
    }
    return true;
}

const QList<QPair<QString, QString>> &ProgramFolder::collections()
{
    static const QList<QPair<QString, QString>> files { { QStringLiteral("错字收集.txt"), QStringLiteral("错别字") },
        { QStringLiteral("慢字收集.txt"), QStringLiteral("慢字") } };
    return files;
}
