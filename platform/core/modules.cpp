#include "platform/core/modules.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QLibrary>

#include <memory>

namespace Modules
{

namespace
{

struct Opened {
    // Kept, and never unloaded: objects made by a module live as long as the program. At its
    // exit the library is let go (not unloaded), so Qt can free what it keeps of it.
    std::shared_ptr<QLibrary> library;
    void *factory = nullptr;
    QString error;
};

struct State {
    QString folderOverride;
    // By full path, failures included, so a missing module is looked for (and logged) once.
    QHash<QString, Opened> opened;
};

State &state()
{
    static State s;
    return s;
}

QString modulePath(const QString &name)
{
    return folder() + QLatin1Char('/') + name + QStringLiteral(".so");
}

Opened open(const QString &path)
{
    Opened result;
    if (!QFileInfo::exists(path)) {
        result.error = QStringLiteral("%1 is missing").arg(QDir::toNativeSeparators(path));
        return result;
    }
    // The loader would wait for ever on a FIFO in a module's place.
    if (!QFileInfo(path).isFile()) {
        result.error = QStringLiteral("%1 is not a regular file").arg(QDir::toNativeSeparators(path));
        return result;
    }
    auto library = std::make_shared<QLibrary>(path);
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library->load()) {
        result.error = library->errorString();
        return result;
    }
    using VersionFunction = int (*)();
    const auto version = reinterpret_cast<VersionFunction>(library->resolve("xsModuleVersion"));
    void *factory = reinterpret_cast<void *>(library->resolve("xsCreate"));
    if (!version || !factory)
        result.error = QStringLiteral("%1 is not a module of this program").arg(QDir::toNativeSeparators(path));
    else if (version() != moduleVersion)
        result.error = QStringLiteral("%1 is of another build of the program (version %2, expected %3)")
                           .arg(QDir::toNativeSeparators(path))
                           .arg(version())
                           .arg(moduleVersion);
    if (!result.error.isEmpty()) {
        library->unload();
        return result;
    }
    result.library = std::move(library);
    result.factory = factory;
    return result;
}

} // namespace

QString folder()
{
    const State &s = state();
    if (!s.folderOverride.isEmpty())
        return s.folderOverride;
    const QString fromEnvironment = qEnvironmentVariable("XS_MODULE_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QCoreApplication::applicationDirPath();
}

void setFolder(const QString &path)
{
    state().folderOverride = path;
}

void *factory(const QString &name, QString *error)
{
    const QString path = modulePath(name);
    QHash<QString, Opened> &opened = state().opened;
    auto it = opened.find(path);
    if (it == opened.end()) {
        it = opened.insert(path, open(path));
        if (!it->factory)
            qWarning("Module %s could not be opened: %s", qUtf8Printable(name), qUtf8Printable(it->error));
    }
    if (error)
        *error = it->error;
    return it->factory;
}

bool isOpen(const QString &name)
{
    const auto it = state().opened.constFind(modulePath(name));
    return it != state().opened.constEnd() && it->factory;
}

} // namespace Modules
