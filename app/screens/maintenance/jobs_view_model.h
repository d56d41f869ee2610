#pragma once

#include "models/maintenance.h"
#include "screens/records/filter_choice.h"
#include "screens/records/record_list_view_model.h"

namespace corvane {

// The maintenance jobs tab: status chips and the asset filter make the key (the server filters
// by them), the priority filter picks among the loaded jobs; cards change their status in one
// step, and the form creates and edits jobs.
class JobsViewModel : public RecordListViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FilterChoice* assetFilter READ assetFilter CONSTANT)
    Q_PROPERTY(FilterChoice* priorityFilter READ priorityFilter CONSTANT)
public:
    explicit JobsViewModel(QObject* parent = nullptr);
    JobsViewModel(const AppServices& services, QObject* parent = nullptr);

    FilterChoice* assetFilter() const { return filterChoice(QStringLiteral("assetId")); }
    FilterChoice* priorityFilter() const { return filterChoice(QStringLiteral("priority")); }

    // A card: name (the title), status and its label, priority and its label and colour,
    // asset, assignee, scheduled ("Scheduled: 1/5/2024", or empty).
    static QVariantMap rowOf(const MaintenanceJob& job);

    // "Change Status" for job `id`; a status other than the job's is sent at once.
    Q_INVOKABLE void pickStatus(qint64 id);
};

}  // namespace corvane
