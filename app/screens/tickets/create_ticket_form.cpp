/*
 * Holds the create-ticket dialog's input and decides what is valid and what is sent. The tenant
 * comes before the people, since setTenant() resets them; validationError() is meant to pass
 * before request() is used, because request() checks nothing itself. The functions in
 * create_ticket work on the lists and values they are given and supply the people pickers' rows
 * and labels and the failure text.
 */
#include "create_ticket_form.h"

namespace corvane {

CreateTicketForm::CreateTicketForm(bool isAdmin, std::optional<User> currentUser)
    : m_isAdmin(isAdmin)
    , m_currentUser(std::move(currentUser))
{
    // The parameter has been moved from by now, so the id has to come from the member.
    if (m_currentUser)
        m_openedById = m_currentUser->id;
}

std::optional<qint64> CreateTicketForm::effectiveAssignee() const
{
    // "Assign to me" wins over a stored assignee, and without a current user it yields none, which
    // validationError() reports for admins.
    if (m_assignToMe)
        return m_currentUser ? std::optional<qint64>(m_currentUser->id) : std::nullopt;
    return m_assigneeId;
}

void CreateTicketForm::setTenant(std::optional<qint64> tenantId)
{
    m_tenantId = tenantId;
    // The people were picked from the old tenant's candidates and may not belong to the new one.
    m_openedById = m_currentUser ? std::optional<qint64>(m_currentUser->id) : std::nullopt;
    m_assigneeId.reset();
    m_assignToMe = false;
}

void CreateTicketForm::setAssignToMe(bool on)
{
    m_assignToMe = on;
    // Switching off clears the assignee as well: someone picked before "assign to me" was switched
    // on does not come back.
    if (on && m_currentUser)
        m_assigneeId = m_currentUser->id;
    else
        m_assigneeId.reset();
}

std::optional<QString> CreateTicketForm::validationError() const
{
    if (title.trimmed().isEmpty())
        return QStringLiteral("Title is required");
    // Customers pick no tenant or people, so for them a title is enough.
    if (!m_isAdmin)
        return std::nullopt;
    if (!m_tenantId)
        return QStringLiteral("Please select a tenant");
    if (!m_openedById)
        return QStringLiteral("Please select who opened the ticket");
    if (!effectiveAssignee())
        return QStringLiteral("Please select an assignee");
    return std::nullopt;
}

NewTicket CreateTicketForm::request() const
{
    NewTicket t;
    t.title = title.trimmed();
    const QString text = description.trimmed();
    // A description of nothing but spaces is left unset instead of being sent as an empty text.
    if (!text.isEmpty())
        t.description = text;
    t.priority = priority;
    if (m_isAdmin) {
        t.assigneeId = effectiveAssignee();
        t.tenantId = m_tenantId;
        t.openedById = m_openedById;
    }
    return t;
}

namespace create_ticket {

QList<User> candidates(const QList<User>& users, std::optional<qint64> tenantId)
{
    QList<User> out;
    for (const User& u : users)
        if ((tenantId && u.tenantId == tenantId) || u.isAdmin())
            out.append(u);
    return out;
}

QString labelFor(std::optional<qint64> id, const QList<User>& users, const QString& placeholder)
{
    if (!id)
        return placeholder;
    for (const User& u : users) {
        if (u.id != *id)
            continue;
        const QString name = u.name.value_or(QString()).trimmed();
        // Both values go into one arg() call, so a "%2" inside a name is not taken for the place
        // of the e-mail.
        return name.isEmpty() ? u.email : QStringLiteral("%1 (%2)").arg(name, u.email);
    }
    return placeholder;
}

QList<User> search(const QList<User>& users, const QString& query)
{
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return users;
    QList<User> out;
    for (const User& u : users)
        if (u.name.value_or(QString()).toLower().contains(q) || u.email.toLower().contains(q))
            out.append(u);
    return out;
}

QString searchRowTitle(const User& user)
{
    const QString name = user.name.value_or(QString()).trimmed();
    if (!name.isEmpty())
        return name;
    // A blank name would leave the row without a title.
    const QString display = user.displayName().trimmed();
    return display.isEmpty() ? emailLocalPart(user.email) : display;
}

QString failureText(const QString& errorText)
{
    QString text = errorText;
    const qsizetype at = text.indexOf(QLatin1String("Exception: "));
    // 11 is the length of "Exception: ". Only the first one goes: "Exception: Exception: timeout"
    // becomes "Exception: timeout".
    if (at >= 0)
        text.remove(at, 11);
    return text;
}

}  // namespace create_ticket

}  // namespace corvane
