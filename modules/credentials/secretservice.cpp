// The Secret Service backend of the credential protection, through libsecret. Without libsecret
// at build time (XS_HAVE_LIBSECRET undefined) every call reports "not available".
#ifdef XS_HAVE_LIBSECRET
// glib's headers use the word "signals", which Qt defines as a macro: include them first.
#include <libsecret/secret.h>
#endif

#include "platform/core/credentials.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace CredentialsSecret
{

#ifdef XS_HAVE_LIBSECRET

namespace
{

const char *const secretServiceName = "org.freedesktop.secrets";
// Applies to each step on its own: connecting and the two bus calls can take about 3 seconds
// together.
const int probeTimeoutMs = 1000;

// Describes the two attributes that identify an item. The memset matters: the zeroed entry after
// them ends the attribute list. The attribute names must match those passed in store(), lookup()
// and clear().
const SecretSchema *schema()
{
    static const SecretSchema value = [] {
        SecretSchema s;
        memset(&s, 0, sizeof s);
        s.name = "org.xingsuo.Credential";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0].name = "application";
        s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        s.attributes[1].name = "name";
        s.attributes[1].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return s;
    }();
    return &value;
}

// The session bus address, as GLib would find it, but never through autolaunch (which could
// start a bus of its own): the environment variable, else the user's runtime folder.
QByteArray sessionBusAddress()
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty())
        return address;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        // With XDG_RUNTIME_DIR at /run/user/1000 this gives unix:path=/run/user/1000/bus, provided
        // the socket exists.
        const QString socket = QString::fromLocal8Bit(runtime) + QStringLiteral("/bus");
        if (QFileInfo::exists(socket))
            return QByteArrayLiteral("unix:path=") + QFile::encodeName(socket);
    }
    return QByteArray();
}

// Lives on the stack of connectWithTimeout(), which therefore may not return before the callback
// has run.
struct ConnectWait {
    GDBusConnection *connection = nullptr;
    bool done = false;
};

// Runs on success, failure and cancellation alike. The connection stays null unless it was made,
// while done is set in each case so the waiting loop ends.
void connected(GObject *, GAsyncResult *result, gpointer data)
{
    auto *wait = static_cast<ConnectWait *>(data);
    wait->connection = g_dbus_connection_new_for_address_finish(result, nullptr);
    wait->done = true;
}

// Connects to the bus with a time limit: the connection and its authentication run on a
// private main context, which is iterated until they finish or the time is up.
GDBusConnection *connectWithTimeout(const QByteArray &address, int timeoutMs)
{
    GMainContext *context = g_main_context_new();
    // Has to come before the asynchronous call, which delivers its callback to the context that is
    // the thread's default when it starts.
    g_main_context_push_thread_default(context);
    GCancellable *cancellable = g_cancellable_new();
    ConnectWait wait;
    g_dbus_connection_new_for_address(address.constData(),
        GDBusConnectionFlags(
            G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, cancellable, connected, &wait);
    // The monotonic clock counts microseconds: 1000 ms become 1,000,000.
    const gint64 deadline = g_get_monotonic_time() + gint64(timeoutMs) * 1000;
    // The iteration below blocks until some source is ready. This timer wakes it every 50 ms so
    // that the deadline is checked even when the bus stays silent.
    GSource *timer = g_timeout_source_new(50);
    g_source_set_callback(
        timer, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
    g_source_attach(timer, context);
    while (!wait.done && g_get_monotonic_time() < deadline)
        g_main_context_iteration(context, TRUE);
    if (!wait.done) {
        // Cancelling only asks for the end. The loop goes on until connected() has run, because it
        // writes to `wait`; a connection completed at the last moment is still returned.
        g_cancellable_cancel(cancellable);
        while (!wait.done)
            g_main_context_iteration(context, TRUE);
    }
    g_source_destroy(timer);
    g_source_unref(timer);
    g_object_unref(cancellable);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    return wait.connection;
}

// Asks the bus whether the service has an owner, then whether it could be started on demand.
// Neither question starts the service, and a failed call counts as no.
bool busNameAnswers(GDBusConnection *connection)
{
    GError *error = nullptr;
    GVariant *reply = g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
        "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", secretServiceName), G_VARIANT_TYPE("(b)"),
        G_DBUS_CALL_FLAGS_NONE, probeTimeoutMs, nullptr, &error);
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    if (owned)
        return true;
    // Not running: a service the bus can start on demand answers as well.
    reply = g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
        "org.freedesktop.DBus", "ListActivatableNames", nullptr, G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE,
        probeTimeoutMs, nullptr, &error);
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    bool activatable = false;
    GVariantIter *names = nullptr;
    const gchar *name = nullptr;
    g_variant_get(reply, "(as)", &names);
    // "&s" borrows each name from the reply, so nothing is freed per entry and the reply must stay
    // referenced until the loop ends.
    while (g_variant_iter_loop(names, "&s", &name)) {
        if (qstrcmp(name, secretServiceName) == 0)
            activatable = true;
    }
    g_variant_iter_free(names);
    g_variant_unref(reply);
    return activatable;
}

