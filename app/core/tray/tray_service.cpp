#include "tray_service.h"

#include "status_notifier_tray_view.h"

namespace corvane {

TrayService& TrayService::instance()
{
    static auto* view = new StatusNotifierTrayView(QDBusConnection::sessionBus());
    static auto* service = new TrayService(*view, WindowManager::instance());
    return *service;
}

TrayService::TrayService(TrayView& view, WindowManager& windows, QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_windows(windows)
{
}

TrayService::~TrayService()
{
    m_windows.removeListener(this);
}

void TrayService::init(TrayControls* controls, std::function<void()> onShow)
{
    if (m_initialized)
        return;
    m_initialized = true;
    m_controls = controls;
    m_onShow = std::move(onShow);

    m_windows.setPreventClose(true);
    m_windows.addListener(this);
    m_view.show(kTrayToolTip, [this](const QString& key) { activate(key); });
    rebuildMenu();
    if (m_controls)
        m_subscription = connect(m_controls, &TrayControls::stateChanged, this, &TrayService::stateChanged);
}

bool TrayService::paused() const
{
    return m_controls && m_controls->paused();
}

void TrayService::stateChanged()
{
    // Syncing, availability and errors come and go every pass; only the pause shows in the menu.
    if (m_menuPaused == paused())
        return;
    rebuildMenu();
}

void TrayService::rebuildMenu()
{
    m_menuPaused = paused();
    m_menu = trayMenu(*m_menuPaused);
    m_view.setMenu(m_menu);
}

void TrayService::activate(const QString& key)
{
    if (key == QLatin1String("show")) {
        if (m_onShow)
            m_onShow();
    } else if (key == QLatin1String("toggle")) {
        if (m_controls)
            m_controls->toggle();
    } else if (key == QLatin1String("sync")) {
        if (m_controls)
            m_controls->syncNow();
    } else if (key == QLatin1String("launch")) {
        if (m_controls)
            m_controls->launchWatcher();
    } else if (key == QLatin1String("update")) {
        if (m_controls)
            m_controls->checkForUpdates();
        m_windows.show();
        m_windows.focus();
    } else if (key == QLatin1String("quit")) {
        disconnect(m_subscription);
        m_windows.setPreventClose(false);
        m_windows.destroy();
    }
}

void TrayService::onWindowClose()
{
    if (m_windows.isPreventClose())
        m_windows.hide();
}

}  // namespace corvane
