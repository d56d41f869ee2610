/*
 * Builds the objects the application root owns and decides when the router may start. The sign-in
 * state arrives through setAuth, the appearance settings through the notifier's changed signal and
 * the splash hold through its two methods; all of these end in updateReady, which acts only when
 * the answer of ready() has changed. setCurrent has to run before QML loads, because create hands
 * the engine that same object.
 */
#include "app_root.h"

#include "drafts/draft_store.h"
#include "services/ticket_activity.h"
#include "session/storage.h"
#include "theme/app_theme.h"
#include "ui/app_services.h"
#include "routing/router.h"
#include "screens/login/login_backend.h"
#include "shell_view_model.h"
#include "theme/theme_settings.h"
#include "platform/window_manager.h"
#include "update/update_provider.h"
#include "update/update_service.h"
#include "widgets/update_banner_view_model.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <QJSEngine>
#include <QQmlEngine>

namespace corvane {

namespace {
// Becomes null by itself when the root is destroyed, so current() then returns null and not a
// dangling pointer.
QPointer<AppRoot> g_current;
}

// Members are initialised in the order the class declares them, so m_router and m_theme must stay
// declared before m_shell, which is given references to both.
AppRoot::AppRoot(Storage& storage, LoginBackend& backend, QObject* parent)
    : QObject(parent)
    , m_storage(storage)
    , m_backend(backend)
    , m_router(new Router(this))
    , m_theme(new ThemeSettingsNotifier(storage, this))
    , m_shell(new ShellViewModel(*m_router, *m_theme, this))
    , m_updateBanner(new UpdateBannerViewModel(
          updateAvailableProvider(), [](UpdateInfo info) { return UpdateService::instance().downloadAndInstall(info); },
          this))
    , m_drafts(new DraftStore(DraftStore::pathIn(QFileInfo(storage.settingsPath()).absolutePath()), Clock::system(), this))
    , m_activity(new TicketActivity(this))
{
    // themeChanged goes out first, so title and font bindings are fresh before readyChanged can
    // replace the splash.
    connect(m_theme, &ThemeSettingsNotifier::changed, this, [this] {
        emit themeChanged();
        updateReady();
    });
}

AppRoot::~AppRoot() = default;

void AppRoot::setCurrent(AppRoot* root)
{
    g_current = root;
    AppTheme::useSettings(root ? root->theme() : nullptr);
    if (root)
        AppServices::install(root->router(), root->theme(), &root->loginBackend(), root->drafts(),
                             root->ticketActivity());
    else
        AppServices::install(nullptr, nullptr, nullptr, nullptr, nullptr);
}

AppRoot* AppRoot::current()
{
    return g_current;
}

AppRoot* AppRoot::create(QQmlEngine*, QJSEngine*)
{
    Q_ASSERT_X(g_current, "AppRoot", "setCurrent before loading QML");
    // The engine would otherwise take ownership of the object create returns and delete it with
    // itself, while C++ still holds the root.
    QJSEngine::setObjectOwnership(g_current, QJSEngine::CppOwnership);
    return g_current;
}

void AppRoot::start()
{
    if (m_themeStarted)
        return;
    m_themeStarted = true;
    m_theme->build().withOwner(this).start();
}

void AppRoot::setAuth(bool loading, const AuthState& state)
{
    m_authLoading = loading;
    // False while loading, whatever the state says, so handleUnauthorized does nothing until the
    // sign-in answer is known.
    m_signedIn = !loading && state.signedIn();
    m_router->setAuth(loading, state);
    m_shell->setAuth(loading ? AuthState{} : state);
    if (!loading) {
        // Drafts and unseen marks belong to who is signed in; signing out drops them.
        const std::optional<qint64> user = state.user ? std::optional<qint64>(state.user->id) : std::nullopt;
        m_drafts->setUser(user);
        m_activity->setUser(user);
    }
    // Comes last: this may start the router and emit readyChanged, and by then the router, shell,
    // drafts and activity have the new state.
    updateReady();
}

void AppRoot::setUpdateBanner(UpdateBannerViewModel* banner)
{
    m_updateBanner = banner;
}

void AppRoot::setWindowManager(WindowManager* windows)
{
    m_windows = windows;
}

bool AppRoot::ready() const
{
    return !m_authLoading && !m_theme->loading() && !m_heldForFirstFrame;
}

void AppRoot::holdUntilFirstFrame()
{
    m_heldForFirstFrame = true;
    updateReady();
}

void AppRoot::releaseFirstFrameHold()
{
    m_heldForFirstFrame = false;
    updateReady();
}

void AppRoot::updateReady()
{
    const bool now = ready();
    if (now == m_wasReady)
        return;
    // Stored before the calls below, so an updateReady reached from inside them compares with the
    // new value. The router starts before readyChanged, and again on each later change from false
    // to true.
    m_wasReady = now;
    if (now)
        m_router->start();
    emit readyChanged();
}

QString AppRoot::title() const
{
    return m_theme->companyName();
}

QString AppRoot::fontId() const
{
    return m_theme->fontId();
}

QString AppRoot::family() const
{
    return AppTheme::familyFor(m_theme->fontId());
}

void AppRoot::signOut()
{
    // Signed out either way (a store that failed to clear still signs out), so always leave
    // the signed-in pages.
    QPointer<Router> router = m_router;
    // Logout finishes later, when the router may be gone, so the callback holds a QPointer and
    // checks it.
    const auto toLogin = [router] {
        if (router)
            router->go(QStringLiteral("/login"));
    };
    m_backend.logout().withOwner(this).start(this, toLogin, [toLogin](std::exception_ptr) { toLogin(); });
}

void AppRoot::handleUnauthorized()
{
    if (!m_signedIn)
        return;
    m_backend.logout().withOwner(this).start();
}

void AppRoot::quit()
{
    if (!m_windows) {
        QCoreApplication::exit(0);
        return;
    }
    m_windows->setPreventClose(false);
    m_windows->destroy();
}

void AppRoot::showWindow()
{
    if (!m_windows)
        return;
    m_windows->show();
    m_windows->focus();
}

void AppRoot::openActivity()
{
    showWindow();
    m_router->go(QStringLiteral("/activity"));
}

void AppRoot::openTicket(qint64 id)
{
    // Does nothing without a window manager; the router still moves, for id 42 to "/tickets/42".
    showWindow();
    m_router->go(QStringLiteral("/tickets/") + QString::number(id));
}

}  // namespace corvane
