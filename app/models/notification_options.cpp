/*
 * Reads the recipients and e-mail templates that can be chosen for a message, and checks addresses
 * given as text. NotificationOptions::fromJson unwraps the reply and builds both lists through the
 * types' own fromJson.
 */
#include "notification_options.h"

#include <QRegularExpression>

namespace corvane {

// The comparison is exact, so a name that differs from the address only by case is still shown
// beside it.
QString NotificationRecipient::chipLabel() const
{
    return name == email ? email : name + QStringLiteral(" <") + email + u'>';
}

NotificationRecipient NotificationRecipient::fromJson(const JsonObject& json)
{
    NotificationRecipient r;
    r.email = json.stringOr("email", QString());
    // Falling back to the address is what makes chipLabel show the address alone for a recipient
    // without a name.
    r.name = json.contains("name") ? json.requireString("name") : r.email;
    r.kind = json.stringOr("kind", QStringLiteral("custom"));
    return r;
}

NotificationEmailTemplate NotificationEmailTemplate::fromJson(const JsonObject& json)
{
    NotificationEmailTemplate t;
    t.id = json.requireInt("id");
    t.name = json.stringOr("name", QStringLiteral("Template"));
    t.isDefault = json.boolOr("isDefault", false);
    (void)json.optString("subject");
    return t;
}

NotificationOptions NotificationOptions::fromJson(const Json& reply)
{
    const JsonObject object(reply, "notifications");
    NotificationOptions options;
    for (auto& r : object.listOf<NotificationRecipient>("recipients", &NotificationRecipient::fromJson))
        options.recipients.append(std::move(r));
    for (auto& t : object.listOf<NotificationEmailTemplate>("templates", &NotificationEmailTemplate::fromJson))
        options.templates.append(std::move(t));
    return options;
}

bool isSingleEmailAddress(const QString& text)
{
    // One address, as mail servers take it in an envelope: no display name, no list.
    static const QRegularExpression address(QStringLiteral(
        R"(^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)+$)"));
    // The pattern accepts dots anywhere before the "@", so the extra tests turn down ".a", "a..b"
    // and "a." there. The domain needs at least two labels of up to 63 characters each, and the
    // length limit is tested first, so longer text never reaches the pattern.
    return text.size() <= 254 && address.match(text).hasMatch() && !text.startsWith(u'.')
           && !text.contains(QStringLiteral("..")) && !text.section(u'@', 0, 0).endsWith(u'.');
}

}  // namespace corvane
