#include "shell_rules.h"

#include "theme/app_theme_icons.h"

namespace corvane::shell {

namespace {

using Kind = NavEntry::Kind;

NavEntry heading(const char* label)
{
    return {Kind::Heading, QString::fromUtf8(label), {}, 0, {}};
}

NavEntry divider()
{
    return {Kind::Divider, {}, {}, 0, {}};
}

NavEntry item(const char* label, const char* route, char16_t icon)
{
    const QString r = QString::fromLatin1(route);
    return {Kind::Item, QString::fromUtf8(label), r, icon, [r](const QString& loc) { return isActive(loc, r); }};
}

NavEntry item(const char* label, const char* route, char16_t icon, std::function<bool(const QString&)> active)
{
    return {Kind::Item, QString::fromUtf8(label), QString::fromLatin1(route), icon, std::move(active)};
}

bool adminTicketsActive(const QString& loc)
{
    return isActive(loc, QStringLiteral("/tickets")) && !isExact(loc, QStringLiteral("/admin"));
}

bool myTicketsActive(const QString& loc)
{
    return isActive(loc, QStringLiteral("/tickets")) && !isExact(loc, QStringLiteral("scope=assigned"))
        && !isExact(loc, QStringLiteral("/admin"));
}

bool assignedActive(const QString& loc)
{
    return isExact(loc, QStringLiteral("scope=assigned"));
}

QList<NavEntry> ticketEntries(bool isAdmin)
{
    if (isAdmin)
        return {item("Ticket", "/tickets?scope=all", icons::kGridView, adminTicketsActive)};
    return {item("My Tickets", "/tickets?scope=mine", icons::kInbox, myTicketsActive),
            item("Assigned to me", "/tickets?scope=assigned", icons::kAssignmentInd, assignedActive)};
}

QList<NavEntry> adminGroups(bool longLabels)
{
    return {
        divider(),
        heading("BUSINESS"),
        item("Dashboard", "/dashboard", icons::kDashboard),
        item("Attività", "/activity", icons::kTrendingUp),
        item("Customers", "/customers", icons::kBusiness),
        item("Suppliers", "/suppliers", icons::kLocalShipping),
        item("Projects", "/projects", icons::kFolder),
        item("Quotes", "/quotes", icons::kDescription),
        item("Maintenance", "/maintenance", icons::kBuild),
        item("Tenants", "/tenants", icons::kApartment),
        item("Media", "/media-library", icons::kPermMedia),
        item("Work Reports", "/workreports", icons::kAssignment),
        item(longLabels ? "Security Audits" : "Security", "/security-audits", icons::kShield),
        item(longLabels ? "Feature Requests" : "Feature Req.", "/feature-requests", icons::kLightbulb),
        divider(),
        heading("ADMIN"),
        item("Users", "/admin/users", icons::kPeople),
        item("Notifications", "/notifications", icons::kNotifications),
        item("GDPR", "/admin/gdpr", icons::kGppGood),
        item("Appearance", "/admin/settings", icons::kPalette),
    };
}

bool moreActive(const QString& loc)
{
    for (const char* part : {"/projects", "/quotes", "/maintenance", "/tenants", "/suppliers", "/admin"})
        if (isExact(loc, QString::fromLatin1(part)))
            return true;
    return false;
}

}  // namespace

bool isActive(const QString& location, const QString& route)
{
    const qsizetype mark = route.indexOf(u'?');
    return location.startsWith(mark < 0 ? route : route.left(mark));
}

bool isExact(const QString& location, const QString& text)
{
    return location.contains(text);
}

QString pageTitle(const QString& location)
{
    struct Rule {
        bool contains;  // otherwise "starts with"
        const char* text;
        const char* title;
    };
    static const Rule rules[] = {
        {false, "/dashboard", "Dashboard"},
        {false, "/activity", "Attività"},
        {true, "scope=assigned", "Assigned to me"},
        {true, "scope=all", "Ticket"},
        {false, "/tickets/", "Ticket"},
        {false, "/tickets", "My Tickets"},
        {false, "/customers", "Customers"},
        {false, "/suppliers", "Suppliers"},
        {false, "/projects/", "Project"},
        {false, "/projects", "Projects"},
        {false, "/quotes", "Quotes"},
        {false, "/maintenance", "Maintenance"},
        {false, "/tenants", "Tenants"},
        {false, "/media-library", "Media Library"},
        {false, "/workreports", "Work Reports"},
        {false, "/security-audits", "Security Audits"},
        {false, "/notifications", "Notifications"},
        {false, "/feature-requests", "Feature Requests"},
        {false, "/admin/users", "Users"},
        {false, "/admin/gdpr", "GDPR"},
        {false, "/admin/settings", "Appearance"},
    };
    for (const Rule& rule : rules) {
        const QString text = QString::fromLatin1(rule.text);
        if (rule.contains ? location.contains(text) : location.startsWith(text))
            return QString::fromUtf8(rule.title);
    }
    return QStringLiteral("Corvane");
}

QVariantMap NavEntry::toVariant(const QString& location) const
{
    static const char* kinds[] = {"heading", "divider", "item", "more"};
    return {
        {QStringLiteral("kind"), QString::fromLatin1(kinds[int(kind)])},
        {QStringLiteral("label"), label},
        {QStringLiteral("route"), route},
        {QStringLiteral("icon"), icon ? QString(QChar(icon)) : QString()},
        {QStringLiteral("active"), active ? active(location) : false},
    };
}

QList<NavEntry> navEntries(NavPlace place, bool isAdmin)
{
    if (place == NavPlace::BottomBar) {
        if (!isAdmin)
            return {item("Mine", "/tickets?scope=mine", icons::kInbox, myTicketsActive),
                    item("Assigned", "/tickets?scope=assigned", icons::kAssignmentInd, assignedActive)};
        return {item("Dashboard", "/dashboard", icons::kDashboard),
                item("Tickets", "/tickets?scope=all", icons::kGridView, adminTicketsActive),
                item("Customers", "/customers", icons::kBusiness),
                {Kind::More, QStringLiteral("More"), {}, icons::kMenu, moreActive}};
    }
    QList<NavEntry> entries{heading("TICKETS")};
    entries += ticketEntries(isAdmin);
    if (isAdmin)
        entries += adminGroups(place == NavPlace::Drawer);
    return entries;
}

}  // namespace corvane::shell
