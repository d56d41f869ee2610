#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace corvane::record_rows {

// The card's badge: the name's first character in capitals; "?" for a blank name.
QString initialOf(const QString& name);

// A card row: "name", "initial" and "lines" (the present values, in order).
QVariantMap cardRow(const QString& name, std::initializer_list<std::optional<QString>> lines);
QVariantMap cardRow(const QString& name, const QStringList& lines);

}  // namespace corvane::record_rows
