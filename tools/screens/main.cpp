// Renders every route the application has, offscreen, into PNG files named by role, route and
// width, so a person can look at them: ./dev screens [DIR]

#include "app_harness.h"
#include "routing/route_table.h"
#include "screens/admin/gdpr_view_model.h"
#include "screens/admin/users_view_model.h"
#include "screens/login/login_view_model.h"
#include "screens/maintenance/jobs_view_model.h"
#include "screens/notifications/notifications_view_model.h"
#include "screens/projects/project_detail_view_model.h"
#include "screens/records/record_list_view_model.h"
#include "state/keyed_rows_model.h"
#include "screens/tickets/ticket_detail_view_model.h"
#include "ticket_server.h"
#include "widgets/update_banner_view_model.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cstdio>

using namespace corvane;
using namespace corvane::testing;

namespace {

struct Size {
    int width;
    int height;
};
constexpr Size kSizes[] = {{1280, 800}, {420, 860}};

// A location for every route of the table that a role reaches, with sample ids the demo data has;
// the ticket list once per scope the role's navigation offers.
QStringList locationsFor(bool admin)
{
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

QString slug(const QString& location)
{
    QString s = location.mid(1);
    for (QChar& c : s)
        if (!c.isLetterOrNumber())
            c = u'-';
    return s.isEmpty() ? QStringLiteral("root") : s;
}

void pause(int ms)  // let entrance and width animations finish before the picture
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool save(AppHarness& app, const QDir& out, const QString& name, Size size)
{
    app.resize(size.width, size.height);
    pause(700);
    const QString file = out.filePath(QStringLiteral("%1_%2.png").arg(name).arg(size.width));
    const bool ok = app.window()->grabWindow().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    return ok;
}

using Step = std::function<void(AppHarness&)>;

// One application per picture, so no state leaks between them. `before` runs before the QML
// loads, `after` once the routed application shows.
bool shoot(const QDir& out, const QString& name, Size size, const Step& before, const Step& after = {})
{
    AppHarness app;
    before(app);
    if (!app.mount()) {
        std::fprintf(stderr, "cannot load the application for %s\n", qPrintable(name));
        return false;
    }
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

LoginViewModel* loginModel(AppHarness& app)
{
    settle([&] { return app.find<LoginViewModel>(QStringLiteral("loginViewModel")) != nullptr; });
    return app.find<LoginViewModel>(QStringLiteral("loginViewModel"));
}

// The update banner over a check that finds 1.4.1 and an installation that does not end while
// the picture is taken.
Provider<std::optional<UpdateInfo>>& offeredUpdate()
{
    static Provider<std::optional<UpdateInfo>> provider([]() -> Task<std::optional<UpdateInfo>> {
        UpdateInfo info;
        info.version = QStringLiteral("1.4.1");
        info.notes = QStringLiteral("Correzioni alla lista ticket e notifiche più rapide");
        co_return info;
    });
    return provider;
}

UpdateBannerViewModel* offerUpdate(AppHarness& app)
{
    auto* banner = new UpdateBannerViewModel(
        offeredUpdate(), [](UpdateInfo) { return delay(3'600'000); }, &app.root);
    app.root.setUpdateBanner(banner);
    app.signIn(adminUser());
    return banner;
}

// A record screen with its create form, the edit form of its first record, or the delete
// confirmation of that record open.
void openRecordDialog(AppHarness& app, const QString& location, const QString& viewModel, const QString& dialog)
{
    app.router().go(location);
    RecordListViewModel* vm = nullptr;
    settle([&] {
        vm = app.find<RecordListViewModel>(viewModel);
        return vm && vm->state()->status() == AsyncState::Ready;
    });
    if (!vm || vm->rows().rows().isEmpty())
        return;
    const qint64 first = vm->rows().rows().first().key;
    if (dialog == u"form")
        vm->add();
    else if (dialog == u"edit")
        vm->edit(first);
    else
        vm->requestDelete(first);
}

// Shows tab `index` of the tab strip called `tabs`.
void chooseTab(AppHarness& app, const QString& tabs, int index)
{
    QObject* strip = nullptr;
    settle([&] { return (strip = app.find<QObject>(tabs)) != nullptr; });
    if (strip)
        strip->setProperty("current", index);
}

// A project's page with a tab shown, or one of its dialogs open.
void openProjectView(AppHarness& app, const QString& view)
{
    app.router().go(QStringLiteral("/projects/3"));
    ProjectDetailViewModel* vm = nullptr;
    settle([&] {
        vm = app.find<ProjectDetailViewModel>(QStringLiteral("projectDetailViewModel"));
        return vm && vm->project();
    });
    if (!vm || !vm->project())
        return;
    if (view == u"worklogs" || view == u"delete-log")
        chooseTab(app, QStringLiteral("projectTabs"), 1);
    if (view == u"edit")
        vm->edit();
    else if (view == u"delete")
        vm->requestDelete();
    else if (view == u"log-hours" || view == u"date-picker")
        vm->logHours();
    else if (view == u"delete-log" && !vm->logRows().rows().isEmpty())
        vm->requestDeleteLog(vm->logRows().rows().first().key);
    if (view == u"date-picker") {
        QObject* field = nullptr;
        settle([&] { return (field = app.find<QObject>(QStringLiteral("workDateDate"))) != nullptr; });
        if (field)
            QMetaObject::invokeMethod(field, "openPicker");
    }
}

// The maintenance jobs tab, or one of its dialogs.
void openJobsView(AppHarness& app, const QString& view)
{
    app.router().go(QStringLiteral("/maintenance"));
    chooseTab(app, QStringLiteral("maintenanceTabs"), 1);
    JobsViewModel* vm = nullptr;
    settle([&] {
        vm = app.find<JobsViewModel>(QStringLiteral("jobsViewModel"));
        return vm && vm->state()->status() == AsyncState::Ready && vm->assetFilter()->ready();
    });
    if (!vm || vm->rows().rows().isEmpty())
        return;
    const qint64 first = vm->rows().rows().first().key;
    if (view == u"form")
        vm->add();
    else if (view == u"edit")
        vm->edit(first);
    else if (view == u"delete")
        vm->requestDelete(first);
    else if (view == u"status")
        vm->pickStatus(first);
}

// Users, GDPR and e-mail pages with one of their dialogs open, or filled in.
void openAdminView(AppHarness& app, const QString& view)
{
    if (view.startsWith(u"user-")) {
        app.router().go(QStringLiteral("/admin/users"));
        UsersViewModel* vm = nullptr;
        settle([&] { return (vm = app.find<UsersViewModel>(QStringLiteral("usersViewModel"))) && vm->rows()->rowCount() > 0; });
        if (!vm || vm->rows()->rowCount() == 0)
            return;
        const qint64 first = vm->rows()->rows().first().key;
        if (view == u"user-form")
            vm->add();
        else if (view == u"user-edit")
            vm->edit(first);
        else
            vm->requestDelete(first);
    } else if (view.startsWith(u"gdpr-")) {
        app.router().go(QStringLiteral("/admin/gdpr"));
        GdprViewModel* vm = nullptr;
        settle([&] { return (vm = app.find<GdprViewModel>(QStringLiteral("gdprViewModel"))) != nullptr; });
        if (!vm)
            return;
        vm->setSearch(QStringLiteral("acme"));
        vm->find();
        settle([&] { return vm->results()->rowCount() > 0; });
        if (vm->results()->rowCount() == 0)
            return;
        const qint64 first = vm->results()->rows().first().key;
        vm->showExport(first);
        settle([&] { return vm->hasExport(); });
        if (view == u"gdpr-erase")
            vm->requestErase(first);
    } else if (view.startsWith(u"mail-")) {
        app.router().go(QStringLiteral("/notifications"));
        NotificationsViewModel* vm = nullptr;
        settle([&] { return (vm = app.find<NotificationsViewModel>(QStringLiteral("notificationsViewModel"))) && vm->hasSaved(); });
        if (!vm)
            return;
        vm->setAddress(QStringLiteral("fornitore@example.it"));
        vm->addAddress();
        vm->setSubject(QStringLiteral("Manutenzione programmata"));
        vm->setMessage(QStringLiteral("<p>Il server sarà fermo stasera dalle 22.</p>"));
        if (view == u"mail-picker")
            vm->openPicker();
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The other pictures' banner asks a closed port, never the real update host.
    qputenv("CORVANE_UPDATE_MANIFEST_URL", "http://127.0.0.1:9/app/linux/latest.json");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication qapp(argc, argv);
    TicketServer tickets;  // before anything reads the API client or the store
    if (!tickets.running())
        std::fprintf(stderr, "no ticket server: the ticket pages show their error state\n");
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screens");
    QDir().mkpath(dir);
    const QDir out(dir);
    bool ok = true;

    for (Size size : kSizes) {
        ok &= shoot(out, QStringLiteral("splash"), size, [](AppHarness&) {});  // session never loads
        ok &= shoot(out, QStringLiteral("login-email"), size, signedOut, [](AppHarness&) {});
        ok &= shoot(out, QStringLiteral("login-email-error"), size, signedOut, [](AppHarness& app) {
            if (auto* vm = loginModel(app)) {
                vm->setEmail(QStringLiteral("not-an-address"));
                vm->requestCode();
            }
        });
        ok &= shoot(out, QStringLiteral("login-code"), size, signedOut, [](AppHarness& app) {
            if (auto* vm = loginModel(app)) {
                vm->setEmail(QStringLiteral("  Mario.Rossi@Corvane.it "));
                vm->requestCode();
                settle([vm] { return vm->codeStep(); });
                vm->setCode(QStringLiteral("12345"));
                vm->verifyCode();
            }
        });
        tickets.signIn(QStringLiteral("admin@corvane.it"));
        for (const QString& location : locationsFor(true)) {
            ok &= shoot(out, QStringLiteral("admin_") + slug(location), size,
                        [](AppHarness& app) { app.signIn(adminUser()); },
                        [location](AppHarness& app) { app.router().go(location); });
        }
        tickets.signIn(QStringLiteral("anna.conti@acme.example"));
        for (const QString& location : locationsFor(false)) {
            ok &= shoot(out, QStringLiteral("customer_") + slug(location), size,
                        [](AppHarness& app) { app.signIn(customerUser()); },
                        [location](AppHarness& app) { app.router().go(location); });
        }
    }
    // The create-ticket dialog, as a customer and as an admin who has chosen a tenant.
    for (bool admin : {false, true}) {
        tickets.signIn(admin ? QStringLiteral("admin@corvane.it") : QStringLiteral("anna.conti@acme.example"));
        for (Size size : kSizes)
            ok &= shoot(out, admin ? QStringLiteral("admin_create-ticket") : QStringLiteral("customer_create-ticket"), size,
                        [admin](AppHarness& app) { app.signIn(admin ? adminUser() : customerUser()); },
                        [admin](AppHarness& app) {
                            app.router().go(admin ? QStringLiteral("/tickets?scope=all") : QStringLiteral("/tickets?scope=mine"));
                            // As the "New ticket" button does: the screen builds its dialog on first use.
                            QObject* screen = nullptr;
                            settle([&] { return (screen = app.find<QObject>(QStringLiteral("ticketsScreen"))) != nullptr; });
                            if (!screen)
                                return;
                            QMetaObject::invokeMethod(screen, "newTicket");
                            if (auto* vm = app.find<QObject>(QStringLiteral("createTicketViewModel"))) {
                                settle([vm] {
                                    auto* options = vm->property("tenantOptions").value<QAbstractItemModel*>();
                                    return options && options->rowCount() > 1;
                                }, 3000);
                                QMetaObject::invokeMethod(vm, "chooseTenant", Q_ARG(int, 1));
                            }
                        });
    }
    tickets.signIn(QStringLiteral("admin@corvane.it"));
    const std::pair<const char*, const char*> kRecordScreens[] = {{"/customers", "customersViewModel"},
                                                                  {"/suppliers", "suppliersViewModel"},
                                                                  {"/tenants", "tenantsViewModel"},
                                                                  {"/maintenance", "assetsViewModel"},
                                                                  {"/projects", "projectsViewModel"},
                                                                  {"/quotes", "quotesViewModel"},
                                                                  {"/workreports", "workReportsViewModel"},
                                                                  {"/security-audits", "securityAuditsViewModel"}};
    for (const auto& [route, viewModel] : kRecordScreens)
        for (const char* dialog : {"form", "edit", "delete"})
            for (Size size : kSizes) {
                const QByteArrayView r(route);
                const QByteArrayView d(dialog);
                if ((r == "/projects" && d != "form") || (r == "/quotes" && d == "edit") || (r == "/security-audits" && d != "delete"))
                    continue;  // edited on their own page, or not edited here
                const QString location = QString::fromLatin1(route);
                const QString vmName = QString::fromLatin1(viewModel);
                const QString kind = QString::fromLatin1(dialog);
                ok &= shoot(out, QStringLiteral("admin_") + slug(location) + u'-' + kind, size,
                            [](AppHarness& app) { app.signIn(adminUser()); },
                            [location, vmName, kind](AppHarness& app) { openRecordDialog(app, location, vmName, kind); });
            }
    for (const char* view : {"worklogs", "edit", "delete", "log-hours", "date-picker", "delete-log"})
        for (Size size : kSizes) {
            const QString name = QString::fromLatin1(view);
            ok &= shoot(out, QStringLiteral("admin_project-") + name, size, [](AppHarness& app) { app.signIn(adminUser()); },
                        [name](AppHarness& app) { openProjectView(app, name); });
        }
    for (const char* view : {"tab", "form", "edit", "delete", "status"})
        for (Size size : kSizes) {
            const QString name = QString::fromLatin1(view);
            ok &= shoot(out, QStringLiteral("admin_jobs-") + name, size, [](AppHarness& app) { app.signIn(adminUser()); },
                        [name](AppHarness& app) { openJobsView(app, name); });
        }
    for (const char* view : {"user-form", "user-edit", "user-delete", "gdpr-export", "gdpr-erase", "mail-filled", "mail-picker"})
        for (Size size : kSizes) {
            const QString name = QString::fromLatin1(view);
            ok &= shoot(out, QStringLiteral("admin_") + name, size, [](AppHarness& app) { app.signIn(adminUser()); },
                        [name](AppHarness& app) { openAdminView(app, name); });
        }
    // The image viewer on the second image of ticket 1, opened as a tap on its thumbnail does.
    for (Size size : kSizes)
        ok &= shoot(out, QStringLiteral("admin_lightbox"), size, [](AppHarness& app) { app.signIn(adminUser()); },
                    [size](AppHarness& app) {
                        app.resize(size.width, size.height);
                        app.router().go(QStringLiteral("/tickets/1"));
                        QObject* vm = nullptr;
                        settle([&] {
                            vm = app.find<QObject>(QStringLiteral("ticketDetailViewModel"));
                            return vm && qobject_cast<TicketDetailViewModel*>(vm)->loadedTicket();
                        });
                        if (!vm)
                            return;
                        const auto* media = vm->property("media").value<QAbstractItemModel*>();
                        const auto roles = media->roleNames();
                        for (int row = 0; row < media->rowCount(); ++row) {
                            const QModelIndex at = media->index(row, 0);
                            if (at.data(roles.key("isImage")).toBool() && at.data(roles.key("imageIndex")).toInt() == 1)
                                QMetaObject::invokeMethod(vm, "showImages",
                                                          Q_ARG(QStringList, at.data(roles.key("images")).toStringList()),
                                                          Q_ARG(int, 1));
                        }
                    });
    // Each page's tightest wide layout, and the dashboard's narrow one, beside the sidebar: the
    // breakpoints are the window's.
    const std::pair<const char*, Size> kBreakpoints[] = {
        {"/tickets?scope=all", {760, 800}}, {"/tickets/1", {600, 800}}, {"/dashboard", {700, 800}}, {"/dashboard", {701, 800}}};
    for (const auto& [route, size] : kBreakpoints) {
        const QString location = QString::fromLatin1(route);
        ok &= shoot(out, QStringLiteral("admin_") + slug(location), size, [](AppHarness& app) { app.signIn(adminUser()); },
                    [location](AppHarness& app) { app.router().go(location); });
    }
    ok &= shoot(out, QStringLiteral("admin_update-banner"), kSizes[0], [](AppHarness& app) { offerUpdate(app); },
                [](AppHarness& app) { app.router().go(QStringLiteral("/tickets?scope=all")); });
    ok &= shoot(out, QStringLiteral("admin_update-installing"), kSizes[0], [](AppHarness& app) { offerUpdate(app); },
                [](AppHarness& app) {
                    app.router().go(QStringLiteral("/tickets?scope=all"));
                    auto* banner = app.root.updateBanner();
                    settle([banner] { return banner->canInstall(); });
                    banner->install();
                });
    ok &= shoot(out, QStringLiteral("admin_collapsed"), kSizes[0], [](AppHarness& app) { app.signIn(adminUser()); },
                [](AppHarness& app) {
                    app.root.shell()->setCollapsed(true);
                    app.router().go(QStringLiteral("/tickets?scope=all"));
                });
    ok &= shoot(out, QStringLiteral("admin_drawer"), kSizes[1], [](AppHarness& app) { app.signIn(adminUser()); },
                [](AppHarness& app) {
                    app.resize(kSizes[1].width, kSizes[1].height);
                    pause(100);
                    if (auto* drawer = app.find<QObject>(QStringLiteral("mobileDrawer")))
                        QMetaObject::invokeMethod(drawer, "open");
                });
    return ok ? 0 : 1;
}
