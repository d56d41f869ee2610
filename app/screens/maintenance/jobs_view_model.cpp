#include "jobs_view_model.h"

#include "job_form.h"
#include "maintenance_fields.h"
#include "screens/records/filter_chips_model.h"
#include "screens/records/filter_choice.h"
#include "state/keyed_rows_model.h"
#include "state/option_list_model.h"

namespace corvane {

namespace {

QList<std::pair<QString, QString>> pairsOf(const QList<Choice>& choices)
{
    QList<std::pair<QString, QString>> out;
    for (const Choice& c : choices)
        out.append({c.value, c.label});
    return out;
}

// Only these statuses have a chip; "All" is no filter.
QList<std::pair<QString, QString>> statusChipEntries()
{
    return {{QString(), QStringLiteral("All")},
            {QStringLiteral("PLANNED"), QStringLiteral("Planned")},
            {QStringLiteral("IN_PROGRESS"), QStringLiteral("In Progress")},
            {QStringLiteral("COMPLETED"), QStringLiteral("Completed")},
            {QStringLiteral("CANCELED"), QStringLiteral("Canceled")}};
}

}  // namespace

JobsViewModel::JobsViewModel(QObject* parent)
    : JobsViewModel(AppServices::current(), parent)
{
}

JobsViewModel::JobsViewModel(const AppServices& services, QObject* parent)
    : RecordListViewModel(services, parent)
{
    auto& assets = services.providers->get<RecordLists<MaintenanceAsset>>().lists(Query());
    addChips(new FilterChipsModel(QStringLiteral("status"), statusChipEntries(), this));
    addFilter(new FilterChoice(QStringLiteral("assetId"),
                               new ProviderOptionsModel(
                                   assets,
                                   [&assets] {
                                       QList<OptionListModel::Option> out;
                                       for (const MaintenanceAsset& a : assets.value().value())
                                           out.append({a.id, a.name});
                                       return out;
                                   },
                                   QStringLiteral("All assets")),
                               this));
    addFilter(new FilterChoice(QStringLiteral("priority"),
                               new ChoiceListModel(pairsOf(jobPriorities()), QStringLiteral("All priorities")), this));

    ListSetup setup;
    setup.key = [](const ListFilters& filters) {
        Query query;
        query.addIfNotEmpty(QStringLiteral("status"), filters.text(QStringLiteral("status")));
        query.addIf(QStringLiteral("assetId"), filters.id(QStringLiteral("assetId")));
        return query;
    };
    // The priority filter works on the loaded list: no request.
    setup.shows = [](const KeyedRowsModel::Row& row, const ListFilters& filters) {
        const QString priority = filters.text(QStringLiteral("priority"));
        return priority.isEmpty() || row.values.value(QStringLiteral("priority")).toString() == priority;
    };
    setup.rowFields = {"name",  "status",   "statusLabel", "priority", "priorityLabel",
                       "priorityColor", "asset", "assignee", "scheduled"};
    setup.form = new JobForm(services, assets, this);
    setup.deleteTitle = QStringLiteral("Delete Job");
    setup.deleteQuestion = deleteQuestion(QStringLiteral("\"?"));
    setUpFamily<MaintenanceJob>(jobFields(), std::move(setup), &JobsViewModel::rowOf);
}

QVariantMap JobsViewModel::rowOf(const MaintenanceJob& j)
{
    return {{"name", j.title},
            {"status", j.status},
            {"statusLabel", choiceLabel(jobStatuses(), j.status)},
            {"priority", j.priority},
            {"priorityLabel", choiceLabel(jobPriorities(), j.priority)},
            {"priorityColor", priorityColor(j.priority)},
            {"asset", j.asset ? j.asset->name : QString()},
            {"assignee", j.assignee ? j.assignee->displayName() : QString()},
            {"scheduled", j.scheduledFor ? QStringLiteral("Scheduled: ") + j.scheduledFor->dayMonthYear(false)
                                         : QString()}};
}

void JobsViewModel::pickStatus(qint64 id)
{
    changeStatus(id, jobStatuses()).withOwner(this).start();
}

}  // namespace corvane
