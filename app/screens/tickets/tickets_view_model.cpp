/*
 * Turns a scope, a few filter choices and the admin flag into one bound ticket list, and keeps a
 * row model in step with it. The setters store their value and call rebind(), which picks the
 * provider entry for the current filter and hands it to the async state. Changes of that state,
 * the tenants, the selection or the unseen activity all lead to syncRows(), which builds the rows
 * anew. Edits go to the repository and invalidate the list on success, so new values arrive by a
 * reload and not by patching rows here.
 */
#include "screens/tickets/tickets_view_model.h"

#include "providers/ticket_providers.h"
#include "routing/router.h"
#include "screens/tickets/tickets_selection.h"
#include "services/ticket_activity.h"
#include "state/keyed_rows_model.h"
#include "state/option_list_model.h"

#include <QScopedValueRollback>

namespace corvane {

namespace {

// The row fields the views read, after "key" (the ticket id).
QByteArrayList rowFields()
{
    return {"title", "description", "status", "priority", "meta", "tenant", "opener", "assignee", "commentCount",
            "created", "newActivity", "selected"};
}

}  // namespace

TicketsViewModel::TicketsViewModel(QObject* parent)
    : TicketsViewModel(AppServices::current(), parent)
{
}

TicketsViewModel::TicketsViewModel(const AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_rowModel(new KeyedRowsModel(rowFields(), this))
    , m_state(new AsyncState(this))
    , m_selection(new TicketsSelection(services, this))
{
    // Empty means loaded with no tickets. Without a bound entry or a value the test is false, so a
    // list still on its way is not taken for an empty one.
    m_state->setEmptyTest([this] { return m_entry && m_entry->value().hasValue() && m_entry->value().value().isEmpty(); });
    connect(m_state, &AsyncState::changed, this, &TicketsViewModel::syncRows);
    // rebind() ends by emitting tenantsChanged, so this also refreshes the rows after a filter
    // change, not only when tenant labels arrive.
    connect(this, &TicketsViewModel::tenantsChanged, this, &TicketsViewModel::syncRows);
    connect(m_selection, &TicketsSelection::selectionChanged, this, &TicketsViewModel::syncRows);
    if (m_services.activity)
        connect(m_services.activity, &TicketActivity::unseenChanged, this, &TicketsViewModel::syncRows);
}

KeyedRowsModel* TicketsViewModel::rowModel() const
{
    return m_rowModel;
}

TicketsViewModel::~TicketsViewModel() = default;

// An unbound list and one without a value both read as no tickets, so callers need no check of
// their own.
QList<Ticket> TicketsViewModel::loaded() const
{
    if (!m_entry || !m_entry->value().hasValue())
        return {};
    return m_entry->value().value();
}

void TicketsViewModel::syncRows()
{
    // Pruning the selection below comes back here; the outer pass syncs once.
    if (m_syncing)
        return;
    QScopedValueRollback syncing(m_syncing, true);
    // Must come before rows(), which asks isSelected() for each ticket: the other way round, rows
    // would carry marks that the pruning is about to drop.
    m_selection->setTickets(loaded(), m_entry);
    QList<KeyedRowsModel::Row> rows;
    for (const QVariant& row : this->rows()) {
        const QVariantMap map = row.toMap();
        rows.append({map.value(QStringLiteral("id")).toLongLong(), map});
    }
    m_rowModel->sync(rows);
}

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
    // Switched before adminChanged goes out, so handlers of that signal already find the selection
    // in its new mode.
    m_selection->setEnabled(admin);
    emit adminChanged();
    rebind();
}

QList<TenantOption> TicketsViewModel::tenants() const
{
    QList<TenantOption> out;
    if (m_isAdmin && m_tenantOptions)
        for (const auto& option : m_tenantOptions->options())
            out.append({option.id, option.label});
    return out;
}

QAbstractItemModel* TicketsViewModel::tenantOptions() const
{
    return m_tenantOptions;
}

// The fixed first entry shifts the tenants by one: the tenant at position n of the list is entry n
// + 1. chooseTenant() undoes this shift, so the two must change together.
QStringList TicketsViewModel::tenantEntries() const
{
    QStringList entries{QStringLiteral("Tutti i tenant")};
    for (const TenantOption& t : tenants())
        entries << t.label;
    return entries;
}

QVariantList TicketsViewModel::rows() const
{
    QVariantList out;
    QHash<qint64, QString> labels;
    for (const TenantOption& t : tenants())
        labels.insert(t.id, t.label);
    const TicketActivity* activity = m_services.activity;
    for (const Ticket& ticket : loaded()) {
        QVariantMap row = tickets_list::rowFor(ticket, labels);
        row.insert(QStringLiteral("newActivity"), activity && activity->hasUnseen(ticket.id));
        row.insert(QStringLiteral("selected"), m_selection->isSelected(ticket.id));
        out.append(row);
    }
    return out;
}

// An index outside the rows gives 0, an id that openTicket() ignores, so openRowAt(-1) does
// nothing.
qint64 TicketsViewModel::idAt(int index) const
{
    const QList<KeyedRowsModel::Row>& rows = m_rowModel->rows();
    return index >= 0 && index < rows.size() ? rows.at(index).key : 0;
}

void TicketsViewModel::clickRow(qint64 id, int modifiers)
{
    // Ctrl is tested first, so Ctrl and Shift together toggle the row. With the selection
    // disabled, a click with either key opens the ticket.
    if (m_selection->enabled() && (modifiers & Qt::ControlModifier))
        m_selection->toggle(id);
    else if (m_selection->enabled() && (modifiers & Qt::ShiftModifier))
        m_selection->extendTo(id);
    else
        openTicket(id);
}

// Brings the tenant options and the bound list in line with the scope, admin flag and choice.
// Setters may call it with nothing changed, so each step bears repeating: the options model is
// made once, the selection hears only of a different filter, and the same entry is not bound
// twice. Without a scope it binds nothing but still emits both signals.
void TicketsViewModel::rebind()
{
    TicketProviders* providers = m_services.tickets;
    if (providers && m_isAdmin && !m_tenantOptions) {
        m_tenantOptions = new TenantOptionsModel(providers->tenants, QStringLiteral("Tutti i tenant"), this);
        connect(m_tenantOptions, &QAbstractItemModel::modelReset, this, &TicketsViewModel::tenantsChanged);
    }
    if (!m_isAdmin && m_tenantOptions) {
        delete m_tenantOptions;
        // Cleared before tenantsChanged is emitted below, since its handlers read this pointer
        // through tenants() and tenantOptions().
        m_tenantOptions = nullptr;
    }
    if (providers && !m_scope.isEmpty()) {
        // Another filter is another list: nothing of it is selected yet.
        if (m_shownFilter && *m_shownFilter != filter())
            m_selection->filterChanged();
        // Has no value until the first pass, so the first filter does not count as a change of
        // filter.
        m_shownFilter = filter();
        Provider<QList<Ticket>>* entry = &providers->tickets(filter());
        if (entry != m_entry) {
            // Set before bind(), because the empty test and syncRows() read m_entry and binding
            // may trigger them.
            m_entry = entry;
            m_state->bind(entry);  // watches it while bound
        }
    }
    emit filterChanged();
    emit tenantsChanged();
}

void TicketsViewModel::setStatus(const QString& status)
{
    m_choice.status = status;
    rebind();
}

void TicketsViewModel::setPriority(const QString& priority)
{
    // Having no priority is stored as nullopt, which priority() turns back into the empty text.
    m_choice.priority = priority.isEmpty() ? std::nullopt : std::optional<QString>(priority);
    rebind();
}

void TicketsViewModel::chooseTenant(int entry)
{
    const QList<TenantOption> list = tenants();
    // With three tenants, entry 3 picks list.at(2), while 0, -1 and 4 all clear the choice.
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

void TicketsViewModel::openTicket(qint64 id)
{
    if (id > 0 && m_services.router)
        m_services.router->push(QStringLiteral("/tickets/") + QString::number(id));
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
    TicketProviders* providers = m_services.tickets;
    if (!providers)
        return;
    Json changes = Json::object();
    changes[key] = value.toStdString();
    // The list of the filter at the time of the change is the one reloaded.
    const TicketFilter filterNow = filter();
    // On success the list is looked up again by filter, since m_entry may point at another one by
    // then. On failure the rows stay as they are and only the message goes out.
    providers->repository.updateTicket(id, std::move(changes))
        .start(
            this, [providers, filterNow](Json) { providers->tickets(filterNow).invalidate(); },
            [this, failure](std::exception_ptr) { emit message(failure); });
}

void TicketsViewModel::deleteTicket(qint64 id)
{
    TicketProviders* providers = m_services.tickets;
    if (!providers)
        return;
    const TicketFilter filterNow = filter();
    providers->repository.deleteTicket(id).start(
        this,
        [this, providers, filterNow] {
            providers->tickets(filterNow).invalidate();
            emit message(QStringLiteral("Ticket eliminato"));
        },
        [this](std::exception_ptr) { emit message(QStringLiteral("Eliminazione non riuscita")); });
}

}  // namespace corvane
