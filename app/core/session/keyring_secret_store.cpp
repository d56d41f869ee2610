// libsecret's GLib headers use "signals" as a name, which Qt defines as a macro: include them first.
#include <libsecret/secret.h>

#include "keyring_secret_store.h"

#include "async/await.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>

#include <stdexcept>

namespace corvane {

namespace {

// Entries are found by the schema name together with the "config-dir" attribute, so changing
// either one makes tokens already saved impossible to find. The zero-initialised rest of the
// struct ends the attribute list after the first entry.
const SecretSchema* tokenSchema()
{
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "it.corvane.desktop.Token";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0].name = "config-dir";
        s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return s;
    }();
    return &schema;
}

// Takes ownership of a GError and raises it; the message never holds the secret.
[[noreturn]] void failWith(GError* error, const char* what)
{
    // The text is copied before g_error_free releases it. A null error or a null message becomes
    // "unknown error".
    const QString message = QString::fromUtf8(error && error->message ? error->message : "unknown error");
    if (error)
        g_error_free(error);
    throw std::runtime_error(QStringLiteral("%1: %2").arg(QLatin1String(what), message).toStdString());
}

// Waits for one asynchronous libsecret call. Its callback comes from the GLib main context,
// which Qt's event loop dispatches (Qt on Linux is built with GLib support), so the window keeps
// running while the keyring answers, unlocks or prompts.
struct GAsyncAwaiter : detail::GuardedAwaiter<GAsyncAwaiter> {
    // Shared by the awaiter and the pending callback, so whichever finishes last releases the
    // result. The waiter is held weakly: a pending keyring call does not keep a finished or
    // cancelled coroutine alive.
    struct Outcome {
        GAsyncResult* result = nullptr;
        std::weak_ptr<detail::Resumption> waiter;
        ~Outcome()
        {
            if (result)
                g_object_unref(result);
        }
    };
    using Start = std::function<void(GAsyncReadyCallback, gpointer)>;

    Start start;
    std::shared_ptr<Outcome> outcome = std::make_shared<Outcome>();

    // The result cannot exist before arm() starts the call, so this awaiter always suspends.
    bool await_ready() const { return false; }
    void arm(const std::shared_ptr<detail::Resumption>& s)
    {
        // Set before the call starts, so the callback finds whom to resume.
        outcome->waiter = s;
        // The call may outlive the waiting coroutine (its owner gone): the outcome lives until the
        // callback came.
        start(&GAsyncAwaiter::finished, new std::shared_ptr<Outcome>(outcome));
    }
    // The returned pointer is borrowed from the outcome. Callers therefore keep the awaiter in a
    // named local until the matching finish function has used the result.
    GAsyncResult* await_resume() const
    {
        checkCancelled();
        return outcome->result;
    }

    static void finished(GObject*, GAsyncResult* result, gpointer data)
    {
        // Takes back the heap-allocated shared_ptr made in arm(), so it is deleted on every way
        // out of the callback.
        const std::unique_ptr<std::shared_ptr<Outcome>> held(static_cast<std::shared_ptr<Outcome>*>(data));
        Outcome& outcome = **held;
        // GLib may drop its own reference once the callback returns, while the coroutine reads the
        // result later, hence the extra one.
        outcome.result = G_ASYNC_RESULT(g_object_ref(result));
        // When the waiter is gone, nobody is resumed and the result is released along with the
        // outcome.
        if (auto waiter = outcome.waiter.lock())
            waiter->resumeLater();
    }
};

}  // namespace

KeyringSecretStore::KeyringSecretStore(QString configDir, QString fallbackPath)
    : m_configDir(std::move(configDir))
    , m_fallback(std::move(fallbackPath))
{
}

