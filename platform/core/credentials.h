#pragma once

#include <QtCore/QString>
#include <QtCore/QTextCodec>

// Per-user credential protection for the remembered password and
// the login token of the statistics and account record.
//
// A protected value is a text that starts with "xsprot:" and is never the secret itself:
// - "xsprot:ss1:" + name: the secret lives in the Secret Service (libsecret), under the
//   attributes application "xingsuo" and name; used when a Secret Service answers;
// - "xsprot:gcm1:" + base64(nonce 12 | cipher text | tag 16): AES-256-GCM (OpenSSL libcrypto)
//   with a random 32-byte key kept in a file that only the user can read, and the name as
//   additional authenticated data (a value cannot be moved to another field).
// Anything else read from the store is a plain value (written before protection was in use).
// The empty text is stored as the empty text.
//
// The protection lives in the module "xscredentials" (see modules.h), opened by the first call
// that needs it; without it, protect() and unprotect() fail as a store that cannot work does.
namespace Credentials
{

enum class Backend { SecretService, AesGcm };

// True when the stored text is in a protected form (of either backend).
bool isProtected(const QString &stored);

// True when the stored text names an item of the Secret Service, which writing the empty value
// over it clears; any other stored text can be emptied without the store.
bool holdsSecretServiceItem(const QString &stored);

// Protects a value for the field `name` into *stored. The Secret Service is tried first when
// one answers, AES-256-GCM otherwise (or when the Secret Service refuses). An empty value gives
// an empty *stored (and clears a Secret Service item of that name). False, with *stored empty,
// when no protection could be made; the caller must then not store the plain value.
bool protect(const QString &name, const QString &plain, QString *stored);

// Unprotects a stored protected value; false (and *plain empty) when it cannot be unprotected
// (another user's or machine's key, a missing key file or Secret Service item, damaged data).
// Never logs the value.
bool unprotect(const QString &name, const QString &stored, QString *plain);

// Which backend protect() uses now (probing the Secret Service once per process).
Backend activeBackend();

// True when a Secret Service answers on the session bus. Without a session bus address
// (DBUS_SESSION_BUS_ADDRESS, or $XDG_RUNTIME_DIR/bus) no connection is tried at all; with one,
// the probe asks the bus whether org.freedesktop.secrets is owned or activatable, with a time
// limit of one second per call, so a missing service never costs a long time-out.
bool secretServiceAvailable();

// The key file of the AES-256-GCM backend. Default: the environment variable
// XS_CREDENTIAL_KEY_FILE when set, else "<generic data folder>/XS Helper/credential.key"
// (~/.local/share on Linux). The file is created on the first protect(), mode 0600 in a
// folder of mode 0700.
QString keyFilePath();
// Overrides the key file (tests); an empty path restores the default. Forgets a loaded key.
void setKeyFilePath(const QString &path);

// Allows or forbids the Secret Service (tests forbid it so that no test reaches the user's
// keyring); also off when the environment variable XS_NO_SECRET_SERVICE is set. Resets the probe.
void setSecretServiceAllowed(bool allowed);
// Forgets the probe's answer and the loaded key, so the next call probes and loads again (tests).
void resetForTests();

// A stored value's UTF-8 bytes as text, whole: a byte-order mark at its start is a character of
// the value (QString::fromUtf8 would drop it), and a NUL inside it is kept.
inline QString valueFromUtf8(const char *bytes, int size)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return QTextCodec::codecForMib(106)->toUnicode(bytes, size, &state);
}

} // namespace Credentials
