/*
 * Writes the given files and a generated list into a temporary folder, runs the resource compiler
 * there and returns the bytes of the pack. The folder goes when the function returns, so the
 * result is read into memory first. Compiler errors are kept in one static string for
 * lastRccError().
 */
#include "tests/support/resourcepack.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

namespace
{

QString &rccError()
{
    static QString error;
    return error;
}

} // namespace

QString lastRccError()
{
    return rccError();
}

QByteArray buildResourcePack(const QMap<QString, QByteArray> &files, const QStringList &rccOptions)
{
    QTemporaryDir dir;
    QString qrc = QStringLiteral("<RCC><qresource prefix=\"/\">\n");
    int n = 0;
    for (auto it = files.constBegin(); it != files.constEnd(); ++it, ++n) {
        // Numbered names on disk, with the real path as alias: a first entry "86cf/工.gif" is
        // stored as f0, so no subfolders or special characters reach the file system.
        const QString source = QStringLiteral("f%1").arg(n);
        QFile file(dir.filePath(source));
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return QByteArray();
        QString alias = it.key();
        // The ampersand must go first; done last, it would turn "&lt;" into "&amp;lt;".
        alias.replace(QLatin1Char('&'), QLatin1String("&amp;")).replace(QLatin1Char('"'), QLatin1String("&quot;"));
        alias.replace(QLatin1Char('<'), QLatin1String("&lt;"));
        qrc += QStringLiteral("<file alias=\"%1\">%2</file>\n").arg(alias, source);
    }
    qrc += QStringLiteral("</qresource></RCC>\n");
    QFile list(dir.filePath(QStringLiteral("pack.qrc")));
    if (!list.open(QIODevice::WriteOnly) || list.write(qrc.toUtf8()) < 0)
        return QByteArray();
    // Closing flushes the buffer, so the compiler reads the whole list.
    list.close();

    QString rcc = qEnvironmentVariable("XS_RCC");
    if (rcc.isEmpty())
        rcc = QStringLiteral("rcc");
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(rcc,
        QStringList { QStringLiteral("--binary") } + rccOptions
            + QStringList { QStringLiteral("-o"), QStringLiteral("pack.rcc"), QStringLiteral("pack.qrc") });
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        rccError() = rcc + QStringLiteral(": ") + process.errorString() + QLatin1Char(' ')
            + QString::fromLocal8Bit(process.readAllStandardError());
        return QByteArray();
    }
    QFile pack(dir.filePath(QStringLiteral("pack.rcc")));
    return pack.open(QIODevice::ReadOnly) ? pack.readAll() : QByteArray();
}
