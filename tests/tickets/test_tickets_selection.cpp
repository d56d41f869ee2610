// An administrator's selection in the ticket list and the changes it makes to many tickets at
// once, against the real development server: which rows clicks and keys select, what survives a
// reload or a filter change, which tickets a change reaches (read back from the server), what it
// reports when some fail, and that the list loads again once. Where answers must wait, a
// scripted server holds them: how many requests are out at a time.

#include "api_rig.h"
#include "dev_server.h"
#include "net/api_exception.h"
#include "providers/ticket_providers.h"
#include "screen_state.h"
#include "screens/tickets/tickets_selection.h"
#include "screens/tickets/tickets_view_model.h"
#include "session/secret_store.h"
#include "session/storage.h"
#include "state/keyed_rows_model.h"
#include "support/json.h"
#include "ui/question_bridge.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;

namespace {

// A client signed in to the server as `email`, on a store of its own.
struct Session {
    QTemporaryDir dir;
    Storage storage{dir.path(), std::make_unique<FileSecretStore>(dir.filePath("token"))};
    ApiClient api;
    Json user;

    Session(DevServer& server, const QString& email)
        : api(server.baseUrl(), storage)
    {
        runUntilDone(api.requestLoginCode(email));
        const Json reply = runUntilDone(api.verifyLoginCode(email, server.latestCode(email)));
        runUntilDone(storage.saveToken(toQString(reply.at("token").get<std::string>())));
        user = reply.at("user");
    }
    qint64 userId() const { return user.at("id").get<qint64>(); }
    qint64 tenantId() const { return user.at("tenantId").get<qint64>(); }
};

// The ticket list as a screen holds it, over `api`, showing every status of scope "all".
struct List {
    TicketProviders providers;
    TicketsViewModel vm;
    QAbstractItemModelTester failuresTester;

    List(ApiClient& api, bool admin)
        : providers(api)
        , vm(AppServices{.api = &api, .tickets = &providers})
        , failuresTester(vm.selection()->failures())
    {
        vm.setIsAdmin(admin);
        vm.setScope(QStringLiteral("all"));
        vm.setStatus(QStringLiteral("all"));
    }
    // Waits until the current list is in and not loading again.
    bool loaded()
    {
        return QTest::qWaitFor([this] { return shownState(vm.state()) == u"list" && !vm.state()->loading(); }, 20000);
    }
    int loads() { return providers.tickets(vm.filter()).computeCount(); }
    TicketsSelection& selection() { return *vm.selection(); }
    int indexOf(qint64 id) const
    {
        const auto& rows = vm.rowModel()->rows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows.at(i).key == id)
                return i;
        return -1;
    }
    // The rows the views draw as selected.
    QList<qint64> shownSelected() const
    {
        QList<qint64> out;
        for (const auto& row : vm.rowModel()->rows())
            if (row.values.value(QStringLiteral("selected")).toBool())
                out << row.key;
        return out;
    }
    // Waits for the change to be done with and the reload it started to be in.
    bool settled()
    {
        return QTest::qWaitFor([this] { return !selection().busy(); }, 20000) && loaded();
    }
};

// Answers each question of `bridge` with `value` on a later turn of the loop, noting what was
// asked.
struct Answers {
    QList<std::pair<QString, QVariantMap>> asked;
    QMetaObject::Connection connection;
    Answers(QuestionBridge* bridge, QVariant value)
    {
        connection = QObject::connect(bridge, &QuestionBridge::asked, bridge,
                                      [this, bridge, value](int id, const QString& kind, const QVariantMap& args) {
                                          asked.append({kind, args});
                                          QTimer::singleShot(0, bridge, [bridge, id, value] { bridge->answer(id, value); });
                                      });
    }
    ~Answers() { QObject::disconnect(connection); }
};

QString field(const Json& ticket, const char* key)
{
    return toQString(ticket.at(key).get<std::string>());
}

QByteArray tenTickets()
{
    QByteArrayList rows;
    for (int id = 1; id <= 10; ++id)
        rows << QStringLiteral(R"({"id":%1,"title":"T%1","status":"OPEN","priority":"LOW","createdAt":"2024-03-07T09:00:00Z"})")
                    .arg(id)
                    .toUtf8();
    return R"({"tickets":[)" + rows.join(',') + "]}";
}

int sent(const ApiRig& rig, const QByteArray& method)
{
    int n = 0;
    for (const RecordedRequest& r : rig.server.requests())
        n += r.method == method;
    return n;
}

}  // namespace

