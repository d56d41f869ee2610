/*
 * Reads feature requests from the server, filling gaps with defaults where the rest of the program
 * needs a value. The creator, project and tenant are optional objects, but once one is present its
 * id is required.
 */
#include "feature_request.h"

#include "net/record_collection.h"

namespace corvane {

namespace {

std::optional<FeatureRequestRef> refIn(const JsonObject& json, const std::string& key)
{
    const auto ref = json.optObject(key);
    if (!ref)
        return std::nullopt;
    return FeatureRequestRef{ref->requireInt("id"), ref->stringOr("name", QString())};
}

}  // namespace

// Blankness is tested on a trimmed copy while the name is returned untouched: "  " falls through
// to the e-mail address, and " Anna " keeps its spaces.
QString FeatureRequestUser::display() const
{
    if (name && !name->trimmed().isEmpty())
        return *name;
    if (email)
        return *email;
    return QStringLiteral("Unknown");
}

// Only the id and the two dates are required. "updatedAt" is parsed and dropped, so it must still
// be readable for the request to load.
FeatureRequest FeatureRequest::fromJson(const JsonObject& json)
{
    FeatureRequest r;
    r.id = json.requireInt("id");
    r.title = json.stringOr("title", QString());
    r.description = json.optString("description");
    r.status = json.stringOr("status", QStringLiteral("BACKLOG"));
    r.createdAt = json.requireTimestamp("createdAt");
    (void)json.requireTimestamp("updatedAt");
    (void)json.optString("priority");
    (void)json.optString("sectionTitle");
    if (const auto user = json.optObject("createdBy"))
        r.createdBy = FeatureRequestUser{user->requireInt("id"), user->optString("name"), user->optString("email")};
    r.project = refIn(json, "project");
    r.tenant = refIn(json, "tenant");
    return r;
}

const RecordEndpoint& FeatureRequest::endpoint()
{
    return endpoints::featureRequests();
}

}  // namespace corvane
