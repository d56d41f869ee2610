// The create-ticket dialog's rules: the order of its checks, what a customer and an admin send,
// who the pickers offer and how they are labelled, and the submission against a real HTTP server.
#include "api_rig.h"
#include "notify_recorder.h"
#include "screens/tickets/create_ticket_view_model.h"
#include "provider_wait.h"
#include "providers/ticket_providers.h"
#include "providers/user_providers.h"

#include <QSignalSpy>
#include <QtTest>

using namespace corvane;

// Lets QTest columns and QFETCH carry an optional id. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// Sets only the fields that the dialog's rules look at. An empty tenant stands for a user who
// belongs to none, as both admins below do.
User user(qint64 id, const QString& email, std::optional<QString> name, const QString& role,
          std::optional<qint64> tenant)
{
    User u;
    u.id = id;
    u.email = email;
    u.name = std::move(name);
    u.role = role;
    u.tenantId = tenant;
    return u;
}

const User kAdmin = user(1, "giulia@corvane.it", QString("Giulia Bianchi"), "ADMIN", std::nullopt);
// Each entry covers a case: a name with spaces around it, a missing name, a blank name and a role
// in lower case. The order matters, since the expected lists below follow it and searchRowTitles()
// picks entries by position.
const QList<User> kDirectory = {
    user(5, "anna.conti@acme.example", QString("  Anna Conti "), "CUSTOMER", 3),
    kAdmin,
    user(6, "luca@acme.example", std::nullopt, "CUSTOMER", 3),
    user(8, "sara@borealis.example", QString("Sara"), "CUSTOMER", 4),
    user(9, "ops@corvane.it", QString("   "), "admin", std::nullopt),
};

// Keeps the order of the users, so the comparisons check the sequence as well as the members.
QList<qint64> ids(const QList<User>& users)
{
    QList<qint64> out;
    for (const User& u : users)
        out << u.id;
    return out;
}

// The ids match the tenants of the users in kDirectory: 3 is acme and 4 is borealis.
const QByteArray kTenants = R"([{"id":3,"url":"acme"},{"id":4,"url":"borealis"}])";
// What the server returns for the directory; the admin has no "tenantId" at all.
const QByteArray kUsers = R"([
    {"id":5,"email":"anna.conti@acme.example","name":"Anna Conti","role":"CUSTOMER","tenantId":3},
    {"id":1,"email":"giulia@corvane.it","name":"Giulia Bianchi","role":"ADMIN"},
    {"id":8,"email":"sara@borealis.example","name":"Sara","role":"CUSTOMER","tenantId":4}])";
// Its title is not the one submitted; the tests wait for the created signal and do not compare the
// ticket.
const QByteArray kCreated = R"({"id":40,"title":"x","createdAt":"2024-03-07T10:00:00Z"})";

}  // namespace

