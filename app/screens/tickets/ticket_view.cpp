/*
 * Turns a loaded ticket into texts ready for display and hands these, and the user's permissions,
 * to QML, each object with one signal for its whole set of properties.
 */
#include "screens/tickets/ticket_view.h"

namespace corvane {

TicketView::Fields TicketView::fieldsOf(const Ticket* t)
{
    if (!t)
        return {};
    return {
        .status = t->status,
        .priority = t->priority,
        .openedBy = t->openedBy ? t->openedBy->displayName() : QStringLiteral("—"),
        .created = detailTime(t->createdAt),
        .updated = detailTime(t->updatedAt),
        .description = t->description.value_or(QString()),
        .agentSkip = t->agentSkip,
        .commentsLabel = QStringLiteral("Comments (%1)").arg(t->comments.size()),
    };
}

void TicketView::show(Fields fields)
{
    m_fields = std::move(fields);
    emit changed();
}

void TicketAbilities::show(const DetailPermissions& permissions, bool ccSection)
{
    // The section flag is compared as well, since it can change while the permissions stay the
    // same.
    if (permissions == m_p && ccSection == m_ccSection)
        return;
    m_p = permissions;
    m_ccSection = ccSection;
    emit changed();
}

}  // namespace corvane
