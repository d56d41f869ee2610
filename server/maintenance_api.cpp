// /api/maintenance: the systems kept for tenants (assets, listed whole) and
// the jobs done on them. Maintenance plans are kept per asset and counted on
// it; only the demo data writes them so far.
#include "clock.h"
#include "db.h"
#include "families.h"

namespace corvane {

namespace {

// SQL condition on the row under alias x; the assignee field of a job uses it to limit assignees
// to administrators who have not been erased.
constexpr const char* kAdminOnly = "x.role = 'ADMIN' AND x.erased_at IS NULL";

// A job is done for the asset's own tenant, and its status changes leave
// their times: the first start, the latest completion.
void checkJob(const WriteEvent& event)
{
    // Reads the job back after the write, so the comparison sees the stored tenant and asset,
    // whichever of them the request changed. Since the row is already written, a refusal depends
    // on the caller undoing the write when this throws.
    Statement st(event.conn, "SELECT j.tenant_id = a.tenant_id, j.status FROM maintenance_jobs j "
                             "JOIN maintenance_assets a ON a.id = j.asset_id WHERE j.id = ?");
    st.bind(1, event.id);
    // No row, as for a job whose asset cannot be joined, is refused like a mismatch.
    if (!st.step() || st.getInt(0) == 0)
        throw badRequest("Tenant must be the asset's tenant");
    const std::string status = st.getText(1);
    // Empty for a new job, so one created as COMPLETED counts as just completed and gets its time
    // below.
    const std::string before = event.before ? (*event.before)["status"].get<std::string>() : std::string();
    if (status == "IN_PROGRESS") {
        // The IS NULL test keeps the first start: a job started at 1000, put on hold and resumed
        // at 5000 still shows 1000.
        Statement started(event.conn, "UPDATE maintenance_jobs SET started_at = ? WHERE id = ? AND started_at IS NULL");
        started.bind(1, nowMs()).bind(2, event.id).run();
    }
    // Comparing with the earlier status keeps the time when a completed job is merely edited.
    // Reopening leaves completed_at in place, and completing again replaces it. A job that goes
    // from PLANNED straight to COMPLETED gets no started_at here.
    if (status == "COMPLETED" && before != "COMPLETED") {
        Statement completed(event.conn, "UPDATE maintenance_jobs SET completed_at = ? WHERE id = ?");
        completed.bind(1, nowMs()).bind(2, event.id).run();
    }
}

}  // namespace

// Fixing the tenant after creation matters to checkJob, which runs when a job is written, not when
// an asset is: an asset moved to another tenant would leave its existing jobs with the old one.
RecordFamily maintenanceAssetFamily()
{
    RecordFamily family{.path = "/api/maintenance/assets", .table = "maintenance_assets", .noun = "Asset"};
    family.fields = {
        {.json = "name", .column = "name", .label = "Name", .required = true, .maxChars = 200},
        {.json = "type", .column = "type", .label = "Type", .type = FieldType::Enum, .required = true,
         .values = {"WORDPRESS", "NEXTJS", "GENERIC_WEB", "MOBILE_APP", "BACKEND_API", "INFRASTRUCTURE", "OTHER"},
         .defaultValue = std::string("OTHER")},
        {.json = "url", .column = "url", .label = "URL", .maxChars = 2000},
        {.json = "repoUrl", .column = "repo_url", .label = "Repository URL", .maxChars = 2000},
        {.json = "notes", .column = "notes", .label = "Notes", .maxChars = 10000},
        // The client sends the tenant back on every edit; only a different one is refused.
        {.json = "tenantId", .column = "tenant_id", .label = "Tenant", .type = FieldType::Reference, .required = true,
         .references = "tenants", .onDelete = OnDelete::Cascade,
         .embed = Embed{.key = "tenant", .columns = {{"name", "name"}}, .keepId = true}, .fixedAfterCreate = true},
        {.json = "createdAt", .column = "created_at", .label = "Created", .type = FieldType::Timestamp,
         .stampOnCreate = true},
    };
    // These entries name a child table and its column that points back to the asset, so renaming
    // asset_id in the plan or job family must be matched here.
    family.counts = {{"jobs", "maintenance_jobs", "asset_id"}, {"plans", "maintenance_plans", "asset_id"}};
    family.tenantColumn = "tenant_id";
    // Names that differ just in letter case sort as equal, and the id then settles their order.
    family.orderBy = "lower(r.name), r.id";
    family.paged = false;
    family.maxLimit = 1000;
    return family;
}

// Sets no path, unlike the asset and job families. Its asset_id column is what the asset's "plans"
// count refers to, and the cascade ties a plan's life to its asset.
RecordFamily maintenancePlanFamily()
{
    RecordFamily family{.table = "maintenance_plans", .noun = "Maintenance plan"};
    family.fields = {
        {.json = "name", .column = "name", .label = "Name", .required = true, .maxChars = 200},
        {.json = "frequency", .column = "frequency", .label = "Frequency", .type = FieldType::Enum, .required = true,
         .values = {"WEEKLY", "MONTHLY", "QUARTERLY", "YEARLY"}},
        {.json = "nextDueAt", .column = "next_due_at", .label = "Next due date", .type = FieldType::DateText,
         .maxChars = 40},
        {.json = "assetId", .column = "asset_id", .label = "Asset", .type = FieldType::Reference, .required = true,
         .references = "maintenance_assets", .onDelete = OnDelete::Cascade},
        {.json = "createdAt", .column = "created_at", .label = "Created", .type = FieldType::Timestamp,
         .stampOnCreate = true},
    };
    return family;
}

// The job carries its own tenant_id next to the asset's, and checkJob keeps the two equal on job
// writes. startedAt and completedAt are read-only because checkJob sets them from the status.
// Deleting a tenant or an asset takes the job along, while deleting a user empties assigneeId or
// requestedById and keeps the job.
RecordFamily maintenanceJobFamily()
{
    RecordFamily family{.path = "/api/maintenance/jobs", .table = "maintenance_jobs", .noun = "Job", .listKey = "jobs"};
    family.fields = {
        {.json = "title", .column = "title", .label = "Title", .required = true, .maxChars = 200},
        {.json = "description", .column = "description", .label = "Description", .maxChars = 10000},
        {.json = "status", .column = "status", .label = "Status", .type = FieldType::Enum, .required = true,
         .values = {"PLANNED", "SCHEDULED", "IN_PROGRESS", "ON_HOLD", "COMPLETED", "CANCELED"},
         .defaultValue = std::string("PLANNED"), .startsAsDefault = true},
        {.json = "priority", .column = "priority", .label = "Priority", .type = FieldType::Enum, .required = true,
         .values = {"LOW", "MEDIUM", "HIGH"}, .defaultValue = std::string("MEDIUM")},
        {.json = "scheduledFor", .column = "scheduled_for", .label = "Scheduled date", .type = FieldType::DateText,
         .maxChars = 40},
        {.json = "startedAt", .column = "started_at", .label = "Started", .type = FieldType::Timestamp,
         .readOnly = true},
        {.json = "completedAt", .column = "completed_at", .label = "Completed", .type = FieldType::Timestamp,
         .readOnly = true},
        {.json = "billable", .column = "billable", .label = "Billable", .type = FieldType::Boolean,
         .defaultValue = std::int64_t{0}},
        {.json = "tenantId", .column = "tenant_id", .label = "Tenant", .type = FieldType::Reference, .required = true,
         .references = "tenants", .onDelete = OnDelete::Cascade},
        {.json = "createdAt", .column = "created_at", .label = "Created", .type = FieldType::Timestamp,
         .stampOnCreate = true},
        {.json = "assetId", .column = "asset_id", .label = "Asset", .type = FieldType::Reference, .required = true,
         .references = "maintenance_assets", .onDelete = OnDelete::Cascade,
         .embed = Embed{.key = "asset", .columns = {{"name", "name"}, {"type", "type"}}}},
        {.json = "assigneeId", .column = "assignee_id", .label = "Assignee", .type = FieldType::Reference,
         .references = "users", .onDelete = OnDelete::SetNull, .referenceWhere = kAdminOnly,
         .referenceMessage = "The assignee must be an administrator", .embed = personEmbed("assignee")},
        {.json = "requestedById", .column = "requested_by_id", .label = "Requested by", .type = FieldType::Reference,
         .references = "users", .onDelete = OnDelete::SetNull, .embed = personEmbed("requestedBy"),
         .callerOnCreate = true},
    };
    family.filters = {"status", "assetId"};
    family.tenantColumn = "tenant_id";
    // Newest first; the id gives jobs with the same creation time a fixed order.
    family.orderBy = "r.created_at DESC, r.id DESC";
    // Without this hook a job could name another tenant than its asset's, and status changes would
    // leave no times.
    family.afterWrite = checkJob;
    return family;
}

}  // namespace corvane
