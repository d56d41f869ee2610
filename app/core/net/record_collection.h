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
