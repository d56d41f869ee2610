/*
 * Drives the running application through its view models until a named dialog or page state is on
 * screen. dialogViews() only builds a list; each entry carries a closure that calls one of the
 * open functions once the caller hands it a harness. Those functions share one path: go to a
 * location, settle until the view model is found and loaded, then call the method that opens the
 * dialog. They return nothing and stop quietly when the page does not get ready, so the caller has
 * to check that a dialog is open. Signing in is left to the caller too, guided by the entry's
 * `admin`.
 */
#pragma once

// Every dialog the application has, each as the page that opens it and the step that opens it
// over the seeded development server: for the pictures and for the check that every dialog keeps
// its frame.

#include "app_harness.h"
#include "screens/activity/activity_view_model.h"
#include "screens/admin/gdpr_view_model.h"
#include "screens/admin/users_view_model.h"
#include "screens/maintenance/jobs_view_model.h"
#include "screens/notifications/notifications_view_model.h"
#include "screens/projects/project_detail_view_model.h"
#include "screens/records/record_list_view_model.h"
#include "screens/shell/quick_switcher.h"
#include "state/keyed_rows_model.h"

#include <QAbstractItemModel>
#include <QList>
#include <QString>

#include <functional>

namespace corvane::testing {

// A record screen with its create form, the edit form of its first record, or the delete
// confirmation of that record open.
inline void openRecordDialog(AppHarness& app, const QString& location, const QString& viewModel, const QString& dialog)
{
    app.router().go(location);
    RecordListViewModel* vm = nullptr;
    // Waits for Ready and not just for the object: the rows are read next, and a list still
    // loading could look empty and end the function early. The lookup is repeated on every poll
    // because the page may not be built yet.
    settle([&] {
        vm = app.find<RecordListViewModel>(viewModel);
        return vm && vm->state()->status() == AsyncState::Ready;
    });
    // The result of settle() is dropped, so this test decides. It covers "form" as well, which
    // uses no row: over an empty list none of the three dialogs opens.
    if (!vm || vm->rows().rows().isEmpty())
        return;
    const qint64 first = vm->rows().rows().first().key;
    // Only "form" and "edit" are compared; any other text, "delete" included, ends in
    // requestDelete().
    if (dialog == u"form")
        vm->add();
    else if (dialog == u"edit")
        vm->edit(first);
    else
        vm->requestDelete(first);
}

// Shows tab `index` of the tab strip called `tabs`.
inline void chooseTab(AppHarness& app, const QString& tabs, int index)
{
    QObject* strip = nullptr;
    // The predicate assigns and tests in one expression, so `strip` holds the object when the wait
    // succeeds and null when it runs out.
    settle([&] { return (strip = app.find<QObject>(tabs)) != nullptr; });
    if (strip)
        strip->setProperty("current", index);
}

// A project's page with a tab shown, or one of its dialogs open.
inline void openProjectView(AppHarness& app, const QString& view)
{
    // The id is fixed, so the seeded data must hold a project 3; without it the wait below runs
    // out and nothing opens.
    app.router().go(QStringLiteral("/projects/3"));
    ProjectDetailViewModel* vm = nullptr;
    settle([&] {
        vm = app.find<ProjectDetailViewModel>(QStringLiteral("projectDetailViewModel"));
        return vm && vm->project();
    });
    if (!vm || !vm->project())
        return;
    // The tab comes first so that the delete confirmation appears over the list its row belongs
    // to. "worklogs" is finished after this, since it matches no branch below.
    if (view == u"worklogs" || view == u"delete-log")
        chooseTab(app, QStringLiteral("projectTabs"), 1);
    // "date-picker" shares the branch of "log-hours" because its field sits in that form; the
    // picker itself is opened at the end. With no logged hours "delete-log" leaves just the tab.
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
inline void openJobsView(AppHarness& app, const QString& view)
{
    app.router().go(QStringLiteral("/maintenance"));
    chooseTab(app, QStringLiteral("maintenanceTabs"), 1);
    JobsViewModel* vm = nullptr;
    // Two loads must end, the jobs and the asset filter's; waiting for the rows alone could open a
    // form while the filter is not ready.
    settle([&] {
        vm = app.find<JobsViewModel>(QStringLiteral("jobsViewModel"));
        return vm && vm->state()->status() == AsyncState::Ready && vm->assetFilter()->ready();
    });
    if (!vm || vm->rows().rows().isEmpty())
        return;
    const qint64 first = vm->rows().rows().first().key;
    // Every name is compared, so "tab" falls through and leaves the plain list on display.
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
inline void openAdminView(AppHarness& app, const QString& view)
{
    // The prefix picks the page, the whole name picks the dialog. "gdpr-erase" goes to
    // /admin/gdpr, runs the search and the export it shares with "gdpr-export", and only then asks
    // for the erasure.
    if (view.startsWith(u"user-")) {
        app.router().go(QStringLiteral("/admin/users"));
        UsersViewModel* vm = nullptr;
        // A filled model stands for "loaded" here; with no users the wait runs out and nothing
        // opens.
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
        // The text must match something in the seeded data, as the key of the first hit is used
        // for both the export and the erasure.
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
        // hasSaved() belongs to the wait but not to the check after it: if it stays false, the
        // fields are filled in all the same.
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

// The create-ticket dialog as the "New ticket" button opens it; an administrator has chosen a
// tenant.
inline void openCreateTicket(AppHarness& app, bool admin)
{
    app.router().go(admin ? QStringLiteral("/tickets?scope=all") : QStringLiteral("/tickets?scope=mine"));
    // As the button does: the screen builds its dialog on first use.
    QObject* screen = nullptr;
    settle([&] { return (screen = app.find<QObject>(QStringLiteral("ticketsScreen"))) != nullptr; });
    if (!screen)
        return;
    QMetaObject::invokeMethod(screen, "newTicket");
    // Looked up once, without a wait: newTicket() has to have built the dialog and its view model
    // by the time it returns.
    if (auto* vm = app.find<QObject>(QStringLiteral("createTicketViewModel"))) {
        // Index 1 is the second option, so at least two must be there before it is chosen. This
        // wait has a limit of its own, 3000.
        settle([vm] {
            auto* options = vm->property("tenantOptions").value<QAbstractItemModel*>();
            return options && options->rowCount() > 1;
        }, 3000);
        QMetaObject::invokeMethod(vm, "chooseTenant", Q_ARG(int, 1));
    }
}

// The activity page's keyword dialog, as the link control of an application opens it.
inline void openKeywordDialog(AppHarness& app)
{
    app.router().go(QStringLiteral("/activity"));
    ActivityViewModel* vm = nullptr;
    settle([&] { return (vm = app.find<ActivityViewModel>(QStringLiteral("activityViewModel"))) != nullptr; });
    if (!vm)
        return;
    vm->assignKeyword(QStringLiteral("Figma"));
    settle([vm] { return vm->keywordDialog()->isOpen(); });
}

// The window's quick switcher with a few letters typed, or its shortcut help, over the ticket list.
inline void openKeyboardView(AppHarness& app, const QString& view)
{
    app.router().go(QStringLiteral("/tickets?scope=all"));
    settle([&] { return app.find<QObject>(QStringLiteral("ticketsScreen")) != nullptr; });
    if (view == u"switcher") {
        auto* switcher = app.find<QuickSwitcher>(QStringLiteral("quickSwitcherModel"));
        if (!switcher)
            return;
        switcher->open();
        // The query is set only after loading has ended, so the matches shown come from the
        // complete list.
        settle([switcher] { return !switcher->loading(); });
        switcher->setQuery(QStringLiteral("print"));
    } else if (auto* keys = app.find<QObject>(QStringLiteral("windowShortcuts"))) {
        QMetaObject::invokeMethod(keys, "showHelp");
    }
}

// The braced lists in dialogViews() fill these fields by position, so a field added anywhere but
// at the end, or a changed order, affects every one of them.
struct DialogView {
    QString name;  // "admin_customers-delete"
    bool admin = true;  // signed in as the demo administrator, else as a customer
    bool opensDialog = true;  // false: a page state shown beside the dialogs
    std::function<void(AppHarness&)> open;
};

// Builds the entries without touching an application. Names must stay unique to tell the entries
// apart, which is why the jobs use "admin_jobs-" and the assets on the same route
// "admin_maintenance-".
inline QList<DialogView> dialogViews()
{
    QList<DialogView> out;
    for (bool admin : {false, true})
        out.append({admin ? QStringLiteral("admin_create-ticket") : QStringLiteral("customer_create-ticket"), admin, true,
                    [admin](AppHarness& app) { openCreateTicket(app, admin); }});
    const std::pair<const char*, const char*> records[] = {{"/customers", "customersViewModel"},
                                                           {"/suppliers", "suppliersViewModel"},
                                                           {"/tenants", "tenantsViewModel"},
                                                           {"/maintenance", "assetsViewModel"},
                                                           {"/projects", "projectsViewModel"},
                                                           {"/quotes", "quotesViewModel"},
                                                           {"/workreports", "workReportsViewModel"},
                                                           {"/security-audits", "securityAuditsViewModel"}};
    for (const auto& [route, viewModel] : records)
        for (const char* dialog : {"form", "edit", "delete"}) {
            // Wrapped in views so that == compares the text; on two plain char pointers it would
            // compare addresses.
            const QByteArrayView r(route);
            const QByteArrayView d(dialog);
            // Eight routes with three dialogs each give 24 pairs. This drops five: edit and delete
            // for projects, edit for quotes, form and edit for security audits. 19 entries remain.
            if ((r == "/projects" && d != "form") || (r == "/quotes" && d == "edit") || (r == "/security-audits" && d != "delete"))
                continue;  // edited on their own page, or not edited here
            const QString location = QString::fromLatin1(route);
            const QString vmName = QString::fromLatin1(viewModel);
            const QString kind = QString::fromLatin1(dialog);
            // mid(1) cuts the slash: "/quotes" with "form" becomes "admin_quotes-form". The
            // closure copies its strings because it runs after this function has returned.
            out.append({QStringLiteral("admin_") + location.mid(1) + u'-' + kind, true, true,
                        [location, vmName, kind](AppHarness& app) { openRecordDialog(app, location, vmName, kind); }});
        }
    for (const char* view : {"worklogs", "edit", "delete", "log-hours", "date-picker", "delete-log"}) {
        const QString name = QString::fromLatin1(view);
        out.append({QStringLiteral("admin_project-") + name, true, name != u"worklogs",
                    [name](AppHarness& app) { openProjectView(app, name); }});
    }
    for (const char* view : {"tab", "form", "edit", "delete", "status"}) {
        const QString name = QString::fromLatin1(view);
        out.append({QStringLiteral("admin_jobs-") + name, true, name != u"tab",
                    [name](AppHarness& app) { openJobsView(app, name); }});
    }
    out.append({QStringLiteral("admin_activity-keyword"), true, true, openKeywordDialog});
    for (const char* view : {"switcher", "shortcut-help"}) {
        const QString name = QString::fromLatin1(view);
        out.append({QStringLiteral("admin_") + name, true, true, [name](AppHarness& app) { openKeyboardView(app, name); }});
    }
    for (const char* view : {"user-form", "user-edit", "user-delete", "gdpr-export", "gdpr-erase", "mail-filled", "mail-picker"}) {
        const QString name = QString::fromLatin1(view);
        // These two names stop at a filled page, so they are marked as opening no dialog; a new
        // view of that sort must be added to this condition.
        out.append({QStringLiteral("admin_") + name, true, name != u"gdpr-export" && name != u"mail-filled",
                    [name](AppHarness& app) { openAdminView(app, name); }});
    }
    return out;
}

}  // namespace corvane::testing
