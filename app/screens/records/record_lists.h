#pragma once

#include "net/record_collection.h"
#include "state/keyed_rows_model.h"
#include "state/provider.h"
#include "ui/change.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace corvane {

// What a record list screen filters by: the search text as typed and the named filters (tenant,
// status, asset, priority, …). Which of them the server is asked for, and in which order, is the
// family's key; the others filter the loaded rows.
struct ListFilters {
    QString search;
    QHash<QString, QVariant> values;

    QString text(const QString& name) const { return values.value(name).toString(); }
    std::optional<qint64> id(const QString& name) const;
};

// One family's records and its lists: one cached list per query for the run, loaded on first use
// and again only when invalidated. Made per provider registry (it takes the API client).
template <typename T>
class RecordLists {
public:
    explicit RecordLists(ApiClient& api)
        : records(api, T::endpoint())
        , lists([records = records](const Query& query) { return records.listRecords(query); })
    {
    }

    Records<T> records;
    Family<Query, QList<T>, QueryHash> lists;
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
    std::function<ProviderEntryBase*(const Query&)> entry;
    // The rows of a loaded entry ("name" among the values), none before it loads.
    std::function<QList<KeyedRowsModel::Row>(ProviderEntryBase*)> rows;
    std::function<Task<>(qint64)> remove;
    std::function<Task<>(qint64, Json)> update;
};

template <typename T>
RecordListAccess recordListAccess(RecordLists<T>& lists, std::function<QVariantMap(const T&)> row)
{
    RecordListAccess access;
    access.entry = [&lists](const Query& key) -> ProviderEntryBase* { return &lists.lists(key); };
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
    access.update = [records](qint64 id, Json body) { return discardValue(records.update(id, std::move(body))); };
    return access;
}

}  // namespace corvane
