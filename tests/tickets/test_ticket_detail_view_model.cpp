// What the detail page shows over a scripted server: the ticket's fields and the user's abilities,
// the thread, attachments, CC users, choices and agent notes as models kept by id, and the state
// of each thing it loads.
#include "api_rig.h"
#include "provider_wait.h"
#include "providers/auth_provider.h"
#include "providers/ticket_providers.h"
#include "providers/user_providers.h"
#include "screen_state.h"
#include "screens/tickets/ticket_detail_view_model.h"
#include "state/keyed_rows_model.h"
#include "state/option_list_model.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace corvane;

namespace {

const QByteArray kAdmin = R"({"id":1,"email":"giulia@corvane.it","name":"Giulia Bianchi","role":"ADMIN"})";
// Id 7 is the openedById of every ticket built below, and this user has no name.
const QByteArray kOpener = R"({"id":7,"email":"marco@cliente.it","role":"CUSTOMER"})";
// The choices tested below follow from these ids: 1 and 2 are the administrators who can be
// assigned, and with opener 7 and assignee 2 left out, 1 and 8 remain for CC.
const QByteArray kUsers = R"([
    {"id":1,"email":"giulia@corvane.it","name":"Giulia Bianchi","role":"ADMIN"},
    {"id":2,"email":"luca@corvane.it","name":"Luca Neri","role":"ADMIN"},
    {"id":7,"email":"marco@cliente.it","role":"CUSTOMER"},
    {"id":8,"email":"sara@cliente.it","name":"Sara","role":"CUSTOMER"}])";

// The media text goes into the array as raw JSON, so the default gives an empty list and several
// items need their own commas. Every comment is written by user 7, the opener.
QByteArray comment(qint64 id, const QString& body, const QString& media = {})
{
    return QStringLiteral(R"({"id":%1,"body":"%2","createdAt":"2024-03-07T10:00:00Z","userId":7,"media":[%3]})")
        .arg(id)
        .arg(body, media)
        .toUtf8();
}

// The extra text lands after the comments array and before the closing brace, so it has to start
// with a comma, as in ,"agentSkip":true.
QByteArray ticket(const QList<QByteArray>& comments, const QByteArray& extra = {})
{
    return R"({"id":5,"title":"Printer","status":"OPEN","createdAt":"2024-03-07T09:05:00Z","openedById":7,)"
           R"("assigneeId":2,"comments":[)"
        + comments.join(',') + "]" + extra + "}";
}

// The image is known by its type and has no name; the PDF has a name and no type.
const QByteArray kImage = R"({"id":11,"url":"http://files/a.png","type":"image/png"})";
const QByteArray kPdf = R"({"id":12,"url":"http://files/report.pdf","name":"report.pdf"})";

// `me` looking at ticket 5; the directory, the ticket and (for admins) the notes are loaded one
// after the other, so the script answers each in turn.
struct Rig : ApiRig {
    TicketProviders tickets{api};
    UserProviders users{api};
    AuthNotifier auth{storage};
    Watch usersWatch;
    Watch ticketWatch;
    Watch notesWatch;
    // Declared last and so destroyed first, while the providers and watches it was built over are
    // still alive.
    std::unique_ptr<TicketDetailViewModel> vm;

    // The notes answer is used only when the user is an administrator. It comes last, so a test
    // that scripts it has to pass the users answer too.
    Rig(const QByteArray& me, const QByteArray& ticketJson, FakeResponse users = FakeResponse::json(200, kUsers),
        FakeResponse notes = FakeResponse::json(200, "[]"))
    {
        // The role is found by searching the JSON text, so "ADMIN" must appear in upper case for
        // an administrator and nowhere in a customer's JSON.
        const bool admin = me.contains("ADMIN");
        // The login ends before anything is loaded, so the view model starts with the user already
        // known.
        runUntilDone(auth.login("tok", parseJson(me)));
        // Queued answers are handed out in order, so each one is queued just before the load that
        // takes it. Starting two loads together could give one the other's answer.
        server.enqueue(std::move(users));
        // The parameter hides the member of the same name, hence this->.
        usersWatch = watchSettled(this->users.users(QString()));
        server.enqueue(FakeResponse::json(200, ticketJson));
        ticketWatch = watchSettled(tickets.ticketDetail(5));
        if (admin) {
            server.enqueue(std::move(notes));
            notesWatch = watchSettled(tickets.agentNotes(5));
        }
        // The activity feed and the clock are left at their defaults; these tests use neither.
        const AppServices services{.api = &api, .auth = &auth, .tickets = &tickets, .users = &this->users};
        vm = std::make_unique<TicketDetailViewModel>(services);
        vm->setTicketId(5);
        // Forgets the requests of the set-up, so a test that looks at the first request, or
        // expects none, sees only what it caused itself.
        server.clearRequests();
    }

