/*
 * Reads a named filter as a whole-number id, keeping unset apart from zero.
 */
#include "record_lists.h"

namespace corvane {

std::optional<qint64> ListFilters::id(const QString& name) const
{
    const QVariant v = values.value(name);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

}  // namespace corvane
