#pragma once

#include "support/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane {

// A contact person of a customer or a supplier. The id is read but never sent back: an update
// sends the whole new list.
struct RecordContact {
    std::optional<qint64> id;
    std::optional<QString> label;
    std::optional<QString> name;
    std::optional<QString> role;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> notes;

    static RecordContact fromJson(const JsonObject& json);
    static QList<RecordContact> listIn(const JsonObject& record);
};

}  // namespace corvane
