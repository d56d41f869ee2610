// The detail page's changes to the ticket: fields, title, deletion, CC users, and the QML side of
// its dialogs.

#include "async/await.h"
#include "routing/router.h"
#include "ticket_detail_view_model.h"
#include "providers/ticket_providers.h"

namespace corvane {

void TicketDetailViewModel::run(Task<> task)
{
    std::move(task).withOwner(this).start(this, [] {}, [](std::exception_ptr) {});
}

void TicketDetailViewModel::answer(const QVariant& value)
{
    m_answer = value;
    emit answered();
}

Task<std::optional<QString>> TicketDetailViewModel::promptText(QString title, QString initialText, int maxLines,
                                                                int maxLength)
{
    emit promptRequested(title, initialText, maxLines, maxLength);
    co_await waitForSignal(this, &TicketDetailViewModel::answered);
    if (m_answer.isNull() || !m_answer.isValid())
        co_return std::nullopt;
    co_return m_answer.toString();
}

Task<bool> TicketDetailViewModel::confirm(QString title, QString message)
{
    emit confirmRequested(title, message);
    co_await waitForSignal(this, &TicketDetailViewModel::answered);
    co_return m_answer.toBool();
}

Task<std::optional<QString>> TicketDetailViewModel::reopenPrompt()
{
    emit reopenRequested();
    co_await waitForSignal(this, &TicketDetailViewModel::answered);
    const QString choice = m_answer.toString();
    if (choice == u"post" || choice == u"reopen")
        co_return choice;
    co_return std::nullopt;
}

Task<> TicketDetailViewModel::updateTicket(Json changes)
{
    const Ticket* t = loadedTicket();
    const QString previous = t ? t->status : QString();
    try {
        co_await m_services.tickets->repository.updateTicket(m_id, changes);
    } catch (const std::exception&) {
        emit message(QStringLiteral("Update failed: ") + errorText(std::current_exception()), true);
        co_return;
    }
    invalidate();
    if (opensReviewDialog(previous, changes))
        dialogs().showReview();
}

void TicketDetailViewModel::setStatus(const QString& status)
{
    Json changes = Json::object();
    changes["status"] = status.toStdString();
    run(updateTicket(std::move(changes)));
}

void TicketDetailViewModel::setPriority(const QString& priority)
{
    Json changes = Json::object();
    changes["priority"] = priority.toStdString();
    run(updateTicket(std::move(changes)));
}

void TicketDetailViewModel::chooseAssignee(int index)
{
    const QVariantList options = assigneeOptions();
    if (index < 0 || index >= options.size())
        return;
    const QVariant id = options[index].toMap().value("id");
    Json changes = Json::object();
    changes["assigneeId"] = id.isNull() ? Json(nullptr) : Json(id.toLongLong());
    run(updateTicket(std::move(changes)));
}

void TicketDetailViewModel::toggleAgent(bool on)
{
    Json changes = Json::object();
    changes["agentSkip"] = !on;
    run(updateTicket(std::move(changes)));
}

Task<> TicketDetailViewModel::renameTitle()
{
    const Ticket* t = loadedTicket();
    if (!t)
        co_return;
    const QString current = t->title;
    const auto answer = co_await dialogs().promptText(QStringLiteral("Rename ticket"), current, 1, 200);
    const auto title = changedText(answer, current);
    if (!title)
        co_return;
    Json changes = Json::object();
    changes["title"] = title->toStdString();
    co_await updateTicket(std::move(changes));
}

Task<> TicketDetailViewModel::deleteTicket()
{
    const bool sure = co_await dialogs().confirm(
        QStringLiteral("Delete ticket"), QStringLiteral("Delete this ticket and all its comments? This cannot be undone."));
    if (!sure)
        co_return;
    try {
        co_await m_services.tickets->repository.deleteTicket(m_id);
    } catch (const std::exception&) {
        emit message(QStringLiteral("Delete failed: ") + errorText(std::current_exception()), true);
        co_return;
    }
    emit message(QStringLiteral("Ticket deleted"), false);
    // Replaces this page: nothing may touch `this` afterwards.
    if (Router* r = m_services.router)
        r->go(QStringLiteral("/tickets"));
}

void TicketDetailViewModel::chooseCc(int index)
{
    const QVariantList options = ccOptions();
    if (index < 0 || index >= options.size())
        return;
    run(addCc(options[index].toMap().value("id").toLongLong()));
}

Task<> TicketDetailViewModel::addCc(qint64 userId)
{
    try {
        co_await m_services.tickets->repository.addTicketCC(m_id, userId);
    } catch (const std::exception&) {
        emit message(errorText(std::current_exception()), true);
        co_return;
    }
    invalidate();
    emit message(QStringLiteral("User added to CC"), false);
}

Task<> TicketDetailViewModel::removeCc(qint64 userId)
{
    try {
        co_await m_services.tickets->repository.removeTicketCC(m_id, userId);
    } catch (const std::exception&) {
        emit message(errorText(std::current_exception()), true);
        co_return;
    }
    invalidate();
    emit message(QStringLiteral("User removed from CC"), false);
}

}  // namespace corvane
