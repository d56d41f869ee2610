#pragma once

#include "platform/window_manager.h"
#include "tray_menu.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace corvane {

// What the tray reads and drives: the activity sync controller and the update check.
class TrayControls : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool paused() const = 0;
    virtual void toggle() = 0;
    // Not forced: does nothing while tracking is paused.
    virtual void syncNow() = 0;
    virtual void launchWatcher() = 0;
    // Forgets the last update check, so it runs again and the banner shows its outcome.
    virtual void checkForUpdates() = 0;

signals:
    // Any change of the sync state; the tray itself tells whether `paused` moved.
    void stateChanged();
};

// The desktop's side of the tray: an icon with a tooltip and a menu of keyed items.
class TrayView {
public:
    virtual ~TrayView() = default;
    // Puts the icon up with its tooltip; `onItem` gets the key of each clicked item.
    virtual void show(const QString& toolTip, std::function<void(const QString& key)> onItem) = 0;
    // Replaces the whole menu.
    virtual void setMenu(const QList<TrayMenuItem>& items) = 0;
    // Whether a panel shows the icon put up (none on desktops without a status area).
    virtual bool shown() const { return false; }
};

// The icon in the panel's status area, its menu, and closing the window into the background.
// Set up once per run, at the first sign-in, and kept until "Esci".
class TrayService : public QObject, public WindowListener {
    Q_OBJECT
public:
    static TrayService& instance();
    TrayService(TrayView& view, WindowManager& windows, QObject* parent = nullptr);
    ~TrayService() override;

    // Once per run: close interception, the icon, the menu and the subscription to the sync
    // state. `controls` may be null (nothing to drive: those items do nothing). Later calls
    // return at once.
    void init(TrayControls* controls, std::function<void()> onShow);
    bool initialized() const { return m_initialized; }
    // Whether the user can see the icon and its "Esci" now.
    bool iconShown() const { return m_initialized && m_view.shown(); }

    // Runs the action of a menu item's key; unknown keys do nothing.
    void activate(const QString& key);

    const QList<TrayMenuItem>& menu() const { return m_menu; }

    void onWindowClose() override;

private:
    void rebuildMenu();
    void stateChanged();
    bool paused() const;

    TrayView& m_view;
    WindowManager& m_windows;
    bool m_initialized = false;
    QPointer<TrayControls> m_controls;
    std::function<void()> m_onShow;
    QMetaObject::Connection m_subscription;
    std::optional<bool> m_menuPaused;  // the pause state the present menu was built for
    QList<TrayMenuItem> m_menu;
};

}  // namespace corvane
