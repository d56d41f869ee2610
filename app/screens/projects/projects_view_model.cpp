/*
 * Sets up the project list: the search text becomes the query "q", and rowOf turns each project
 * into the texts of its card.
 */
#include "projects_view_model.h"

#include "project_fields.h"

namespace corvane {

ProjectsViewModel::ProjectsViewModel(QObject* parent)
    : ProjectsViewModel(AppServices::current(), parent)
{
}

ProjectsViewModel::ProjectsViewModel(const AppServices& services, QObject* parent)
    : RecordListViewModel(services, parent)
{
    ListSetup setup;
    setup.key = [](const ListFilters& filters) { return Query().addIfNotEmpty(QStringLiteral("q"), filters.search); };
    // These names must match the keys rowOf returns; a field added to the card has to appear in
    // both places.
    setup.rowFields = {"name", "members", "logs", "budget", "manager"};
    setup.detailPath = QStringLiteral("/projects/");
    setUpFamily<Project>(projectFields(false), std::move(setup), &ProjectsViewModel::rowOf);
}

// Budget and manager carry their label inside the value, so a missing one leaves an empty text and
// no bare label.
QVariantMap ProjectsViewModel::rowOf(const Project& p)
{
    return {{"name", p.name},
            {"members", QString::number(p.memberCount) + QStringLiteral(" members")},
            {"logs", QString::number(p.workLogCount) + QStringLiteral(" logs")},
            {"budget", p.budgetHours ? QStringLiteral("Budget: ") + wholeHours(*p.budgetHours) : QString()},
            {"manager", p.manager ? QStringLiteral("Manager: ") + p.manager->displayName() : QString()}};
}

}  // namespace corvane
