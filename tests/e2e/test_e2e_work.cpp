// Projects and maintenance as an administrator works through them, in the real QML against the
// real development server: create a project, log hours on it, mark them paid and see the totals;
// create an asset and a job on it, and move the job through its statuses.

#include "e2e_client.h"
#include "screen_state.h"
#include "screens/maintenance/assets_view_model.h"
#include "screens/maintenance/jobs_view_model.h"
#include "screens/projects/project_detail_view_model.h"
#include "screens/projects/projects_view_model.h"
#include "state/keyed_rows_model.h"
#include "state/option_list_model.h"

#include <QtTest>

using namespace corvane;
using namespace corvane::testing;

namespace {

// Follows two independent chains of records: a project with its hours, and an asset with its job.
// In each, the id of a newly saved record is read from the list and then used to find its card and
// to query the server. Most input goes through the screen, while choices from option lists are
// made on the form's view model once their options have loaded. After a change, the server and the
// page are awaited separately, because one can be up to date before the other.
const QString kAdmin = QStringLiteral("admin@corvane.it");

// Takes the common base class, so it serves projects, assets and jobs alike. A job's title is
// found here too, since its row carries it as "name". The result is 0 when no row matches.
qint64 idOf(const RecordListViewModel& vm, const QString& name)
{
    for (const KeyedRowsModel::Row& row : vm.rows().rows())
        if (row.values.value("name").toString() == name)
            return row.key;
    return 0;
}

}  // namespace

class TestE2eWork : public QObject {
    Q_OBJECT

    E2eClient client;