class TestCreateTicket : public QObject {
    Q_OBJECT

private slots:
    // Each row breaks the checks from a given point on: the first broken one is reported.
    void checksRunInTheirOrder_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("tenant");
        QTest::addColumn<bool>("opener");
        QTest::addColumn<bool>("assignee");
        QTest::addColumn<QString>("error");
        // All the checks would fail here, and the title is the one reported. Spaces and tabs count
        // as blank.
        QTest::newRow("blank title, admin with nothing") << true << "  \t " << false << false << false << "Title is required";
        QTest::newRow("empty title, customer") << false << "" << false << false << false << "Title is required";
        // For a customer the title is the only check, so the missing tenant, opener and assignee
        // do not matter.
        QTest::newRow("customer needs nothing else") << false << " Printer " << false << false << false << "";
        QTest::newRow("no tenant") << true << "Printer" << false << false << false << "Please select a tenant";
        QTest::newRow("no opener") << true << "Printer" << true << false << false << "Please select who opened the ticket";
        // Everything before the assignee is filled in, so the last check is the one that speaks.
        QTest::newRow("no assignee") << true << "Printer" << true << true << false << "Please select an assignee";
        QTest::newRow("complete") << true << "Printer" << true << true << true << "";
    }
    void checksRunInTheirOrder()
    {
        QFETCH(bool, admin);
        QFETCH(QString, title);
        QFETCH(bool, tenant);
        QFETCH(bool, opener);
        QFETCH(bool, assignee);
        QFETCH(QString, error);
        // Without a signed-in user the opener starts empty, so each check can fail on its own.
        CreateTicketForm form(admin, std::nullopt);
        form.title = title;
        if (tenant)
            form.setTenant(3);
        if (opener)
            form.setOpenedBy(5);
        if (assignee)
            form.setAssignee(6);
        // A form without errors returns an empty optional, which becomes the empty text that the
        // passing rows expect.
        QCOMPARE(form.validationError().value_or(QString()), error);
    }

    void customerAndAdminRequests()
    {
        CreateTicketForm customer(false, user(7, "marco@cliente.it", std::nullopt, "CUSTOMER", 3));
        customer.title = "  Printer down ";
        // A description of spaces only is left out of the request, not sent as an empty string.
        customer.description = "   ";
        customer.priority = "HIGH";
        customer.setTenant(3);  // never sent by a customer
        // Compared as text, so the order of the keys is checked too. The tenant set above must be
        // missing, and the title arrives trimmed.
        QCOMPARE(customer.request().toJson().dump(), std::string(R"({"title":"Printer down","priority":"HIGH"})"));
        customer.description = " Paper jam \n";
        QCOMPARE(customer.request().toJson().dump(),
                 std::string(R"({"title":"Printer down","description":"Paper jam","priority":"HIGH"})"));

        // Neither priority nor description is set on this form: the priority falls back to MEDIUM
        // and the description is omitted.
        CreateTicketForm admin(true, kAdmin);
        admin.title = "VPN";
        admin.setTenant(3);
        admin.setAssignee(6);
        // The opener defaults to the admin once a tenant is chosen.
        QCOMPARE(admin.request().toJson().dump(),
                 std::string(R"({"title":"VPN","priority":"MEDIUM","assigneeId":6,"tenantId":3,"openedById":1})"));
    }

    void tenantChangeAndAssignToMe()
    {
        CreateTicketForm form(true, kAdmin);
        form.setTenant(3);
        // Replaces the default opener, the admin, so that the reset further down has something to
        // undo.
        form.setOpenedBy(5);
        form.setAssignToMe(true);
        // The tick stands for the signed-in admin, whose id is 1.
        QCOMPARE(form.effectiveAssignee(), std::optional<qint64>(1));
        form.setAssignToMe(false);
        QCOMPARE(form.effectiveAssignee(), std::nullopt);  // unticking leaves it empty
        // An assignee is picked and then overridden by the tick, so changing the tenant has both
        // to clear.
        form.setAssignee(6);
        form.setAssignToMe(true);
        form.setTenant(4);
        // The new tenant drops opener 5, who belongs to tenant 3, and the opener is the admin
        // again.
        QCOMPARE(form.openedById(), std::optional<qint64>(1));
        // Neither the picked user 6 nor the ticked admin 1 survives the change of tenant.
        QCOMPARE(form.effectiveAssignee(), std::nullopt);
        QVERIFY(!form.assignToMe());
    }

    void candidatesAreTheTenantsUsersAndEveryAdmin_data()
    {
        QTest::addColumn<std::optional<qint64>>("tenant");
        QTest::addColumn<QList<qint64>>("expected");
        // Users 5 and 6 belong to tenant 3. Admins 1 and 9 are offered as well, and 9 qualifies
        // although its role is written in lower case. The result keeps the order of the directory
        // instead of putting admins first or last.
        QTest::newRow("acme") << std::optional<qint64>(3) << QList<qint64>{5, 1, 6, 9};
        QTest::newRow("borealis") << std::optional<qint64>(4) << QList<qint64>{1, 8, 9};
        QTest::newRow("no tenant") << std::optional<qint64>() << QList<qint64>{1, 9};
        // An id that no user belongs to gives the same result as no tenant: just the admins.
        QTest::newRow("unknown tenant") << std::optional<qint64>(99) << QList<qint64>{1, 9};
    }
    void candidatesAreTheTenantsUsersAndEveryAdmin()
    {
        QFETCH(std::optional<qint64>, tenant);
        QFETCH(QList<qint64>, expected);
        QCOMPARE(ids(create_ticket::candidates(kDirectory, tenant)), expected);
    }

    void labelFor_data()
    {
        QTest::addColumn<std::optional<qint64>>("id");
        QTest::addColumn<QString>("label");
        QTest::newRow("none") << std::optional<qint64>() << "Pick";
        // An id that is not in the directory falls back to the placeholder, as if nothing had been
        // picked.
        QTest::newRow("unknown id") << std::optional<qint64>(42) << "Pick";
        // The stored name is "  Anna Conti "; its spaces must not reach the label.
        QTest::newRow("trimmed name") << std::optional<qint64>(5) << "Anna Conti (anna.conti@acme.example)";
        QTest::newRow("no name") << std::optional<qint64>(6) << "luca@acme.example";
        // A name of spaces only counts as missing, so the address stands alone and without
        // parentheses.
        QTest::newRow("blank name") << std::optional<qint64>(9) << "ops@corvane.it";
    }
    void labelFor()
    {
        QFETCH(std::optional<qint64>, id);
        QFETCH(QString, label);
        QCOMPARE(create_ticket::labelFor(id, kDirectory, "Pick"), label);
    }

    void searchIgnoresCaseAndSpaces_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<qint64>>("expected");
        // The query is trimmed first, so three spaces count as empty and the list comes back whole
        // and in order.
        QTest::newRow("empty lists all") << "   " << QList<qint64>{5, 1, 6, 8, 9};
        QTest::newRow("name inside, any case") << "  CONTI " << QList<qint64>{5};
        // Matches inside the address, which is where users 5 and 6 share "acme.ex".
        QTest::newRow("e-mail inside") << "acme.ex" << QList<qint64>{5, 6};
        // User 6 has no name and is found by address; the missing name must not keep it out of the
        // results.
        QTest::newRow("no name counts as empty") << "luca" << QList<qint64>{6};
        QTest::newRow("no match") << "zz" << QList<qint64>{};
    }
    void searchIgnoresCaseAndSpaces()
    {
        QFETCH(QString, query);
        QFETCH(QList<qint64>, expected);
        QCOMPARE(ids(create_ticket::search(kDirectory, query)), expected);
    }

    void searchRowTitles()
    {
        QCOMPARE(create_ticket::searchRowTitle(kDirectory.at(0)), QStringLiteral("Anna Conti"));
        // Without a usable name the title is the part of the address before the "@"; the blank
        // name below gives "ops" in the same way.
        QCOMPARE(create_ticket::searchRowTitle(kDirectory.at(2)), QStringLiteral("luca"));
        QCOMPARE(create_ticket::searchRowTitle(kDirectory.at(4)), QStringLiteral("ops"));
    }

    void failureText_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("shown");
        // Only a leading "Exception: " is removed. Here the word is part of "ApiException(400)",
        // so the text stays whole.
        QTest::newRow("api") << "ApiException(400): title too long" << "ApiException(400): title too long";
        QTest::newRow("plain") << "Exception: offline" << "offline";
        // The prefix is taken off once, not repeatedly.
        QTest::newRow("only the first") << "Exception: Exception: x" << "Exception: x";
    }
    void failureText()
    {
        QFETCH(QString, error);
        QFETCH(QString, shown);
        QCOMPARE(create_ticket::failureText(error), shown);
    }

    void adminSubmitsThroughThePickers()
    {
        ApiRig rig;
        FakeHttpServer& server = rig.server;
        TicketProviders tickets(rig.api);
        UserProviders users(rig.api);
        CreateTicketViewModel vm(AppServices{.tickets = &tickets, .users = &users});
        // Requests that the test did not plan for get an error, so they cannot pass unnoticed as a
        // success.
        server.setDefault(FakeResponse::json(500, R"({"error":"unexpected"})"));
        // One directory at a time: the fake server answers in arrival order.
        server.enqueue(FakeResponse::json(200, kTenants));
        Watch tenantsLoaded = watchSettled(tickets.tenants);
        server.enqueue(FakeResponse::json(200, kUsers));
        Watch usersLoaded = watchSettled(users.users(QString()));
        vm.begin(true, kAdmin);
        // The reply with the users can arrive later than the one with the tenants, so both must be
        // there before the pickers are looked at.
        QTRY_VERIFY(vm.tenantsState()->hasValue() && vm.usersState()->hasValue());
        // Entry 0 is the placeholder, so index 1 in chooseTenant() means acme, whose id is 3.
        QCOMPARE(vm.tenantEntries(), (QStringList{"Select tenant", "acme", "borealis"}));
        QVERIFY(!vm.pickersEnabled());

        vm.setTitle(" VPN ");
        // Fails at the tenant check, which comes after the title, and shows its message in the
        // error line.
        vm.submit();
        QCOMPARE(vm.errorText(), QStringLiteral("Please select a tenant"));

        vm.chooseTenant(1);
        QVERIFY(vm.pickersEnabled());
        // Choosing a tenant makes the admin the default opener, while the assignee stays open.
        QCOMPARE(vm.openedByLabel(), QStringLiteral("Giulia Bianchi (giulia@corvane.it)"));
        QCOMPARE(vm.assigneeLabel(), QStringLiteral("Select an assignee"));
        QVariantList rows = vm.searchRows("openedBy", "");
        QCOMPARE(rows.size(), 2);  // acme's Anna and the admin, not Borealis' Sara
        // The second row is the admin, marked as current because she is the opener by default.
        QCOMPARE(rows.at(1).toMap().value("current").toBool(), true);
        // Row 0 is Anna with id 5, which appears as "openedById" in the request below.
        vm.pick("openedBy", rows.at(0).toMap().value("id").toLongLong());
        // Fills the assignee with the admin's id 1 and locks that picker.
        vm.setAssignToMe(true);
        QVERIFY(!vm.assigneeEnabled());
        vm.setPriority("HIGH");

        // Removes the directory requests, so first() below is the submission.
        server.clearRequests();
        server.enqueue(FakeResponse::json(400, R"({"error":"tenant closed"})"));
        vm.submit();
        // Checked before the event loop runs again: the flag must be set by submit() itself, not
        // by the reply.
        QVERIFY(vm.submitting());
        QTRY_VERIFY(!vm.submitting());
        QCOMPARE(vm.errorText(), QStringLiteral("ApiException(400): tenant closed"));
        QCOMPARE(server.requests().first().body,
                 QByteArray(R"({"title":"VPN","priority":"HIGH","assigneeId":1,"tenantId":3,"openedById":5})"));

        QSignalSpy created(&vm, &CreateTicketViewModel::created);
        server.enqueue(FakeResponse::json(201, kCreated));
        // Nothing is entered again: the refused submission must have left the form filled in.
        vm.submit();
        QVERIFY(vm.errorText().isEmpty());  // a new submission clears the line first
        QTRY_COMPARE(created.size(), 1);
        // The refused and the accepted submission; neither attempt led to another request.
        QCOMPARE(server.requests().size(), 2);
    }

    // Each edit announces the parts of the dialog it changes, and no others.
    void changeSignals_data()
    {
        QTest::addColumn<QString>("action");
        // The whole list is compared, so a signal too many fails as well as one missing. The names
        // in a row are in alphabetical order.
        QTest::addColumn<QStringList>("fired");
        QTest::newRow("title") << "title" << QStringList{"titleChanged"};
        QTest::newRow("priority") << "priority" << QStringList{"priorityChanged"};
        // A priority that the dialog does not know is ignored, so nothing may be announced.
        QTest::newRow("unknown priority") << "bad priority" << QStringList{};
        // A new tenant also changes who can be picked and resets the opener and assignee, hence
        // two signals.
        QTest::newRow("tenant chosen") << "tenant" << QStringList{"peopleChanged", "tenantChanged"};
        QTest::newRow("assign to me") << "assign to me" << QStringList{"peopleChanged"};
        QTest::newRow("opener picked") << "pick" << QStringList{"peopleChanged"};
        // The title, tenant and default opener are set by then, so it is the missing assignee that
        // stops the submission before it starts.
        QTest::newRow("a check fails") << "submit" << QStringList{"errorChanged"};
        // submitting goes on and off again, but its signal is listed once.
        QTest::newRow("the server refuses") << "refused" << QStringList{"errorChanged", "submittingChanged"};
        // Starting over as a customer clears the admin's title and tenant and switches the mode,
        // so nearly the whole dialog is announced.
        QTest::newRow("a customer's form") << "customer"
                                           << QStringList{"draftChanged", "modeChanged", "peopleChanged",
                                                          "tenantChanged", "titleChanged"};
    }
    void changeSignals()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, fired);
        ApiRig rig;
        TicketProviders tickets(rig.api);
        UserProviders users(rig.api);
        CreateTicketViewModel vm(AppServices{.tickets = &tickets, .users = &users});
        rig.server.enqueue(FakeResponse::json(200, kTenants));
        Watch tenantsLoaded = watchSettled(tickets.tenants);
        rig.server.enqueue(FakeResponse::json(200, kUsers));
        Watch usersLoaded = watchSettled(users.users(QString()));
        vm.begin(true, kAdmin);
        QTRY_VERIFY(vm.tenantsState()->hasValue() && vm.usersState()->hasValue());
        // The "tenant" row must start without a choice, because the first choice is the step it
        // measures. The other rows need a form that is already under way.
        if (action != u"tenant") {
            vm.chooseTenant(1);
            vm.setTitle("VPN");
        }
        if (action == u"refused") {
            // Fills the last required field, so this submission passes the checks and really
            // reaches the server.
            vm.setAssignToMe(true);
            rig.server.enqueue(FakeResponse::json(400, R"({"error":"tenant closed"})"));
        }
        // Created after the preparation, so the signals of the setup are not recorded.
        NotifyRecorder recorder(&vm);
        if (action == u"title")
            vm.setTitle("VPN down");
        else if (action == u"priority")
            vm.setPriority("HIGH");
        else if (action == u"bad priority")
            vm.setPriority("URGENT");
        else if (action == u"tenant")
            vm.chooseTenant(2);
        else if (action == u"assign to me")
            vm.setAssignToMe(true);
        else if (action == u"pick")
            vm.pick("openedBy", 5);
        else if (action == u"submit")
            vm.submit();
        else if (action == u"refused") {
            vm.submit();
            // Waits for the refusal, since the error text and the end of submitting come only with
            // the reply.
            QTRY_VERIFY(!vm.submitting());
        } else if (action == u"customer")
            vm.begin(false, user(7, "marco@cliente.it", std::nullopt, "CUSTOMER", 3));
        QCOMPARE(recorder.fired(), fired);
        QCOMPARE(recorder.silentChanges(), QStringList());
    }

    void customerSubmitsWithoutLoadingDirectories()
    {
        ApiRig rig;
        FakeHttpServer& server = rig.server;
        TicketProviders tickets(rig.api);
        UserProviders users(rig.api);
        CreateTicketViewModel vm(AppServices{.tickets = &tickets, .users = &users});
        // Each request would be answered with success, so only the count below can reveal one too
        // many.
        server.setDefault(FakeResponse::json(201, kCreated));
        vm.begin(false, user(7, "marco@cliente.it", std::nullopt, "CUSTOMER", 3));
        QSignalSpy created(&vm, &CreateTicketViewModel::created);
        vm.setTitle("Printer");
        vm.setDescription("Jammed");
        vm.submit();
        QTRY_COMPARE(created.size(), 1);
        // The single request is the submission: a customer's dialog does not fetch tenants or
        // users.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().path, QByteArray("/api/tickets"));
        // The untouched priority is sent as MEDIUM, and no tenant, opener or assignee goes with a
        // customer's ticket.
        QCOMPARE(server.requests().first().body,
                 QByteArray(R"({"title":"Printer","description":"Jammed","priority":"MEDIUM"})"));
    }
};

// Nothing here touches a window or the clipboard, so the test can run without a display.
QTEST_GUILESS_MAIN(TestCreateTicket)
#include "test_create_ticket.moc"
