#include "maintenance_fields.h"

namespace corvane {

const QList<Choice>& assetTypes()
{
    static const QList<Choice> set = {{"WORDPRESS", "WordPress"},         {"NEXTJS", "Next.js"},
                                      {"GENERIC_WEB", "Web"},             {"MOBILE_APP", "Mobile App"},
                                      {"BACKEND_API", "Backend API"},     {"INFRASTRUCTURE", "Infrastructure"},
                                      {"OTHER", "Other"}};
    return set;
}

const QList<Choice>& jobStatuses()
{
    static const QList<Choice> set = {{"PLANNED", "Planned"},         {"SCHEDULED", "Scheduled"},
                                      {"IN_PROGRESS", "In Progress"}, {"ON_HOLD", "On Hold"},
                                      {"COMPLETED", "Completed"},     {"CANCELED", "Canceled"}};
    return set;
}

const QList<Choice>& jobPriorities()
{
    static const QList<Choice> set = {{"LOW", "Low"}, {"MEDIUM", "Medium"}, {"HIGH", "High"}};
    return set;
}

const RecordFields<MaintenanceAsset>& assetFields()
{
    static const RecordFields<MaintenanceAsset> fields = [] {
        const QString both = QStringLiteral("Name and tenant are required");
        RecordFields<MaintenanceAsset> f{
            QStringLiteral("Asset"),
            {
                {text("name", "Name *").required(both), &MaintenanceAsset::name},
                {field(FieldKind::Url, "url", "URL"), &MaintenanceAsset::url},
                {field(FieldKind::Url, "repoUrl", "Repo URL"), &MaintenanceAsset::repoUrl},
                {multiline("notes", "Notes", 2), &MaintenanceAsset::notes},
                {tenant("tenantId", "Tenant *")
                     .required(both)
                     .none("Select tenant", PickerLook::Bar)
                     .fixedOnEdit("Tenant cannot be changed after creation"),
                 &MaintenanceAsset::tenantId},
                {choice("type", "Type", assetTypes()).initial("OTHER"), &MaintenanceAsset::type},
            }};
        f.bodyOrder = {"name", "type", "url", "repoUrl", "notes", "tenantId"};
        return f;
    }();
    return fields;
}

const RecordFields<MaintenanceJob>& jobFields()
{
    static const RecordFields<MaintenanceJob> fields{
        QStringLiteral("Job"),
        {
            {text("title", "Title *").required("Title is required"), &MaintenanceJob::title},
            {multiline("description", "Description", 3), &MaintenanceJob::description},
            {field(FieldKind::Asset, "assetId", "Asset *").required("Asset is required").none("Select asset", PickerLook::Bar),
             std::function<QVariant(const MaintenanceJob&)>([](const MaintenanceJob& j) { return formValue(j.assetId()); })},
            {tenant("tenantId", "Tenant *").required("Tenant is required").none("Select tenant", PickerLook::Bar),
             &MaintenanceJob::tenantId},
            {user("assigneeId", "Assignee").admins().none("Unassigned", PickerLook::Bar),
             std::function<QVariant(const MaintenanceJob&)>([](const MaintenanceJob& j) { return formValue(j.assigneeId()); })},
            {choice("priority", "Priority", jobPriorities()).initial("MEDIUM"), &MaintenanceJob::priority},
            {date("scheduledFor", "")
                 .hint("Scheduled for (optional)")
                 .clearable()
                 .range([](QDate today) {
                     return std::pair{QDate(today.year() - 1, 1, 1), QDate(today.year() + 5, 1, 1)};
                 }),
             &MaintenanceJob::scheduledFor},
        }};
    return fields;
}

QString priorityColor(const QString& priority)
{
    if (priority == u"HIGH")
        return QStringLiteral("#EF4444");
    if (priority == u"MEDIUM")
        return QStringLiteral("#F59E0B");
    return {};
}

}  // namespace corvane
