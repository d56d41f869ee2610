#include "screens/activity/keyword_dialog.h"

namespace corvane {

namespace {
const QString kTenant = QStringLiteral("tenant");
const QString kTicket = QStringLiteral("ticket");
const QString kProject = QStringLiteral("project");
}  // namespace

KeywordDialog::KeywordDialog(QObject* parent)
    : QObject(parent)
{
}

bool KeywordDialog::hasTargets(const Options& tenants, const Options& tickets, const Options& projects)
{
    return !tenants.isEmpty() || !tickets.isEmpty() || !projects.isEmpty();
}

void KeywordDialog::open(const QString& keyword, Options tenants, Options tickets, Options projects)
{
    m_tenants = std::move(tenants);
    m_tickets = std::move(tickets);
    m_projects = std::move(projects);
    setKeyword(keyword);
    m_type.clear();
    chooseType(!m_tenants.isEmpty() ? kTenant : !m_tickets.isEmpty() ? kTicket : kProject);
    m_open = true;
    emit openedChanged();
}

void KeywordDialog::setKeyword(const QString& keyword)
{
    if (keyword == m_keyword)
        return;
    m_keyword = keyword;
    emit keywordChanged();
}

const KeywordDialog::Options& KeywordDialog::optionsOf(const QString& type) const
{
    static const Options none;
    return type == kTenant ? m_tenants : type == kTicket ? m_tickets : type == kProject ? m_projects : none;
}

QStringList KeywordDialog::availableTypes() const
{
    QStringList types;
    for (const QString& type : {kTenant, kTicket, kProject})
        if (hasChoices(type))
            types.append(type);
    return types;
}

QStringList KeywordDialog::names() const
{
    QStringList out;
    for (const activity::TargetOption& option : optionsOf(m_type))
        out.append(option.name);
    return out;
}

void KeywordDialog::chooseType(const QString& type)
{
    // The first kind is chosen even when empty (nothing else has anything either then).
    if (!m_type.isEmpty() && !hasChoices(type))
        return;
    m_type = type;
    m_selected = optionsOf(type).isEmpty() ? -1 : 0;
    emit targetChanged();
}

void KeywordDialog::select(int index)
{
    const int next = index >= 0 && index < optionsOf(m_type).size() ? index : -1;
    if (next == m_selected)
        return;
    m_selected = next;
    emit targetChanged();
}

void KeywordDialog::cancel()
{
    close();
}

void KeywordDialog::link()
{
    if (!m_open || !canLink())
        return;
    const Result result{m_type, optionsOf(m_type).at(m_selected).id, m_keyword.trimmed()};
    close();
    emit linked(result);
}

void KeywordDialog::close()
{
    if (!m_open)
        return;
    m_open = false;
    emit openedChanged();
}

}  // namespace corvane
