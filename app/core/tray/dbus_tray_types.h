#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusVariant>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace corvane {

// One picture of a StatusNotifierItem icon: ARGB32 pixels in network byte order.
struct SniImage {
    int width = 0;
    int height = 0;
    QByteArray pixels;
};
using SniImageList = QList<SniImage>;

// A StatusNotifierItem tooltip: icon name, pictures, title and a longer text.
struct SniToolTip {
    QString iconName;
    SniImageList images;
    QString title;
    QString text;
};

// A dbusmenu layout node: an entry, its properties and the entries below it.
struct DBusMenuLayout {
    int id = 0;
    QVariantMap properties;
    QList<DBusMenuLayout> children;
};

// An entry's properties, as GetGroupProperties answers them.
struct DBusMenuItemProperties {
    int id = 0;
    QVariantMap properties;
};
using DBusMenuItemPropertiesList = QList<DBusMenuItemProperties>;

// One event of an EventGroup call.
struct DBusMenuEvent {
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};
using DBusMenuEventList = QList<DBusMenuEvent>;

// Before an object using these types is put on a bus.
void registerTrayDBusTypes();

QDBusArgument& operator<<(QDBusArgument& arg, const SniImage& image);
const QDBusArgument& operator>>(const QDBusArgument& arg, SniImage& image);
QDBusArgument& operator<<(QDBusArgument& arg, const SniToolTip& tip);
const QDBusArgument& operator>>(const QDBusArgument& arg, SniToolTip& tip);
QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuLayout& node);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuLayout& node);
QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuItemProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuItemProperties& item);
QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuEvent& event);

}  // namespace corvane
