#pragma once

#include "dbus_tray_types.h"
#include "tray_menu.h"

#include <QDBusContext>
#include <QObject>
#include <QStringList>

namespace corvane {

// The tray menu on D-Bus (com.canonical.dbusmenu): the panel reads the entries and draws the
// menu itself, and sends back which entry was clicked. Entry ids are positions (1 for the
// first), so they stay the same when the menu is rebuilt with other labels.
class DBusMenu : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)
public:
    explicit DBusMenu(QObject* parent = nullptr);

    // Replaces the entries and tells the panel the layout changed.
    void setItems(const QList<TrayMenuItem>& items);
    uint revision() const { return m_revision; }

    uint version() const { return 3; }
    QString textDirection() const { return QStringLiteral("ltr"); }
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

    // The entry's properties as the panel reads them (the root is id 0); empty for no entry.
    QVariantMap properties(int id, const QStringList& names = {}) const;

public slots:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames, corvane::DBusMenuLayout& layout);
    corvane::DBusMenuItemPropertiesList GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const corvane::DBusMenuEventList& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

signals:
    Q_SCRIPTABLE void LayoutUpdated(uint revision, int parent);
    Q_SCRIPTABLE void ItemActivationRequested(int id, uint timestamp);
    // A click on an entry with a key, after the panel has had its answer.
    void itemClicked(const QString& key);

private:
    bool exists(int id) const { return id >= 0 && id <= m_items.size(); }
    // Whether the event was a click on an entry that acts; queues the click.
    bool handle(int id, const QString& eventId);
    void refuse(const QString& text);

    QList<TrayMenuItem> m_items;
    uint m_revision = 1;
};

}  // namespace corvane
