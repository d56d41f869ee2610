#pragma once

#include "net/api_client.h"
#include "support/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane {

// How the server keeps one family of records: the collection path, where a list reply holds the
// records, and the paging a list asks for.
struct RecordEndpoint {
    QString path;                  // "/api/customers"; items are the path, "/" and the id
    std::string listKey;           // the array inside the reply object; empty: the reply is an array
    std::optional<int> pageLimit;  // lists ask for "page=1&limit=N" before their filters

    friend bool operator==(const RecordEndpoint&, const RecordEndpoint&) = default;
};

// Reading, creating, changing and deleting the records of one family through the API client.
// A list's filters follow the paging in the order given; a list reply without the named array
// (or with null there) is an empty list.
class RecordCollection {
public:
    RecordCollection(ApiClient& api, RecordEndpoint endpoint)
        : m_api(&api)
        , m_endpoint(std::move(endpoint))
    {
    }

    const RecordEndpoint& endpoint() const { return m_endpoint; }

    // The records as a JSON array.
    Task<Json> list(Query filters = {}) const;
    Task<Json> get(qint64 id) const;
    Task<Json> create(Json body) const;
    Task<Json> update(qint64 id, Json body) const;
    Task<> remove(qint64 id) const;

    QString itemPath(qint64 id) const;

private:
    ApiClient* m_api;
    RecordEndpoint m_endpoint;
};

// Rows kept under a record and addressed by a query parameter, not a path segment:
// POST <record>/<segment>, PATCH and DELETE <record>/<segment>?<idParam>=N (a project's work logs).
class NestedRows {
public:
    NestedRows(ApiClient& api, RecordEndpoint parent, QString segment, QString idParam)
        : m_parent(api, std::move(parent))
        , m_api(&api)
        , m_segment(std::move(segment))
        , m_idParam(std::move(idParam))
    {
    }

    Task<Json> add(qint64 recordId, Json body) const;
    Task<Json> update(qint64 recordId, qint64 rowId, Json body) const;
    Task<> remove(qint64 recordId, qint64 rowId) const;

private:
    QString path(qint64 recordId) const { return m_parent.itemPath(recordId) + u'/' + m_segment; }
    Query rowQuery(qint64 rowId) const { return Query().add(m_idParam, rowId); }

    RecordCollection m_parent;
    ApiClient* m_api;
    QString m_segment;
    QString m_idParam;
};

// Every element of `array` read by `T::fromJson`.
template <typename T>
QList<T> readRecords(const Json& array, const std::string& path)
{
    const auto list = readList<T>(array, path, [](const JsonObject& o) { return T::fromJson(o); });
    return QList<T>(list.begin(), list.end());
}

// The same, yielding records of type T read by `T::fromJson`; one record that breaks its rules
// fails the whole list with the reader's message.
template <typename T>
class Records : public RecordCollection {
public:
    using RecordCollection::RecordCollection;

    Task<QList<T>> listRecords(Query filters = {}) const
    {
        const std::string path = endpoint().listKey.empty() ? std::string("list") : endpoint().listKey;
        return readingList(list(std::move(filters)), path);
    }
    Task<T> getRecord(qint64 id) const { return readingOne(get(id)); }

private:
    // Coroutines over the request alone, never over this collection, which may be a temporary.
    static Task<QList<T>> readingList(Task<Json> request, std::string path)
    {
        const Json array = co_await std::move(request);
        co_return readRecords<T>(array, path);
    }
    static Task<T> readingOne(Task<Json> request) { co_return T::fromJson(co_await std::move(request)); }
};

// The record families the server keeps.
namespace endpoints {
const RecordEndpoint& tenants();
const RecordEndpoint& customers();
const RecordEndpoint& suppliers();
const RecordEndpoint& projects();
const RecordEndpoint& quotes();
const RecordEndpoint& maintenanceAssets();
const RecordEndpoint& maintenanceJobs();
const RecordEndpoint& workReports();
const RecordEndpoint& securityAudits();
const RecordEndpoint& featureRequests();
}  // namespace endpoints

}  // namespace corvane
