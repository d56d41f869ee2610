/*
 * Turns the JSON text of one comment event into the texts and ids of a desktop notification. A
 * ticket id or creation time of the wrong type throws, an unusable comment id is dropped, and
 * missing display texts fall back to defaults.
 */
#include "comment_notice.h"

#include "support/json.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace corvane {

namespace {

// Text of a JSON value as shown to people: strings as they are, anything else as JSON.
std::optional<QString> textOf(const Json& object, const char* key)
{
    // Absent and null both give nullopt, so the caller's default applies; an empty string counts
    // as a value and is kept.
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return toQString(it->get<std::string>());
    return QString::fromUtf8(dumpJson(*it));
}

}  // namespace

CommentNotice commentNoticeFromEvent(const QString& data)
{
    const Json json = parseJson(data.toUtf8());
    if (!json.is_object())
        throw JsonError("comment event: expected an object, got " + jsonKindName(json));
    CommentNotice notice;
    const auto ticketId = json.find("ticketId");
    if (ticketId != json.end() && !ticketId->is_null()) {
        if (!ticketId->is_number())
            throw JsonError("comment event.ticketId: expected a number, got " + jsonKindName(*ticketId));
        // The parser stores a number as floating, unsigned or signed, and each kind needs its own
        // way into qint64. 12.7 becomes 12.
        if (ticketId->is_number_float()) {
            const double id = ticketId->get<double>();
            // The limit lies below 2^63, about 9.22e18, so the cast is defined; the negated
            // comparison also rejects NaN.
            if (!(std::fabs(id) < 9.0e18))
                throw JsonError("comment event.ticketId: out of range");
            notice.ticketId = qint64(std::trunc(id));  // a number is taken as an integer
        } else if (ticketId->is_number_unsigned()) {
            const auto id = ticketId->get<std::uint64_t>();
            if (id > std::uint64_t(std::numeric_limits<qint64>::max()))
                throw JsonError("comment event.ticketId: out of range");
            notice.ticketId = qint64(id);
        } else {
            notice.ticketId = ticketId->get<qint64>();
        }
        notice.payload = QString::number(*notice.ticketId);
    }
    // Only highlights the comment on its page: anything odd is dropped, never the notice.
    const auto commentId = json.find("commentId");
    // An unsigned value above the qint64 maximum turns negative in the conversion and fails the
    // test, as zero does.
    if (commentId != json.end() && commentId->is_number_integer() && commentId->get<qint64>() > 0)
        notice.commentId = commentId->get<qint64>();
    const auto createdAt = json.find("createdAt");
    if (createdAt != json.end() && !createdAt->is_null()) {
        if (!createdAt->is_string())
            throw JsonError("comment event.createdAt: expected a string, got " + jsonKindName(*createdAt));
        notice.createdAt = toQString(createdAt->get<std::string>());
    }
    notice.title = QStringLiteral("Nuovo commento · ") + textOf(json, "ticketTitle").value_or(QStringLiteral("Ticket"));
    const QString author = textOf(json, "author").value_or(QStringLiteral("Qualcuno"));
    const QString snippet = textOf(json, "snippet").value_or(QString());
    // With no author and the snippet "Ciao" the body is "Qualcuno: Ciao"; without a snippet it is
    // the author alone.
    notice.body = snippet.isEmpty() ? author : author + QStringLiteral(": ") + snippet;
    return notice;
}


}  // namespace corvane