    Router& router() const { return client.router(); }
    // Returns the whole reply, and callers pick their part with at(), which throws if the key is
    // missing.
    Json onServer(const QString& path, const Query& query = {})
    {
        return runUntilDone(client.checker->request("GET", path, query));
    }

private slots:
    void initTestCase()
    {
        const QString why = client.startSignedIn(kAdmin, 1280, 1400);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    void aProjectFromCreationToPaidHours()
    {
        const QString name = QStringLiteral("Rete uffici Brescia");
        router().go(QStringLiteral("/projects"));
        auto* list = client.await<ProjectsViewModel>(QStringLiteral("projectsViewModel"));
        QVERIFY(list);
        QVERIFY(settle([&] { return shownState(list->state()) == u"list"; }, 20000));

        QVERIFY(client.click(QStringLiteral("recordAdd")));
        QVERIFY(client.dialogOpen(QStringLiteral("projectForm")));
        client.typeInto(QStringLiteral("nameField"), name);
        client.typeInto(QStringLiteral("budgetHoursField"), QStringLiteral("10"));
        // The options load on their own schedule. Index 1 is chosen next, so at least two rows
        // must be there first.
        QVERIFY(settle([&] { return list->form()->options("tenantId")->rowCount() > 1; }));
        list->form()->choose(QStringLiteral("tenantId"), 1);
        QVERIFY(client.click(QStringLiteral("formSubmit")));
        QVERIFY(client.dialogOpen(QStringLiteral("projectForm"), false));
        // The form can close before the list has the new row, and the id is known only from that
        // row.
        QVERIFY(settle([&] { return idOf(*list, name) != 0; }, 20000));
        const qint64 id = idOf(*list, name);

        // Its page, pushed over the list.
        QVERIFY(client.click(QStringLiteral("projectCard:%1").arg(id)));
        QVERIFY(settle([&] { return router().location() == QStringLiteral("/projects/%1").arg(id); }));
        auto* page = client.await<ProjectDetailViewModel>(QStringLiteral("projectDetailViewModel"));
        QVERIFY(page);
        // The view model exists before its project has arrived, so the title is read only after
        // loading.
        QVERIFY(settle([&] { return page->loaded(); }, 20000));
        QCOMPARE(page->title(), name);

        // Log hours for oneself.
        QVERIFY(client.click(QStringLiteral("tab:Work Logs")));
        QVERIFY(client.click(QStringLiteral("logHours")));
        QVERIFY(client.dialogOpen(QStringLiteral("worklogForm")));
        client.typeInto(QStringLiteral("hoursField"), QStringLiteral("2.5"));
        client.typeInto(QStringLiteral("noteField"), QStringLiteral("Cablaggio"));
        QVERIFY(client.click(QStringLiteral("formSubmit")));
        QVERIFY(client.dialogOpen(QStringLiteral("worklogForm"), false));
        // The project is new, so a count of 1 means exactly the entry just logged, and the first
        // row below must be it.
        QVERIFY(settle([&] { return page->logRows().rowCount() == 1; }, 20000));
        QCOMPARE(page->logSummary(), QStringLiteral("1 entries • 2.5h total"));
        const qint64 logId = page->logRows().rows().first().key;
        Json held = onServer(QStringLiteral("/api/projects/%1").arg(id));
        QCOMPARE(held.at("workLogs").size(), std::size_t(1));
        // 2.5 has an exact binary form, so comparing the doubles for equality is sound.
        QCOMPARE(held.at("workLogs")[0].at("hours").get<double>(), 2.5);
        // No user was picked in the form; the entry must go to whoever is signed in.
        QCOMPARE(held.at("workLogs")[0].at("user").at("email"), Json(kAdmin.toStdString()));

        // Mark it paid.
        QVERIFY(client.click(QStringLiteral("paidToggle"), QStringLiteral("log:%1").arg(logId)));
        QVERIFY(settle([&] {
            return onServer(QStringLiteral("/api/projects/%1").arg(id)).at("workLogs")[0].at("paid") == true;
        }, 20000));
        QVERIFY(settle([&] { return page->logRows().find(logId)->values.value("paid").toBool(); }, 20000));

        // The overview's totals.
        QVERIFY(client.click(QStringLiteral("tab:Overview")));
        QCOMPARE(page->hoursLogged(), QStringLiteral("2.5"));
        // 2.5 hours logged against the budget of 10 entered above make 25%.
        QCOMPARE(page->budgetPercent(), QStringLiteral("25%"));
        QVERIFY(page->showsBudgetBar());
    }

    void anAssetAndAJobThroughItsStatuses()
    {
        const QString asset = QStringLiteral("NAS Brescia");
        const QString title = QStringLiteral("Sostituzione dischi");
        router().go(QStringLiteral("/maintenance"));
        auto* assets = client.await<AssetsViewModel>(QStringLiteral("assetsViewModel"));
        QVERIFY(assets);
        QVERIFY(settle([&] { return shownState(assets->state()) == u"list"; }, 20000));

        // Both tabs have a button of this name, so the tab is given as the place to look.
        QVERIFY(client.click(QStringLiteral("recordAdd"), QStringLiteral("assetsTab")));
        QVERIFY(client.dialogOpen(QStringLiteral("assetForm")));
        client.typeInto(QStringLiteral("nameField"), asset);
        QVERIFY(settle([&] { return assets->form()->options("tenantId")->rowCount() > 1; }));
        assets->form()->choose(QStringLiteral("tenantId"), 1);
        QVERIFY(client.click(QStringLiteral("formSubmit")));
        QVERIFY(client.dialogOpen(QStringLiteral("assetForm"), false));
        QVERIFY(settle([&] { return idOf(*assets, asset) != 0; }, 20000));
        const qint64 assetId = idOf(*assets, asset);

        QVERIFY(client.click(QStringLiteral("tab:Jobs")));
        auto* jobs = client.await<JobsViewModel>(QStringLiteral("jobsViewModel"));
        QVERIFY(jobs);
        QVERIFY(settle([&] { return shownState(jobs->state()) == u"list"; }, 20000));
        QVERIFY(client.click(QStringLiteral("recordAdd"), QStringLiteral("jobsTab")));
        QVERIFY(client.dialogOpen(QStringLiteral("jobForm")));
        client.typeInto(QStringLiteral("titleField"), title);
        // The assets were reloaded after the new one; its tenant comes with it.
        QVERIFY(settle([&] { return jobs->form()->options("assetId")->indexOf(assetId) > 0; }, 20000));
        jobs->form()->choose(QStringLiteral("assetId"), jobs->form()->options("assetId")->indexOf(assetId));
        // Nothing in this test chooses a tenant for the job, so a value here can only have come
        // from choosing the asset.
        QVERIFY(jobs->form()->id("tenantId").has_value());
        QVERIFY(client.click(QStringLiteral("formSubmit")));
        QVERIFY(client.dialogOpen(QStringLiteral("jobForm"), false));
        QVERIFY(settle([&] { return idOf(*jobs, title) != 0; }, 20000));
        const qint64 jobId = idOf(*jobs, title);
        const QString path = QStringLiteral("/api/maintenance/jobs");
        // Fetches the jobs of the new asset and picks this one by id. If it is not listed, the
        // result is an empty object, whose status reads as "" below; a poll then simply goes on
        // instead of ending in an exception.
        auto heldJob = [&] {
            const Json reply = onServer(path, Query().add("assetId", assetId));
            for (const Json& j : reply.at("jobs"))
                if (j.at("id") == jobId)
                    return j;
            return Json::object();
        };
        // The form was sent without a status, so this is the one a new job starts with.
        QCOMPARE(heldJob().value("status", ""), "PLANNED");

        // The order matters: the job is started before it is completed, and the checks after the
        // loop expect a time for both steps.
        for (const char* status : {"IN_PROGRESS", "COMPLETED"}) {
            QVERIFY(client.click(QStringLiteral("statusBadge"), QStringLiteral("jobCard:%1").arg(jobId)));
            QVERIFY(client.click(QStringLiteral("choice:") + QString::fromLatin1(status)));
            // value() returns a std::string here, so the comparison is by text and not by pointer.
            // The status is also the failure message, which tells the two passes apart.
            QVERIFY2(settle([&] { return heldJob().value("status", "") == status; }, 20000), status);
            // The next pass clicks the badge on this same card, so the page must have caught up
            // before it begins. The row can be absent during a reload, hence the null check.
            QVERIFY(settle([&] {
                const auto* row = jobs->rows().find(jobId);
                return row && row->values.value("status").toString() == QString::fromLatin1(status);
            }, 20000));
        }
        // One reply serves both checks. A field that is missing or null is not a string, so either
        // case fails.
        const Json done = heldJob();
        QVERIFY(done.value("startedAt", Json()).is_string());
        QVERIFY(done.value("completedAt", Json()).is_string());
    }
};

QTEST_MAIN(TestE2eWork)
#include "test_e2e_work.moc"
