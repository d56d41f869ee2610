#pragma once

#include "models/maintenance.h"
#include "screens/records/record_fields.h"

namespace corvane {

// The value sets of maintenance, in the order they are offered.
const QList<Choice>& assetTypes();
const QList<Choice>& jobStatuses();
const QList<Choice>& jobPriorities();

// The asset family. Its tenant is fixed once the asset exists (still sent).
const RecordFields<MaintenanceAsset>& assetFields();
// The job family; its status is never part of the form.
const RecordFields<MaintenanceJob>& jobFields();

// The colour of a priority: "#EF4444" for HIGH, "#F59E0B" for MEDIUM, empty (muted) otherwise.
QString priorityColor(const QString& priority);

}  // namespace corvane
