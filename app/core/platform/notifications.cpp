/*
 * Posts desktop notifications over D-Bus and routes clicks on them back to a ticket. init()
 * subscribes to the server's signals and then learns whether the body may carry markup; show()
 * sends the message and, once the server has answered with its own id, stores the payload under
 * that id. A later ActionInvoked signal looks the payload up by the same id and passes its ticket
 * id to the handler, while NotificationClosed drops it. The hash of payloads and the queue of
 * their order hold the same ids and must change together.
 */
#include "notifications.h"

#include "async/await.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace corvane {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// Waits for a D-Bus call without blocking the event loop.
Task<QDBusMessage> callAsync(QDBusConnection bus, QDBusMessage message)
{
    // The watcher lives in the coroutine frame, so it survives the suspension below and is
    // destroyed once the reply has been taken.
    QDBusPendingCallWatcher watcher(bus.asyncCall(message));
    if (!watcher.isFinished())
        co_await waitForSignal(&watcher, &QDBusPendingCallWatcher::finished);
    co_return watcher.reply();
}

}  // namespace

NotificationService& NotificationService::instance()
{
    // Created on the first call and never deleted, so references handed out stay valid until the
    // process ends.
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
    // Set before the first suspension: a second init() that arrives while the server is still
    // answering returns at once and does not connect the signals twice.
    m_initialised = true;
    // Naming the service makes the bus deliver these signals only from the name's owner, so no
    // other client can fake a click.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onClosed(uint, uint)));
    const QDBusMessage caps = co_await callAsync(
        m_bus, QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities")));
    // On this path m_bodyMarkup stays empty, which show() treats as markup being supported, so
    // bodies are still escaped.
    if (caps.type() == QDBusMessage::ErrorMessage)
        throw std::runtime_error(("Desktop notifications unavailable: " + caps.errorMessage()).toStdString());
    // A reply without arguments yields an empty list here and therefore false, which is a known
    // answer and not the same as the empty optional.
    m_bodyMarkup = caps.arguments().value(0).toStringList().contains(QStringLiteral("body-markup"));
}

Task<int> NotificationService::show(QString title, QString body, std::optional<QString> payload)
{
    // Taken before the wait, so overlapping calls get different ids, 1000 then 1001. An id is used
    // up even when posting fails, and it is unrelated to the server's id.
    const int id = m_nextId++;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("corvane"));
    hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    // The uchar makes this travel as a D-Bus byte, the type servers expect for this hint; a plain
    // int would be sent as a 32-bit integer.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(1)));
    // The summary is plain text by the protocol; the body may be read as markup.
    const QString shownBody = m_bodyMarkup.value_or(true) ? escapeNotificationMarkup(body) : body;
    // Arguments are positional and typed. The uint 0 replaces no earlier notification, -1 leaves
    // the expiry to the server, and the action list pairs a key with its label; onActionInvoked
    // compares against that key.
    call << QStringLiteral("Corvane") << uint(0) << QStringLiteral("corvane") << title << shownBody
         << QStringList{QStringLiteral("default"), QStringLiteral("Apri")} << hints << int(-1);
    const QDBusMessage reply = co_await callAsync(m_bus, call);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        remember(reply.arguments().constFirst().toUInt(), std::move(payload));
        co_return id;
    }
    // The fallback gets the unescaped body and no payload, so nothing is remembered for a click.
    if (m_fallback) {
        m_fallback(title, body);
        co_return id;
    }
    throw std::runtime_error(("Cannot show the notification: " + reply.errorMessage()).toStdString());
}

void NotificationService::onActionInvoked(uint serverId, const QString& actionKey)
{
    // An id that was never remembered, or was already evicted, is ignored.
    const auto it = m_payloads.constFind(serverId);
    if (it == m_payloads.constEnd() || actionKey != u"default")
        return;
    const auto ticketId = ticketIdFromPayload(*it);
    if (ticketId && m_openTicket)
        m_openTicket(*ticketId);
}

void NotificationService::onClosed(uint serverId, uint)
{
    // A successful removal proves that the id is in the queue too, so find() cannot return end()
    // and the erase is valid.
    if (m_payloads.remove(serverId) > 0)
        m_payloadOrder.erase(std::find(m_payloadOrder.begin(), m_payloadOrder.end(), serverId));
}

void NotificationService::remember(uint serverId, std::optional<QString> payload)
{
    // An id seen again keeps its place in the queue and only has its payload replaced; a second
    // queue entry would break the match with the hash.
    if (!m_payloads.contains(serverId))
        m_payloadOrder.push_back(serverId);
    m_payloads.insert(serverId, std::move(payload));
    // With 200 ids held, the 201st evicts the oldest from both containers.
    while (m_payloadOrder.size() > std::size_t(kRememberedPayloads)) {
        m_payloads.remove(m_payloadOrder.front());
        m_payloadOrder.pop_front();
    }
}

QString escapeNotificationMarkup(const QString& text)
{
    // A single pass over the source characters, so the ampersand of an entity just written is not
    // escaped again.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'\'':
            out += QLatin1String("&apos;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::optional<qint64> ticketIdFromPayload(const std::optional<QString>& payload)
{
    // Checked before the conversion because toLongLong() also accepts surrounding spaces. "+42"
    // gives 42, while "42x" and an empty payload give no id.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    if (!payload || !decimal.match(*payload).hasMatch())
        return std::nullopt;
    bool ok = false;
    // Digits alone do not ensure a fit: 9223372036854775808 passes the pattern but overflows
    // qint64, so ok turns false.
    const qint64 id = payload->toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

}  // namespace corvane
