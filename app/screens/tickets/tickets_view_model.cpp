#include "tickets_view_model.h"

#include "providers/ticket_providers.h"
#include "ticket_rows_model.h"

namespace corvane {

TicketsViewModel::TicketsViewModel(QObject* parent)
    : TicketsViewModel(nullptr, parent)
{
}

TicketsViewModel::TicketsViewModel(TicketProviders& providers, QObject* parent)
    : TicketsViewModel(&providers, parent)
{
}

TicketsViewModel::TicketsViewModel(TicketProviders* providers, QObject* parent)
    : QObject(parent)
    , m_providers(providers)
    , m_rowModel(new TicketRowsModel(this))
{
    connect(this, &TicketsViewModel::changed, this, [this] { m_rowModel->sync(rows()); });
}

QAbstractItemModel* TicketsViewModel::rowModel() const
{
    return m_rowModel;
}

TicketsViewModel::~TicketsViewModel() = default;

void TicketsViewModel::setScope(const QString& scope)
{
    if (scope == m_scope)
        return;
    m_scope = scope;
    emit scopeChanged();
    rebind();
}

void TicketsViewModel::setIsAdmin(bool admin)
{
    if (admin == m_isAdmin)
        return;
    m_isAdmin = admin;
    rebind();
}

QList<TenantOption> TicketsViewModel::tenants() const
{
    if (!m_isAdmin || !m_tenantWatch.active() || !m_providers)
        return {};
    const auto* list = m_providers->tenants.value().valueOrNull();
    return list ? *list : QList<TenantOption>();
}

QStringList TicketsViewModel::tenantEntries() const
{
    QStringList entries{QStringLiteral("Tutti i tenant")};
    for (const TenantOption& t : tenants())
        entries << t.label;
    return entries;
}

QString TicketsViewModel::view() const
{
    if (!m_entry || m_entry->value().isFirstLoad())
        return QStringLiteral("loading");
    if (m_entry->value().hasError())
        return QStringLiteral("error");
    return m_entry->value().value().isEmpty() ? QStringLiteral("empty") : QStringLiteral("list");
}

QString TicketsViewModel::errorText() const
{
    return m_entry ? m_entry->value().error() : QString();
}

QVariantList TicketsViewModel::rows() const
{
    QVariantList out;
    if (!m_entry || !m_entry->value().hasValue())
        return out;
    QHash<qint64, QString> labels;
    for (const TenantOption& t : tenants())
        labels.insert(t.id, t.label);
    for (const Ticket& ticket : m_entry->value().value())
        out.append(tickets_list::rowFor(ticket, labels));
    return out;
}

void TicketsViewModel::rebind()
{
    if (!m_scope.isEmpty() && !m_providers)
        m_providers = &TicketProviders::instance();
    if (m_providers && m_isAdmin && !m_tenantWatch.active())
        m_tenantWatch = m_providers->tenants.watch([this] { emit changed(); });
    if (!m_isAdmin)
        m_tenantWatch.reset();
    if (m_providers && !m_scope.isEmpty()) {
        Provider<QList<Ticket>>* entry = &m_providers->tickets(filter());
        if (entry != m_entry || !m_watch.active()) {
            m_entry = entry;
            m_watch = entry->watch([this] { emit changed(); });
        }
    }
    emit changed();
}

void TicketsViewModel::setStatus(const QString& status)
{
    m_choice.status = status;
    rebind();
}

void TicketsViewModel::setPriority(const QString& priority)
{
    m_choice.priority = priority.isEmpty() ? std::nullopt : std::optional<QString>(priority);
    rebind();
}

void TicketsViewModel::chooseTenant(int entry)
{
    const QList<TenantOption> list = tenants();
    if (entry <= 0 || entry > list.size())
        m_choice.tenantId.reset();
    else
        m_choice.tenantId = list.at(entry - 1).id;
    rebind();
}

void TicketsViewModel::refresh()
{
    if (m_entry)
        m_entry->invalidate();
}

void TicketsViewModel::changeStatus(qint64 id, const QString& status)
{
    update(id, "status", status, QStringLiteral("Impossibile aggiornare lo stato"));
}

void TicketsViewModel::changePriority(qint64 id, const QString& priority)
{
    update(id, "priority", priority, QStringLiteral("Impossibile aggiornare la priorità"));
}

void TicketsViewModel::update(qint64 id, const char* key, const QString& value, const QString& failure)
{
    if (!m_providers)
        return;
    Json changes = Json::object();
    changes[key] = value.toStdString();
    // The list of the filter at the time of the change is the one reloaded.
    const TicketFilter filterNow = filter();
    TicketProviders* providers = m_providers;
    m_providers->repository.updateTicket(id, std::move(changes))
        .start(
            this, [providers, filterNow](Json) { providers->tickets(filterNow).invalidate(); },
            [this, failure](std::exception_ptr) { emit message(failure); });
}

void TicketsViewModel::deleteTicket(qint64 id)
{
    if (!m_providers)
        return;
    const TicketFilter filterNow = filter();
    TicketProviders* providers = m_providers;
    m_providers->repository.deleteTicket(id).start(
        this,
        [this, providers, filterNow] {
            providers->tickets(filterNow).invalidate();
            emit message(QStringLiteral("Ticket eliminato"));
        },
        [this](std::exception_ptr) { emit message(QStringLiteral("Eliminazione non riuscita")); });
}

}  // namespace corvane
