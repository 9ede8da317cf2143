/*
 * Turns credentials into a stored text form and back, using either the desktop's Secret Service or
 * AES-256-GCM with a key file. protect() tries the service first and falls back to the key file;
 * the prefix of the stored form tells unprotect() which way to go back. Both share one State,
 * which holds the loaded key, the probe result and the last values handled. configure() has to
 * supply the key path before the key file can be used, and a changed path or reset() drops the key
 * and the remembered values.
 */
#include "platform/core/credentialstore.h"
#include "platform/core/credentials.h"
#include "platform/core/modules.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QPair>
#include <QtCore/QSaveFile>
#include <QtCore/QtGlobal>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

// The Secret Service backend (credentials_secret.cpp).
namespace CredentialsSecret
{
// Declared by hand rather than through a header, so these signatures must be kept equal to the
// definitions in both build variants of the backend.
bool compiledIn();
bool probe();
bool store(const QString &name, const QString &secret);
bool lookup(const QString &name, QString *secret);
bool clear(const QString &name);
} // namespace CredentialsSecret

namespace
{

// The prefixes are part of the saved data. Changing one makes values already saved under it end as
// "unknown protected form".
const QLatin1String secretServicePrefix("xsprot:ss1:");
const QLatin1String aesGcmPrefix("xsprot:gcm1:");
// Sizes in bytes. A sealed value is nonce, cipher text, tag, so it is 12 + 16 = 28 bytes longer
// than its plain text: a 5-byte secret seals to 33 bytes before Base64.
const int keySize = 32;
const int nonceSize = 12;
const int tagSize = 16;

// The state behind all functions here. It has no lock, so calls must not overlap between threads.
struct State {
    QString keyPath;
    QByteArray key;
    // The path that `key` was read from or written to; loadKey() reuses the key only while this
    // equals keyPath.
    QString keyLoadedFrom;
    QString keyRefusedAt; // said once in the log
    int probe = -1; // -1 not probed, 0 no Secret Service, 1 one answers
    bool secretServiceAllowed = true;
    // name -> (plain value, stored form) of the last value protected or unprotected, so that a
    // record written again and again with the same value is not protected anew each time.
    QHash<QString, QPair<QString, QString>> last;
};

State &state()
{
    static State s;
    return s;
}

// Overwrites the key before releasing it, since clear() alone would leave the bytes in freed
// memory. The remembered values go as well, because their stored forms may depend on the key being
// dropped.
void forgetKey()
{
    State &s = state();
    if (!s.key.isEmpty())
        OPENSSL_cleanse(s.key.data(), size_t(s.key.size()));
    s.key.clear();
    s.keyLoadedFrom.clear();
    s.last.clear();
}

// Ties a sealed value to its credential name: it is authenticated but not stored. A value sealed
// under one name and moved to another fails the tag check, so renaming a credential means
// protecting it again.
QByteArray additionalData(const QString &name)
{
    return QByteArrayLiteral("xingsuo-credential:") + name.toUtf8();
}

const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QFileDevice::Permissions othersMask = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Creates a random key and puts it at path through QSaveFile, which replaces an existing file only
// on commit(). *key is set only on success.
bool writeNewKey(const QString &path, QByteArray *key)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            return false;
        // The owner's execute bit is needed to enter the folder. A folder that already existed
        // keeps its permissions.
        QFile::setPermissions(folder, ownerOnly | QFileDevice::ExeOwner);
    }
    QByteArray fresh(keySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(fresh.data()), keySize) != 1)
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Narrow the permissions before the key is written, so it is never readable by others.
    file.setPermissions(ownerOnly);
    // A short write counts as failure. Without commit() QSaveFile discards its temporary file, so
    // the old content at path stays.
    if (file.write(fresh) != keySize || !file.commit()) {
        OPENSSL_cleanse(fresh.data(), size_t(fresh.size()));
        return false;
    }
    *key = fresh;
    return true;
}

