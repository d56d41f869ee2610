#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace corvane::shell {

// The location starts with `route` up to its first "?".
bool isActive(const QString& location, const QString& route);
// The location contains `text` anywhere.
bool isExact(const QString& location, const QString& text);

// The phone app bar's title for a location.
QString pageTitle(const QString& location);

struct NavEntry {
    enum class Kind { Heading, Divider, Item, More };
    Kind kind = Kind::Item;
    QString label;
    QString route;  // Item only
    QString icon;  // a key of the Icons registry
    std::function<bool(const QString& location)> active;

    // For QML: kind, label, route, icon (an Icons key) and active for `location`.
    QVariantMap toVariant(const QString& location) const;
};

enum class NavPlace { Sidebar, Drawer, BottomBar };

// The entries each navigation place shows for the role, in order.
QList<NavEntry> navEntries(NavPlace place, bool isAdmin);

}  // namespace corvane::shell
