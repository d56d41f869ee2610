#pragma once

#include "providers/auth_state.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace corvane {

class DraftStore;
class LoginBackend;
class Router;
class ShellViewModel;
class Storage;
class ThemeSettingsNotifier;
class TicketActivity;
class UpdateBannerViewModel;
class WindowManager;

// The application root: splash until the session and the appearance settings are known, then
// the routed application. QML reaches it as the AppRoot singleton.
class AppRoot : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("routing/router.h")
    Q_MOC_INCLUDE("theme/theme_settings.h")
    Q_MOC_INCLUDE("screens/shell/shell_view_model.h")
    Q_MOC_INCLUDE("widgets/update_banner_view_model.h")
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(corvane::Router* router READ router CONSTANT)
    Q_PROPERTY(corvane::ThemeSettingsNotifier* theme READ theme CONSTANT)
    Q_PROPERTY(corvane::ShellViewModel* shell READ shell CONSTANT)
    Q_PROPERTY(corvane::UpdateBannerViewModel* updateBanner READ updateBanner CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY themeChanged)
    Q_PROPERTY(QString fontId READ fontId NOTIFY themeChanged)
    // The type family every text uses; the splash gets the default settings' family.
    Q_PROPERTY(QString family READ family NOTIFY themeChanged)
public:
    AppRoot(Storage& storage, LoginBackend& backend, QObject* parent = nullptr);
    ~AppRoot() override;

    // The root the next QML engine gets as its AppRoot singleton.
    static void setCurrent(AppRoot* root);
    static AppRoot* current();
    static AppRoot* create(QQmlEngine*, QJSEngine*);

    // Loads the appearance settings (once).
    void start();
    // The current sign-in state; the session layer calls this on every change.
    void setAuth(bool loading, const AuthState& state);
    void setWindowManager(WindowManager* windows);

    bool ready() const;
    // Keeps ready() false until release: the window draws the splash once before the routed
    // pages are built, so the splash is up at once instead of after them.
    void holdUntilFirstFrame();
    void releaseFirstFrameHold();
    bool heldForFirstFrame() const { return m_heldForFirstFrame; }
    Router* router() const { return m_router; }
    ThemeSettingsNotifier* theme() const { return m_theme; }
    ShellViewModel* shell() const { return m_shell; }
    UpdateBannerViewModel* updateBanner() const { return m_updateBanner; }
    // Another banner model (tests, screenshots); before the QML loads.
    void setUpdateBanner(UpdateBannerViewModel* banner);
    LoginBackend& loginBackend() const { return m_backend; }
    // The session's unsent texts, in the drafts file beside the store's settings.
    DraftStore* drafts() const { return m_drafts; }
    // The live comment feed's news for the pages; the session layer feeds it.
    TicketActivity* ticketActivity() const { return m_activity; }
    QString title() const;
    QString fontId() const;
    QString family() const;

    // Sign-out from the sidebar or drawer: ends the session, then goes to "/login".
    Q_INVOKABLE void signOut();
    // Ends the run as the tray's "Esci" does: the window closes for good.
    Q_INVOKABLE void quit();
    // The server no longer accepts the session: signs out (if signed in) without navigating.
    void handleUnauthorized();
    // Shows the window and opens the ticket.
    void openTicket(qint64 id);
    void showWindow();
    // The tray's "Mostra attività": the window to the front, then "/activity" (which the
    // router's redirect turns into "/tickets" for non-administrators).
    void openActivity();

signals:
    void readyChanged();
    void themeChanged();

private:
    void updateReady();

    Storage& m_storage;
    LoginBackend& m_backend;
    Router* m_router;
    ThemeSettingsNotifier* m_theme;
    ShellViewModel* m_shell;
    UpdateBannerViewModel* m_updateBanner;
    DraftStore* m_drafts;
    TicketActivity* m_activity;
    QPointer<WindowManager> m_windows;
    bool m_authLoading = true;
    bool m_signedIn = false;
    bool m_themeStarted = false;
    bool m_wasReady = false;
    bool m_heldForFirstFrame = false;
};

}  // namespace corvane
