#pragma once

#include "support/json.h"
#include "support/timestamp.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane {

struct RecordEndpoint;

// A person as a project names them (manager, member, author of a work log).
struct ProjectUser {
    qint64 id = 0;
    std::optional<QString> name;
    QString email;

    // The name when present and not empty, otherwise the whole e-mail address.
    QString displayName() const;
    static ProjectUser fromJson(const JsonObject& json);
};

struct ProjectMember {
    QString role;
    ProjectUser user;

    static ProjectMember fromJson(const JsonObject& json);
};

// Hours worked on a date by a user, paid or not.
struct ProjectWorkLog {
    qint64 id = 0;
    double hours = 0;
    std::optional<QString> note;
    Timestamp workDate;
    bool paid = false;
    std::optional<ProjectUser> user;

    static ProjectWorkLog fromJson(const JsonObject& json);
};

// A project as the list gives it, and with its team and work logs as its own page gets it.
struct Project {
    qint64 id = 0;
    QString name;
    std::optional<QString> description;
    std::optional<double> budgetHours;  // a number, or text that reads as one
    qint64 tenantId = 0;
    Timestamp createdAt;
    std::optional<ProjectUser> manager;
    QList<ProjectMember> members;
    QList<ProjectWorkLog> workLogs;  // server order
    qint64 memberCount = 0;          // "_count"
    qint64 workLogCount = 0;

    std::optional<qint64> managerId() const { return manager ? std::optional(manager->id) : std::nullopt; }
    // The hours of the work logs added up.
    double loggedHours() const;

    static Project fromJson(const JsonObject& json);
    static Project fromJson(const Json& json) { return fromJson(JsonObject(json, "project")); }
    static const RecordEndpoint& endpoint();
};

}  // namespace corvane
