#pragma once

#include "dbus_menu.h"
#include "status_notifier_item.h"
#include "tray_service.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

namespace corvane {

// The tray as the panels of Linux desktops take it: a StatusNotifierItem with its menu in
// dbusmenu form, registered with the panel's StatusNotifierWatcher. The panel draws icon and
// menu. Every call on the bus is asynchronous; a panel that starts (or restarts) later gets the
// item then.
class StatusNotifierTrayView final : public QObject, public TrayView {
    Q_OBJECT
public:
    explicit StatusNotifierTrayView(QDBusConnection bus, QObject* parent = nullptr);
    ~StatusNotifierTrayView() override;

    void show(const QString& toolTip, std::function<void(const QString& key)> onItem) override;
    void setMenu(const QList<TrayMenuItem>& items) override;
    // Registered with a running watcher: a panel shows the icon.
    bool shown() const override { return m_registered; }

    // The bus name the item is known by.
    QString serviceName() const { return m_serviceName; }

signals:
    void shownChanged(bool shown);

private:
    void requestName();
    void registerWithWatcher();
    void setRegistered(bool registered);

    QDBusConnection m_bus;
    QString m_serviceName;
    DBusMenu m_menu;
    StatusNotifierItem m_item;
    QDBusServiceWatcher m_watcher;
    std::function<void(const QString&)> m_onItem;
    QString m_watcherOwner;  // the watcher's unique name, empty while none runs
    bool m_started = false;
    bool m_nameOwned = false;
    bool m_registering = false;  // a registration call is out
    bool m_registerAgain = false;  // the watcher changed while it was
    bool m_registered = false;
};

}  // namespace corvane