class TestTicketsSelection : public QObject {
    Q_OBJECT

    std::unique_ptr<DevServer> server;
    std::unique_ptr<Session> admin;

    // A new ticket of tenant 1 as the admin, with the status and priority of "STATUS/PRIORITY".
    qint64 newTicket(const QString& shape, Session* as = nullptr, std::optional<qint64> tenant = 1)
    {
        static int made = 0;
        Session& who = as ? *as : *admin;
        NewTicket ticket;
        ticket.title = QStringLiteral("Selezione %1").arg(++made);
        ticket.tenantId = tenant;
        const QStringList parts = shape.split(u'/');
        ticket.priority = parts.value(1, QStringLiteral("MEDIUM"));
        const qint64 id = runUntilDone(who.api.createTicket(ticket)).at("id").get<qint64>();
        if (parts.value(0) != u"OPEN")
            runUntilDone(admin->api.updateTicket(id, Json{{"status", parts.value(0).toStdString()}}));
        return id;
    }
    // The ticket as the server holds it now; none once it is gone.
    std::optional<Json> onServer(qint64 id)
    {
        try {
            return runUntilDone(admin->api.getTicket(id));
        } catch (const ApiException& e) {
            if (e.statusCode() == 404)
                return std::nullopt;
            throw;
        }
    }

private slots:
    void initTestCase()
    {
        server = std::make_unique<DevServer>();
        QVERIFY(server->ok());
        admin = std::make_unique<Session>(*server, QStringLiteral("admin@corvane.it"));
    }
    void cleanupTestCase()
    {
        admin.reset();
        server.reset();
    }

    // Steps on rows of the list by position: "c3" Ctrl+click, "s3" Shift+click, "p3" a plain
    // click, "t3" Space on row 3, "a" Ctrl+A, "x" Escape.
    void clicksAndKeysSelect_data()
    {
        QTest::addColumn<bool>("isAdmin");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QList<int>>("selected");  // {-1}: every row
        QTest::newRow("ctrl adds and removes") << true << "c1 c3 c1" << QList<int>{3};
        QTest::newRow("shift reaches down from the anchor") << true << "c1 s4" << QList<int>{1, 2, 3, 4};
        QTest::newRow("shift reaches up from the anchor") << true << "c4 s1" << QList<int>{1, 2, 3, 4};
        QTest::newRow("shift keeps what was picked") << true << "c0 c3 s5" << QList<int>{0, 3, 4, 5};
        QTest::newRow("the last ctrl+click is the anchor") << true << "c5 c1 s2" << QList<int>{1, 2, 5};
        QTest::newRow("a row taken out still anchors") << true << "c2 c2 s4" << QList<int>{2, 3, 4};
        QTest::newRow("shift without an anchor picks one") << true << "s2" << QList<int>{2};
        QTest::newRow("shift twice without ctrl") << true << "s2 s4" << QList<int>{2, 3, 4};
        QTest::newRow("a plain click opens, selects nothing") << true << "c1 p2" << QList<int>{1};
        QTest::newRow("space toggles") << true << "t2 t3 t2" << QList<int>{3};
        QTest::newRow("ctrl+a takes every loaded row") << true << "c1 a" << QList<int>{-1};
        QTest::newRow("escape drops it all") << true << "c1 a x" << QList<int>{};
        QTest::newRow("a customer selects nothing") << false << "c1 s3 t2 a" << QList<int>{};
    }
    void clicksAndKeysSelect()
    {
        QFETCH(bool, isAdmin);
        QFETCH(QString, steps);
        QFETCH(QList<int>, selected);
        List list(admin->api, isAdmin);
        QVERIFY(list.loaded());
        const int rows = list.vm.rowModel()->rowCount();
        QVERIFY2(rows >= 6, "the demo desk lists more tickets than that");
        for (const QString& step : steps.split(u' ')) {
            const qint64 id = list.vm.idAt(step.mid(1).toInt());
            switch (step.at(0).toLatin1()) {
            case 'c': list.vm.clickRow(id, Qt::ControlModifier); break;
            case 's': list.vm.clickRow(id, Qt::ShiftModifier); break;
            case 'p': list.vm.clickRow(id, Qt::NoModifier); break;
            case 't': list.selection().toggle(id); break;
            case 'a': list.selection().selectAll(); break;
            case 'x': list.selection().clear(); break;
            }
        }
        QList<qint64> expected;
        for (int i = 0; i < rows; ++i)
            if (selected == QList<int>{-1} || selected.contains(i))
                expected << list.vm.idAt(i);
        QCOMPARE(list.selection().selectedIds(), expected);
        QCOMPARE(list.shownSelected(), expected);
        QCOMPARE(list.selection().countText(),
                 expected.size() == 1 ? QStringLiteral("1 selezionato") : QStringLiteral("%1 selezionati").arg(expected.size()));
    }

