#include "notifications.h"

#include "async/await.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QRegularExpression>

#include <stdexcept>

namespace corvane {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// Waits for a D-Bus call without blocking the event loop.
Task<QDBusMessage> callAsync(QDBusConnection bus, QDBusMessage message)
{
    QDBusPendingCallWatcher watcher(bus.asyncCall(message));
    if (!watcher.isFinished())
        co_await waitForSignal(&watcher, &QDBusPendingCallWatcher::finished);
    co_return watcher.reply();
}

}  // namespace

NotificationService& NotificationService::instance()
{
    static auto* service = new NotificationService(QDBusConnection::sessionBus());
    return *service;
}

NotificationService::NotificationService(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
}

Task<> NotificationService::init()
{
    if (m_initialised)
        co_return;
    m_initialised = true;
    // Naming the service makes the bus deliver these signals only from the name's owner, so no
    // other client can fake a click.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onClosed(uint, uint)));
    const QDBusMessage caps = co_await callAsync(
        m_bus, QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities")));
    if (caps.type() == QDBusMessage::ErrorMessage)
        throw std::runtime_error(("Desktop notifications unavailable: " + caps.errorMessage()).toStdString());
}

Task<int> NotificationService::show(QString title, QString body, std::optional<QString> payload)
{
    const int id = m_nextId++;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("corvane"));
    hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(1)));
    call << QStringLiteral("Corvane") << uint(0) << QStringLiteral("corvane") << title << body
         << QStringList{QStringLiteral("default"), QStringLiteral("Apri")} << hints << int(-1);
    const QDBusMessage reply = co_await callAsync(m_bus, call);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        m_payloads.insert(reply.arguments().constFirst().toUInt(), payload);
        co_return id;
    }
    if (m_fallback) {
        m_fallback(title, body);
        co_return id;
    }
    throw std::runtime_error(("Cannot show the notification: " + reply.errorMessage()).toStdString());
}

void NotificationService::onActionInvoked(uint serverId, const QString& actionKey)
{
    const auto it = m_payloads.constFind(serverId);
    if (it == m_payloads.constEnd() || actionKey != u"default")
        return;
    const auto ticketId = ticketIdFromPayload(*it);
    if (ticketId && m_openTicket)
        m_openTicket(*ticketId);
}

void NotificationService::onClosed(uint serverId, uint)
{
    m_payloads.remove(serverId);
}

std::optional<qint64> ticketIdFromPayload(const std::optional<QString>& payload)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    if (!payload || !decimal.match(*payload).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 id = payload->toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

}  // namespace corvane