// Takes over the error and frees it, so callers must not touch it afterwards. A null error means
// success and logs nothing.
void logError(const char *what, GError *error)
{
    if (error) {
        qWarning("Secret Service: %s failed: %s", what, error->message);
        g_error_free(error);
    }
}

} // namespace

bool compiledIn()
{
    return true;
}

bool probe()
{
    const QByteArray address = sessionBusAddress();
    if (address.isEmpty())
        return false;
    GDBusConnection *connection = connectWithTimeout(address, probeTimeoutMs);
    if (!connection)
        return false;
    const bool answers = busNameAnswers(connection);
    // The connection was opened privately for this probe, so it is closed here and does not affect
    // other users of the bus.
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
    return answers;
}

bool store(const QString &name, const QString &secret)
{
    GError *error = nullptr;
    const QByteArray key = name.toUtf8();
    const QByteArray value = secret.toUtf8();
    const QByteArray label = QByteArrayLiteral("星梭跟打器 ") + key;
    // The attributes are name and value pairs ended by a null pointer. Storing again with equal
    // attributes updates the existing item instead of adding a second.
    const gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.constData(),
        value.constData(), nullptr, &error, "application", "xingsuo", "name", key.constData(), nullptr);
    logError("store", error);
    return ok;
}

bool lookup(const QString &name, QString *secret)
{
    GError *error = nullptr;
    const QByteArray key = name.toUtf8();
    gchar *value = secret_password_lookup_sync(
        schema(), nullptr, &error, "application", "xingsuo", "name", key.constData(), nullptr);
    logError("lookup", error);
    // Null means either an error, logged above, or simply no matching item, which logs nothing
    // here.
    if (!value)
        return false;
    *secret = Credentials::valueFromUtf8(value, int(qstrlen(value)));
    secret_password_free(value);
    return true;
}

bool clear(const QString &name)
{
    GError *error = nullptr;
    const QByteArray key = name.toUtf8();
    secret_password_clear_sync(schema(), nullptr, &error, "application", "xingsuo", "name", key.constData(), nullptr);
    // Success is judged by the error, not by the return value, which is also false when there was
    // nothing to remove. It must be read before logError() frees the error.
    const bool ok = !error;
    logError("clear", error);
    return ok;
}

#else

// Stand-alone answers for a build without libsecret. False here stops secretServiceAvailable()
// before it probes, so the key file is used.
bool compiledIn()
{
    return false;
}
bool probe()
{
    return false;
}
bool store(const QString &, const QString &)
{
    return false;
}
bool lookup(const QString &, QString *)
{
    return false;
}
bool clear(const QString &)
{
    return false;
}

#endif

} // namespace CredentialsSecret