    void aFilterChangeClearsTheSelection()
    {
        List list(admin->api, true);
        QVERIFY(list.loaded());
        list.selection().selectAll();
        QVERIFY(list.selection().count() > 0);
        list.vm.setPriority(QStringLiteral("HIGH"));
        QCOMPARE(list.selection().count(), 0);
        QVERIFY(list.loaded());
        // Back on the first list (kept from before): nothing comes back selected.
        list.vm.setPriority(QString());
        QVERIFY(list.loaded());
        QCOMPARE(list.selection().count(), 0);
        QVERIFY(list.shownSelected().isEmpty());
    }

    // Another session deletes a selected ticket; the reload keeps the others selected.
    void aReloadDropsOnlyTicketsThatLeft()
    {
        const qint64 first = newTicket("OPEN/LOW");
        const qint64 gone = newTicket("OPEN/LOW");
        const qint64 last = newTicket("OPEN/LOW");
        List list(admin->api, true);
        QVERIFY(list.loaded());
        for (qint64 id : {first, gone, last})
            list.selection().toggle(id);
        Session other(*server, QStringLiteral("marco.bassi@corvane.it"));
        runUntilDone(other.api.deleteTicket(gone));
        const int loads = list.loads();
        list.vm.refresh();
        QVERIFY(QTest::qWaitFor([&] { return list.loads() > loads; }));
        QVERIFY(list.loaded());
        QCOMPARE(list.indexOf(gone), -1);
        const QList<qint64> kept = list.selection().selectedIds();
        QCOMPARE(QSet<qint64>(kept.begin(), kept.end()), (QSet<qint64>{first, last}));
        QCOMPARE(list.shownSelected(), kept);
    }

