/*
 * Turns an endpoint's path, list key and page limit into API client requests, so record families
 * differ only in the data built at the end. RecordCollection passes lists to listFrom and
 * addresses single records through itemPath; NestedRows extends its parent's itemPath with a
 * segment and puts the row id in the query. Both keep a bare pointer to the ApiClient, which must
 * outlive them and their running requests.
 */
#include "net/record_collection.h"

namespace corvane {

namespace {

// The requests are coroutines of their own over copies: a collection may be a temporary that is
// gone before the request starts.
Task<Json> listFrom(ApiClient* api, RecordEndpoint endpoint, Query filters)
{
    Query query;
    // Without a page limit no paging parameters are sent. With a limit of 30 and a filter q=abc
    // the query reads "page=1&limit=30&q=abc".
    if (endpoint.pageLimit)
        query.add(QStringLiteral("page"), QStringLiteral("1")).add(QStringLiteral("limit"), *endpoint.pageLimit);
    query.append(filters);
    if (endpoint.listKey.empty())
        co_return co_await api->getList(endpoint.path, std::move(query));
    const Json reply = co_await api->request("GET", endpoint.path, std::move(query));
    co_return listIn(reply, endpoint.listKey);
}

}  // namespace

Task<Json> RecordCollection::list(Query filters) const
{
    // Not a coroutine itself: the endpoint is copied into listFrom's frame, so the task never
    // touches this collection again. A co_await here would tie the task to the collection's
    // lifetime.
    return listFrom(m_api, m_endpoint, std::move(filters));
}

Task<Json> RecordCollection::get(qint64 id) const
{
    return m_api->request("GET", itemPath(id));
}

Task<Json> RecordCollection::create(Json body) const
{
    return m_api->request("POST", m_endpoint.path, {}, std::move(body));
}

Task<Json> RecordCollection::update(qint64 id, Json body) const
{
    return m_api->request("PATCH", itemPath(id), {}, std::move(body));
}

Task<> RecordCollection::remove(qint64 id) const
{
    return m_api->remove(itemPath(id));
}

// Id 7 under "/api/customers" gives "/api/customers/7"; the collection path must not end in a
// slash.
QString RecordCollection::itemPath(qint64 id) const
{
    return m_endpoint.path + u'/' + QString::number(id);
}

Task<Json> NestedRows::add(qint64 recordId, Json body) const
{
    return m_api->request("POST", path(recordId), {}, std::move(body));
}

Task<Json> NestedRows::update(qint64 recordId, qint64 rowId, Json body) const
{
    return m_api->request("PATCH", path(recordId), rowQuery(rowId), std::move(body));
}

Task<> NestedRows::remove(qint64 recordId, qint64 rowId) const
{
    return m_api->remove(path(recordId), rowQuery(rowId));
}

namespace endpoints {

namespace {
RecordEndpoint make(const char* path, const char* listKey, std::optional<int> limit)
{
    return {QString::fromLatin1(path), listKey, limit};
}
}  // namespace

// Lists that page ask for page 1 with a fixed limit: there is no paging in the client.
const RecordEndpoint& tenants()
{
    // Built on the first call and kept until the program exits, so callers may hold the reference.
    // The same holds for the endpoints below.
    static const RecordEndpoint e = make("/api/tenants", "", std::nullopt);
    return e;
}
const RecordEndpoint& customers()
{
    static const RecordEndpoint e = make("/api/customers", "customers", 30);
    return e;
}
const RecordEndpoint& suppliers()
{
    static const RecordEndpoint e = make("/api/suppliers", "suppliers", 30);
    return e;
}
const RecordEndpoint& projects()
{
    static const RecordEndpoint e = make("/api/projects", "projects", 20);
    return e;
}
const RecordEndpoint& quotes()
{
    static const RecordEndpoint e = make("/api/quotes", "quotes", 20);
    return e;
}
const RecordEndpoint& maintenanceAssets()
{
    static const RecordEndpoint e = make("/api/maintenance/assets", "", std::nullopt);
    return e;
}
const RecordEndpoint& maintenanceJobs()
{
    static const RecordEndpoint e = make("/api/maintenance/jobs", "jobs", 30);
    return e;
}
const RecordEndpoint& workReports()
{
    // Key and limit are independent: this list sends no paging, yet its records are still read
    // from inside a reply object.
    static const RecordEndpoint e = make("/api/workreports", "workReports", std::nullopt);
    return e;
}
const RecordEndpoint& securityAudits()
{
    static const RecordEndpoint e = make("/api/security-audits", "securityAudits", 30);
    return e;
}
const RecordEndpoint& featureRequests()
{
    static const RecordEndpoint e = make("/api/feature-requests", "featureRequests", 30);
    return e;
}

}  // namespace endpoints

}  // namespace corvane
