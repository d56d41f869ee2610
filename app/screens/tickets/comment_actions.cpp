// The comment thread's actions on the detail page: post (asking to reopen a finished ticket),
// edit and delete.

#include "drafts/draft_store.h"
#include "providers/ticket_providers.h"
#include "screens/tickets/ticket_detail_view_model.h"

namespace corvane {

// Posts the composer's text. The guard on m_posting turns away a second call while a comment is on
// its way, and a dismissed prompt or a failed request leaves the composer as it is.
Task<> TicketDetailViewModel::addComment()
{
    // Text, id and status are copied before the first co_await: the page can move to another
    // ticket while this waits, and the comment must still go to the one it was written for.
    const QString text = m_composer.trimmed();
    const qint64 id = m_id;
    if (text.isEmpty() || m_posting)
        co_return;
    const Ticket* t = loadedTicket();
    const std::optional<QString> status = t ? std::optional<QString>(t->status) : std::nullopt;
    bool reopen = false;
    if (asksToReopen(status)) {
        const auto choice = co_await reopenPrompt();
        if (!choice)
            co_return;
        reopen = *choice == u"reopen";
    }
    setPosting(true);
    bool reopened = false;
    try {
        // The result, not the user's choice, decides below which message is shown.
        reopened = co_await m_services.tickets->repository.addComment(id, text, reopen);
    } catch (const std::exception&) {
        setPosting(false);
        emit message(errorText(std::current_exception()), true);
        co_return;
    }
    // Posted: the draft goes, also when the page moved on to another ticket meanwhile.
    if (m_id == id) {
        setComposerText(QString());
    } else {
        // The composer now belongs to the other ticket, so only the stored draft of the old one is
        // removed, and its detail is invalidated by id because the page's own invalidate() no
        // longer reaches it.
        if (m_services.drafts)
            m_services.drafts->remove(commentDraftKey(id));
        m_services.tickets->ticketDetail(id).invalidate();
    }
    invalidate();
    emit message(reopened ? QStringLiteral("Ticket reopened and comment added") : QStringLiteral("Comment added"), false);
    setPosting(false);
}

// oldBody is taken by value because it is read again after the prompt, when a reference to the
// caller's string might no longer be valid.
Task<> TicketDetailViewModel::editComment(qint64 commentId, QString oldBody)
{
    const auto answer = co_await promptText(QStringLiteral("Edit comment"), oldBody, 6, 0);
    const auto body = changedText(answer, oldBody);
    if (!body)
        co_return;
    const ChangeTexts texts{.done = QStringLiteral("Comment updated"), .failurePrefix = {}};
    // The updated comment is not needed, so discardValue() drops it and change() only has to wait
    // for the outcome, as with a delete.
    co_await change(discardValue(m_services.tickets->repository.updateComment(m_id, commentId, *body)), texts, true);
}

Task<> TicketDetailViewModel::deleteComment(qint64 commentId)
{
    const bool sure =
        co_await confirm(QStringLiteral("Delete comment"), QStringLiteral("Delete this comment? This cannot be undone."));
    if (!sure)
        co_return;
    const ChangeTexts texts{.done = QStringLiteral("Comment deleted"), .failurePrefix = {}};
    co_await change(m_services.tickets->repository.deleteComment(m_id, commentId), texts, true);
}

}  // namespace corvane
