/*
 * Reads maintained assets and the jobs carried out on them. Each fromJson builds one object and
 * hands nested ones to the small reference types, whose required fields then apply to the whole
 * record. Some values are read only to check them and are not stored.
 */
#include "maintenance.h"

#include "net/record_collection.h"

namespace corvane {

MaTenantRef MaTenantRef::fromJson(const JsonObject& json)
{
    return {json.requireInt("id"), json.requireString("name")};
}

MaintenanceAsset MaintenanceAsset::fromJson(const JsonObject& json)
{
    MaintenanceAsset a;
    a.id = json.requireInt("id");
    a.name = json.requireString("name");
    a.type = json.requireString("type");
    a.url = json.optString("url");
    a.repoUrl = json.optString("repoUrl");
    a.notes = json.optString("notes");
    a.tenantId = json.requireInt("tenantId");
    (void)json.requireTimestamp("createdAt");
    // An asset can come without its tenant object, but the tenantId above is required either way.
    if (const auto tenant = json.optObject("tenant"))
        a.tenant = MaTenantRef::fromJson(*tenant);
    // Both counts stay 0 when "_count" is missing, so 0 can mean either none or not reported.
    if (const auto counts = json.optObject("_count")) {
        a.jobs = counts->optInt("jobs").value_or(0);
        a.plans = counts->optInt("plans").value_or(0);
    }
    return a;
}

const RecordEndpoint& MaintenanceAsset::endpoint()
{
    return endpoints::maintenanceAssets();
}

MaJobAssetRef MaJobAssetRef::fromJson(const JsonObject& json)
{
    return {json.requireInt("id"), json.requireString("name"), json.requireString("type")};
}

// Only an empty name gives way to the e-mail address. A name made of spaces counts as present,
// unlike in FeatureRequestUser::display.
QString MaJobUserRef::displayName() const
{
    return name && !name->isEmpty() ? *name : email;
}

MaJobUserRef MaJobUserRef::fromJson(const JsonObject& json)
{
    return {json.requireInt("id"), json.optString("name"), json.requireString("email")};
}

MaintenanceJob MaintenanceJob::fromJson(const JsonObject& json)
{
    MaintenanceJob j;
    j.id = json.requireInt("id");
    j.title = json.requireString("title");
    j.description = json.optString("description");
    j.status = json.requireString("status");
    j.priority = json.requireString("priority");
    j.scheduledFor = json.optTimestamp("scheduledFor");
    (void)json.optTimestamp("startedAt");
    (void)json.optTimestamp("completedAt");
    // The flag is not kept, yet a value of another type, such as the text "yes", fails the job.
    if (const Json* billable = json.find("billable"); billable && !billable->is_boolean())
        json.fail("billable", "a boolean", *billable);
    j.tenantId = json.requireInt("tenantId");
    (void)json.requireTimestamp("createdAt");
    if (const auto asset = json.optObject("asset"))
        j.asset = MaJobAssetRef::fromJson(*asset);
    if (const auto assignee = json.optObject("assignee"))
        j.assignee = MaJobUserRef::fromJson(*assignee);
    // The requester is parsed and dropped, so one that lacks an id or an e-mail address still
    // fails the job.
    if (const auto requester = json.optObject("requestedBy"))
        (void)MaJobUserRef::fromJson(*requester);
    return j;
}

const RecordEndpoint& MaintenanceJob::endpoint()
{
    return endpoints::maintenanceJobs();
}

}  // namespace corvane