    // The answer is queued before the entry is invalidated, because invalidating starts the fetch
    // that takes it. On return the new ticket is in the models.
    void reload(const QByteArray& ticketJson)
    {
        server.enqueue(FakeResponse::json(200, ticketJson));
        tickets.ticketDetail(5).invalidate();
        runUntilDone(settled(&tickets.ticketDetail(5)));
    }
};

// Roles are looked up by the name QML would use. QHash::key gives 0 for a name the model lacks,
// which reads Qt::DisplayRole.
QVariant cell(const QAbstractItemModel* model, int row, const QByteArray& role)
{
    return model->index(row, 0).data(model->roleNames().key(role));
}

// Values are compared as text, so booleans come out as "true" or "false" and ids as digits.
QStringList column(const QAbstractItemModel* model, const QByteArray& role)
{
    QStringList out;
    for (int i = 0; i < model->rowCount(); ++i)
        out << cell(model, i, role).toString();
    return out;
}

// Each comment row exposes its attachments as a model of its own, passed as a QObject pointer. The
// result is null if the role holds anything else, and the caller does not own it.
KeyedRowsModel* commentMedia(const TicketDetailViewModel& vm, int row)
{
    return qobject_cast<KeyedRowsModel*>(cell(vm.comments(), row, "media").value<QObject*>());
}

using Tester = QAbstractItemModelTester;
// In this mode a broken model rule, such as a row count that disagrees with the signals, fails the
// running test.
constexpr auto kQtTest = QAbstractItemModelTester::FailureReportingMode::QtTest;

}  // namespace

// Each test builds its own rig, so no ticket, login or recorded request carries over from one to
// the next.
class TestTicketDetailViewModel : public QObject {
    Q_OBJECT

private slots:
    void whatTheTicketShows()
    {
        Rig rig(kOpener, ticket({}, R"(,"description":"Jammed","agentSkip":true,"ccUsers":[{"userId":8}])"));
        const TicketView* t = rig.vm->ticket();
        QCOMPARE(t->status(), QStringLiteral("OPEN"));
        QCOMPARE(t->description(), QStringLiteral("Jammed"));
        QCOMPARE(t->openedBy(), QStringLiteral("—"));  // the opener came as an id only
        QVERIFY(t->agentSkip());
        QCOMPARE(t->commentsLabel(), QStringLiteral("Comments (0)"));
        // The opener may delete and manage CC, nothing an administrator alone may do.
        const TicketAbilities* can = rig.vm->can();
        QVERIFY(can->remove() && can->moreMenu() && can->manageCc() && can->ccSection());
        QVERIFY(!can->rename() && !can->editStatus() && !can->toggleAgent() && !can->seeAgentNotes());
        // The CC entry holds only an id, so the row falls back to "User #8", although the loaded
        // directory knows user 8 as Sara.
        QCOMPARE(column(rig.vm->ccUsers(), "name"), QStringList{"User #8"});
        QCOMPARE(column(rig.vm->ccUsers(), "key"), QStringList{"8"});
    }

    void signingInAsAnotherUserChangesWhatTheyMayDo()
    {
        Rig rig(kOpener, ticket({comment(3, "Hi")}));
        QSignalSpy can(rig.vm->can(), &TicketAbilities::changed);
        QCOMPARE(cell(rig.vm->comments(), 0, "canEdit").toBool(), true);
        // User 8 is not the opener, the assignee or the comment's author, so every ability tied to
        // those relations goes away. The ticket is not reloaded for this.
        runUntilDone(rig.auth.login("tok", parseJson(R"({"id":8,"email":"sara@cliente.it","role":"CUSTOMER"})")));
        // The abilities switch together under a single signal, not one for each ability.
        QCOMPARE(can.count(), 1);
        QVERIFY(!rig.vm->can()->remove() && !rig.vm->can()->ccSection());
        QCOMPARE(cell(rig.vm->comments(), 0, "canEdit").toBool(), false);
    }

