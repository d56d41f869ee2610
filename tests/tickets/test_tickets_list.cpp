// The ticket list's rules against a real HTTP server: which request each filter makes, what the
// content shows, and what inline changes and deletion send and reload.
#include "screen_state.h"
#include "api_rig.h"
#include "fake_http_server.h"
#include "session/secret_store.h"
#include "session/storage.h"
#include "providers/ticket_providers.h"
#include "screens/tickets/tickets_view_model.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;

namespace {

// Ticket 12 has each field the rows draw on, with a null assignee name. Ticket 9 leaves out
// status, priority, opener and assignee, and its tenant 77 is absent from `kTenants`, so it
// exercises the placeholders.
const QByteArray kTwoTickets = R"({"tickets":[
    {"id":12,"title":"Printer down","status":"IN_PROGRESS","priority":"HIGH","createdAt":"2024-03-07T23:30:00Z",
     "tenantId":3,"openedBy":{"id":5,"name":"Anna Conti","email":"anna@acme.example"},
     "assignee":{"id":1,"name":null,"email":"giulia@corvane.it"}},
    {"id":9,"title":"VPN","createdAt":"2024-11-20T08:00:00Z","tenantId":77}]})";
const QByteArray kNoTickets = R"({"tickets":[]})";
// Borealis has an empty url, which makes its label fall back to the name; acme is shown by its
// url.
const QByteArray kTenants = R"([{"id":3,"url":"acme","name":"Acme"},{"id":4,"url":"","name":"Borealis"}])";

}  // namespace

// Each test drives the view model through its setters and actions, then checks two sides: the
// requests the server recorded and the state, rows or messages the screen would show. Answers
// arrive through the event loop, hence the polling `QTRY_` checks.
class TestTicketsList : public QObject {
    Q_OBJECT
    std::unique_ptr<ApiRig> rig;
    std::unique_ptr<TicketProviders> providers;
    std::unique_ptr<TicketsViewModel> vm;

    // The queries of the list loads alone, in the order received. The exact path leaves out the
    // tenant directory and calls on a single ticket such as `/api/tickets/12`.
    QList<QByteArray> ticketQueries() const
    {
        QList<QByteArray> out;
        for (const RecordedRequest& r : rig->server.requests())
            if (r.method == "GET" && r.path == "/api/tickets")
                out << r.query;
        return out;
    }
    void waitForView(const QString& view)
    {
        QTRY_COMPARE(shownState(vm->state()), view);
    }

private slots:
    void init()
    {
        // Runs before each test and each data row, so no recorded request, queued answer or cached
        // list carries over.
        rig = std::make_unique<ApiRig>();
        providers = std::make_unique<TicketProviders>(rig->api);
        AppServices services = rig->services();
        services.tickets = providers.get();
        vm = std::make_unique<TicketsViewModel>(services);
    }
    void cleanup()
    {
        // Users go before what they use: the view model holds a pointer to the providers, and
        // these were built on the rig's api.
        vm.reset();
        providers.reset();
        rig.reset();
    }

