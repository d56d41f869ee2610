#pragma once

#include "tray_service.h"

#include <QMenu>
#include <QSystemTrayIcon>

namespace corvane {

// The tray through QSystemTrayIcon: a StatusNotifierItem with its menu exported over D-Bus
// where a tray host runs, the XEmbed tray otherwise.
class SystemTrayView final : public TrayView {
public:
    SystemTrayView();
    void show(const QString& toolTip, std::function<void(const QString& key)> onItem) override;
    void setMenu(const QList<TrayMenuItem>& items) override;
    bool shown() const override { return m_shown; }

private:
    QMenu m_menu;
    QSystemTrayIcon m_icon;
    std::function<void(const QString&)> m_onItem;
    bool m_shown = false;
};

}  // namespace corvane