    // A reload changes the rows that changed, in place: the delegates of the others stay.
    void theThreadReloadsInPlace()
    {
        Rig rig(kOpener, ticket({comment(3, "First"), comment(4, "Second", kImage)}, ",\"media\":[" + kImage + "," + kPdf + "]"));
        Tester comments(rig.vm->comments(), kQtTest);
        Tester media(rig.vm->media(), kQtTest);
        QCOMPARE(column(rig.vm->comments(), "body"), (QStringList{"First", "Second"}));
        QCOMPARE(column(rig.vm->media(), "isImage"), (QStringList{"true", "false"}));
        // The index counts images only: the picture is 0 and the PDF gets -1, as it is not in the
        // "images" list.
        QCOMPARE(column(rig.vm->media(), "imageIndex"), (QStringList{"0", "-1"}));
        QCOMPARE(cell(rig.vm->media(), 0, "images").toStringList(), QStringList{"http://files/a.png"});
        // A comment without attachments still has a model, an empty one, so the view need not
        // handle null.
        QCOMPARE(commentMedia(*rig.vm, 0)->rowCount(), 0);
        // A QPointer, because the reload below removes this comment and its model; a plain pointer
        // would be left dangling and could not be checked.
        const QPointer<KeyedRowsModel> secondsMedia = commentMedia(*rig.vm, 1);
        QVERIFY(secondsMedia);
        QCOMPARE(column(secondsMedia, "url"), QStringList{"http://files/a.png"});

        // A persistent index follows its row through inserts and removals, but turns invalid when
        // the model is reset or the row is removed. It shows that row 3 was kept and not rebuilt.
        const QPersistentModelIndex first = rig.vm->comments()->index(0, 0);
        QSignalSpy reset(rig.vm->comments(), &QAbstractItemModel::modelReset);
        QSignalSpy changed(rig.vm->comments(), &QAbstractItemModel::dataChanged);
        QSignalSpy mediaReset(rig.vm->media(), &QAbstractItemModel::modelReset);
        // Comment 3 has a new body, 4 is gone and 5 is new, while the ticket's own attachments are
        // the same as before.
        rig.reload(ticket({comment(3, "First, edited"), comment(5, "Third", kPdf)}, ",\"media\":[" + kImage + "," + kPdf + "]"));

        QCOMPARE(column(rig.vm->comments(), "body"), (QStringList{"First, edited", "Third"}));
        QCOMPARE(column(rig.vm->comments(), "key"), (QStringList{"3", "5"}));
        QCOMPARE(reset.count(), 0);
        QVERIFY(first.isValid() && first.row() == 0);
        // Only comment 3 reports a data change; the removal of 4 and the arrival of 5 have signals
        // of their own. The third argument lists the changed roles, and it names the body alone,
        // so a delegate updates just that.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{rig.vm->comments()->roleNames().key("body")});
        QCOMPARE(mediaReset.count(), 0);
        QCOMPARE(column(commentMedia(*rig.vm, 1), "name"), QStringList{"report.pdf"});
        // Objects released with deleteLater go only when their DeferredDelete event is delivered,
        // and processEvents does not deliver it here. Without this call the pointer below would
        // still be set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!secondsMedia);  // gone with its comment
        QCOMPARE(rig.vm->ticket()->commentsLabel(), QStringLiteral("Comments (2)"));
    }

