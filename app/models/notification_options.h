#pragma once

#include "support/json.h"

#include <QList>
#include <QString>

namespace corvane {

// Someone a message can go to. Two recipients are the same when their addresses are, ignoring
// case.
struct NotificationRecipient {
    QString email;
    QString name;
    QString kind = QStringLiteral("custom");

    // The address lower-cased: what tells recipients apart.
    QString key() const { return email.toLower(); }
    Json toJson() const { return Json{{"email", toStd(email)}, {"name", toStd(name)}}; }
    // "Anna <anna@acme.example>", or the address alone when the name is the address.
    QString chipLabel() const;

    static NotificationRecipient fromJson(const JsonObject& json);
    friend bool operator==(const NotificationRecipient& a, const NotificationRecipient& b) { return a.key() == b.key(); }
};

struct NotificationEmailTemplate {
    qint64 id = 0;
    QString name = QStringLiteral("Template");
    bool isDefault = false;

    static NotificationEmailTemplate fromJson(const JsonObject& json);
};

// What the server offers to send to and with.
struct NotificationOptions {
    QList<NotificationRecipient> recipients;
    QList<NotificationEmailTemplate> templates;

    static NotificationOptions fromJson(const Json& reply);
};

// Whether `text` is exactly one e-mail address: a local part, one "@", a domain of dot-separated
// labels; no spaces, commas, semicolons, angle brackets or line breaks.
bool isSingleEmailAddress(const QString& text);

}  // namespace corvane