// Loads the key of the AES-256-GCM backend, creating it when `create` is set and none exists.
bool loadKey(bool create)
{
    State &s = state();
    const QString path = s.keyPath;
    // A key loaded from another path does not count; it is dropped below before the new path is
    // tried.
    if (!s.key.isEmpty() && s.keyLoadedFrom == path)
        return true;
    forgetKey();
    // A FIFO or a device in the key's place would block the program or never end: it is not
    // opened, and no key is written over it.
    if (QFileInfo::exists(path) && !QFileInfo(path).isFile()) {
        if (s.keyRefusedAt != path) {
            s.keyRefusedAt = path;
            qWarning(
                "Credential key file %s not used: not a regular file", qUtf8Printable(QDir::toNativeSeparators(path)));
        }
        return false;
    }
    QFile file(path);
    if (file.exists()) {
        if (file.open(QIODevice::ReadOnly)) {
            // Asks for one byte more than a key has, so that a file that is too long shows: it
            // yields 33 bytes instead of 32 and is treated as damaged.
            QByteArray bytes = file.read(keySize + 1);
            file.close();
            if (bytes.size() == keySize) {
                if (file.permissions() & othersMask) {
                    qWarning("Credential key file %s was readable by others; narrowed to the user",
                        qUtf8Printable(QDir::toNativeSeparators(path)));
                    file.setPermissions(ownerOnly);
                }
                s.key = bytes;
                s.keyLoadedFrom = path;
                return true;
            }
            OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
        }
        qWarning("Credential key file %s is unreadable or damaged", qUtf8Printable(QDir::toNativeSeparators(path)));
        // Only protect() passes create, so reading a credential never replaces a damaged key file.
        if (!create)
            return false;
    } else if (!create) {
        return false;
    }
    QByteArray fresh;
    if (!writeNewKey(path, &fresh)) {
        qWarning("Credential key file %s could not be written", qUtf8Printable(QDir::toNativeSeparators(path)));
        return false;
    }
    s.key = fresh;
    s.keyLoadedFrom = path;
    return true;
}

// Seals plain as nonce, cipher text and tag. The nonce is drawn anew for each call, as GCM must
// not use one twice with the same key; equal inputs therefore give different outputs. *sealed is
// written only on success.
bool aesGcmEncrypt(const QByteArray &key, const QByteArray &aad, const QByteArray &plain, QByteArray *sealed)
{
    unsigned char nonce[nonceSize];
    if (RAND_bytes(nonce, nonceSize) != 1)
        return false;
    QByteArray cipher(plain.size() + 16, '\0');
    unsigned char tag[tagSize];
    int len = 0;
    int total = 0;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    // The order matters: choose the cipher, set the nonce length, then give key and nonce. The
    // additional data goes in with a null output pointer and must precede the plain text.
    bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, nonceSize, nullptr) == 1
        && EVP_EncryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()), nonce)
            == 1
        && EVP_EncryptUpdate(
               ctx, nullptr, &len, reinterpret_cast<const unsigned char *>(aad.constData()), int(aad.size()))
            == 1
        && EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(cipher.data()), &len,
               reinterpret_cast<const unsigned char *>(plain.constData()), int(plain.size()))
            == 1;
    if (ok) {
        total = len;
        // The tag exists only after the final step, so it is fetched last.
        ok = EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(cipher.data()) + total, &len) == 1
            && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, tagSize, tag) == 1;
        total += len;
    }
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return false;
    cipher.resize(total);
    *sealed = QByteArray(reinterpret_cast<const char *>(nonce), nonceSize) + cipher
        + QByteArray(reinterpret_cast<const char *>(tag), tagSize);
    return true;
}

bool aesGcmDecrypt(const QByteArray &key, const QByteArray &aad, const QByteArray &sealed, QByteArray *plain)
{
    // Anything below 28 bytes cannot hold nonce and tag, and the lengths below would go negative.
    // Exactly 28 bytes is a sealed empty text.
    if (sealed.size() < nonceSize + tagSize)
        return false;
    const QByteArray nonce = sealed.left(nonceSize);
    const QByteArray cipher = sealed.mid(nonceSize, sealed.size() - nonceSize - tagSize);
    QByteArray tag = sealed.right(tagSize);
    QByteArray out(cipher.size() + 16, '\0');
    int len = 0;
    int total = 0;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, nonceSize, nullptr) == 1
        && EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
               reinterpret_cast<const unsigned char *>(nonce.constData()))
            == 1
        && EVP_DecryptUpdate(
               ctx, nullptr, &len, reinterpret_cast<const unsigned char *>(aad.constData()), int(aad.size()))
            == 1
        && EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &len,
               reinterpret_cast<const unsigned char *>(cipher.constData()), int(cipher.size()))
            == 1;
    if (ok) {
        total = len;
        // The expected tag must be set before the final step, which compares it. Until that
        // succeeds the bytes in `out` are unauthenticated, so on failure they are wiped and never
        // reach *plain.
        ok = EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, tagSize, tag.data()) == 1
            && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + total, &len) == 1;
        total += len;
    }
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) {
        OPENSSL_cleanse(out.data(), size_t(out.size()));
        return false;
    }
    out.resize(total);
    *plain = out;
    return true;
}

void reportUnprotectFailure(const QString &name, const char *reason)
{
    qWarning("Credential %s could not be unprotected (%s); it reads as empty", qUtf8Printable(name), reason);
}

// Probes at most once and remembers the answer, as a probe can wait on the bus. configure() with a
// changed permission, or reset(), makes the next call probe again. The cheap refusals come first
// and leave the remembered answer alone.
bool secretServiceAvailable()
{
    State &s = state();
    if (!s.secretServiceAllowed || !qEnvironmentVariableIsEmpty("XS_NO_SECRET_SERVICE")
        || !CredentialsSecret::compiledIn())
        return false;
    if (s.probe < 0)
        s.probe = CredentialsSecret::probe() ? 1 : 0;
    return s.probe == 1;
}