    // Tickets as "STATUS/PRIORITY"; the change sets `value` of `key` on all of them. A ticket
    // that already has it is not sent (its updatedAt stays), and with nothing sent nothing loads.
    void aChangeReachesOnlyTicketsThatDiffer_data()
    {
        QTest::addColumn<QString>("key");  // "status", "priority" or "delete"
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("tickets");
        QTest::addColumn<QString>("report");
        QTest::newRow("status") << "status" << "RESOLVED" << QStringList{"OPEN/HIGH", "RESOLVED/LOW", "IN_PROGRESS/LOW"}
                                << "2 ticket aggiornati, 1 invariato";
        QTest::newRow("priority") << "priority" << "LOW" << QStringList{"OPEN/HIGH", "OPEN/LOW", "CLOSED/LOW"}
                                  << "1 ticket aggiornato, 2 invariati";
        QTest::newRow("every one already so") << "status" << "CLOSED" << QStringList{"CLOSED/LOW", "CLOSED/HIGH"}
                                              << "0 ticket aggiornati, 2 invariati";
        QTest::newRow("delete") << "delete" << "" << QStringList{"OPEN/HIGH", "CLOSED/LOW", "OPEN/MEDIUM"}
                                << "3 ticket eliminati";
    }
    void aChangeReachesOnlyTicketsThatDiffer()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QStringList, tickets);
        QFETCH(QString, report);
        QList<qint64> ids;
        QHash<qint64, Json> before;
        for (const QString& shape : tickets) {
            ids << newTicket(shape);
            before.insert(ids.last(), *onServer(ids.last()));
        }
        List list(admin->api, true);
        QVERIFY(list.loaded());
        for (qint64 id : ids)
            list.selection().toggle(id);
        QCOMPARE(list.selection().count(), ids.size());
        const int loads = list.loads();

        Answers yes(list.selection().questions(), true);
        if (key == u"status")
            list.selection().changeStatus(value);
        else if (key == u"priority")
            list.selection().changePriority(value);
        else
            list.selection().deleteSelected();
        QVERIFY(QTest::qWaitFor([&] { return !list.selection().resultText().isEmpty(); }, 20000));
        QVERIFY(list.settled());

        QCOMPARE(list.selection().resultText(), report);
        QCOMPARE(list.selection().failures()->rowCount(), 0);
        QCOMPARE(list.selection().count(), 0);
        bool sent = false;
        for (qint64 id : ids) {
            const std::optional<Json> now = onServer(id);
            const Json& was = before.value(id);
            if (key == u"delete") {
                QVERIFY2(!now, "deleted");
                sent = true;
                continue;
            }
            QVERIFY(now);
            QCOMPARE(field(*now, key.toLatin1()), value);
            const bool differed = field(was, key.toLatin1()) != value;
            QCOMPARE(field(*now, "updatedAt") != field(was, "updatedAt"), differed);
            sent |= differed;
        }
        QCOMPARE(list.loads(), loads + (sent ? 1 : 0));
        if (key == u"delete") {
            QCOMPARE(yes.asked.size(), 1);
            QCOMPARE(yes.asked.first().first, QStringLiteral("confirm"));
            QCOMPARE(yes.asked.first().second.value("title").toString(), QStringLiteral("Eliminare 3 ticket?"));
            QCOMPARE(yes.asked.first().second.value("message").toString().count(u'\n'), 2);
        }
    }

    // Failures are the server's: a ticket another session deleted first, or a session the
    // server no longer takes for staff (a role taken away while the list was open). Each failed
    // ticket is named with the server's reason; those still listed stay selected for another
    // try, the others leave the selection; the list loads again once.
    void failuresAreReportedAndStaySelected_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("reason");
        QTest::newRow("deleted meanwhile") << "admin" << "status" << "2 ticket aggiornati, 1 non riuscito" << "Ticket not found";
        QTest::newRow("customer changes") << "customer" << "status" << "0 ticket aggiornati, 2 non riusciti" << "Forbidden";
        QTest::newRow("customer deletes") << "customer" << "delete" << "1 ticket eliminato, 1 non riuscito" << "Forbidden";
    }
    void failuresAreReportedAndStaySelected()
    {
        QFETCH(QString, who);
        QFETCH(QString, key);
        QFETCH(QString, report);
        QFETCH(QString, reason);
        std::unique_ptr<Session> customer;
        QList<qint64> ids;
        QList<qint64> failing;
        if (who == u"admin") {
            ids = {newTicket("OPEN/LOW"), newTicket("OPEN/LOW"), newTicket("OPEN/LOW")};
            failing = {ids.at(1)};
        } else {
            // Anna may delete the ticket she opened, not the one she is only copied on.
            customer = std::make_unique<Session>(*server, QStringLiteral("anna.conti@acme.example"));
            const qint64 own = newTicket("OPEN/LOW", customer.get(), std::nullopt);
            const qint64 copied = newTicket("OPEN/LOW", nullptr, customer->tenantId());
            runUntilDone(admin->api.addTicketCC(copied, customer->userId()));
            ids = {own, copied};
            failing = key == u"delete" ? QList<qint64>{copied} : ids;
        }
        QHash<qint64, QString> titles;
        for (qint64 id : ids)
            titles.insert(id, QStringLiteral("#%1 · ").arg(id) + field(*onServer(id), "title"));
        List list(customer ? customer->api : admin->api, true);
        QVERIFY(list.loaded());
        for (qint64 id : ids) {
            QVERIFY(list.indexOf(id) >= 0);
            list.selection().toggle(id);
        }
        // Failures are named in the list's order, whatever order the answers come in.
        std::sort(failing.begin(), failing.end(), [&](qint64 a, qint64 b) { return list.indexOf(a) < list.indexOf(b); });
        if (who == u"admin") {
            Session other(*server, QStringLiteral("marco.bassi@corvane.it"));
            runUntilDone(other.api.deleteTicket(ids.at(1)));
        }
        const int loads = list.loads();

        Answers yes(list.selection().questions(), true);
        if (key == u"status")
            list.selection().changeStatus(QStringLiteral("CLOSED"));
        else
            list.selection().deleteSelected();
        QVERIFY(QTest::qWaitFor([&] { return !list.selection().resultText().isEmpty(); }, 20000));
        QVERIFY(list.settled());

        QCOMPARE(list.selection().resultText(), report);
        QStringList named;
        for (const auto& row : list.selection().failures()->rows()) {
            QCOMPARE(row.values.value("reason").toString(), reason);
            named << row.values.value("label").toString();
        }
        QStringList expectedNames;
        for (qint64 id : failing)
            expectedNames << titles.value(id);
        QCOMPARE(named, expectedNames);
        QCOMPARE(list.loads(), loads + 1);

        QList<qint64> stillSelected;
        for (qint64 id : failing)
            if (list.indexOf(id) >= 0)
                stillSelected << id;
        QCOMPARE(list.selection().selectedIds(), stillSelected);
        for (qint64 id : ids) {
            const std::optional<Json> now = onServer(id);
            if (failing.contains(id))
                QVERIFY(!now || field(*now, "status") == u"OPEN");
            else if (key == u"delete")
                QVERIFY(!now);
            else
                QCOMPARE(field(*now, "status"), QStringLiteral("CLOSED"));
        }
    }

    // Over a scripted server whose answers to changes take a while: how many requests are out
    // at once, and that nothing is sent twice.
    void aFewRequestsAtATimeAndNothingTwice()
    {
        ApiRig rig;
        TicketProviders providers(rig.api);
        TicketsViewModel vm(AppServices{.api = &rig.api, .tickets = &providers});
        rig.server.route("GET", "/api/tickets", FakeResponse::json(200, tenTickets()));
        FakeResponse slow = FakeResponse::json(200, R"({"id":1})");
        slow.delayMs = 200;
        for (int id = 1; id <= 10; ++id)
            rig.server.route("PATCH", "/api/tickets/" + QByteArray::number(id), slow);
        vm.setIsAdmin(true);
        vm.setScope(QStringLiteral("all"));
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("list"));
        TicketsSelection& selection = *vm.selection();
        selection.selectAll();

        // Out at the moment each request arrives: sent so far, less those answered.
        int received = 0;
        int most = 0;
        connect(&rig.server, &FakeHttpServer::requestReceived, this, [&] {
            if (rig.server.requests().constLast().method == "PATCH")
                most = std::max(most, ++received - selection.answered());
        });
        selection.changeStatus(QStringLiteral("CLOSED"));
        QVERIFY(selection.busy());
        // While it runs, the actions do nothing.
        selection.changeStatus(QStringLiteral("RESOLVED"));
        selection.changePriority(QStringLiteral("HIGH"));
        selection.pickStatus();
        selection.deleteSelected();
        QCOMPARE(selection.questions()->openQuestions(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!selection.busy(), 20000);

        QCOMPARE(sent(rig, "PATCH"), 10);
        QCOMPARE(sent(rig, "DELETE"), 0);
        for (const RecordedRequest& r : rig.server.requests())
            if (r.method == "PATCH")
                QCOMPARE(r.body, QByteArray(R"({"status":"CLOSED"})"));
        QVERIFY2(most <= TicketsSelection::kMaxInFlight, qPrintable(QString::number(most)));
        QVERIFY2(most > 1, "the requests go out side by side");
        QCOMPARE(selection.resultText(), QStringLiteral("10 ticket aggiornati"));
    }

    // A dismissed choice or a refused confirmation sends nothing; the choice opens on the value
    // the selected tickets share.
    void questionsComeBeforeAnyRequest()
    {
        ApiRig rig;
        TicketProviders providers(rig.api);
        TicketsViewModel vm(AppServices{.api = &rig.api, .tickets = &providers});
        rig.server.route("GET", "/api/tickets", FakeResponse::json(200, tenTickets()));
        vm.setIsAdmin(true);
        vm.setScope(QStringLiteral("all"));
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("list"));
        TicketsSelection& selection = *vm.selection();
        selection.toggle(3);
        selection.toggle(4);
        const int before = int(rig.server.requests().size());

        {
            Answers none(selection.questions(), QVariant());
            selection.pickStatus();
            QTRY_COMPARE(none.asked.size(), 1);
            QTRY_COMPARE(selection.questions()->openQuestions(), 0);
            const QVariantMap args = none.asked.first().second;
            QCOMPARE(none.asked.first().first, QStringLiteral("choose"));
            QCOMPARE(args.value("current").toString(), QStringLiteral("OPEN"));
            QStringList values;
            for (const QVariant& option : args.value("options").toList())
                values << option.toMap().value("value").toString();
            QCOMPARE(values, (QStringList{"OPEN", "IN_PROGRESS", "RESOLVED", "CLOSED"}));
        }
        {
            Answers no(selection.questions(), false);
            selection.deleteSelected();
            QTRY_COMPARE(no.asked.size(), 1);
            QTRY_COMPARE(selection.questions()->openQuestions(), 0);
            QCOMPARE(no.asked.first().second.value("message").toString(), QStringLiteral("#3 · T3\n#4 · T4"));
        }
        QCoreApplication::processEvents();
        QCOMPARE(int(rig.server.requests().size()), before);
        QVERIFY(!selection.busy());
        QCOMPARE(selection.count(), 2);
    }
};

QTEST_MAIN(TestTicketsSelection)

#include "test_tickets_selection.moc"
