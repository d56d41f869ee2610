// libsecret's GLib headers use "signals" as a name, which Qt defines as a macro: include them first.
#include <libsecret/secret.h>

#include "keyring_secret_store.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>

#include <stdexcept>

namespace corvane {

namespace {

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
    const QString message = QString::fromUtf8(error && error->message ? error->message : "unknown error");
    if (error)
        g_error_free(error);
    throw std::runtime_error(QStringLiteral("%1: %2").arg(QLatin1String(what), message).toStdString());
}

}  // namespace

KeyringSecretStore::KeyringSecretStore(QString configDir, QString fallbackPath)
    : m_configDir(std::move(configDir))
    , m_fallback(std::move(fallbackPath))
{
}

Task<std::optional<QString>> KeyringSecretStore::read()
{
    GError* error = nullptr;
    const QByteArray dir = m_configDir.toUtf8();
    gchar* secret = secret_password_lookup_sync(tokenSchema(), nullptr, &error, "config-dir", dir.constData(), nullptr);
    if (error)
        failWith(error, "Cannot read the sign-in from the keyring");
    if (!secret)
        co_return std::nullopt;
    const QString value = QString::fromUtf8(secret);
    secret_password_free(secret);
    if (value.isEmpty())
        co_return std::nullopt;
    co_return value;
}

Task<> KeyringSecretStore::write(QString secret)
{
    GError* error = nullptr;
    const QByteArray dir = m_configDir.toUtf8();
    const QByteArray bytes = secret.toUtf8();
    secret_password_store_sync(tokenSchema(), SECRET_COLLECTION_DEFAULT, "Corvane desktop sign-in", bytes.constData(),
                               nullptr, &error, "config-dir", dir.constData(), nullptr);
    if (error)
        failWith(error, "Cannot save the sign-in in the keyring");
    co_await m_fallback.erase();
}

Task<> KeyringSecretStore::erase()
{
    GError* error = nullptr;
    const QByteArray dir = m_configDir.toUtf8();
    secret_password_clear_sync(tokenSchema(), nullptr, &error, "config-dir", dir.constData(), nullptr);
    if (error)
        failWith(error, "Cannot remove the sign-in from the keyring");
    co_await m_fallback.erase();
}

bool secretServiceAvailable()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty())
        return false;
    constexpr int kTimeoutMs = 2000;
    const QString connectionName = QStringLiteral("corvane-secret-service-probe");
    bool available = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address, connectionName);
        if (bus.isConnected()) {
            const auto ask = [&](const char* method) {
                QDBusMessage call = QDBusMessage::createMethodCall(
                    QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                    QStringLiteral("org.freedesktop.DBus"), QLatin1String(method));
                if (qstrcmp(method, "NameHasOwner") == 0)
                    call << QStringLiteral("org.freedesktop.secrets");
                return bus.call(call, QDBus::Block, kTimeoutMs);
            };
            const QDBusMessage owner = ask("NameHasOwner");
            available = owner.type() == QDBusMessage::ReplyMessage && owner.arguments().value(0).toBool();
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