Task<std::optional<QString>> KeyringSecretStore::read()
{
    // Lives in the coroutine frame, so the pointer handed to libsecret stays valid across the
    // suspension.
    const QByteArray dir = m_configDir.toUtf8();
    GAsyncAwaiter lookup{{}, [&](GAsyncReadyCallback done, gpointer data) {
        secret_password_lookup(tokenSchema(), nullptr, done, data, "config-dir", dir.constData(), nullptr);
    }};
    GAsyncResult* result = co_await lookup;
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_finish(result, &error);
    // A null secret can mean a failure or a missing entry; only the error tells them apart, so it
    // is checked first.
    if (error)
        failWith(error, "Cannot read the sign-in from the keyring");
    if (!secret)
        co_return std::nullopt;
    const QString value = QString::fromUtf8(secret);
    // The password was allocated by libsecret and has to go back through its own function, which
    // wipes the memory before freeing it.
    secret_password_free(secret);
    if (value.isEmpty())
        co_return std::nullopt;
    co_return value;
}

// Storing under the same schema and attribute replaces the earlier entry, so each config folder
// keeps a single token.
Task<> KeyringSecretStore::write(QString secret)
{
    const QByteArray dir = m_configDir.toUtf8();
    const QByteArray bytes = secret.toUtf8();
    GAsyncAwaiter store{{}, [&](GAsyncReadyCallback done, gpointer data) {
        secret_password_store(tokenSchema(), SECRET_COLLECTION_DEFAULT, "Corvane desktop sign-in", bytes.constData(),
                              nullptr, done, data, "config-dir", dir.constData(), nullptr);
    }};
    GAsyncResult* result = co_await store;
    GError* error = nullptr;
    secret_password_store_finish(result, &error);
    if (error)
        failWith(error, "Cannot save the sign-in in the keyring");
    // Reached only after the keyring accepted the token. A failed save throws above and leaves the
    // fallback file as it was.
    co_await m_fallback.erase();
}

Task<> KeyringSecretStore::erase()
{
    const QByteArray dir = m_configDir.toUtf8();
    GAsyncAwaiter clear{{}, [&](GAsyncReadyCallback done, gpointer data) {
        secret_password_clear(tokenSchema(), nullptr, done, data, "config-dir", dir.constData(), nullptr);
    }};
    GAsyncResult* result = co_await clear;
    GError* error = nullptr;
    // The returned flag is ignored because false without an error just means there was no entry to
    // remove.
    secret_password_clear_finish(result, &error);
    if (error)
        failWith(error, "Cannot remove the sign-in from the keyring");
    co_await m_fallback.erase();
}

bool secretServiceAvailable()
{
    // With no address there is no bus to ask, and the probe ends before opening a connection.
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty())
        return false;
    constexpr int kTimeoutMs = 2000;
    const QString connectionName = QStringLiteral("corvane-secret-service-probe");
    bool available = false;
    {
        // The inner scope destroys this handle before disconnectFromBus; the named connection is
        // not really closed while a QDBusConnection still refers to it.
        QDBusConnection bus = QDBusConnection::connectToBus(address, connectionName);
        if (bus.isConnected()) {
            const auto ask = [&](const char* method) {
                QDBusMessage call = QDBusMessage::createMethodCall(
                    QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                    QStringLiteral("org.freedesktop.DBus"), QLatin1String(method));
                // NameHasOwner needs the service name as its argument, while ListActivatableNames
                // takes none.
                if (qstrcmp(method, "NameHasOwner") == 0)
                    call << QStringLiteral("org.freedesktop.secrets");
                return bus.call(call, QDBus::Block, kTimeoutMs);
            };
            const QDBusMessage owner = ask("NameHasOwner");
            // An error reply or a time-out counts as "no owner".
            available = owner.type() == QDBusMessage::ReplyMessage && owner.arguments().value(0).toBool();
            // The service may not be running yet but be startable on demand, which the second
            // question finds out. Each question waits up to 2000 ms, so the two together block for
            // about 4 seconds at worst.
            if (!available) {
                const QDBusMessage activatable = ask("ListActivatableNames");
                available = activatable.type() == QDBusMessage::ReplyMessage
                            && activatable.arguments().value(0).toStringList().contains(
                                QStringLiteral("org.freedesktop.secrets"));
            }
        }
    }
    QDBusConnection::disconnectFromBus(connectionName);
    return available;
}

}  // namespace corvane
