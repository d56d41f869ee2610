#include "system_tray_view.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>

namespace corvane {

SystemTrayView::SystemTrayView()
{
    // Any click on the icon opens the menu, as the right button does.
    QObject::connect(&m_icon, &QSystemTrayIcon::activated, &m_menu, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::MiddleClick)
            m_menu.popup(QCursor::pos());
    });
}

void SystemTrayView::show(const QString& toolTip, std::function<void(const QString& key)> onItem)
{
    m_onItem = std::move(onItem);
    // Drawn from a vector image, so it is sharp at whatever size the panel asks for; the light
    // rim keeps the dark tile readable on dark panels.
    m_icon.setIcon(QIcon(QStringLiteral(":/qt/qml/Corvane/resources/tray/tray_icon.svg")));
    m_icon.setToolTip(toolTip);
    m_icon.setContextMenu(&m_menu);
    m_icon.show();
    // Read once, while the icon goes up: Qt learns it when it connects the icon.
    m_shown = QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTrayView::setMenu(const QList<TrayMenuItem>& items)
{
    m_menu.clear();
    for (const TrayMenuItem& item : items) {
        if (item.separator) {
            m_menu.addSeparator();
            continue;
        }
        QAction* action = m_menu.addAction(item.label);
        action->setEnabled(item.enabled);
        const QString key = item.key;
        QObject::connect(action, &QAction::triggered, &m_menu, [this, key] {
            if (m_onItem)
                m_onItem(key);
        });
    }
}

namespace {

// For a run without widgets (the tests' QGuiApplication): a menu needs a QApplication.
class NoTrayView : public TrayView {
public:
    void show(const QString&, std::function<void(const QString&)>) override {}
    void setMenu(const QList<TrayMenuItem>&) override {}
};

TrayView* makeView()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return new SystemTrayView;
    return new NoTrayView;
}

}  // namespace

TrayService& TrayService::instance()
{
    static TrayView* view = makeView();
    static auto* service = new TrayService(*view, WindowManager::instance());
    return *service;
}

}  // namespace corvane
