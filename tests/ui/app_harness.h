#pragma once

// A whole application on a throw-away store, with a scriptable sign-in backend: the real QML
// root, router, shell and screens, offscreen.

#include "async/await.h"
#include "drafts/draft_store.h"
#include "main.h"
#include "providers/auth_state.h"
#include "routing/router.h"
#include "screens/login/login_backend.h"
#include "screens/shell/app_root.h"
#include "screens/shell/shell_view_model.h"
#include "platform/window_manager.h"
#include "session/secret_store.h"
#include "session/storage.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <stdexcept>

namespace corvane::testing {

inline User makeUser(qint64 id, const QString& email, const QString& name, const QString& role)
{
    User u;
    u.id = id;
    u.email = email;
    u.name = name;
    u.role = role;
    return u;
}

inline User adminUser()
{
    return makeUser(1, QStringLiteral("giulia.bianchi@corvane.it"), QStringLiteral("Giulia Bianchi"), QStringLiteral("ADMIN"));
}

inline User customerUser()
{
    return makeUser(7, QStringLiteral("marco@cliente.it"), QString(), QStringLiteral("CUSTOMER"));
}

// Records every call; each one finishes on a later turn of the event loop, as a server would.
class FakeLoginBackend final : public LoginBackend {
public:
    QStringList requested;
    QList<QPair<QString, QString>> verified;
    int logouts = 0;
    std::optional<QString> rejectWith;  // the server's message
    std::optional<QString> failWith;  // any other failure
    bool hold = false;  // leave the call pending until released
    std::function<void()> onSignedIn;
    std::function<void()> onSignedOut;

    Task<> requestCode(QString email) override
    {
        requested << email;
        co_await finish();
    }
    Task<> verify(QString email, QString code) override
    {
        verified.append({email, code});
        co_await finish();
        if (onSignedIn)
            onSignedIn();
    }
    Task<> logout() override
    {
        ++logouts;
        co_await nextMicrotask();
        if (onSignedOut)
            onSignedOut();
    }

private:
    Task<> finish()
    {
        co_await nextMicrotask();
        while (hold)
            co_await nextMicrotask();
        if (rejectWith)
            throw LoginRejected(*rejectWith);
        if (failWith)
            throw std::runtime_error(failWith->toStdString());
    }
};

// Runs the event loop until `done` holds or `ms` pass (a bound for hangs, never a timing check).
inline bool settle(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // As the application's own loop does before the next input: objects handed to
        // deleteLater go, so a replaced page can neither be found nor take a click.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (done())
            return true;
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

class AppHarness {
public:
    QTemporaryDir dir;
    // The store's folder: the harness's own, or one that stands for the same computer across
    // starts of the application (its drafts file, its settings).
    QString folder;
    Storage storage{folder, std::make_unique<FileSecretStore>(QDir(folder).filePath(QStringLiteral("token")))};
    FakeLoginBackend backend;
    AppRoot root{storage, backend};
    WindowManager windows;
    QQmlApplicationEngine engine;

    explicit AppHarness(const QString& computer = {})
        : folder(computer.isEmpty() ? dir.path() : computer)
    {
        // Signing in or out through the backend changes the state the root sees, as the
        // session layer does.
        backend.onSignedOut = [this] { root.setAuth(false, AuthState{}); };
    }

    // Drafts still waiting for their write reach the disk before the folder may go.
    ~AppHarness()
    {
        if (DraftStore* drafts = root.drafts()) {
            drafts->saveNow();
            settle([drafts] { return !drafts->saving(); });
        }
    }

    // Loads the QML and lets the window's first show (maximised) happen.
    bool mount()
    {
        if (!mountApp(engine, root, windows))
            return false;
        return settle([this] { return windows.isVisible(); });
    }
    QQuickWindow* window() const
    {
        return engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    }
    Router& router() { return *root.router(); }
    void signIn(const User& user) { root.setAuth(false, AuthState{user}); }
    void signOut() { root.setAuth(false, AuthState{}); }

    // Fixed size, normal state: the ready callback maximises, tests and screenshots choose.
    void resize(int width, int height)
    {
        QQuickWindow* w = window();
        w->setWindowStates(Qt::WindowNoState);
        w->resize(width, height);
        w->show();
    }

    // Searches the QML object tree: object children and visual children, as loaded pages and
    // repeated delegates hang off either.
    template <typename T = QObject>
    T* find(const QString& objectName) const
    {
        QQuickWindow* w = window();
        return w ? qobject_cast<T*>(findIn(w, objectName, [](QObject* o) { return qobject_cast<T*>(o) != nullptr; }))
                 : nullptr;
    }

    static QObject* findIn(QObject* node, const QString& name, const std::function<bool(QObject*)>& fits)
    {
        if (node->objectName() == name && fits(node))
            return node;
        QList<QObject*> next = node->children();
        if (auto* item = qobject_cast<QQuickItem*>(node))
            for (QQuickItem* child : item->childItems())
                if (!next.contains(child))
                    next.append(child);
        if (auto* window = qobject_cast<QQuickWindow*>(node))
            next.append(window->contentItem());
        for (QObject* child : next)
            if (QObject* found = findIn(child, name, fits))
                return found;
        return nullptr;
    }
};

}  // namespace corvane::testing
