#include "platform/core/credentials.h"

#include "platform/core/credentialstore.h"
#include "platform/core/modules.h"

#include <QtCore/QStandardPaths>

// The protection itself (OpenSSL, libsecret with GLib) lives in the module "xscredentials",
// opened when a protected value is first read or written: a start with nothing remembered
// never loads those libraries. Without the module a value is neither protected nor
// unprotected, the same failure as a store that cannot work.
namespace Credentials
{

namespace
{

const QLatin1String protectedPrefix("xsprot:");
const QLatin1String secretServicePrefix("xsprot:ss1:");
const QString moduleName = QStringLiteral("xscredentials");

struct State {
    QString keyPathOverride;
    bool secretServiceAllowed = true;
};

State &state()
{
    static State s;
    return s;
}

// The store, opened and configured on the first call; null when its module cannot be opened.
CredentialStore *store()
{
    const auto create = reinterpret_cast<CredentialStoreFactory>(Modules::factory(moduleName, nullptr));
    if (!create)
        return nullptr;
    CredentialStore *store = create();
    store->configure(keyFilePath(), state().secretServiceAllowed);
    return store;
}

// The store when it is open already, so that settings reach it; null otherwise.
CredentialStore *openStore()
{
    return Modules::isOpen(moduleName) ? store() : nullptr;
}

} // namespace

bool isProtected(const QString &stored)
{
    return stored.startsWith(protectedPrefix);
}

bool holdsSecretServiceItem(const QString &stored)
{
    return stored.startsWith(secretServicePrefix);
}

QString keyFilePath()
{
    const State &s = state();
    if (!s.keyPathOverride.isEmpty())
        return s.keyPathOverride;
    const QString fromEnvironment = qEnvironmentVariable("XS_CREDENTIAL_KEY_FILE");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/XS Helper/credential.key");
}

void setKeyFilePath(const QString &path)
{
    state().keyPathOverride = path;
    openStore();
}

void setSecretServiceAllowed(bool allowed)
{
    state().secretServiceAllowed = allowed;
    openStore();
}

void resetForTests()
{
    if (CredentialStore *s = openStore())
        s->reset();
}

bool secretServiceAvailable()
{
    CredentialStore *s = store();
    return s && s->secretServiceAvailable();
}

Backend activeBackend()
{
    return secretServiceAvailable() ? Backend::SecretService : Backend::AesGcm;
}

bool protect(const QString &name, const QString &plain, QString *stored)
{
    stored->clear();
    CredentialStore *s = store();
    if (!s) {
        qWarning("Credential %s could not be protected: the credential store is not available", qUtf8Printable(name));
        return false;
    }
    return s->protect(name, plain, stored);
}

bool unprotect(const QString &name, const QString &stored, QString *plain)
{
    plain->clear();
    CredentialStore *s = store();
    if (!s) {
        qWarning("Credential %s could not be unprotected (the credential store is not available); it reads as empty",
            qUtf8Printable(name));
        return false;
    }
    return s->unprotect(name, stored, plain);
}

} // namespace Credentials
