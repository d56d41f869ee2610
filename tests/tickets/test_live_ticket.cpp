// What a comment from the live feed does to the pages on screen, over a scripted server: the
// open ticket reloads its thread without touching the composer or the rows already shown and
// highlights the new comment for a moment; the ticket list marks the ticket's row until it is
// opened.

#include "api_rig.h"
#include "manual_clock.h"
#include "provider_wait.h"
#include "providers/auth_provider.h"
#include "providers/ticket_providers.h"
#include "providers/user_providers.h"
#include "screen_state.h"
#include "screens/tickets/ticket_detail_view_model.h"
#include "screens/tickets/tickets_view_model.h"
#include "services/ticket_activity.h"
#include "state/keyed_rows_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace corvane;

namespace {

QByteArray comment(qint64 id, const char* body)
{
    return QStringLiteral(R"({"id":%1,"body":"%2","createdAt":"2024-03-07T10:00:00Z","userId":8,"media":[]})")
        .arg(id)
        .arg(QString::fromUtf8(body))
        .toUtf8();
}

QByteArray ticket(const QList<QByteArray>& comments)
{
    return R"({"id":5,"title":"Printer","status":"OPEN","createdAt":"2024-03-07T09:05:00Z","openedById":7,)"
           R"("comments":[)"
        + comments.join(',') + "]}";
}

const QByteArray kTwoTickets = R"({"tickets":[
    {"id":5,"title":"Printer","status":"OPEN","createdAt":"2024-03-07T09:05:00Z"},
    {"id":6,"title":"VPN","status":"OPEN","createdAt":"2024-03-07T09:06:00Z"}]})";

QVariant cell(const QAbstractItemModel* model, qint64 key, const QByteArray& role)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(model->roleNames().key("key")).toLongLong() == key)
            return index.data(model->roleNames().key(role));
    }
    return {};
}

// Customer 7 with ticket 5 open (one comment so far) and the feed's news in `activity`.
struct Rig : ApiRig {
    TicketProviders tickets{api};
    UserProviders users{api};
    AuthNotifier auth{storage};
    ManualClock clock;
    TicketActivity activity;
    std::unique_ptr<TicketDetailViewModel> vm;
    bool opened = false;

    Rig()
    {
        runUntilDone(auth.login("tok", parseJson(R"({"id":7,"email":"marco@cliente.it","role":"CUSTOMER"})")));
        activity.setUser(7);
        server.route("GET", "/api/users", FakeResponse::json(200, R"({"users":[]})"));
        server.route("GET", "/api/tickets/5", FakeResponse::json(200, ticket({comment(3, "Prima")})));
        server.route("GET", "/api/tickets", FakeResponse::json(200, kTwoTickets));
    }
    // A reload the open page started ends before the client goes (a page that is gone no longer
    // holds the ticket: nothing is waited for).
    ~Rig()
    {
        if (opened && vm)
            runUntilDone(settled(&tickets.ticketDetail(5)));
    }

    AppServices services()
    {
        AppServices s = ApiRig::services();
        s.auth = &auth;
        s.tickets = &tickets;
        s.users = &users;
        s.activity = &activity;
        s.clock = &clock;
        return s;
    }
    void openTicket()
    {
        vm = std::make_unique<TicketDetailViewModel>(services());
        vm->setTicketId(5);
        opened = true;
        runUntilDone(settled(&tickets.ticketDetail(5)));
    }
    int ticketFetches() const
    {
        int n = 0;
        for (const RecordedRequest& r : server.requests())
            n += r.method == "GET" && r.path == "/api/tickets/5";
        return n;
    }
};

}  // namespace

