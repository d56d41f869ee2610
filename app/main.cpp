#include "main.h"

#include "activity/activity_sync_controller.h"
#include "net/api_client.h"
#include "theme/app_theme.h"
#include "services/comment_stream.h"
#include "services/live_services.h"
#include "platform/notifications.h"
#include "providers/auth_provider.h"
#include "screens/login/login_backend.h"
#include "screens/shell/app_root.h"
#include "platform/window_manager.h"
#include "services/service_lifecycle.h"
#include "session/storage.h"
#include "config.h"
#include "update/started_marker.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>

namespace corvane {

namespace {

// Until the tray exists nothing can bring a hidden window back, so closing must still quit.
bool canRunInBackground()
{
    return false;
}

QPointer<AppRoot> g_root;

}  // namespace

void installHooks(AppRoot& root)
{
    QPointer<AppRoot> guard(&root);
    if (!hooks::onUnauthorized) {
        hooks::onUnauthorized = [guard] {
            QTimer::singleShot(0, guard, [guard] {
                if (guard)
                    guard->handleUnauthorized();
            });
        };
    }
    if (!hooks::onOpenTicket) {
        hooks::onOpenTicket = [guard](qint64 id) {
            QTimer::singleShot(0, guard, [guard, id] {
                if (guard)
                    guard->openTicket(id);
            });
        };
    }
}

bool mountApp(QQmlApplicationEngine& engine, AppRoot& root, WindowManager& windows)
{
    AppTheme::loadBundledFonts();
    AppRoot::setCurrent(&root);
    root.setWindowManager(&windows);
    installHooks(root);
    root.start();

    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Corvane/qml/Main.qml")));
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window)
        return false;

    windows.attach(window);
    windows.setPreventClose(true);
    windows.adoptListener(std::make_unique<BackgroundCloseGuard>(windows, canRunInBackground));
    QPointer<WindowManager> wm(&windows);
    windows.waitUntilReadyToShow([wm] {
        if (!wm)
            return;
        wm->maximize();
        wm->show();
        wm->focus();
        // Started by the updater's install script: the script keeps the previous version until
        // this one says its window is up.
        update::reportStartedIfAsked(QCoreApplication::applicationFilePath(), config::appVersion()).start();
    });
    return true;
}

bool startApp(QQmlApplicationEngine& engine)
{
    AuthNotifier& auth = authProvider();
    static SessionLoginBackend backend(ApiClient::instance(), auth, Storage::instance());
    static auto* windows = new WindowManager;
    static auto* root = new AppRoot(Storage::instance(), backend);
    g_root = root;
    connectNotificationClicks();

    // The tray joins here once it exists.
    static const ServiceLifecycle lifecycle({
        .startActivity = [] {
            ActivitySyncController& activity = activitySyncProvider();
            activity.maybeStart().withOwner(&activity).start();
        },
        .initNotifications = [] { NotificationService::instance().init().start(); },
        .startCommentStream = [] { commentStreamProvider().start(); },
        .initTray = {},
        .stopActivity = [] { activitySyncProvider().stop(); },
        .stopCommentStream = [] { commentStreamProvider().stop(); },
    });
    const auto publish = [&auth] {
        const AsyncValue<AuthState>& value = auth.value();
        root->setAuth(value.isLoading(), value.hasValue() ? value.value() : AuthState{});
    };
    publish();
    // Not for the value current now: the first call comes when the stored session was read.
    QObject::connect(&auth, &AuthNotifier::changed, root, [&auth, publish] {
        publish();
        lifecycle.authChanged(auth.value());
    });
    return mountApp(engine, *root, *windows);
}

void activateMainWindow()
{
    if (g_root)
        g_root->showWindow();
}

}  // namespace corvane