    void agentNotes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("bodies");
        // The rows keep the server's order, here newest first, and the second note shows that a
        // note may come without a kind.
        QTest::newRow("notes") << 200
                               << QByteArray(R"([{"id":2,"kind":"success","body":"Triaged","createdAt":"2024-03-07T09:06:00Z"},)"
                                             R"({"id":1,"body":"Queued","createdAt":"2024-03-07T09:05:30Z"}])")
                               << "list" << QStringList{"Triaged", "Queued"};
        QTest::newRow("none") << 200 << QByteArray("[]") << "empty" << QStringList{};
        QTest::newRow("failed") << 500 << QByteArray(R"({"error":"boom"})") << "error" << QStringList{};
    }
    void agentNotes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        QFETCH(QStringList, bodies);
        // The notes are settled before the view model exists, so the state can be read at once
        // without waiting.
        Rig rig(kAdmin, ticket({}), FakeResponse::json(200, kUsers), FakeResponse::json(status, body));
        Tester notes(rig.vm->notes(), kQtTest);
        QVERIFY(rig.vm->can()->seeAgentNotes());
        QCOMPARE(shownState(rig.vm->notesState()), shown);
        QCOMPARE(column(rig.vm->notes(), "body"), bodies);
    }

    void customersNeverAskForAgentNotes()
    {
        Rig rig(kOpener, ticket({}));
        // No answer is queued for this refresh: what counts is which paths are asked for, not what
        // comes back.
        rig.vm->refresh();
        runUntilDone(settled(&rig.tickets.ticketDetail(5)));
        for (const RecordedRequest& r : rig.server.requests())
            QVERIFY2(!r.path.contains("notes"), r.path.constData());
        // There is no entry behind the state at all, which differs from an administrator's notes
        // that loaded empty.
        QVERIFY(!rig.vm->notesState()->entry());
        QCOMPARE(rig.vm->notes()->rowCount(), 0);
    }

    void directoryState_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("assignees");
        // "Unassigned" is row 0 whether or not the directory loaded; the administrators follow it,
        // and customers are left out.
        QTest::newRow("loaded") << 200 << "list" << QStringList{"Unassigned", "Giulia Bianchi", "Luca Neri"};
        QTest::newRow("failed") << 500 << "error" << QStringList{"Unassigned"};
    }
    void directoryState()
    {
        QFETCH(int, status);
        QFETCH(QString, shown);
        QFETCH(QStringList, assignees);
        Rig rig(kAdmin, ticket({}), FakeResponse::json(status, status == 200 ? kUsers : R"({"error":"boom"})"));
        Tester options(rig.vm->assigneeOptions(), kQtTest);
        QCOMPARE(shownState(rig.vm->usersState()), shown);
        QCOMPARE(column(rig.vm->assigneeOptions(), "label"), assignees);
        // The ticket's assignee is 2 in both cases. When the directory failed there is no row for
        // that id, so the index falls back to 0.
        QCOMPARE(rig.vm->assigneeIndex(), status == 200 ? 2 : 0);  // Luca, when the directory is known
    }

    // A choice sends the id of the row picked, not its position.
    void choicesSendTheIdOfTheRow_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("request");
        // Row 0 has no user behind it, so the id is sent as an explicit null, which clears the
        // assignee.
        QTest::newRow("unassign") << "assignee" << 0 << QByteArray(R"(PATCH /api/tickets/5 {"assigneeId":null})");
        QTest::newRow("assign") << "assignee" << 1 << QByteArray(R"(PATCH /api/tickets/5 {"assigneeId":1})");
        // The list has three rows, 0 to 2, so index 3 names nobody and nothing may be sent.
        QTest::newRow("past the end") << "assignee" << 3 << QByteArray();
        // Neither the opener (7) nor the assignee (2) is offered for CC.
        QTest::newRow("copy") << "cc" << 1 << QByteArray(R"(POST /api/tickets/5/cc {"userId":8})");
        QTest::newRow("no such row") << "cc" << 2 << QByteArray();
    }
    void choicesSendTheIdOfTheRow()
    {
        QFETCH(QString, choice);
        QFETCH(int, index);
        QFETCH(QByteArray, request);
        Rig rig(kAdmin, ticket({}));
        Tester cc(rig.vm->ccOptions(), kQtTest);
        QCOMPARE(column(rig.vm->ccOptions(), "label"), (QStringList{"Giulia Bianchi", "Sara"}));
        // A change is followed by reloads, so a default answer serves them all without a script
        // for each.
        rig.server.setDefault(FakeResponse::json(200, "{}"));
        if (choice == u"assignee")
            rig.vm->chooseAssignee(index);
        else
            rig.vm->chooseCc(index);
        if (request.isEmpty()) {
            // Gives a request that was started by mistake the chance to go out before the check
            // that there is none.
            QCoreApplication::processEvents();
            QCOMPARE(rig.server.requests().size(), 0);
            return;
        }
        QTRY_VERIFY(!rig.server.requests().isEmpty());
        // The change comes first because the set-up's requests were cleared and the reloads start
        // only after it.
        const RecordedRequest sent = rig.server.requests().first();
        QCOMPARE(sent.method + ' ' + sent.path + ' ' + sent.body, request);
        // The reloads after the change end before the client goes.
        QTRY_VERIFY(std::any_of(rig.server.requests().begin(), rig.server.requests().end(),
                                [](const RecordedRequest& r) { return r.method == "GET" && r.path == "/api/tickets/5"; }));
        // An administrator's page reloads the notes as well as the ticket, so both have to settle
        // before the rig is destroyed.
        runUntilDone(settled(&rig.tickets.ticketDetail(5)));
        runUntilDone(settled(&rig.tickets.agentNotes(5)));
    }
};

QTEST_MAIN(TestTicketDetailViewModel)
#include "test_ticket_detail_view_model.moc"
