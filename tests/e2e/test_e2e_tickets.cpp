// The ticket pages as people use them, through the real QML against the real development server:
// a customer opens a ticket that then shows in "mine"; an admin changes a status in the table,
// comments on a closed ticket with "Reopen & post", and deletes a ticket from its page.

#include "screen_state.h"
#include "net/api_exception.h"
#include "e2e_client.h"
#include "ui/messages.h"
#include "screens/tickets/ticket_detail_view_model.h"
#include "state/keyed_rows_model.h"
#include "screens/tickets/tickets_view_model.h"

#include <QSignalSpy>
#include <QtTest>

using namespace corvane;
using namespace corvane::testing;

namespace {

// Runs four scenarios in one client session, in the order they are declared, because they share
// state. The first creates a ticket as the customer and stores its id; the second signs in as the
// administrator and changes that ticket, and the last deletes it. The helpers wait for the right
// page to be loaded before a test touches it, and server checks go through a separate request
// rather than the page's own data. Moving or removing a scenario breaks those that need its ticket
// or its signed-in user.
const QString kAnna = QStringLiteral("anna.conti@acme.example");
const QString kAdmin = QStringLiteral("admin@corvane.it");
const QString kNewTitle = QStringLiteral("Scanner del magazzino non si accende");
constexpr qint64 kClosedTicket = 2;  // closed in the demo seed

// Returns a copy of the first row with exactly this title, or an empty map, so callers test
// isEmpty() for absence.
QVariantMap rowWithTitle(const TicketsViewModel& vm, const QString& title)
{
    for (const QVariant& row : vm.rows())
        if (row.toMap().value("title").toString() == title)
            return row.toMap();
    return {};
}

}  // namespace

class TestE2eTickets : public QObject {
    Q_OBJECT

    E2eClient client;
    // Records each message from its creation on and is not cleared between tests. It is held by
    // pointer because it is created only after the client has started.
    std::unique_ptr<QSignalSpy> messages;
    // Stays 0 until the first test has found its new row; the tests that need the ticket check for
    // this and stop early.
    qint64 createdId = 0;

    Router& router() const { return client.router(); }
    Json onServer(qint64 id) { return runUntilDone(client.checker->getTicket(id)); }