// Returns false only when neither the Secret Service nor the key file could take the value;
// *stored is then empty.
bool protect(const QString &name, const QString &plain, QString *stored)
{
    State &s = state();
    stored->clear();
    if (plain.isEmpty()) {
        // An empty value has an empty stored form, so an item left from an earlier value is
        // removed from the service.
        if (secretServiceAvailable())
            CredentialsSecret::clear(name);
        // Replaces the remembered pair. The item may just have been cleared, so protecting the
        // former value again has to store it anew instead of reusing its old form.
        s.last.insert(name, qMakePair(QString(), QString()));
        return true;
    }
    const auto cached = s.last.constFind(name);
    if (cached != s.last.constEnd() && cached->first == plain && !cached->second.isEmpty()) {
        *stored = cached->second;
        return true;
    }
    if (secretServiceAvailable()) {
        if (CredentialsSecret::store(name, plain)) {
            *stored = secretServicePrefix + name;
            s.last.insert(name, qMakePair(plain, *stored));
            return true;
        }
        qWarning("Credential %s: the Secret Service refused it; using the key file", qUtf8Printable(name));
    }
    // May clear s.last through forgetKey(), which invalidates `cached`; do not use the iterator
    // past this point.
    if (!loadKey(true))
        return false;
    QByteArray bytes = plain.toUtf8();
    QByteArray sealed;
    const bool ok = aesGcmEncrypt(s.key, additionalData(name), bytes, &sealed);
    OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    if (!ok) {
        qWarning("Credential %s could not be protected", qUtf8Printable(name));
        return false;
    }
    *stored = aesGcmPrefix + QString::fromLatin1(sealed.toBase64());
    s.last.insert(name, qMakePair(plain, *stored));
    return true;
}

// Picks the backend by prefix, whatever backend is preferred now. On success the pair is
// remembered, so protecting the unchanged value returns the same stored form without sealing it
// again.
bool unprotect(const QString &name, const QString &stored, QString *plain)
{
    plain->clear();
    if (stored.startsWith(secretServicePrefix)) {
        // The item is looked up under the name inside the stored form, not under the name
        // argument.
        const QString itemName = stored.mid(secretServicePrefix.size());
        if (!secretServiceAvailable()) {
            reportUnprotectFailure(name, "no Secret Service answers");
            return false;
        }
        if (!CredentialsSecret::lookup(itemName, plain)) {
            reportUnprotectFailure(name, "no such Secret Service item");
            return false;
        }
    } else if (stored.startsWith(aesGcmPrefix)) {
        // Strict decoding: by default Qt skips invalid characters, which would hide the damage
        // until the tag check.
        const auto decoded = QByteArray::fromBase64Encoding(
            stored.mid(aesGcmPrefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            reportUnprotectFailure(name, "damaged value");
            return false;
        }
        // Does not create a key, since a fresh one could not open a value sealed earlier.
        if (!loadKey(false)) {
            reportUnprotectFailure(name, "no key file");
            return false;
        }
        QByteArray bytes;
        if (!aesGcmDecrypt(state().key, additionalData(name), *decoded, &bytes)) {
            reportUnprotectFailure(name, "wrong key or damaged value");
            return false;
        }
        *plain = Credentials::valueFromUtf8(bytes.constData(), bytes.size());
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    } else {
        reportUnprotectFailure(name, "unknown protected form");
        return false;
    }
    state().last.insert(name, qMakePair(*plain, stored));
    return true;
}

// The store behind the program's Credentials functions.
class Store : public CredentialStore
{
public:
    void configure(const QString &keyFile, bool secretServiceAllowed) override
    {
        State &s = state();
        // The key is not read here; the first call that needs it loads it from the new path.
        if (keyFile != s.keyPath) {
            forgetKey();
            s.keyPath = keyFile;
        }
        if (secretServiceAllowed != s.secretServiceAllowed) {
            s.secretServiceAllowed = secretServiceAllowed;
            s.probe = -1;
            // Remembered forms belong to the backend allowed before, so they are dropped and the
            // next protect() chooses again.
            s.last.clear();
        }
    }
    bool protect(const QString &name, const QString &plain, QString *stored) override
    {
        // The leading :: reaches the free function; without it the method would call itself.
        return ::protect(name, plain, stored);
    }
    bool unprotect(const QString &name, const QString &stored, QString *plain) override
    {
        return ::unprotect(name, stored, plain);
    }
    bool secretServiceAvailable() override { return ::secretServiceAvailable(); }
    void reset() override
    {
        forgetKey();
        state().probe = -1;
    }
};

} // namespace

extern "C" Q_DECL_EXPORT int xsModuleVersion()
{
    return Modules::moduleVersion;
}

extern "C" Q_DECL_EXPORT CredentialStore *xsCreate()
{
    // One static object serves all calls, so the caller must not delete it.
    static Store store;
    return &store;
}
