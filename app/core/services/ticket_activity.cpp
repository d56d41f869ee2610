#include "services/ticket_activity.h"

namespace corvane {

TicketActivity::TicketActivity(QObject* parent)
    : QObject(parent)
{
}

void TicketActivity::commentArrived(qint64 ticketId, qint64 commentId)
{
    if (ticketId <= 0)
        return;
    m_unseen.insert(ticketId);
    // A page showing the ticket takes it as seen while this is delivered.
    emit commented(ticketId, commentId);
    emit unseenChanged();
}

void TicketActivity::markSeen(qint64 ticketId)
{
    if (m_unseen.remove(ticketId))
        emit unseenChanged();
}

void TicketActivity::setUser(std::optional<qint64> userId)
{
    if (userId == m_user)
        return;
    m_user = userId;
    if (m_unseen.isEmpty())
        return;
    m_unseen.clear();
    emit unseenChanged();
}

}  // namespace corvane
