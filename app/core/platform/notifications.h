#pragma once

#include "async/task.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

namespace corvane {

// Posts desktop notifications through the freedesktop notification server on the session bus and
// turns a click (the "default" action) into opening the ticket named by the payload. Every
// notification gets its own id, from 1000 up, so none replaces another.
//
// The body is text from other people (a comment's author and snippet): unless the server said it
// shows no markup, it is escaped, so it can carry no link, image or formatting.
class NotificationService : public QObject {
    Q_OBJECT
public:
    using Fallback = std::function<void(const QString& title, const QString& body)>;

    // Payloads of this many recent notifications are kept for their clicks: a server that never
    // reports a notification closed cannot make the list grow.
    static constexpr int kRememberedPayloads = 200;

    static NotificationService& instance();
    explicit NotificationService(QDBusConnection bus, QObject* parent = nullptr);

    // Once per run: listens for clicks and asks the server what it supports (there is no
    // permission to request on Linux). Later calls return at once.
    Task<> init();
    // Posts one notification; returns its id once the server accepted it. Where no notification
    // server answers, the fallback (the tray's balloon) shows it; without one, this raises.
    Task<int> show(QString title, QString body, std::optional<QString> payload);

    // Called with the ticket id of a clicked notification.
    void setOpenTicketHandler(std::function<void(qint64)> handler) { m_openTicket = std::move(handler); }
    void setFallback(Fallback fallback) { m_fallback = std::move(fallback); }

    bool initialised() const { return m_initialised; }
    int nextId() const { return m_nextId; }
    int rememberedPayloads() const { return int(m_payloads.size()); }

private slots:
    void onActionInvoked(uint serverId, const QString& actionKey);
    void onClosed(uint serverId, uint reason);

private:
    QDBusConnection m_bus;
    bool m_initialised = false;
    int m_nextId = 1000;
    void remember(uint serverId, std::optional<QString> payload);

    QHash<uint, std::optional<QString>> m_payloads;  // server id -> payload, while shown
    std::deque<uint> m_payloadOrder;  // server ids, oldest first
    std::optional<bool> m_bodyMarkup;  // the server's answer, once it gave one
    std::function<void(qint64)> m_openTicket;
    Fallback m_fallback;
};

// `text` with the characters notification servers read as markup (&, <, >, quotes) written as
// entities, so it shows as it is.
QString escapeNotificationMarkup(const QString& text);

// The ticket id a payload names: a decimal integer, nothing else.
std::optional<qint64> ticketIdFromPayload(const std::optional<QString>& payload);

}  // namespace corvane
