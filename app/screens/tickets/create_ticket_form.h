#pragma once

#include "net/api_client.h"
#include "models/user.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane {

// The state and rules of the create-ticket dialog, without any I/O.
class CreateTicketForm {
public:
    CreateTicketForm(bool isAdmin, std::optional<User> currentUser);

    bool isAdmin() const { return m_isAdmin; }
    const std::optional<User>& currentUser() const { return m_currentUser; }

    QString title;
    QString description;
    QString priority = QStringLiteral("MEDIUM");

    std::optional<qint64> tenantId() const { return m_tenantId; }
    std::optional<qint64> openedById() const { return m_openedById; }
    std::optional<qint64> assigneeId() const { return m_assigneeId; }
    bool assignToMe() const { return m_assignToMe; }
    // The current user's id while "assign to me" is on, else the chosen assignee.
    std::optional<qint64> effectiveAssignee() const;

    // Resets the opener to the current user and clears the assignee and "assign to me".
    void setTenant(std::optional<qint64> tenantId);
    void setOpenedBy(qint64 id) { m_openedById = id; }
    void setAssignee(qint64 id) { m_assigneeId = id; }
    void setAssignToMe(bool on);

    // The first failed check's message, in the order the user is told: title, tenant, opener,
    // assignee.
    std::optional<QString> validationError() const;
    // What is sent: the trimmed texts, and the three ids for admins only.
    NewTicket request() const;

private:
    bool m_isAdmin;
    std::optional<User> m_currentUser;
    std::optional<qint64> m_tenantId;
    std::optional<qint64> m_openedById;
    std::optional<qint64> m_assigneeId;
    bool m_assignToMe = false;
};

namespace create_ticket {

// The chosen tenant's users and every admin, in directory order.
QList<User> candidates(const QList<User>& users, std::optional<qint64> tenantId);
// The placeholder for no id or an unknown one; else "Name (email)", or the e-mail without a name.
QString labelFor(std::optional<qint64> id, const QList<User>& users, const QString& placeholder);
// Trimmed, case-insensitive match anywhere in the name or the e-mail; all users for an empty query.
QList<User> search(const QList<User>& users, const QString& query);
// The row title of the search dialog: the trimmed name, else the display name.
QString searchRowTitle(const User& user);
// The failure text the dialog shows: the first "Exception: " removed.
QString failureText(const QString& errorText);

}  // namespace create_ticket

}  // namespace corvane
