/*
 * Reads projects with their manager, members and work logs, and adds up the hours worked.
 * Project::fromJson drives the reading and passes nested objects to the smaller types, so a bad
 * member or work log fails its project. The same code serves list entries and the fuller single
 * project, because missing lists simply stay empty.
 */
#include "project.h"

#include "net/record_collection.h"

namespace corvane {

QString ProjectUser::displayName() const
{
    return name && !name->isEmpty() ? *name : email;
}

ProjectUser ProjectUser::fromJson(const JsonObject& json)
{
    ProjectUser u;
    u.id = json.requireInt("id");
    u.name = json.optString("name");
    u.email = json.requireString("email");
    return u;
}

ProjectMember ProjectMember::fromJson(const JsonObject& json)
{
    // Both parts are required: a member without a role or a user object cannot be read.
    return {json.requireString("role"), ProjectUser::fromJson(json.requireObject("user"))};
}

ProjectWorkLog ProjectWorkLog::fromJson(const JsonObject& json)
{
    ProjectWorkLog log;
    log.id = json.requireInt("id");
    log.hours = json.requireDecimal("hours");
    log.note = json.optString("note");
    log.workDate = json.requireTimestamp("workDate");
    log.paid = json.boolOr("paid", false);
    // The author is optional, so code using a log must check `user` first.
    if (const auto user = json.optObject("user"))
        log.user = ProjectUser::fromJson(*user);
    return log;
}

// Paid and unpaid logs count alike: 1.5 and 2 hours give 3.5. The sum covers only the logs that
// were loaded, so it is 0 for a project read without them, even when workLogCount is higher.
double Project::loggedHours() const
{
    double sum = 0;
    for (const ProjectWorkLog& log : workLogs)
        sum += log.hours;
    return sum;
}

Project Project::fromJson(const JsonObject& json)
{
    Project p;
    p.id = json.requireInt("id");
    p.name = json.requireString("name");
    p.description = json.optString("description");
    p.budgetHours = json.optDecimal("budgetHours");
    p.tenantId = json.requireInt("tenantId");
    p.createdAt = json.requireTimestamp("createdAt");
    if (const auto manager = json.optObject("manager"))
        p.manager = ProjectUser::fromJson(*manager);
    for (auto& m : json.listOf<ProjectMember>("members", &ProjectMember::fromJson))
        p.members.append(std::move(m));
    for (auto& log : json.listOf<ProjectWorkLog>("workLogs", &ProjectWorkLog::fromJson))
        p.workLogs.append(std::move(log));
    // These counts are the server's own and are not derived from the lists above, so they can be
    // above 0 while the lists are empty.
    if (const auto counts = json.optObject("_count")) {
        p.memberCount = counts->optInt("members").value_or(0);
        p.workLogCount = counts->optInt("workLogs").value_or(0);
    }
    return p;
}

const RecordEndpoint& Project::endpoint()
{
    return endpoints::projects();
}

}  // namespace corvane
