/*
 * Answers the panel's calls from a flat list of entries and turns clicks into itemClicked. Id 0 is
 * the root and an entry's id is its index plus one, so exists has to pass before handle looks an
 * entry up. setItems swaps the list and raises the revision that GetLayout returns with the
 * entries. An unknown id gets an error reply in single calls, while the group calls skip or list
 * it.
 */
#include "dbus_menu.h"

#include <QDBusError>
#include <QTimer>

namespace corvane {

namespace {

// An underscore marks the access key in a dbusmenu label; a literal one is doubled.
QString menuLabel(const QString& text)
{
    // "my_file" becomes "my__file", which the panel draws with one underscore.
    QString out = text;
    return out.replace(QLatin1Char('_'), QStringLiteral("__"));
}

QVariantMap only(const QVariantMap& all, const QStringList& names)
{
    // An empty list of names asks for everything; names the entry doesn't have are left out
    // without an error.
    if (names.isEmpty())
        return all;
    QVariantMap out;
    for (const QString& name : names) {
        if (all.contains(name))
            out.insert(name, all.value(name));
    }
    return out;
}

}  // namespace

DBusMenu::DBusMenu(QObject* parent)
    : QObject(parent)
{
    registerTrayDBusTypes();
}

void DBusMenu::setItems(const QList<TrayMenuItem>& items)
{
    m_items = items;
    // Raised before the signal, so a GetLayout made in response already returns the new number.
    // Parent 0 in the signal means the whole menu changed.
    ++m_revision;
    emit LayoutUpdated(m_revision, 0);
}

QVariantMap DBusMenu::properties(int id, const QStringList& names) const
{
    if (!exists(id))
        return {};
    if (id == 0)
        return only({{QStringLiteral("children-display"), QStringLiteral("submenu")}}, names);
    // Id 3 reads index 2. The root has to be dealt with above, since it would give index -1.
    const TrayMenuItem& item = m_items.at(id - 1);
    QVariantMap all;
    if (item.separator) {
        all.insert(QStringLiteral("type"), QStringLiteral("separator"));
    } else {
        all.insert(QStringLiteral("label"), menuLabel(item.label));
        all.insert(QStringLiteral("enabled"), item.enabled);
    }
    all.insert(QStringLiteral("visible"), true);
    return only(all, names);
}

uint DBusMenu::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames, DBusMenuLayout& layout)
{
    if (!exists(parentId)) {
        refuse(QStringLiteral("no menu entry %1").arg(parentId));
        return m_revision;
    }
    layout = {parentId, properties(parentId, propertyNames), {}};
    // Only the root has entries below it; a depth of 0 asks for the node alone.
    if (parentId == 0 && recursionDepth != 0) {
        for (int id = 1; id <= m_items.size(); ++id)
            layout.children.append({id, properties(id, propertyNames), {}});
    }
    return m_revision;
}

DBusMenuItemPropertiesList DBusMenu::GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames)
{
    DBusMenuItemPropertiesList out;
    for (int id : ids) {
        if (exists(id))
            out.append({id, properties(id, propertyNames)});
    }
    return out;
}

QDBusVariant DBusMenu::GetProperty(int id, const QString& name)
{
    // An unknown id yields an empty map here, so it ends in the same error as an unknown name.
    const QVariantMap all = properties(id);
    if (!all.contains(name)) {
        refuse(QStringLiteral("no property %1 on menu entry %2").arg(name).arg(id));
        return QDBusVariant(QVariant(0));
    }
    return QDBusVariant(all.value(name));
}

void DBusMenu::Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp)
{
    Q_UNUSED(data);
    Q_UNUSED(timestamp);
    if (!exists(id)) {
        refuse(QStringLiteral("no menu entry %1").arg(id));
        return;
    }
    handle(id, eventId);
}

QList<int> DBusMenu::EventGroup(const DBusMenuEventList& events)
{
    QList<int> unknown;
    for (const DBusMenuEvent& event : events) {
        if (exists(event.id))
            handle(event.id, event.eventId);
        else
            unknown.append(event.id);
    }
    // With two entries, events for 1 and 9 handle the first and return 9; an event for 9 alone is
    // an error. An empty call is neither.
    if (!events.isEmpty() && unknown.size() == events.size())
        refuse(QStringLiteral("no menu entry for any of the events"));
    return unknown;
}

bool DBusMenu::AboutToShow(int id)
{
    if (!exists(id))
        refuse(QStringLiteral("no menu entry %1").arg(id));
    return false;  // the entries are always up to date
}

QList<int> DBusMenu::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors)
{
    for (int id : ids) {
        if (!exists(id))
            idErrors.append(id);
    }
    // No entry needs a refresh before it shows; unknown ids go back through idErrors, the second
    // output argument.
    return {};
}

bool DBusMenu::handle(int id, const QString& eventId)
{
    // The root has no item behind it, and events other than a click call for no action.
    if (id == 0 || eventId != QLatin1String("clicked"))
        return false;
    const TrayMenuItem& item = m_items.at(id - 1);
    // Checked against the present list, as the panel may still show an older layout. The timer
    // below takes a copy of the key because setItems can replace the item before it fires.
    if (item.separator || !item.enabled || item.key.isEmpty())
        return false;
    // After the reply has gone: "Esci" ends the process.
    QTimer::singleShot(0, this, [this, key = item.key] { emit itemClicked(key); });
    return true;
}

void DBusMenu::refuse(const QString& text)
{
    // Called directly from C++ there is no message to answer, and the caller just gets the return
    // value. On D-Bus the error is the reply, and what the slot returns afterwards isn't sent.
    if (calledFromDBus())
        sendErrorReply(QDBusError::InvalidArgs, text);
}

}  // namespace corvane
