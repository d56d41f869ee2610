#pragma once

#include "support/json.h"
#include "models/ticket.h"
#include "models/user.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace corvane {

// What the signed-in user may do on one ticket.
struct DetailPermissions {
    bool rename = false;
    bool remove = false;
    bool editStatus = false;  // status and priority dropdowns; badges otherwise
    bool toggleAgent = false;
    bool changeAssignee = false;
    bool manageCc = false;
    bool seeAgentNotes = false;

    bool moreMenu() const { return rename || remove; }
    friend bool operator==(const DetailPermissions&, const DetailPermissions&) = default;
};

DetailPermissions detailPermissions(const std::optional<User>& me, const Ticket& ticket);
// Admins, and the author when the user's id is known.
bool canEditComment(const std::optional<User>& me, const Comment& comment);

// The review invitation follows a change that moves a ticket into RESOLVED or CLOSED from any
// other status.
bool opensReviewDialog(const QString& previousStatus, const Json& changes);
// Commenting on such a ticket first asks whether to reopen it.
bool asksToReopen(const std::optional<QString>& loadedStatus);

// Local time, "dd MMM yyyy, HH:mm" and "dd MMM, HH:mm".
QString detailTime(const Timestamp& t);
QString commentTime(const Timestamp& t);

QString commentAuthorName(const Comment& comment);
// The upper-cased first character, "?" for an empty name.
QString avatarInitial(const QString& name);

// Everybody except the opener, the assignee and those already copied.
QList<User> ccCandidates(const QList<User>& users, const Ticket& ticket);
QList<User> assignableAdmins(const QList<User>& users);
// The current assignee when listed among the admins; none ("Unassigned") otherwise.
std::optional<qint64> selectedAssignee(const QList<User>& users, const Ticket& ticket);

QColor agentNoteColor(const QString& kind);

// Where the comment composer of a ticket keeps its draft (field "text").
QString commentDraftKey(qint64 ticketId);

// A dialog answer, trimmed, when it is non-empty and differs from the current text.
std::optional<QString> changedText(const std::optional<QString>& answer, const QString& current);

}  // namespace corvane
