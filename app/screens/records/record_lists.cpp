#include "record_lists.h"

namespace corvane {

Query RecordKey::query() const
{
    Query q;
    if (!search.isEmpty())
        q.add(QStringLiteral("q"), search);
    q.addIf(QStringLiteral("tenantId"), tenantId);
    return q;
}

std::size_t RecordKeyHash::operator()(const RecordKey& key) const
{
    return qHash(key.search) ^ (key.tenantId ? std::hash<qint64>()(*key.tenantId + 1) : 0);
}

}  // namespace corvane
