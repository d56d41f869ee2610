/*
 * Matches the typed text against screens and tickets and keeps the rows, the cursor and the choice
 * in step. Changes of role, text and tickets all pass through refresh, which rebuilds m_shown and
 * the results model together, so a row number means the same entry in both. Opening also starts an
 * asynchronous ticket request, and m_generation tells its reply whether it is still wanted.
 */
#include "screens/shell/quick_switcher.h"

#include "net/api_client.h"
#include "routing/router.h"
#include "state/keyed_rows_model.h"

namespace corvane {

using switcher::Entry;

QuickSwitcher::QuickSwitcher(QObject* parent)
    : QuickSwitcher(AppServices::current(), parent)
{
}

QuickSwitcher::QuickSwitcher(const AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_screens(switcher::screensFor(false))
    , m_results(new KeyedRowsModel({"kind", "title", "detail", "icon"}, this))
{
}

void QuickSwitcher::setAdmin(bool admin)
{
    if (admin == m_admin)
        return;
    m_admin = admin;
    m_screens = switcher::screensFor(admin);
    // These were fetched under the old role's scope. The next open asks for the new role's list.
    m_tickets.clear();
    refresh();
}

void QuickSwitcher::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
    // New text: the best match is the one to open.
    m_current = -1;
    refresh();
}

void QuickSwitcher::open()
{
    setQuery(QString());
    m_current = -1;  // each opening starts at the top
    m_open = true;
    emit openedChanged();
    // setQuery returns early when the text was already empty, so the rows are rebuilt here in any
    // case. Tickets from an earlier opening stay on offer until the new reply replaces them.
    refresh();
    loadTickets().withOwner(this).start();
}

void QuickSwitcher::close()
{
    if (!m_open)
        return;
    m_open = false;
    ++m_generation;  // a list still on its way is not wanted any more
    emit openedChanged();
}

Task<> QuickSwitcher::loadTickets()
{
    if (!m_services.api)
        co_return;
    // Each load takes its own number. If the first opening loads as 1, closing moves the counter
    // to 2 and reopening loads as 3, so the late reply of 1 no longer matches and is dropped.
    const quint64 generation = ++m_generation;
    m_loading = true;
    emit resultsChanged();
    TicketQuery query;
    query.limit = 100;
    const QString scope = m_admin ? QStringLiteral("all") : QStringLiteral("mine");
    QList<Entry> tickets;
    try {
        const Json reply = co_await m_services.api->getTickets(scope, query);
        const Json list = reply.is_object() ? reply.value("tickets", Json::array()) : Json::array();
        for (const Json& t : list) {
            // The id makes both the title and the location, so an element without an integer id is
            // skipped and the rest of the list still counts.
            if (!t.is_object() || !t.value("id", Json()).is_number_integer())
                continue;
            const qint64 id = t.at("id").get<qint64>();
            const Json title = t.value("title", Json());
            const Json status = t.value("status", Json());
            // Id 42 with title "Printer" and status "in_progress" gives "#42 Printer", "in
            // progress" and "/tickets/42". A title or status that is not a string is left empty.
            tickets.append({Entry::Kind::Ticket, id,
                            u'#' + QString::number(id) + u' ' + (title.is_string() ? toQString(title.get<std::string>()) : QString()),
                            status.is_string() ? toQString(status.get<std::string>()).replace(u'_', u' ') : QString(),
                            QStringLiteral("assignment"), QStringLiteral("/tickets/") + QString::number(id)});
        }
    } catch (const std::exception&) {
        // Screens alone are still worth offering.
    }
    if (generation != m_generation)
        co_return;
    // A request that throws gets here too, with an empty list, so loading still ends.
    m_tickets = tickets;
    // Cleared before refresh, because the resultsChanged sent there also announces `loading`.
    m_loading = false;
    refresh();
}

void QuickSwitcher::refresh()
{
    // The entry under the cursor stays under it when the tickets arrive while the user moves.
    const std::optional<Entry> chosen =
        m_current >= 0 && m_current < m_shown.size() ? std::optional<Entry>(m_shown.at(m_current)) : std::nullopt;
    m_shown = switcher::match(m_query, m_screens, m_tickets);
    QList<KeyedRowsModel::Row> rows;
    for (const Entry& e : m_shown)
        rows.append({rows.size(),
                     {{"kind", e.kind == Entry::Kind::Ticket ? QStringLiteral("ticket") : QStringLiteral("screen")},
                      {"title", e.title},
                      {"detail", e.detail},
                      {"icon", e.icon}}});
    m_results->sync(rows);
    emit resultsChanged();
    // Looked up by value, since the entry may have moved to another row. If it is gone, the cursor
    // goes to the first row.
    const qsizetype kept = chosen ? m_shown.indexOf(*chosen) : -1;
    setCurrent(kept >= 0 ? int(kept) : (m_shown.isEmpty() ? -1 : 0));
}

void QuickSwitcher::setCurrent(int row)
{
    // A row outside the list leaves the cursor where it is, and an empty list forces -1.
    const int next = row >= 0 && row < m_shown.size() ? row : (m_shown.isEmpty() ? -1 : m_current);
    if (next == m_current)
        return;
    m_current = next;
    emit currentChanged();
}

void QuickSwitcher::move(int delta)
{
    if (m_shown.isEmpty())
        return;
    const int n = int(m_shown.size());
    // In C++ the remainder of a negative number is negative, hence the added n: with 5 rows,
    // moving -1 from row 0 gives (-1 + 5) % 5 = 4, the last row.
    setCurrent(((m_current + delta) % n + n) % n);
}

void QuickSwitcher::activate()
{
    if (m_current < 0 || m_current >= m_shown.size())
        return;
    // A copy, because close() emits openedChanged and a handler could rebuild m_shown.
    const Entry chosen = m_shown.at(m_current);
    close();
    if (!m_services.router)
        return;
    if (chosen.kind == Entry::Kind::Ticket)
        m_services.router->push(chosen.location);
    else
        m_services.router->go(chosen.location);
}

}  // namespace corvane
