#include "main.h"

#include "activity/activity_sync_controller.h"
#include "net/api_client.h"
#include "theme/app_theme.h"
#include "services/comment_stream.h"
#include "services/live_services.h"
#include "platform/bench_probe.h"
#include "platform/notifications.h"
#include "providers/auth_provider.h"
#include "routing/router.h"
#include "screens/login/login_backend.h"
#include "screens/shell/app_root.h"
#include "platform/window_manager.h"
#include "services/service_lifecycle.h"
#include "services/ticket_activity.h"
#include "session/storage.h"
#include "config.h"
#include "tray/activity_tray_controls.h"
#include "tray/background_notice.h"
#include "tray/tray_service.h"
#include "update/started_marker.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>

namespace corvane {

namespace {

QPointer<AppRoot> g_root;

constexpr int kFirstFrameWaitMs = 1000;

Task<> postNotice(QString title, QString body)
{
    try {
        NotificationService& notifications = NotificationService::instance();
        co_await notifications.init();
        const std::optional<QString> noPayload;
        co_await notifications.show(title, body, noPayload);
    } catch (...) {
        // No notification server and no tray to show it: the window still comes back on the next start.
    }
}

void openActivity()
{
    if (g_root)
        g_root->openActivity();
}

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
    if (!hooks::onOpenPath) {
        hooks::onOpenPath = [guard](const QString& path) {
            QTimer::singleShot(0, guard, [guard, path] {
                if (guard)
                    guard->router()->go(path);
            });
        };
    }
}

bool mountApp(QQmlApplicationEngine& engine, AppRoot& root, WindowManager& windows)
{
    AppRoot::setCurrent(&root);
    root.setWindowManager(&windows);
    installHooks(root);
    root.holdUntilFirstFrame();
    root.start();

    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Corvane/qml/Main.qml")));
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window)
        return false;

    windows.attach(window);
    BenchProbe::installIfAsked(*window);
    // Once the splash is drawn: the bundled fonts (the splash has no text), then the routed
    // pages. Frames that never come (no usable display) hold nothing back for long.
    QPointer<AppRoot> held(&root);
    const auto release = [held] {
        if (!held || !held->heldForFirstFrame())
            return;
        AppTheme::loadBundledFonts();
        held->releaseFirstFrameHold();
    };
    QObject::connect(window, &QQuickWindow::frameSwapped, &root, release,
                     static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    QTimer::singleShot(kFirstFrameWaitMs, &root, release);
    windows.setPreventClose(true);
    windows.adoptListener(std::make_unique<BackgroundCloseGuard>(windows));
    new BackgroundNotice(
        windows, [](const QString& title, const QString& body) { postNotice(title, body).start(); },
        [] { return TrayService::instance().iconShown(); }, &windows);
    // Only "Esci" closes the window for good, and that ends the run.
    QObject::connect(&windows, &WindowManager::windowDestroyed, QCoreApplication::instance(),
                     [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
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
    WindowManager* windows = &WindowManager::instance();
    static auto* root = new AppRoot(Storage::instance(), backend);
    g_root = root;
    connectNotificationClicks();
    // The feed's comments also reach the pages: the open ticket reloads, the list marks its row.
    QObject::connect(&commentStreamProvider(), &CommentStreamController::commentArrived, root->ticketActivity(),
                     &TicketActivity::commentArrived);

    static const ServiceLifecycle lifecycle({
        .startActivity = [] {
            ActivitySyncController& activity = activitySyncProvider();
            activity.maybeStart().withOwner(&activity).start();
        },
        .initNotifications = [] { NotificationService::instance().init().start(); },
        .startCommentStream = [] { commentStreamProvider().start(); },
        .initTray = [] {
            static auto* controls = new ActivityTrayControls(activitySyncProvider());
            TrayService::instance().init(controls, openActivity);
        },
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
    // Another start of the program: bring the window back whether hidden, minimised or behind
    // others.
    if (g_root)
        g_root->showWindow();
}

}  // namespace corvane
