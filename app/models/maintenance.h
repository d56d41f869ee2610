#pragma once

#include "support/json.h"
#include "support/timestamp.h"

#include <QString>

#include <optional>

namespace corvane {

struct RecordEndpoint;

struct MaTenantRef {
    qint64 id = 0;
    QString name;

    static MaTenantRef fromJson(const JsonObject& json);
};

// A system the company maintains for a tenant (a web site, an application, …).
struct MaintenanceAsset {
    qint64 id = 0;
    QString name;
    QString type;  // an asset type value; one outside the set is kept as it is
    std::optional<QString> url;
    std::optional<QString> repoUrl;
    std::optional<QString> notes;
    qint64 tenantId = 0;
    std::optional<MaTenantRef> tenant;
    qint64 jobs = 0;   // "_count"
    qint64 plans = 0;

    static MaintenanceAsset fromJson(const JsonObject& json);
    static const RecordEndpoint& endpoint();
};

struct MaJobAssetRef {
    qint64 id = 0;
    QString name;
    QString type;

    static MaJobAssetRef fromJson(const JsonObject& json);
};

struct MaJobUserRef {
    qint64 id = 0;
    std::optional<QString> name;
    QString email;

    // The name when present and not empty, otherwise the whole e-mail address.
    QString displayName() const;
    static MaJobUserRef fromJson(const JsonObject& json);
};

// A maintenance job planned or carried out on an asset.
struct MaintenanceJob {
    qint64 id = 0;
    QString title;
    std::optional<QString> description;
    QString status;
    QString priority;
    std::optional<Timestamp> scheduledFor;
    qint64 tenantId = 0;
    std::optional<MaJobAssetRef> asset;
    std::optional<MaJobUserRef> assignee;

    std::optional<qint64> assetId() const { return asset ? std::optional(asset->id) : std::nullopt; }
    std::optional<qint64> assigneeId() const { return assignee ? std::optional(assignee->id) : std::nullopt; }

    static MaintenanceJob fromJson(const JsonObject& json);
    static const RecordEndpoint& endpoint();
};

}  // namespace corvane