    void titleByScope_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("title");
        QTest::newRow("assigned") << "assigned" << "Assegnati a me";
        QTest::newRow("all") << "all" << "Ticket";
        QTest::newRow("mine") << "mine" << "Miei ticket";
        // Any scope other than the exact "assigned" and "all" gets the title of "mine"; the match
        // is case-sensitive.
        QTest::newRow("unknown") << "team" << "Miei ticket";
        QTest::newRow("case differs") << "ALL" << "Miei ticket";
    }
    void titleByScope()
    {
        QFETCH(QString, scope);
        QFETCH(QString, title);
        QCOMPARE(tickets_list::titleFor(scope), title);
    }

    void nothingLoadsBeforeTheScopeIsKnown()
    {
        // The role alone must not start a load. Turning the event loop once gives a deferred
        // request the chance to show up.
        vm->setIsAdmin(false);
        QCoreApplication::processEvents();
        QCOMPARE(shownState(vm->state()), QStringLiteral("loading"));
        QVERIFY(rig->server.requests().isEmpty());
    }

    // Each step replaces one filter value; the request follows it.
    void filterChoicesMapToTheRequest()
    {
        rig->server.setDefault(FakeResponse::json(200, kNoTickets));
        // This single queued answer has to serve the tenant directory; the list requests get the
        // default empty list.
        rig->server.enqueue(FakeResponse::json(200, kTenants));
        vm->setIsAdmin(true);
        vm->setScope("team");  // sent as it stands
        waitForView("empty");
        QTRY_VERIFY(vm->showTenantFilter());

        struct Step {
            std::function<void()> act;
            QByteArray query;
            TicketFilter filter;
        };
        // The steps build on one another, so each expected query carries the earlier choices.
        // Tenants are chosen by position in the entries, where 0 is "Tutti i tenant": position 2
        // is Borealis, sent as `tenantId=4`. An empty priority or position 0 drops its key from
        // the query, whereas status "all" is sent as a value.
        const QList<Step> steps = {
            {[&] { vm->setPriority("HIGH"); }, "scope=team&page=1&limit=20&status=open&priority=HIGH",
             {"team", "open", QString("HIGH"), std::nullopt}},
            {[&] { vm->setStatus("closed"); }, "scope=team&page=1&limit=20&status=closed&priority=HIGH",
             {"team", "closed", QString("HIGH"), std::nullopt}},
            {[&] { vm->chooseTenant(2); }, "scope=team&page=1&limit=20&status=closed&priority=HIGH&tenantId=4",
             {"team", "closed", QString("HIGH"), 4}},
            {[&] { vm->setPriority(""); }, "scope=team&page=1&limit=20&status=closed&tenantId=4",
             {"team", "closed", std::nullopt, 4}},
            {[&] { vm->chooseTenant(0); }, "scope=team&page=1&limit=20&status=closed",
             {"team", "closed", std::nullopt, std::nullopt}},
            {[&] { vm->setStatus("all"); }, "scope=team&page=1&limit=20&status=all",
             {"team", "all", std::nullopt, std::nullopt}},
        };
        // Before any choice the status is "open", and setting role and scope has cost exactly one
        // list request.
        QCOMPARE(ticketQueries(), QList<QByteArray>{"scope=team&page=1&limit=20&status=open"});
        for (const Step& step : steps) {
            // Emptying the log lets the comparison below prove that the step made one list
            // request, not merely that the right one is among several.
            rig->server.clearRequests();
            step.act();
            // The filter changes within the call, so it is compared without waiting; the request
            // needs the event loop.
            QCOMPARE(vm->filter(), step.filter);
            QTRY_COMPARE(ticketQueries(), QList<QByteArray>{step.query});
            waitForView("empty");
        }
        // Returning to an earlier filter reuses its list.
        rig->server.clearRequests();
        // By now priority and tenant are cleared, so "open" restores the very filter of the first
        // request. Its list must be there at once, without passing through loading.
        vm->setStatus("open");
        QCOMPARE(shownState(vm->state()), QStringLiteral("empty"));
        QCoreApplication::processEvents();
        QVERIFY(ticketQueries().isEmpty());
    }

    void tenantFilterAndColumnAreForAdminsOnly()
    {
        rig->server.setDefault(FakeResponse::json(200, kTwoTickets));
        vm->setScope("mine");
        waitForView("list");
        QVERIFY(!vm->showTenantFilter());
        QCOMPARE(vm->property("showTenantColumn").toBool(), false);
        for (const RecordedRequest& r : rig->server.requests())
            QVERIFY2(r.path != "/api/tenants", "a customer never loads the tenant directory");
        // The entry for all tenants exists even when no directory was loaded.
        QCOMPARE(vm->tenantEntries(), QStringList{"Tutti i tenant"});
    }

    void rowsShowDateMetaAndTenant()
    {
        rig->server.enqueue(FakeResponse::json(200, kTenants));
        rig->server.setDefault(FakeResponse::json(200, kTwoTickets));
        vm->setIsAdmin(true);
        vm->setScope("all");
        waitForView("list");
        // List and directory come from separate requests; without this wait the tenant names might
        // not be in yet when the rows are read.
        QTRY_VERIFY(vm->showTenantFilter());
        const QVariantList rows = vm->rows();
        QCOMPARE(rows.size(), 2);
        const QVariantMap first = rows.at(0).toMap();
        // The date as parsed: no conversion to local time.
        QCOMPARE(first.value("meta").toString(), QStringLiteral("#12 · 07/03/2024 · Anna Conti → giulia"));
        QCOMPARE(first.value("tenant").toString(), QStringLiteral("acme"));
        const QVariantMap second = rows.at(1).toMap();
        QCOMPARE(second.value("meta").toString(), QStringLiteral("#9 · 20/11/2024 · - → -"));
        QCOMPARE(second.value("tenant").toString(), QStringLiteral("-"));  // not in the directory
        // The missing opener has two placeholders: a hyphen inside the meta line, a long dash in
        // its own field.
        QCOMPARE(second.value("opener").toString(), QStringLiteral("—"));
        QCOMPARE(vm->tenantEntries(), (QStringList{"Tutti i tenant", "acme", "Borealis"}));
        QCOMPARE(vm->tenantButtonText(), QStringLiteral("Tenant"));
        // Position 1 is the first real tenant, acme, whose label then replaces the generic button
        // text.
        vm->chooseTenant(1);
        QCOMPARE(vm->tenantButtonText(), QStringLiteral("acme"));
        QVERIFY(vm->tenantChosen());
    }

    void failedLoadShowsTheErrorAndRefreshRetries()
    {
        // The queued 500 is spent on the first load, which leaves the default empty list for the
        // refresh.
        rig->server.enqueue(FakeResponse::json(500, R"({"error":"database offline"})"));
        rig->server.setDefault(FakeResponse::json(200, kNoTickets));
        vm->setScope("mine");
        waitForView("error");
        QVERIFY2(vm->state()->error().startsWith("ApiException(500): "), qPrintable(vm->state()->error()));
        vm->refresh();
        waitForView("empty");
        // One failed load and one refresh: a failure is not retried by itself.
        QCOMPARE(ticketQueries().size(), 2);
    }

    // Choosing a value, the current one included, sends only that key and reloads the list once.
    void inlineChangeSendsOneKeyAndReloads_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("status") << "status" << "RESOLVED";
        // Ticket 12 is already IN_PROGRESS in the served list, so this row proves that an
        // unchanged value is still sent.
        QTest::newRow("current status") << "status" << "IN_PROGRESS";
        QTest::newRow("priority") << "priority" << "LOW";
    }
    void inlineChangeSendsOneKeyAndReloads()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        rig->server.setDefault(FakeResponse::json(200, kTwoTickets));
        vm->setScope("mine");
        waitForView("list");
        // Drops the initial load from the log, so the first request below is the change itself.
        rig->server.clearRequests();
        QSignalSpy messages(vm.get(), &TicketsViewModel::message);
        if (key == "status")
            vm->changeStatus(12, value);
        else
            vm->changePriority(12, value);
        // The wait is for the reload, which comes after the PATCH; once it is recorded both
        // requests can be inspected.
        QTRY_COMPARE(ticketQueries().size(), 1);
        QCOMPARE(rig->server.requests().first().method, QByteArray("PATCH"));
        QCOMPARE(rig->server.requests().first().path, QByteArray("/api/tickets/12"));
        // The whole body is compared, so a second key sent along would fail the test.
        QCOMPARE(rig->server.requests().first().body, QStringLiteral(R"({"%1":"%2"})").arg(key, value).toUtf8());
        // The PATCH and one reload, nothing else. A successful change also stays silent, unlike a
        // deletion, which is confirmed.
        QCOMPARE(rig->server.requests().size(), 2);
        QCOMPARE(messages.size(), 0);
    }

    void failedChangesAndDeleteSayWhyAndKeepTheList_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        QTest::newRow("status") << "status" << "Impossibile aggiornare lo stato";
        QTest::newRow("priority") << "priority" << "Impossibile aggiornare la priorità";
        QTest::newRow("delete") << "delete" << "Eliminazione non riuscita";
    }
    void failedChangesAndDeleteSayWhyAndKeepTheList()
    {
        QFETCH(QString, action);
        QFETCH(QString, message);
        rig->server.setDefault(FakeResponse::json(200, kTwoTickets));
        vm->setScope("mine");
        waitForView("list");
        rig->server.clearRequests();
        // Queued only after the list is shown; any earlier and the first load would take the 403
        // instead of the action.
        rig->server.enqueue(FakeResponse::json(403, R"({"error":"forbidden"})"));
        QSignalSpy messages(vm.get(), &TicketsViewModel::message);
        if (action == "status")
            vm->changeStatus(12, "CLOSED");
        else if (action == "priority")
            vm->changePriority(12, "LOW");
        else
            vm->deleteTicket(12);
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.first().first().toString(), message);
        // Gives a reload that was wrongly scheduled the chance to reach the server before its
        // absence is checked.
        QCoreApplication::processEvents();
        QVERIFY(ticketQueries().isEmpty());  // not reloaded: the row keeps the old value
        QCOMPARE(vm->rows().first().toMap().value("status").toString(), QStringLiteral("IN_PROGRESS"));
    }

    void deleteReloadsAndConfirms()
    {
        rig->server.setDefault(FakeResponse::json(200, kTwoTickets));
        vm->setScope("mine");
        waitForView("list");
        rig->server.clearRequests();
        // Queued answers are used in order: the first goes to the DELETE, the second to the reload
        // that follows it.
        rig->server.enqueue(FakeResponse::json(200, R"({"ok":true})"));
        rig->server.enqueue(FakeResponse::json(200, kNoTickets));
        QSignalSpy messages(vm.get(), &TicketsViewModel::message);
        vm->deleteTicket(9);
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.first().first().toString(), QStringLiteral("Ticket eliminato"));
        QCOMPARE(rig->server.requests().first().method, QByteArray("DELETE"));
        QCOMPARE(rig->server.requests().first().path, QByteArray("/api/tickets/9"));
        // The empty view can only come from the second queued answer, since the default still
        // lists two tickets. Polling avoids assuming that the reload has ended when the message
        // appears.
        waitForView("empty");
    }

    void aScreenGoneBeforeTheAnswerShowsNothing()
    {
        rig->server.setDefault(FakeResponse::json(200, kTwoTickets));
        vm->setScope("mine");
        waitForView("list");
        FakeResponse slow = FakeResponse::json(500, R"({"error":"x"})");
        // The 50 ms delay keeps the failure from arriving before the view model is destroyed; the
        // 100 ms wait below outlasts it.
        slow.delayMs = 50;
        rig->server.enqueue(slow);
        // The spy is an object of its own, so its count can still be read after the view model is
        // gone.
        QSignalSpy messages(vm.get(), &TicketsViewModel::message);
        vm->changeStatus(12, "CLOSED");
        vm.reset();
        QTRY_VERIFY(!rig->server.requests().isEmpty());
        QTest::qWait(100);  // lets the late answer arrive; there is no screen to tell
        QCOMPARE(messages.size(), 0);
    }
};

// Runs on a `QCoreApplication`, without a GUI: the event loop is all that the network and the view
// model need here.
QTEST_GUILESS_MAIN(TestTicketsList)
#include "test_tickets_list.moc"
