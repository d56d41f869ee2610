#pragma once

#include "models/ticket.h"
#include "models/tenant_option.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace corvane {

// The list screen's own filter choices; the scope comes from the location.
struct TicketsFilterChoice {
    QString status = QStringLiteral("open");
    std::optional<QString> priority;
    std::optional<qint64> tenantId;

    friend bool operator==(const TicketsFilterChoice&, const TicketsFilterChoice&) = default;
};

namespace tickets_list {

// "assigned" -> "Assegnati a me", "all" -> "Ticket", anything else "Miei ticket".
QString titleFor(const QString& scope);
// The scope is sent as it stands, whatever it is.
TicketFilter filterFor(const QString& scope, const TicketsFilterChoice& choice);

// Chips as {label, value, color}; an empty value means "no filter".
QVariantList statusChips();
QVariantList priorityChips();

// "Tenant" with no tenant chosen, else the chosen tenant's label (its id when not listed).
QString tenantButtonText(const QList<TenantOption>& tenants, std::optional<qint64> tenantId);
// "-" without a tenant or when the tenant is not in the directory.
QString tenantLabel(const QHash<qint64, QString>& labels, std::optional<qint64> tenantId);

// "#12 · 07/03/2024 · Anna → Luca" ("-" for a missing opener or assignee).
QString metaLine(const Ticket& ticket);
// Day and month padded, as parsed (no conversion to local time).
QString createdDate(const Ticket& ticket);

// One row or card as QML reads it.
QVariantMap rowFor(const Ticket& ticket, const QHash<qint64, QString>& tenantLabels);

}  // namespace tickets_list

}  // namespace corvane
