// Renders every route the application has, offscreen, into PNG files named by role, route and
// width, so a person can look at them: ./dev screens [DIR]

#include "activity_states.h"
#include "app_harness.h"
#include "dialog_views.h"
#include "routing/route_table.h"
#include "screens/login/login_view_model.h"
#include "screens/tickets/ticket_detail_view_model.h"
#include "screens/tickets/tickets_selection.h"
#include "screens/tickets/tickets_view_model.h"
#include "services/ticket_activity.h"
#include "state/keyed_rows_model.h"
#include "ticket_server.h"
#include "widgets/update_banner_view_model.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cstdio>

using namespace corvane;
using namespace corvane::testing;

namespace {

// Window size in pixels; only the width goes into the file name.
struct Size {
    int width;
    int height;
};
// A wide desktop window and a narrow phone-like one.
constexpr Size kSizes[] = {{1280, 800}, {420, 860}};

// A location for every route of the table that a role reaches, with sample ids the demo data has;
// the ticket list once per scope the role's navigation offers.
QStringList locationsFor(bool admin)
{
    // Built from the route table, so a new route gets its picture without a change here. Routes
    // outside the shell are left out, as are admin-only ones for a customer. Detail pages get id 3
    // for a project and 1 for anything else, so the demo data must keep those.
    QStringList out;
    for (const RouteSpec& route : routeTable()) {
        if (!route.inShell || (route.adminOnly && !admin))
            continue;
        if (route.screen == u"TicketsScreen")
            out << (admin ? QStringList{"/tickets?scope=all"} : QStringList{"/tickets?scope=mine", "/tickets?scope=assigned"});
        else if (route.isDetail())
            out << route.prefix() + QString::number(route.detailKind == u"project" ? 3 : 1);
        else
            out << route.path;
    }
    if (admin)
        out << QStringLiteral("/tickets/abc");  // the not-found page
    return out;
}

// Turns a location into a part of a file name: "/tickets?scope=all" loses its first slash and
// becomes "tickets-scope-all", and "/" becomes "root".
QString slug(const QString& location)
{
    QString s = location.mid(1);
    for (QChar& c : s)
        if (!c.isLetterOrNumber())
            c = u'-';
    return s.isEmpty() ? QStringLiteral("root") : s;
}

// Keeps the event loop turning while it waits; a plain sleep would freeze the animations it is
// waiting for.
void pause(int ms)  // let entrance and width animations finish before the picture
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Resizes before the pause so that the new layout has time to settle, then writes for example
// "admin_tickets-1_420.png". Steps that resized earlier simply get the same size again.
bool save(AppHarness& app, const QDir& out, const QString& name, Size size)
{
    app.resize(size.width, size.height);
    pause(700);
    const QString file = out.filePath(QStringLiteral("%1_%2.png").arg(name).arg(size.width));
    const bool ok = app.window()->grabWindow().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    return ok;
}

// Ticket `id`'s page once its ticket has loaded (nullptr when it does not).
TicketDetailViewModel* openTicket(AppHarness& app, qint64 id)
{
    app.router().go(QStringLiteral("/tickets/") + QString::number(id));
    TicketDetailViewModel* vm = nullptr;
    // The view model appears before its ticket does, so both are awaited. The return value checks
    // again, because the wait may end without either.
    settle([&] {
        vm = app.find<TicketDetailViewModel>(QStringLiteral("ticketDetailViewModel"));
        return vm && vm->loadedTicket();
    });
    return vm && vm->loadedTicket() ? vm : nullptr;
}

using Step = std::function<void(AppHarness&)>;

// One application per picture, so no state leaks between them. `before` runs before the QML
// loads, `after` once the routed application shows.
bool shoot(const QDir& out, const QString& name, Size size, const Step& before, const Step& after = {})
{
    // `before` has to run ahead of mount, since it decides whether a session exists when the QML
    // loads. A failed mount gives no picture and false; the caller carries on with the next one.
    AppHarness app;
    before(app);
    if (!app.mount()) {
        std::fprintf(stderr, "cannot load the application for %s\n", qPrintable(name));
        return false;
    }
    // Without `after` there is no wait for the application to become ready, which is how the
    // splash picture catches it while still loading.
    if (after) {
        settle([&] { return app.root.ready(); });
        after(app);
    }
    return save(app, out, name, size);
}

void signedOut(AppHarness& app)
{
    app.signOut();
}

// The login page is created after the application is ready, so its model is awaited; callers must
// cope with nullptr.
LoginViewModel* loginModel(AppHarness& app)
{
    settle([&] { return app.find<LoginViewModel>(QStringLiteral("loginViewModel")) != nullptr; });
    return app.find<LoginViewModel>(QStringLiteral("loginViewModel"));
}

// The update banner over a check that finds 1.4.1 and an installation that does not end while
// the picture is taken.
Provider<std::optional<UpdateInfo>>& offeredUpdate()
{
    // Static, so both update pictures share one provider, and it outlives each application that
    // refers to it.
    static Provider<std::optional<UpdateInfo>> provider([]() -> Task<std::optional<UpdateInfo>> {
        UpdateInfo info;
        info.version = QStringLiteral("1.4.1");
        info.notes = QStringLiteral("Correzioni alla lista ticket e notifiche più rapide");
        co_return info;
    });
    return provider;
}

// Meant as a `before` step: the banner is in place when the QML loads, and the admin is signed in
// along with it.
UpdateBannerViewModel* offerUpdate(AppHarness& app)
{
    auto* banner = new UpdateBannerViewModel(
        offeredUpdate(), [](UpdateInfo) { return delay(3'600'000); }, &app.root);
    app.root.setUpdateBanner(banner);
    app.signIn(adminUser());
    return banner;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Qt reads the platform when QGuiApplication is constructed, so this must come before it. The
    // software renderer below is likewise chosen before any window exists and needs no GPU.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The other pictures' banner asks a closed port, never the real update host.
    qputenv("CORVANE_UPDATE_MANIFEST_URL", "http://127.0.0.1:9/app/linux/latest.json");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication qapp(argc, argv);
    TicketServer tickets;  // before anything reads the API client or the store
    // A missing server does not stop the run; the pictures are still taken.
    if (!tickets.running())
        std::fprintf(stderr, "no ticket server: the ticket pages show their error state\n");
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screens");
    QDir().mkpath(dir);
    const QDir out(dir);
    // Collected with &=, which still calls the right-hand side after a failure, so one bad picture
    // does not prevent the others.
    bool ok = true;

    for (Size size : kSizes) {
        ok &= shoot(out, QStringLiteral("splash"), size, [](AppHarness&) {});  // session never loads
        // The empty `after` matters: its presence makes shoot wait until the application is ready,
        // so this shows the login page and not the splash.
        ok &= shoot(out, QStringLiteral("login-email"), size, signedOut, [](AppHarness&) {});
        // The address has no @, so asking for a code brings up the error on the email step.
        ok &= shoot(out, QStringLiteral("login-email-error"), size, signedOut, [](AppHarness& app) {
            if (auto* vm = loginModel(app)) {
                vm->setEmail(QStringLiteral("not-an-address"));
                vm->requestCode();
            }
        });
        // The spaces and capitals around the address are typed on purpose, as a user might. The
        // code can be entered only after the model has moved to its second step, hence the wait;
        // five digits are then submitted.
        ok &= shoot(out, QStringLiteral("login-code"), size, signedOut, [](AppHarness& app) {
            if (auto* vm = loginModel(app)) {
                vm->setEmail(QStringLiteral("  Mario.Rossi@Corvane.it "));
                vm->requestCode();
                settle([vm] { return vm->codeStep(); });
                vm->setCode(QStringLiteral("12345"));
                vm->verifyCode();
            }
        });
        // The server and the application are signed in separately. Both must stand for the same
        // person, so the server switches before each group of pictures and every application signs
        // in again by itself.
        tickets.signIn(QStringLiteral("admin@corvane.it"));
        for (const QString& location : locationsFor(true)) {
            ok &= shoot(out, QStringLiteral("admin_") + slug(location), size,
                        [](AppHarness& app) { app.signIn(adminUser()); },
                        [location](AppHarness& app) { app.router().go(location); });
        }
        // From here the server answers as the customer; the admin pictures of this size are done.
        tickets.signIn(QStringLiteral("anna.conti@acme.example"));
        for (const QString& location : locationsFor(false)) {
            ok &= shoot(out, QStringLiteral("customer_") + slug(location), size,
                        [](AppHarness& app) { app.signIn(customerUser()); },
                        [location](AppHarness& app) { app.router().go(location); });
        }
    }
    // Every dialog the app has, over the page that opens it.
    QString signedInAs;
    for (const DialogView& view : dialogViews()) {
        const QString email = view.admin ? QStringLiteral("admin@corvane.it") : QStringLiteral("anna.conti@acme.example");
        // Signs in again only when the account changes, so neighbouring views with the same role
        // share one sign-in. The variable starts empty, so the first view signs in whatever the
        // loop above left behind.
        if (email != signedInAs)
            tickets.signIn(signedInAs = email);
        for (Size size : kSizes)
            ok &= shoot(out, view.name, size, [admin = view.admin](AppHarness& app) { app.signIn(admin ? adminUser() : customerUser()); },
                        view.open);
    }
    // The last dialog may have left a customer signed in, and all the pictures below are taken as
    // admin.
    tickets.signIn(QStringLiteral("admin@corvane.it"));
    // The image viewer on the second image of ticket 1, opened as a tap on its thumbnail does.
    for (Size size : kSizes)
        ok &= shoot(out, QStringLiteral("admin_lightbox"), size, [](AppHarness& app) { app.signIn(adminUser()); },
                    [size](AppHarness& app) {
                        // Set before the viewer opens, so it opens at the size of the picture.
                        app.resize(size.width, size.height);
                        TicketDetailViewModel* vm = openTicket(app, 1);
                        if (!vm)
                            return;
                        const auto* media = vm->property("media").value<QAbstractItemModel*>();
                        // Roles are looked up by name, as QML does, because their numbers belong
                        // to the model.
                        const auto roles = media->roleNames();
                        for (int row = 0; row < media->rowCount(); ++row) {
                            const QModelIndex at = media->index(row, 0);
                            // imageIndex counts from zero, so 1 is the second image. Rows that are
                            // not images are passed over, and the viewer receives the full list of
                            // images from the matching row.
                            if (at.data(roles.key("isImage")).toBool() && at.data(roles.key("imageIndex")).toInt() == 1)
                                QMetaObject::invokeMethod(vm, "showImages",
                                                          Q_ARG(QStringList, at.data(roles.key("images")).toStringList()),
                                                          Q_ARG(int, 1));
                        }
                    });
    // Ticket 12 while a reply is being written, as another person's comment comes in on the
    // live feed; the list with two tickets that have comments not opened yet.
    for (Size size : kSizes) {
        ok &= shoot(out, QStringLiteral("admin_ticket-live-comment"), size, [](AppHarness& app) { app.signIn(adminUser()); },
                    [size](AppHarness& app) {
                        app.resize(size.width, size.height);
                        TicketDetailViewModel* vm = openTicket(app, 12);
                        // Without a loaded ticket or any comment the step ends early and the
                        // picture shows whatever the page has reached.
                        if (!vm || vm->comments()->rows().isEmpty())
                            return;
                        // The draft is written before the comment arrives, so the picture shows
                        // that an arrival leaves it alone.
                        vm->setComposerText(QStringLiteral("Sto controllando i log del server, ti aggiorno a breve"));
                        // Announces the newest comment already on the page, so no new one has to
                        // be created on the server.
                        app.root.ticketActivity()->commentArrived(12, vm->comments()->rows().last().key);
                    });
        ok &= shoot(out, QStringLiteral("admin_tickets-new-activity"), size, [](AppHarness& app) { app.signIn(adminUser()); },
                    [](AppHarness& app) {
                        // Both arrivals are reported before the list opens, while neither ticket's
                        // page is on screen.
                        app.root.ticketActivity()->commentArrived(12, 0);
                        app.root.ticketActivity()->commentArrived(1, 0);
                        app.router().go(QStringLiteral("/tickets?scope=all"));
                    });
        // Three tickets selected, and the row the arrow keys reached.
        ok &= shoot(out, QStringLiteral("admin_tickets-selection"), size, [](AppHarness& app) { app.signIn(adminUser()); },
                    [size](AppHarness& app) {
                        // The size comes first here because the list looked up below depends on
                        // it: from 760 pixels it is the table, below that the cards.
                        app.resize(size.width, size.height);
                        app.router().go(QStringLiteral("/tickets?scope=all"));
                        TicketsViewModel* vm = nullptr;
                        settle([&] {
                            vm = app.find<TicketsViewModel>(QStringLiteral("ticketsViewModel"));
                            // Rows 0, 2 and 3 are selected below, so at least four must have
                            // loaded. The check after the wait covers a list that stayed shorter.
                            return vm && vm->rowModel()->rowCount() > 3;
                        });
                        if (!vm || vm->rowModel()->rowCount() <= 3)
                            return;
                        for (int row : {0, 2, 3})
                            vm->selection()->toggle(vm->idAt(row));
                        QQuickItem* list = nullptr;
                        settle([&] {
                            list = app.find<QQuickItem>(size.width >= 760 ? QStringLiteral("ticketTable") : QStringLiteral("ticketCards"));
                            // The item can exist while hidden, so being visible is part of the
                            // condition.
                            return list && list->isVisible();
                        });
                        if (!list)
                            return;
                        // Stands in for real key presses: the list takes the focus, is told that
                        // the keyboard is in use, and has its third row as the current one, which
                        // is also selected.
                        list->forceActiveFocus();
                        list->setProperty("keyboardUsed", true);
                        list->setProperty("currentIndex", 2);
                    });
    }
    // Each page's tightest wide layout, and the dashboard's narrow one, beside the sidebar: the
    // breakpoints are the window's.
    const std::pair<const char*, Size> kBreakpoints[] = {
        {"/tickets?scope=all", {760, 800}}, {"/tickets/1", {600, 800}}, {"/dashboard", {700, 800}}, {"/dashboard", {701, 800}}};
    // The width in the file name keeps these apart from the pictures above and from each other:
    // the dashboard gives "admin_dashboard_700.png" and "admin_dashboard_701.png", one on each
    // side of its breakpoint.
    for (const auto& [route, size] : kBreakpoints) {
        const QString location = QString::fromLatin1(route);
        ok &= shoot(out, QStringLiteral("admin_") + slug(location), size, [](AppHarness& app) { app.signIn(adminUser()); },
                    [location](AppHarness& app) { app.router().go(location); });
    }
    // The activity page in each state of synchronisation (the route above shows ActivityWatch
    // not running).
    {
        ActivityStates activity;
        // Each picture builds a new application, yet shows the state set beforehand, because the
        // synchronisation belongs to the whole process.
        const auto shootActivity = [&](const QString& state) {
            for (Size size : kSizes)
                ok &= shoot(out, QStringLiteral("admin_activity-") + state, size, [](AppHarness& app) { app.signIn(adminUser()); },
                            [](AppHarness& app) { app.router().go(QStringLiteral("/activity")); });
        };
        // The order counts: the pass left hanging here must end before the next can run, the error
        // needs a working server with a broken list, and reset comes last to restore tracking.
        activity.startSyncing();
        shootActivity(QStringLiteral("syncing"));
        // A pass that does not end in time marks the run as failed, but the remaining states are
        // still tried.
        ok &= activity.finishSyncing();
        ok &= activity.synced();
        shootActivity(QStringLiteral("synced"));
        ok &= activity.failed();
        shootActivity(QStringLiteral("error"));
        activity.paused();
        shootActivity(QStringLiteral("paused"));
        activity.reset();
    }
    ok &= shoot(out, QStringLiteral("admin_update-banner"), kSizes[0], [](AppHarness& app) { offerUpdate(app); },
                [](AppHarness& app) { app.router().go(QStringLiteral("/tickets?scope=all")); });
    ok &= shoot(out, QStringLiteral("admin_update-installing"), kSizes[0], [](AppHarness& app) { offerUpdate(app); },
                [](AppHarness& app) {
                    app.router().go(QStringLiteral("/tickets?scope=all"));
                    auto* banner = app.root.updateBanner();
                    // The check for an update runs asynchronously, so the banner offers the
                    // installation only after a while. The install then stays in progress while
                    // the picture is taken.
                    settle([banner] { return banner->canInstall(); });
                    banner->install();
                });
    ok &= shoot(out, QStringLiteral("admin_collapsed"), kSizes[0], [](AppHarness& app) { app.signIn(adminUser()); },
                [](AppHarness& app) {
                    app.root.shell()->setCollapsed(true);
                    app.router().go(QStringLiteral("/tickets?scope=all"));
                });
    // The drawer belongs to the narrow layout, so the window is made small and given a moment to
    // rearrange before the drawer is looked up and opened.
    ok &= shoot(out, QStringLiteral("admin_drawer"), kSizes[1], [](AppHarness& app) { app.signIn(adminUser()); },
                [](AppHarness& app) {
                    app.resize(kSizes[1].width, kSizes[1].height);
                    pause(100);
                    if (auto* drawer = app.find<QObject>(QStringLiteral("mobileDrawer")))
                        QMetaObject::invokeMethod(drawer, "open");
                });
    // Exits with 1 if any picture or state failed, after all of them have been tried.
    return ok ? 0 : 1;
}
