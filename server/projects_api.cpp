// /api/projects: projects of a tenant with their manager, team and work
// logs. Logs have routes of their own under the project ("/worklogs",
// the log named by "logId"); the team is kept by the server: the manager and
// everyone who logs hours on the project belong to it.
#include "db.h"
#include "families.h"

namespace corvane {

namespace {

// A condition over the referenced users row, which the record layer calls x. It guards managerId
// when a project is written, so an erased or non-administrator account is refused as manager.
constexpr const char* kAdminOnly = "x.role = 'ADMIN' AND x.erased_at IS NULL";

// The manager is on the team as MANAGER; a manager replaced stays on it as a member.
void keepManagerOnTeam(const WriteEvent& event)
{
    // Reads the manager from the row just stored, so it serves create and update alike. A project
    // without a manager selects no row and inserts nothing; a member who becomes manager is
    // promoted through the conflict branch.
    Statement add(event.conn, "INSERT INTO project_members (project_id, user_id, role) "
                              "SELECT id, manager_id, 'MANAGER' FROM projects WHERE id = ? AND manager_id IS NOT NULL "
                              "ON CONFLICT (project_id, user_id) DO UPDATE SET role = 'MANAGER'");
    add.bind(1, event.id).run();
    // IS NOT, unlike <>, treats null as a value: when the manager was removed, the subquery is
    // null and the former manager is still demoted. If user 8 replaces user 5, 8 becomes MANAGER
    // above and 5 turns into MEMBER here.
    Statement demote(event.conn, "UPDATE project_members SET role = 'MEMBER' WHERE project_id = ? AND role = 'MANAGER' "
                                 "AND user_id IS NOT (SELECT manager_id FROM projects WHERE id = ?)");
    demote.bind(1, event.id).bind(2, event.id).run();
}

// Runs after a log is created or changed, so naming another user in an update brings that user in
// too; the earlier one is not removed. The parent id goes unused because the log row holds its
// project.
void loggerJoinsTeam(Connection& conn, std::int64_t, std::int64_t logId)
{
    // DO NOTHING keeps an existing role, so a manager who logs hours is not turned into a MEMBER.
    // A log without a user adds nobody.
    Statement add(conn, "INSERT INTO project_members (project_id, user_id, role) "
                        "SELECT project_id, user_id, 'MEMBER' FROM project_work_logs WHERE id = ? AND user_id IS NOT NULL "
                        "ON CONFLICT (project_id, user_id) DO NOTHING");
    add.bind(1, logId).run();
}

ChildList members()
{
    ChildList list{.json = "members", .table = "project_members", .parentColumn = "project_id", .label = "Members"};
    list.fields = {
        {.json = "role", .column = "role", .label = "Role", .type = FieldType::Enum, .required = true,
         .values = {"MANAGER", "MEMBER"}},
        {.json = "userId", .column = "user_id", .label = "User", .type = FieldType::Reference, .required = true,
         .references = "users", .onDelete = OnDelete::Cascade, .embed = personEmbed("user")},
    };
    // Clients cannot write this list; its rows come from keepManagerOnTeam() and
    // loggerJoinsTeam().
    list.mode = ChildMode::ReadOnly;
    list.inList = false;
    // The comparison is 0 for the manager and 1 for the others, which puts the manager first, then
    // members in the order of their ids.
    list.orderBy = "c.role <> 'MANAGER', c.id";
    // Together with the parent column this makes the (project_id, user_id) key that both ON
    // CONFLICT clauses name; without it those statements would fail.
    list.uniqueColumns = {"user_id"};
    return list;
}

ChildList workLogs()
{
    ChildList list{.json = "workLogs", .table = "project_work_logs", .parentColumn = "project_id", .label = "Work logs"};
    // Hours are bounded per log, not per day: 0 is refused because the minimum is exclusive, while
    // 24 is accepted.
    list.fields = {
        {.json = "hours", .column = "hours", .label = "Hours", .type = FieldType::Decimal, .required = true,
         .min = 0.0, .minExclusive = true, .max = 24.0},
        {.json = "note", .column = "note", .label = "Note", .maxChars = 2000},
        {.json = "workDate", .column = "work_date", .label = "Work date", .type = FieldType::DateText,
         .required = true, .maxChars = 40},
        {.json = "paid", .column = "paid", .label = "Paid", .type = FieldType::Boolean, .required = true,
         .defaultValue = std::int64_t{0}},
        // Whoever logged it when the body names nobody; a deleted account leaves the hours.
        {.json = "userId", .column = "user_id", .label = "User", .type = FieldType::Reference, .references = "users",
         .onDelete = OnDelete::SetNull, .embed = personEmbed("user"), .callerByDefault = true},
    };
    list.mode = ChildMode::Addressable;
    list.inList = false;
    list.orderBy = "c.work_date DESC, c.id DESC";
    // Gives POST on /api/projects/ID/worklogs, and PATCH and DELETE on the same path with logId
    // naming the row. The JSON key in a project's reply stays "workLogs".
    list.segment = "worklogs";
    list.idParam = "logId";
    list.noun = "Work log";
    list.afterWrite = loggerJoinsTeam;
    return list;
}

}  // namespace

RecordFamily projectFamily()
{
    RecordFamily family{.path = "/api/projects", .table = "projects", .noun = "Project", .listKey = "projects"};
    // Budget hours are stored as whole hundredths, so 12.5 is kept as 1250. Deleting a tenant
    // takes its projects along, while deleting a manager's account leaves the project without one.
    family.fields = {
        {.json = "name", .column = "name", .label = "Name", .required = true, .maxChars = 200},
        {.json = "description", .column = "description", .label = "Description", .maxChars = 10000},
        {.json = "budgetHours", .column = "budget_hours", .label = "Budget hours", .type = FieldType::Exact,
         .min = 0.0, .max = 1000000.0, .scale = 2},
        {.json = "tenantId", .column = "tenant_id", .label = "Tenant", .type = FieldType::Reference, .required = true,
         .references = "tenants", .onDelete = OnDelete::Cascade},
        {.json = "createdAt", .column = "created_at", .label = "Created", .type = FieldType::Timestamp,
         .stampOnCreate = true},
        {.json = "managerId", .column = "manager_id", .label = "Manager", .type = FieldType::Reference,
         .references = "users", .onDelete = OnDelete::SetNull, .referenceWhere = kAdminOnly,
         .referenceMessage = "The manager must be an administrator", .embed = personEmbed("manager")},
    };
    family.children = {members(), workLogs()};
    // Both child lists are left out of list replies, so these counts are what a list shows of
    // them.
    family.counts = {{"members", "project_members", "project_id"}, {"workLogs", "project_work_logs", "project_id"}};
    family.searchColumns = {"name", "description"};
    family.tenantColumn = "tenant_id";
    family.orderBy = "r.created_at DESC, r.id DESC";
    family.defaultLimit = 20;
    // Runs inside the write's transaction, so a project and its manager's membership are stored
    // together or not at all.
    family.afterWrite = keepManagerOnTeam;
    return family;
}

}  // namespace corvane