    // Looks the view model up again on every poll, since navigation can replace the page. The
    // conditions are repeated after the wait because its result is dropped: on a timeout the
    // caller gets null, not a list with another scope or still loading.
    TicketsViewModel* listShowing(const QString& scope, const QString& view)
    {
        TicketsViewModel* vm = nullptr;
        settle([&] {
            vm = client.find<TicketsViewModel>(QStringLiteral("ticketsViewModel"));
            return vm && vm->scope() == scope && shownState(vm->state()) == view;
        }, 20000);
        return vm && vm->scope() == scope && shownState(vm->state()) == view ? vm : nullptr;
    }
    // Works like listShowing. The id check keeps a page still showing another ticket from being
    // taken for the requested one.
    TicketDetailViewModel* detailLoaded(qint64 id)
    {
        TicketDetailViewModel* vm = nullptr;
        settle([&] {
            vm = client.find<TicketDetailViewModel>(QStringLiteral("ticketDetailViewModel"));
            return vm && vm->ticketId() == id && vm->loadedTicket() != nullptr;
        }, 20000);
        return vm && vm->ticketId() == id && vm->loadedTicket() != nullptr ? vm : nullptr;
    }
    // Searches all messages recorded so far, so one that came before the call counts too. A text
    // that appeared earlier in the run would match at once, so each expected text should belong to
    // one action.
    bool shown(const QString& text) const
    {
        return settle([&] {
            for (const QList<QVariant>& args : *messages)
                if (args.value(0).toString() == text)
                    return true;
            return false;
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(client.prepare(kAdmin));
        QVERIFY(client.start());
        messages = std::make_unique<QSignalSpy>(&Messages::instance(), &Messages::shown);
        // Signing in works through the login screen, so the tests may start only when the app is
        // ready and has arrived there.
        QVERIFY(settle([&] { return AppRoot::current()->ready() && router().location() == u"/login"; }));
        client.window()->setWindowStates(Qt::WindowNoState);
        client.window()->resize(1280, 800);
    }

    void customerCreatesATicketThatShowsInMine()
    {
        QString why;
        QVERIFY2(client.signInThroughTheScreen(kAnna, kAnna, &why), qPrintable(why));
        // The address names no scope, yet the list below must be "mine": that is what the customer
        // gets by default.
        QCOMPARE(router().location(), QStringLiteral("/tickets"));
        TicketsViewModel* list = listShowing(QStringLiteral("mine"), QStringLiteral("list"));
        QVERIFY(list);
        QVERIFY(rowWithTitle(*list, kNewTitle).isEmpty());

        QVERIFY(client.click(QStringLiteral("headerNewTicket")));
        QVERIFY(client.dialogOpen(QStringLiteral("createTicketDialog")));
        QVERIFY(client.click(QStringLiteral("titleField")));
        // The two leading spaces must be gone when the ticket is saved: the row lookup and the
        // server check both compare with the bare title.
        client.type(QStringLiteral("  ") + kNewTitle);
        QVERIFY(client.click(QStringLiteral("descriptionField")));
        client.type(QStringLiteral("Dal lunedì il lettore non risponde."));
        QVERIFY(client.click(QStringLiteral("createSubmit")));
        QVERIFY(client.dialogOpen(QStringLiteral("createTicketDialog"), false));

        // The list of "mine" was fetched again and holds the new ticket.
        QVERIFY(settle([&] { return !rowWithTitle(*list, kNewTitle).isEmpty(); }, 20000));
        const QVariantMap row = rowWithTitle(*list, kNewTitle);
        // Neither value was set in the dialog, so these are the defaults of a new ticket.
        QCOMPARE(row.value("status").toString(), QStringLiteral("OPEN"));
        QCOMPARE(row.value("priority").toString(), QStringLiteral("MEDIUM"));
        createdId = row.value("id").toLongLong();

        const Json ticket = onServer(createdId);
        QCOMPARE(ticket.at("title").get<std::string>(), kNewTitle.toStdString());
        QCOMPARE(ticket.at("description").get<std::string>(), std::string("Dal lunedì il lettore non risponde."));
        QCOMPARE(ticket.at("openedBy").at("email").get<std::string>(), kAnna.toStdString());
    }

    void adminChangesAStatusInTheTableAndTheListReloads()
    {
        QVERIFY(createdId > 0);
        AppRoot::current()->signOut();
        QString why;
        QVERIFY2(client.signInThroughTheScreen(kAdmin, kAdmin, &why), qPrintable(why));
        router().go(QStringLiteral("/tickets?scope=all"));
        TicketsViewModel* list = listShowing(QStringLiteral("all"), QStringLiteral("list"));
        QVERIFY(list);
        const QString row = QStringLiteral("ticketRow:%1").arg(createdId);
        QVERIFY2(client.await(row), "the new ticket is not in the admin's open list");
        // The status cell is looked up inside this ticket's row, as other rows can hold one of the
        // same name.
        QVERIFY(client.click(QStringLiteral("statusCell"), row));
        QVERIFY(client.click(QStringLiteral("option:IN_PROGRESS")));

        // The server is checked first, then the table, which shows the new status only after it
        // has caught up.
        QVERIFY(settle([&] { return onServer(createdId).at("status") == "IN_PROGRESS"; }, 20000));
        QVERIFY(settle([&] { return rowWithTitle(*list, kNewTitle).value("status").toString() == u"IN_PROGRESS"; }, 20000));
    }

    void commentOnAClosedTicketWithReopenAndPostReopensIt()
    {
        // This test leaves the ticket OPEN, so the check holds only on data in which it has not
        // been reopened before.
        QCOMPARE(onServer(kClosedTicket).at("status").get<std::string>(), std::string("CLOSED"));
        router().push(QStringLiteral("/tickets/%1").arg(kClosedTicket));
        TicketDetailViewModel* detail = detailLoaded(kClosedTicket);
        QVERIFY(detail);
        const int before = detail->comments()->rowCount();

        QVERIFY(client.click(QStringLiteral("commentField")));
        client.type(QStringLiteral("Il problema si ripresenta"));
        QVERIFY(client.click(QStringLiteral("sendButton")));
        // Sending on a closed ticket asks first; the comment is posted from the dialog's button.
        QVERIFY(client.dialogOpen(QStringLiteral("reopenDialog")));
        QVERIFY(client.click(QStringLiteral("reopenAndPost")));

        // The message marks the end of the operation, so the server can be read once afterwards
        // without polling.
        QVERIFY(shown(QStringLiteral("Ticket reopened and comment added")));
        const Json ticket = onServer(kClosedTicket);
        QCOMPARE(ticket.at("status").get<std::string>(), std::string("OPEN"));
        QCOMPARE(ticket.at("comments").back().at("body").get<std::string>(), std::string("Il problema si ripresenta"));
        // The page reloaded the ticket and emptied the composer.
        QVERIFY(settle([&] { return detail->ticket()->status() == u"OPEN" && detail->comments()->rowCount() == before + 1; }));
        QCOMPARE(detail->composerText(), QString());
    }

    void deletingFromTheTicketPageReturnsToTheList()
    {
        QVERIFY(createdId > 0);
        router().go(QStringLiteral("/tickets?scope=all"));
        QVERIFY(listShowing(QStringLiteral("all"), QStringLiteral("list")));
        QVERIFY(client.click(QStringLiteral("ticketRow:%1").arg(createdId)));
        QVERIFY(settle([&] { return router().location() == QStringLiteral("/tickets/%1").arg(createdId); }));
        QVERIFY(detailLoaded(createdId));

        QVERIFY(client.click(QStringLiteral("moreButton")));
        QVERIFY(client.click(QStringLiteral("deleteTicketItem")));
        QVERIFY(client.dialogOpen(QStringLiteral("confirmDialog")));
        QVERIFY(client.click(QStringLiteral("confirmDelete")));

        QVERIFY(shown(QStringLiteral("Ticket deleted")));
        // The list was opened with scope=all, but deletion leads to the plain address.
        QVERIFY(settle([&] { return router().location() == u"/tickets"; }));
        // Here the exception is the expected result. QFAIL returns from the test if the request
        // succeeds, and any status other than 404, such as 500, fails the comparison.
        try {
            onServer(createdId);
            QFAIL("the ticket is still on the server");
        } catch (const ApiException& e) {
            QCOMPARE(e.statusCode(), 404);
        }
    }

    void cleanupTestCase() { client.engine.reset(); }
};

QTEST_MAIN(TestE2eTickets)
#include "test_e2e_tickets.moc"
