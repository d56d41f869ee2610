#include "main.h"

#include "app_theme.h"
#include "screens/login/login_backend.h"
#include "screens/shell/app_root.h"
#include "screens/shell/window_manager.h"
#include "storage.h"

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
    });
    return true;
}

bool startApp(QQmlApplicationEngine& engine)
{
    static UnconnectedLoginBackend backend;  // replaced once the session layer is wired in
    static auto* windows = new WindowManager;
    static auto* root = new AppRoot(Storage::instance(), backend);
    g_root = root;
    // Until authProvider is wired in, the app starts signed out.
    root->setAuth(false, AuthState{});
    // Tray and desktop notifications register their own close listener and services here.
    return mountApp(engine, *root, *windows);
}

void activateMainWindow()
{
    if (g_root)
        g_root->showWindow();
}

}  // namespace corvane
