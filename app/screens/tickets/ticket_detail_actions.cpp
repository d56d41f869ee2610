// The detail page's changes to the ticket: fields, title, deletion, CC users, and the questions
// it asks through its bridge.

#include "async/await.h"
#include "providers/ticket_providers.h"
#include "routing/router.h"
#include "screens/tickets/ticket_detail_view_model.h"
#include "state/keyed_rows_model.h"
#include "state/option_list_model.h"

namespace corvane {

// Starts an action that nobody awaits, with this page as its owner. Both handlers are empty:
// success needs no follow-up here, and an exception that gets this far is dropped silently, so
// anything the user should read has to be sent through messages() before that.
void TicketDetailViewModel::run(Task<> task)
{
    std::move(task).withOwner(this).start(this, [] {}, [](std::exception_ptr) {});
}

MessageSink TicketDetailViewModel::messages()
{
    // QPointer turns null once the page is destroyed, so a sink called later emits nothing instead
    // of reaching a dead object.
    QPointer<TicketDetailViewModel> self(this);
    return [self](const QString& text, bool error) {
        if (self)
            emit self->message(text, error);
    };
}

Task<bool> TicketDetailViewModel::change(Task<> task, ChangeTexts texts, bool reloadOnSuccess)
{
    const MessageSink sink = messages();
    // Stays an empty function when no reload is wanted, as for a deletion, where the ticket to
    // load again is gone.
    std::function<void()> reload;
    if (reloadOnSuccess)
        reload = [this] { invalidate(); };
    co_return co_await applyChange(std::move(task), texts, sink, reload);
}

Task<std::optional<QString>> TicketDetailViewModel::promptText(QString title, QString initialText, int maxLines,
                                                                int maxLength)
{
    // Named: g++ 12 mishandles a braced temporary inside a co_await expression.
    const QVariantMap args{{"title", title}, {"text", initialText}, {"maxLines", maxLines}, {"maxLength", maxLength}};
    const QVariant answer = co_await m_questions->ask(QStringLiteral("prompt"), args);
    // A missing answer becomes nullopt, which changedText() treats like an unchanged text, so a
    // cancelled dialog sends nothing.
    if (answer.isNull() || !answer.isValid())
        co_return std::nullopt;
    co_return answer.toString();
}

Task<bool> TicketDetailViewModel::confirm(QString title, QString message)
{
    const QVariantMap args{{"title", title}, {"message", message}, {"confirmLabel", QStringLiteral("Delete")}};
    const QVariant answer = co_await m_questions->ask(QStringLiteral("confirm"), args);
    // An invalid variant converts to false, so a question closed without an answer counts as a
    // refusal.
    co_return answer.toBool();
}

Task<std::optional<QString>> TicketDetailViewModel::reopenPrompt()
{
    const QVariantMap none;
    const QString choice = (co_await m_questions->ask(QStringLiteral("reopen"), none)).toString();
    // Just these two answers pass. Everything else, including the empty string that an invalid
    // variant converts to, ends as a cancel.
    if (choice == u"post" || choice == u"reopen")
        co_return choice;
    co_return std::nullopt;
}

void TicketDetailViewModel::showReview()
{
    // The answer is not awaited, so updateTicket() finishes while the dialog may still be open.
    m_questions->ask(QStringLiteral("review"), {}).withOwner(this).start();
}

Task<> TicketDetailViewModel::updateTicket(Json changes)
{
    const Ticket* t = loadedTicket();
    // Copied before the co_await, because the reload after a successful change can replace the
    // ticket that t points to. With no ticket loaded it stays empty, which opensReviewDialog()
    // counts as not done.
    const QString previous = t ? t->status : QString();
    // Named: g++ 12 destroys a braced temporary inside a co_await expression twice.
    const ChangeTexts texts{.done = {}, .failurePrefix = QStringLiteral("Update failed: ")};
    const bool saved = co_await change(discardValue(m_services.tickets->repository.updateTicket(m_id, changes)), texts, true);
    if (!saved) {
        // The controls show what was asked for; put back what the ticket still holds.
        emit assigneeChanged();
        m_view->show(m_view->fields());
        co_return;
    }
    if (opensReviewDialog(previous, changes))
        showReview();
}

// Of the setters here only this one sends a "status" key, so it is the one that can lead
// updateTicket() to the review dialog.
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
    // An index outside the current rows, such as -1 for no selection, is ignored.
    if (index < 0 || index >= m_assigneeOptions->rowCount())
        return;
    const std::optional<qint64> id = m_assigneeOptions->idAt(index);
    Json changes = Json::object();
    // A row without an id sends an explicit JSON null instead of leaving the key out, so the
    // change still names the field it empties.
    changes["assigneeId"] = id ? Json(*id) : Json(nullptr);
    run(updateTicket(std::move(changes)));
}

void TicketDetailViewModel::toggleAgent(bool on)
{
    Json changes = Json::object();
    // The switch and the stored flag have opposite senses: turning the agent on sends agentSkip =
    // false.
    changes["agentSkip"] = !on;
    run(updateTicket(std::move(changes)));
}

Task<> TicketDetailViewModel::renameTitle()
{
    const Ticket* t = loadedTicket();
    if (!t)
        co_return;
    // A copy, since the ticket may be loaded again while the dialog is open and t would then
    // dangle. The answer is compared with the title the user was shown.
    const QString current = t->title;
    const auto answer = co_await promptText(QStringLiteral("Rename ticket"), current, 1, 200);
    const auto title = changedText(answer, current);
    if (!title)
        co_return;
    Json changes = Json::object();
    changes["title"] = title->toStdString();
    co_await updateTicket(std::move(changes));
}

Task<> TicketDetailViewModel::deleteTicket()
{
    const bool sure = co_await confirm(
        QStringLiteral("Delete ticket"), QStringLiteral("Delete this ticket and all its comments? This cannot be undone."));
    if (!sure)
        co_return;
    const ChangeTexts texts{.done = QStringLiteral("Ticket deleted"), .failurePrefix = QStringLiteral("Delete failed: ")};
    const bool deleted = co_await change(m_services.tickets->repository.deleteTicket(m_id), texts, false);
    if (!deleted)
        co_return;
    // Replaces this page: nothing may touch `this` afterwards.
    if (Router* r = m_services.router)
        r->go(QStringLiteral("/tickets"));
}

void TicketDetailViewModel::chooseCc(int index)
{
    if (index < 0 || index >= m_ccOptions->rowCount())
        return;
    // The row key is the user id, as showChoices() fills it in.
    run(addCc(m_ccOptions->rows().at(index).key));
}

Task<> TicketDetailViewModel::addCc(qint64 userId)
{
    const ChangeTexts texts{.done = QStringLiteral("User added to CC"), .failurePrefix = {}};
    // The reload also updates the choices: once the ticket comes back with this user in ccUsers,
    // ccCandidates() leaves them out of the CC options.
    co_await change(discardValue(m_services.tickets->repository.addTicketCC(m_id, userId)), texts, true);
}

Task<> TicketDetailViewModel::removeCc(qint64 userId)
{
    const ChangeTexts texts{.done = QStringLiteral("User removed from CC"), .failurePrefix = {}};
    // After the reload the user is a CC candidate again, unless they are the opener or the
    // assignee.
    co_await change(m_services.tickets->repository.removeTicketCC(m_id, userId), texts, true);
}

}  // namespace corvane
