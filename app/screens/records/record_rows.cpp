/*
 * Builds the value maps that record cards draw, both overloads ending in the same three keys.
 */
#include "record_rows.h"

namespace corvane::record_rows {

QString initialOf(const QString& name)
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

QVariantMap cardRow(const QString& name, std::initializer_list<std::optional<QString>> lines)
{
    // Absent values are left out, so {"a", nullopt, "b"} gives two lines; a present empty string
    // stays.
    QStringList shown;
    for (const auto& line : lines)
        if (line)
            shown << *line;
    return cardRow(name, shown);
}

QVariantMap cardRow(const QString& name, const QStringList& lines)
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("initial"), initialOf(name)},
            {QStringLiteral("lines"), lines}};
}

}  // namespace corvane::record_rows
