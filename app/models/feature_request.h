#pragma once

#include "support/json.h"
#include "support/timestamp.h"

#include <QString>

#include <optional>

namespace corvane {

struct RecordEndpoint;

struct FeatureRequestRef {
    qint64 id = 0;
    QString name;  // empty when missing
};

struct FeatureRequestUser {
    qint64 id = 0;
    std::optional<QString> name;
    std::optional<QString> email;

    // The name when not blank, else the e-mail address, else "Unknown".
    QString display() const;
};

// A feature request filed by a customer or a member of staff.
struct FeatureRequest {
    qint64 id = 0;
    QString title;                             // empty when missing
    std::optional<QString> description;
    QString status = QStringLiteral("BACKLOG");  // when missing
    Timestamp createdAt;
    std::optional<FeatureRequestUser> createdBy;
    std::optional<FeatureRequestRef> project;
    std::optional<FeatureRequestRef> tenant;

    static FeatureRequest fromJson(const JsonObject& json);
    static const RecordEndpoint& endpoint();
};

}  // namespace corvane