class TestLiveTicket : public QObject {
    Q_OBJECT

private slots:
    // The feed names a ticket while ticket 5 is open, with comment 4 waiting on the server.
    void aCommentOnTheFeed_data()
    {
        QTest::addColumn<qint64>("ticketId");
        QTest::addColumn<qint64>("commentId");
        QTest::addColumn<bool>("reloads");
        QTest::addColumn<bool>("highlighted");
        QTest::newRow("the open ticket") << qint64(5) << qint64(4) << true << true;
        QTest::newRow("the open ticket, comment not named") << qint64(5) << qint64(0) << true << false;
        QTest::newRow("another ticket") << qint64(6) << qint64(4) << false << false;
    }
    void aCommentOnTheFeed()
    {
        QFETCH(qint64, ticketId);
        QFETCH(qint64, commentId);
        QFETCH(bool, reloads);
        QFETCH(bool, highlighted);
        Rig rig;
        rig.openTicket();
        KeyedRowsModel* comments = rig.vm->comments();
        QAbstractItemModelTester tester(comments, QAbstractItemModelTester::FailureReportingMode::QtTest);
        rig.vm->setComposerText("Sto scrivendo la risposta");
        rig.server.route("GET", "/api/tickets/5",
                         FakeResponse::json(200, ticket({comment(3, "Prima"), comment(4, "Nuovo")})));
        const int fetchesBefore = rig.ticketFetches();
        QSignalSpy removed(comments, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(comments, &QAbstractItemModel::modelReset);
        QSignalSpy composer(rig.vm.get(), &TicketDetailViewModel::composerChanged);

        rig.activity.commentArrived(ticketId, commentId);
        runUntilDone(settled(&rig.tickets.ticketDetail(5)));
        QCOMPARE(rig.ticketFetches() - fetchesBefore, reloads ? 1 : 0);
        QCOMPARE(comments->rowCount(), reloads ? 2 : 1);
        // The rows already shown stay (their delegates and the scroll with them); the composer
        // is not touched.
        QCOMPARE(removed.size() + reset.size(), 0);
        QCOMPARE(composer.size(), 0);
        QCOMPARE(rig.vm->composerText(), QStringLiteral("Sto scrivendo la risposta"));
        QCOMPARE(cell(comments, 3, "fresh").toBool(), false);
        if (reloads)
            QCOMPARE(cell(comments, 4, "fresh").toBool(), highlighted);
        // On screen it is seen; any other ticket waits to be opened.
        QCOMPARE(rig.activity.hasUnseen(ticketId), ticketId != 5);

        rig.clock.advance(TicketDetailViewModel::kFreshMs - 1);
        if (reloads)
            QCOMPARE(cell(comments, 4, "fresh").toBool(), highlighted);
        rig.clock.advance(1);
        QCOMPARE(cell(comments, 4, "fresh").toBool(), false);
        QCOMPARE(rig.ticketFetches() - fetchesBefore, reloads ? 1 : 0);
    }

    void openingATicketMarksItSeen()
    {
        Rig rig;
        rig.activity.commentArrived(5, 3);
        QVERIFY(rig.activity.hasUnseen(5));
        rig.openTicket();
        QVERIFY(!rig.activity.hasUnseen(5));
        // Leaving the page drops a pending highlight with it.
        rig.activity.commentArrived(5, 9);
        runUntilDone(settled(&rig.tickets.ticketDetail(5)));  // the reload the comment started
        rig.vm.reset();
        rig.clock.advance(TicketDetailViewModel::kFreshMs);
        QCOMPARE(rig.clock.pending(), std::size_t(0));
    }

    // The list's rows: marked from the comment until the ticket is opened or the session ends,
    // without loading the list again.
    void theListMarksTheRow()
    {
        Rig rig;
        TicketsViewModel list(rig.services());
        QAbstractItemModelTester tester(list.rowModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.setScope("mine");
        QTRY_COMPARE(shownState(list.state()), QStringLiteral("list"));
        const auto marked = [&list](qint64 id) { return cell(list.rowModel(), id, "newActivity").toBool(); };
        QVERIFY(!marked(5) && !marked(6));
        rig.server.clearRequests();

        rig.activity.commentArrived(6, 9);
        QVERIFY(marked(6));
        QVERIFY(!marked(5));
        QVERIFY(rig.server.requests().isEmpty());

        rig.activity.commentArrived(6, 10);
        rig.activity.commentArrived(5, 11);
        rig.activity.markSeen(6);  // what the ticket's page does when it opens
        QVERIFY(!marked(6));
        QVERIFY(marked(5));
        // A reload of the list keeps the mark.
        list.refresh();
        QTRY_VERIFY(!list.state()->refreshing());
        QVERIFY(marked(5));

        rig.activity.setUser(std::nullopt);  // signed out
        QVERIFY(!marked(5));
    }
};

QTEST_GUILESS_MAIN(TestLiveTicket)
#include "test_live_ticket.moc"
