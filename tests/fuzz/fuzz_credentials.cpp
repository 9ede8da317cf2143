// A stored credential as the account record may hold it after a hand, another program or a
// broken disk: "xsprot:gcm1:" with any base64 and any bytes, the Secret Service's form, plain
// text. Unprotecting it never gives a value that was not protected with the key; what is
// protected comes back whole.
#include "tests/fuzz/fuzzinput.h"

#include "platform/core/credentials.h"
#include "platform/core/credentialstore.h"

#include <QtCore/QTemporaryDir>

extern "C" CredentialStore *xsCreate();

namespace
{
QTemporaryDir *folder = nullptr; // of the key file
CredentialStore *store = nullptr;
QString sealedSeed; // "seed" protected for "Token"
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    initFuzzing();
    silenceLog();
    folder = new QTemporaryDir;
    store = xsCreate();
    store->configure(folder->filePath(QStringLiteral("credential.key")), false);
    if (!store->protect(QStringLiteral("Token"), QStringLiteral("seed"), &sealedSeed))
        abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QString name = (in.byte() & 1) ? QStringLiteral("Token") : QStringLiteral("CurrentUserPwd");
    const QString stored = in.text();
    const QString plain = in.rest();

    QString read = QStringLiteral("old");
    const bool ok = store->unprotect(name, stored, &read);
    FUZZ_ASSERT(ok || read.isEmpty());
    if (ok)
        FUZZ_ASSERT(Credentials::isProtected(stored));
    // The seed's value moved to another field does not open.
    if (stored == sealedSeed)
        FUZZ_ASSERT(ok == (name == QStringLiteral("Token")) && (!ok || read == QStringLiteral("seed")));

    QString sealed;
    FUZZ_ASSERT(store->protect(name, plain, &sealed));
    FUZZ_ASSERT(plain.isEmpty() ? sealed.isEmpty() : Credentials::isProtected(sealed));
    if (!plain.isEmpty()) {
        // Whole, as far as UTF-8 carries it (a lone surrogate does not survive it).
        QString back;
        FUZZ_ASSERT(store->unprotect(name, sealed, &back));
        const QByteArray bytes = plain.toUtf8();
        FUZZ_ASSERT(back == Credentials::valueFromUtf8(bytes.constData(), bytes.size()));
    }
    return 0;
}
