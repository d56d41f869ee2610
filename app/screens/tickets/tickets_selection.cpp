/*
 * Keeps the selected ticket ids, which stay a subset of the loaded rows, and turns a bulk change
 * into one request per ticket. An action asks its question, then start() builds a Run, pump()
 * sends up to the limit, and onAnswer() records each result and pumps again; after the last answer
 * finish() writes the report, trims the selection and reloads the list. m_run is the state they
 * share: while it is set the object is busy and start() refuses another change. Selection changes
 * go through setSelected(), which signals only a real difference.
 */
#include "screens/tickets/tickets_selection.h"

#include "net/api_exception.h"
#include "providers/ticket_providers.h"
#include "state/keyed_rows_model.h"
#include "theme/app_colors.h"
#include "ui/question_bridge.h"

#include <algorithm>

namespace corvane {

namespace {

QString labelOf(const Ticket& ticket)
{
    return QStringLiteral("#%1 · %2").arg(QString::number(ticket.id), ticket.title);
}

// The server's own words where it gave some ("Ticket not found"), else the error's text.
QString reasonOf(const std::exception_ptr& error)
{
    try {
        // Rethrowing is the way to look inside an exception_ptr; it must not be null.
        std::rethrow_exception(error);
    } catch (const ApiException& e) {
        return e.message().isEmpty() ? e.text() : e.message();
    } catch (...) {
        return errorText(error);
    }
}

// "1 ticket aggiornato", "3 non riusciti": Italian agrees the ending with the count.
QString counted(int n, const QString& stem)
{
    return QStringLiteral("%1 %2%3").arg(n).arg(stem, n == 1 ? QStringLiteral("o") : QStringLiteral("i"));
}

// An empty key means delete, otherwise the one named field is changed. The strings are taken by
// value so they live in the coroutine while it waits; the repository is only referenced and must
// outlive the request.
Task<> send(TicketRepository& repository, qint64 id, QString key, QString value)
{
    if (key.isEmpty()) {
        co_await repository.deleteTicket(id);
        co_return;
    }
    Json changes = Json::object();
    changes[key.toStdString()] = value.toStdString();
    co_await repository.updateTicket(id, std::move(changes));
}

}  // namespace

TicketsSelection::TicketsSelection(const AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_failures(new KeyedRowsModel({"label", "reason"}, this))
    , m_questions(new QuestionBridge(this))
{
}

TicketsSelection::~TicketsSelection() = default;

void TicketsSelection::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
    // clear() does not look at m_enabled, so it still works after the flag has gone off.
    if (!enabled)
        clear();
}

void TicketsSelection::setTickets(const QList<Ticket>& tickets, Provider<QList<Ticket>>* list)
{
    m_tickets = tickets;
    m_list = list;
    QSet<qint64> loaded;
    for (const Ticket& t : tickets)
        loaded.insert(t.id);
    // The anchor must name a loaded row: extendTo() looks up its index, and a missing one would
    // start the range at -1.
    if (m_anchor && !loaded.contains(*m_anchor))
        m_anchor.reset();
    setSelected(m_selected & loaded);
}

void TicketsSelection::filterChanged()
{
    clear();
}

QList<qint64> TicketsSelection::selectedIds() const
{
    QList<qint64> out;
    for (const Ticket& t : selectedTickets())
        out.append(t.id);
    return out;
}

QList<Ticket> TicketsSelection::selectedTickets() const
{
    QList<Ticket> out;
    // Walks the loaded rows, not the set, because a QSet has no order to rely on.
    for (const Ticket& t : m_tickets)
        if (m_selected.contains(t.id))
            out.append(t);
    return out;
}

QString TicketsSelection::countText() const
{
    return count() == 1 ? QStringLiteral("1 selezionato") : QStringLiteral("%1 selezionati").arg(count());
}

QString TicketsSelection::progressText() const
{
    if (!m_run)
        return {};
    const QString doing = m_run->kind == Kind::Delete ? QStringLiteral("Eliminazione") : QStringLiteral("Aggiornamento");
    return QStringLiteral("%1… %2 di %3").arg(doing).arg(m_run->answered).arg(m_run->total);
}

void TicketsSelection::setSelected(QSet<qint64> selected)
{
    if (selected == m_selected)
        return;
    m_selected = std::move(selected);
    emit selectionChanged();
}

void TicketsSelection::toggle(qint64 id)
{
    // An id that is not loaded is ignored, which keeps the selection within the loaded rows.
    if (!m_enabled || std::none_of(m_tickets.begin(), m_tickets.end(), [id](const Ticket& t) { return t.id == id; }))
        return;
    QSet<qint64> selected = m_selected;
    // remove() returns false when the id was not in the set, and then it is added.
    if (!selected.remove(id))
        selected.insert(id);
    m_anchor = id;
    setSelected(std::move(selected));
}

void TicketsSelection::extendTo(qint64 id)
{
    if (!m_enabled)
        return;
    const auto indexOf = [this](qint64 key) {
        for (int i = 0; i < m_tickets.size(); ++i)
            if (m_tickets.at(i).id == key)
                return i;
        return -1;
    };
    const int to = indexOf(id);
    if (to < 0)
        return;
    // With rows 10, 11, 12, 13 and the anchor on 13, extendTo(11) runs from index 1 to 3 and adds
    // 11, 12 and 13. Rows selected before stay, and so does the anchor, so the next call measures
    // from the same row.
    const int from = m_anchor ? indexOf(*m_anchor) : to;
    QSet<qint64> selected = m_selected;
    for (int i = std::min(from, to); i <= std::max(from, to); ++i)
        selected.insert(m_tickets.at(i).id);
    if (!m_anchor)
        m_anchor = id;
    setSelected(std::move(selected));
}

void TicketsSelection::selectAll()
{
    if (!m_enabled)
        return;
    QSet<qint64> all;
    for (const Ticket& t : m_tickets)
        all.insert(t.id);
    setSelected(std::move(all));
}

void TicketsSelection::clear()
{
    m_anchor.reset();
    setSelected({});
    dismissResult();
}

void TicketsSelection::dismissResult()
{
    if (m_result.isEmpty() && m_failures->rowCount() == 0)
        return;
    m_result.clear();
    m_failures->sync({});
    emit resultChanged();
}

void TicketsSelection::pickStatus()
{
    pick(Kind::Status).start(this, [] {}, [](std::exception_ptr) {});
}

void TicketsSelection::pickPriority()
{
    pick(Kind::Priority).start(this, [] {}, [](std::exception_ptr) {});
}

void TicketsSelection::deleteSelected()
{
    confirmAndDelete().start(this, [] {}, [](std::exception_ptr) {});
}

Task<> TicketsSelection::pick(Kind kind)
{
    // A selection that is not empty also means selectedTickets() has a first element to read
    // below.
    if (!m_enabled || busy() || m_selected.isEmpty())
        co_return;
    const bool status = kind == Kind::Status;
    const QList<Ticket> tickets = selectedTickets();
    // The choice opens on the value every selected ticket shares, when they share one.
    QString current = status ? tickets.value(0).status : tickets.value(0).priority;
    // One differing value empties `current`: open, open, closed opens the choice with nothing
    // preset.
    for (const Ticket& t : tickets)
        if ((status ? t.status : t.priority) != current)
            current.clear();
    QVariantList options;
    for (const QString& value : status ? ticket_values::statuses : ticket_values::priorities)
        options.append(QVariantMap{{QStringLiteral("value"), value},
                                   {QStringLiteral("label"), status ? AppColors::statusLabel(value) : value}});
    const QVariantMap question{{QStringLiteral("title"), status ? QStringLiteral("Cambia stato") : QStringLiteral("Cambia priorità")},
                               {QStringLiteral("options"), options},
                               {QStringLiteral("current"), current}};
    const QString kindName = QStringLiteral("choose");
    const QVariant answer = co_await m_questions->ask(kindName, question);
    // An invalid or null answer changes nothing. start() repeats the checks made above, since the
    // state may have moved on while the question was open.
    if (answer.isValid() && !answer.isNull())
        start(kind, answer.toString());
}

Task<> TicketsSelection::confirmAndDelete()
{
    if (!m_enabled || busy() || m_selected.isEmpty())
        co_return;
    const QList<Ticket> tickets = selectedTickets();
    // A long selection is named in part; the count is in the title.
    constexpr int kNamed = 6;
    QStringList lines;
    for (int i = 0; i < tickets.size() && i < kNamed; ++i)
        lines << labelOf(tickets.at(i));
    // Nine tickets give six named lines and then "… e altri 3".
    if (tickets.size() > kNamed)
        lines << QStringLiteral("… e altri %1").arg(tickets.size() - kNamed);
    const QVariantMap question{
        {QStringLiteral("title"),
         tickets.size() == 1 ? QStringLiteral("Eliminare il ticket?") : QStringLiteral("Eliminare %1 ticket?").arg(tickets.size())},
        {QStringLiteral("message"), lines.join(u'\n')},
        {QStringLiteral("confirmLabel"), QStringLiteral("Elimina")}};
    const QString kindName = QStringLiteral("confirm");
    const QVariant answer = co_await m_questions->ask(kindName, question);
    // An invalid answer converts to false, so it deletes nothing.
    if (answer.toBool())
        start(Kind::Delete, {});
}

void TicketsSelection::changeStatus(const QString& status)
{
    // A status outside the known list is ignored without a report.
    if (ticket_values::statuses.contains(status))
        start(Kind::Status, status);
}

void TicketsSelection::changePriority(const QString& priority)
{
    if (ticket_values::priorities.contains(priority))
        start(Kind::Priority, priority);
}

void TicketsSelection::start(Kind kind, const QString& value)
{
    // pump() uses the ticket services without a check of its own, so this one must come first.
    if (!m_enabled || busy() || m_selected.isEmpty() || !m_services.tickets)
        return;
    Run run;
    run.kind = kind;
    run.value = value;
    run.list = m_list;
    for (const Ticket& t : selectedTickets()) {
        const QString& now = kind == Kind::Status ? t.status : t.priority;
        // A ticket that already has the value counts as done without a request, so finish() takes
        // it out of the selection too. A delete has no value to compare and sends every ticket.
        if (kind != Kind::Delete && now == value) {
            run.done.append(t.id);
            ++run.unchanged;
        } else {
            run.tickets.append(t);
        }
    }
    run.total = int(run.tickets.size());
    dismissResult();
    m_run = std::move(run);
    emit runChanged();
    // With nothing to send no answer would ever come, and the object would stay busy unless
    // finished here.
    if (m_run->total == 0)
        finish();
    else
        pump();
}

void TicketsSelection::pump()
{
    TicketRepository& repository = m_services.tickets->repository;
    // m_run is tested on each round because an answer delivered from within start() can finish the
    // run. Of ten requests four go out at once, then each answer makes room for one more.
    while (m_run && m_run->inFlight < kMaxInFlight && m_run->next < m_run->total) {
        // The position is taken and inFlight raised before the request starts, so an immediate
        // answer finds the counters right.
        const int order = m_run->next++;
        const Ticket ticket = m_run->tickets.at(order);
        ++m_run->inFlight;
        const QString key = m_run->kind == Kind::Status     ? QStringLiteral("status")
                            : m_run->kind == Kind::Priority ? QStringLiteral("priority")
                                                            : QString();
        send(repository, ticket.id, key, m_run->value)
            .start(
                this, [this, order] { onAnswer(order, std::nullopt); },
                [this, order](std::exception_ptr error) { onAnswer(order, reasonOf(error)); });
    }
}

void TicketsSelection::onAnswer(int order, std::optional<QString> failure)
{
    if (!m_run)
        return;
    // This refers into m_run and is no longer valid once finish() has run.
    const Ticket& ticket = m_run->tickets.at(order);
    --m_run->inFlight;
    ++m_run->answered;
    if (failure)
        m_run->failed.append({order, ticket.id, labelOf(ticket), *failure});
    else
        m_run->done.append(ticket.id);
    emit runChanged();
    // Counts answers, not requests sent: when the last one goes out, earlier ones may still be
    // waiting.
    if (m_run->answered == m_run->total)
        finish();
    else
        pump();
}

void TicketsSelection::finish()
{
    // The run is moved out and m_run emptied before any signal, so listeners already see busy() as
    // false while the results stay at hand here.
    Run run = std::move(*m_run);
    m_run.reset();

    // Five selected, two already as asked, one of the three requests fails: done holds 4, changed
    // is 4 - 2 = 2, and the text reads "2 ticket aggiornati, 2 invariati, 1 non riuscito".
    const int changed = int(run.done.size()) - run.unchanged;
    QStringList parts{counted(changed, run.kind == Kind::Delete ? QStringLiteral("ticket eliminat")
                                                                : QStringLiteral("ticket aggiornat"))};
    if (run.unchanged > 0)
        parts << counted(run.unchanged, QStringLiteral("invariat"));
    if (!run.failed.isEmpty())
        parts << counted(int(run.failed.size()), QStringLiteral("non riuscit"));
    m_result = parts.join(QStringLiteral(", "));
    // Failures were added as the answers came in; sorting puts them back in the list's order.
    std::sort(run.failed.begin(), run.failed.end(), [](const Failure& a, const Failure& b) { return a.order < b.order; });
    QList<KeyedRowsModel::Row> failures;
    for (const Failure& f : run.failed)
        failures.append({f.id, {{QStringLiteral("label"), f.label}, {QStringLiteral("reason"), f.reason}}});
    m_failures->sync(failures);

    // What changed is done with; what failed stays selected for another try.
    QSet<qint64> selected = m_selected;
    // Works on the current selection, so rows picked or dropped during the run keep their state.
    for (qint64 id : run.done)
        selected.remove(id);
    setSelected(std::move(selected));
    emit runChanged();
    emit resultChanged();
    // When no request was sent nothing changed on the server, so the list is not loaded again.
    if (run.total > 0 && run.list)
        run.list->invalidate();
}

}  // namespace corvane
