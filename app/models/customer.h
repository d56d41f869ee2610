#pragma once

#include "contact.h"

namespace corvane {

struct RecordEndpoint;

// A customer organisation as the list reply gives it. "createdAt" must read as a date-time (one
// that does not fails the whole list) but is not kept.
struct Customer {
    qint64 id = 0;
    QString name;
    std::optional<QString> location;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> website;
    std::optional<QString> vat;
    std::optional<QString> description;
    std::optional<qint64> tenantId;
    QList<RecordContact> contacts;

    static Customer fromJson(const JsonObject& json);
    static const RecordEndpoint& endpoint();
};

}  // namespace corvane
