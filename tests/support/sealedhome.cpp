/*
 * Redirects the home and XDG variables of this process to a temporary folder that lasts as long as
 * the object. It must be constructed before anything looks up a per-user path.
 */
#include "tests/support/sealedhome.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace
{
// Kept outside the object so that the static path() can reach it; empty until the constructor
// runs.
QString homePath;
}

SealedHome::SealedHome()
{
    homePath = m_dir.path();
    const QByteArray path = QFile::encodeName(homePath);
    qputenv("HOME", path);
    qputenv("XDG_CONFIG_HOME", path + "/config");
    qputenv("XDG_DATA_HOME", path + "/data");
    qputenv("XDG_CACHE_HOME", path + "/cache");
    qputenv("XDG_RUNTIME_DIR", path + "/runtime");
    QDir().mkpath(homePath + QStringLiteral("/runtime"));
    QFile::setPermissions(homePath + QStringLiteral("/runtime"),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qunsetenv("XS_CREDENTIAL_KEY_FILE");
    qunsetenv("XS_NO_SECRET_SERVICE");
}

QString SealedHome::path()
{
    return homePath;
}
