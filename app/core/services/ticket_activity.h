#pragma once

#include <QObject>
#include <QSet>

#include <optional>

namespace corvane {

// What the live comment feed said about tickets during this session: each comment as it comes,
// for the pages showing its ticket, and the tickets with comments the user has not opened since,
// for the ticket list. The feed only brings other people's comments.
class TicketActivity : public QObject {
    Q_OBJECT
public:
    explicit TicketActivity(QObject* parent = nullptr);

    // A comment event of the feed; `commentId` 0 when the event did not name the comment.
    void commentArrived(qint64 ticketId, qint64 commentId);
    // The ticket was opened: what came before is seen.
    void markSeen(qint64 ticketId);
    bool hasUnseen(qint64 ticketId) const { return m_unseen.contains(ticketId); }
    // Who is signed in: a new session (or none) starts with nothing unseen.
    void setUser(std::optional<qint64> userId);

signals:
    void commented(qint64 ticketId, qint64 commentId);
    void unseenChanged();

private:
    QSet<qint64> m_unseen;
    std::optional<qint64> m_user;
};

}  // namespace corvane
