#pragma once

// The whole client as a user starts it, against the real development server on a fresh seeded
// data folder and a private session bus: the process-wide store, API client and QML root, plus
// a separately signed-in API client for checking what the server holds.

#include "net/api_client.h"
#include "app_harness.h"
#include "dev_server.h"
#include "providers/auth_provider.h"
#include "screens/login/login_view_model.h"
#include "session_bus.h"
#include "typing.h"

#include <QtTest>

namespace corvane::testing {

class E2eClient {
public:
    std::unique_ptr<SessionBus> bus = std::make_unique<SessionBus>();
    std::unique_ptr<DevServer> server = std::make_unique<DevServer>();
    QTemporaryDir config;
    QTemporaryDir checkerDir;
    std::unique_ptr<Storage> checkerStore;
    std::unique_ptr<ApiClient> checker;  // signed in as `checkerEmail`
    std::unique_ptr<QQmlApplicationEngine> engine;

    // Everything the client reads at first use points at this server, a fresh store and this bus.
    bool prepare(const QString& checkerEmail)
    {
        if (!bus->ok() || !server->ok())
            return false;
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus->address().toUtf8());
        qputenv("CORVANE_API_BASE_URL", server->baseUrl().toUtf8());
        qputenv("CORVANE_CONFIG_DIR", config.path().toUtf8());
        checkerStore = std::make_unique<Storage>(checkerDir.path(),
                                                 std::make_unique<FileSecretStore>(checkerDir.filePath("token")));
        checker = std::make_unique<ApiClient>(server->baseUrl(), *checkerStore);
        runUntilDone(checker->requestLoginCode(checkerEmail));
        const Json reply = runUntilDone(checker->verifyLoginCode(checkerEmail, server->latestCode(checkerEmail)));
        runUntilDone(checkerStore->saveToken(toQString(reply.at("token").get<std::string>())));
        return true;
    }

    bool start()
    {
        engine = std::make_unique<QQmlApplicationEngine>();
        return startApp(*engine);
    }

    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(engine->rootObjects().value(0)); }
    Router& router() const { return *AppRoot::current()->router(); }

    template <typename T = QObject>
    T* find(const QString& name) const
    {
        return qobject_cast<T*>(AppHarness::findIn(window(), name, [](QObject* o) { return qobject_cast<T*>(o); }));
    }
    // Waits for the object to exist (pages and delegates load on later turns).
    template <typename T = QObject>
    T* await(const QString& name, int ms = 10000) const
    {
        T* found = nullptr;
        settle([&] { return (found = find<T>(name)) != nullptr; }, ms);
        return found;
    }

    // A left click in the middle of the named item that shows (closed menus keep their
    // entries), as the user's mouse would: on what a drawn frame shows, since views place new
    // delegates only when the next frame is prepared.
    // `within`: the object to search under, by its name too (a row whose cell is wanted).
    bool click(const QString& name, const QString& within = {}) const
    {
        QQuickItem* item = nullptr;
        const auto showing = [](QObject* o) {
            auto* i = qobject_cast<QQuickItem*>(o);
            return i && i->isVisible() && i->width() > 0 && i->height() > 0;
        };
        const auto found = [&] {
            QObject* root = within.isEmpty() ? window() : AppHarness::findIn(window(), within, showing);
            return root && (item = qobject_cast<QQuickItem*>(AppHarness::findIn(root, name, showing)));
        };
        if (!settle(found, 10000) || !drawFrame() || !settle(found))
            return false;
        QTest::mouseClick(window(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        return true;
    }

    bool drawFrame() const
    {
        bool drawn = false;
        const auto connection = QObject::connect(window(), &QQuickWindow::frameSwapped, [&drawn] { drawn = true; });
        window()->update();
        const bool ok = settle([&] { return drawn; });
        QObject::disconnect(connection);
        return ok;
    }

    // Types into the focused field as the keyboard would, accents included.
    void type(const QString& text) const { typeText(window(), text); }

    // Waits (a bound for hangs) for the named dialog to be open, or closed.
    bool dialogOpen(const QString& name, bool open = true) const
    {
        QObject* dialog = await(name);
        return dialog && settle([&] { return dialog->property("opened").toBool() == open; }, 20000);
    }
    // Clicks the named field (under `within`) and types into it.
    void typeInto(const QString& field, const QString& text, const QString& within = {}) const
    {
        QVERIFY2(click(field, within), qPrintable(field));
        type(text);
    }

    // Prepares, starts at the sign-in page, fixes the window at `width`x`height` (clicks land on
    // what it shows) and signs `email` in through the screen; the reason when a step fails.
    QString startSignedIn(const QString& email, int width, int height)
    {
        if (!prepare(email) || !start())
            return QStringLiteral("cannot start the client or the server");
        if (!settle([&] { return AppRoot::current()->ready() && router().location() == u"/login"; }))
            return QStringLiteral("no sign-in page");
        window()->setWindowStates(Qt::WindowNoState);
        window()->resize(width, height);
        QString why;
        return signInThroughTheScreen(email, email, &why) ? QString() : why;
    }

    // Signs in through the screen with the code the server mailed; true once a ticket page shows.
    bool signInThroughTheScreen(const QString& typedEmail, const QString& email, QString* why = nullptr) const
    {
        if (!settle([&] { return router().location() == u"/login" && find<LoginViewModel>("loginViewModel"); }))
            return false;
        QPointer<LoginViewModel> vm = find<LoginViewModel>("loginViewModel");
        vm->setEmail(typedEmail);
        vm->requestCode();
        if (!settle([&] { return vm && vm->codeStep() && !vm->busy(); }, 20000))
            return false;
        vm->setCode(server->latestCode(email));
        vm->verifyCode();
        const bool landed = settle([&] { return authProvider().signedIn() && !router().location().startsWith(u"/login"); }, 20000);
        if (!landed && why)
            *why = vm ? vm->error() : QStringLiteral("the sign-in screen is gone");
        return landed;
    }
};

}  // namespace corvane::testing
