#pragma once

#include "net/record_collection.h"
#include "state/keyed_rows_model.h"
#include "state/provider.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace corvane {

// What a record list is filtered by on screen: the search text as typed and the tenant.
struct RecordKey {
    QString search;
    std::optional<qint64> tenantId;

    // "q" only for a non-empty text (spaces are a search), "tenantId" only when one is chosen.
    Query query() const;

    friend bool operator==(const RecordKey&, const RecordKey&) = default;
};

struct RecordKeyHash {
    std::size_t operator()(const RecordKey& key) const;
};

// One family's records and its lists: one cached list per key for the run, loaded on first use
// and again only when invalidated. Made per provider registry (it takes the API client).
template <typename T>
class RecordLists {
public:
    explicit RecordLists(ApiClient& api)
        : records(api, T::endpoint())
        , lists([records = records](const RecordKey& key) { return records.listRecords(key.query()); })
    {
    }

    Records<T> records;
    Family<RecordKey, QList<T>, RecordKeyHash> lists;
};

// The record with `id` in `entry`'s value (an entry of a RecordLists<T>), or none.
template <typename T>
const T* recordIn(ProviderEntryBase* entry, qint64 id)
{
    auto* provider = static_cast<Provider<QList<T>>*>(entry);
    if (!provider || !provider->value().hasValue())
        return nullptr;
    for (const T& record : provider->value().value())
        if (record.id == id)
            return &record;
    return nullptr;
}

// How a list view model reaches its family without knowing its record type.
struct RecordListAccess {
    std::function<ProviderEntryBase*(const RecordKey&)> entry;
    // The rows of a loaded entry ("name" among the values), none before it loads.
    std::function<QList<KeyedRowsModel::Row>(ProviderEntryBase*)> rows;
    std::function<Task<>(qint64)> remove;
};

template <typename T>
RecordListAccess recordListAccess(RecordLists<T>& lists, std::function<QVariantMap(const T&)> row)
{
    RecordListAccess access;
    access.entry = [&lists](const RecordKey& key) -> ProviderEntryBase* { return &lists.lists(key); };
    access.rows = [row](ProviderEntryBase* entry) {
        QList<KeyedRowsModel::Row> out;
        auto* provider = static_cast<Provider<QList<T>>*>(entry);
        if (provider && provider->value().hasValue())
            for (const T& record : provider->value().value())
                out.append({record.id, row(record)});
        return out;
    };
    const Records<T> records = lists.records;
    access.remove = [records](qint64 id) { return records.remove(id); };
    return access;
}

}  // namespace corvane
