#pragma once

#include <QString>

#include <optional>

namespace corvane {

// The desktop notification a comment event of the feed asks for.
struct CommentNotice {
    QString title;
    QString body;
    std::optional<QString> payload;  // the ticket id in decimal
    std::optional<QString> createdAt;  // the next cursor
    std::optional<qint64> ticketId;
    std::optional<qint64> commentId;  // for the page that shows it; left out when not an integer
};

// Reads the event's JSON data; throws when it is not an object, "ticketId" is not a number or
// "createdAt" is not text.
CommentNotice commentNoticeFromEvent(const QString& data);

}  // namespace corvane
