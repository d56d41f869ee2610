// The detail view model's actions over real HTTP to a scripted server: posting, editing and
// deleting comments (with the reopen question on finished tickets), the review invitation after a
// status change, CC changes, copying links, and deleting the ticket.

#include "api_rig.h"
#include "providers/auth_provider.h"
#include "config.h"
#include "provider_wait.h"
#include "routing/router.h"
#include "screens/tickets/ticket_detail_view_model.h"
#include "providers/ticket_providers.h"
#include "providers/user_providers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

using namespace corvane;

namespace {

// Answers the page's questions as a user would, on a later turn of the event loop, and records
// what was asked.
struct ScriptedAnswers {
    std::optional<QString> reopenAnswer;  // "post", "reopen", none: "Cancel"
    bool confirmAnswer = false;
    std::optional<QString> promptAnswer;  // none: "Cancel"
    int reopenAsked = 0;
    int reviews = 0;
    QStringList prompts;  // the titles of the prompts and confirmations
    // Receiver of the connection made in answer(). As the last member it is destroyed first, which
    // cuts the connection before the fields the handler writes to are gone.
    QObject context;

    // The handler reads the answer fields when a question arrives, not when it is connected. A
    // test can therefore set them after the rig is built, and change them between two actions on
    // the same rig.
    void answer(QuestionBridge* bridge)
    {
        QObject::connect(bridge, &QuestionBridge::asked, &context, [this, bridge](int id, const QString& kind,
                                                                                   const QVariantMap& args) {
            // Stays invalid for a cancelled prompt or reopen question, and for a review
            // invitation, which is counted but carries no answer.
            QVariant value;
            if (kind == u"prompt") {
                prompts << args.value("title").toString();
                // An invalid value means "Cancel" and differs from an empty string, which means
                // the user confirmed an emptied field.
                value = promptAnswer ? QVariant(*promptAnswer) : QVariant();
            } else if (kind == u"confirm") {
                prompts << args.value("title").toString();
                value = confirmAnswer;
            } else if (kind == u"reopen") {
                ++reopenAsked;
                value = reopenAnswer ? QVariant(*reopenAnswer) : QVariant();
            } else if (kind == u"review") {
                ++reviews;
            }
            // Queued, so the answer arrives after the code that emitted the question has returned.
            // The id and value are captured by copy because the handler's locals are gone by then.
            // The bridge is the receiver, so the call is dropped if the bridge is destroyed first.
            QMetaObject::invokeMethod(
                bridge, [bridge, id, value] { bridge->answer(id, value); }, Qt::QueuedConnection);
        });
    }
};

// The fixed values matter to the tests: the opener 7 is the user signed in by the rig, and
// "Printer" is the title that the rename rows compare with. No assignee is given.
QByteArray ticketJson(const QString& status)
{
    return QStringLiteral(R"({"id":5,"title":"Printer","status":"%1","createdAt":"2024-03-07T09:05:00Z",)"
                          R"("openedById":7,"comments":[]})")
        .arg(status)
        .toUtf8();
}

// One signed-in customer (the ticket's opener) looking at ticket 5 in the given status.
struct Rig : ApiRig {
    TicketProviders tickets{api};
    UserProviders users{api};
    AuthNotifier auth{storage};
    Router router;
    ScriptedAnswers answers;
    Watch usersWatch;
    Watch ticketWatch;
    // Built last in the constructor, once the ticket and users are loaded. It is declared after
    // the providers, router and answers, so it is destroyed before them.
    std::unique_ptr<TicketDetailViewModel> vm;
    QStringList messages;

    explicit Rig(const QString& status)
    {
        // The login has to finish first, since the next line reads the signed-in user from it. Id
        // 7 makes this customer the opener of the ticket in ticketJson().
        runUntilDone(auth.login("tok", parseJson(R"({"id":7,"email":"marco@cliente.it","role":"CUSTOMER"})")));
        router.setAuth(false, auth.value().value());
        router.start();
        // The list lies under the ticket in the history, so the delete test has a page to return
        // to and a back entry that must disappear.
        router.go("/tickets?scope=all");
        router.push("/tickets/5");
        // Loaded one after the other, so the script answers each in turn.
        server.enqueue(FakeResponse::json(200, R"({"users":[]})"));
        usersWatch = watchSettled(users.users(QString()));
        // From here on a request without a queued answer gets this ticket. A reload after a change
        // therefore succeeds, but still shows the original status and title.
        server.setDefault(FakeResponse::json(200, ticketJson(status)));
        ticketWatch = watchSettled(tickets.ticketDetail(5));
        const AppServices services{.api = &api, .auth = &auth, .router = &router, .tickets = &tickets, .users = &users};
        vm = std::make_unique<TicketDetailViewModel>(services);
        // Connected once, before a test can trigger a question; what gets answered is decided
        // later through the fields of answers.
        answers.answer(vm->questions());
        vm->setTicketId(5);
        // Errors get the prefix "red: ", so a single list comparison checks the text, the order
        // and whether each message was shown as an error.
        QObject::connect(vm.get(), &TicketDetailViewModel::message,
                         [this](const QString& text, bool error) { messages << (error ? "red: " : "") + text; });
        // Drops the requests of the setup, so the tests count only what their own action sent.
        server.clearRequests();
    }

    // The reload after a change must end before the client goes: a reply still running when
    // the ApiClient is destroyed is not safe to cancel afterwards.
    ~Rig() { runUntilDone(settled(&tickets.ticketDetail(5))); }

    // How often the page fetched its ticket again, once a reload it started has ended.
    int ticketReloads()
    {
        // Waits first, because a reload runs on after the action that started it and might not be
        // in the server's list yet.
        runUntilDone(settled(&tickets.ticketDetail(5)));
        int n = 0;
        // Adds 1 for each match. The path must be equal, not just begin the same way, so requests
        // to the ticket's comments or CC list do not count.
        for (const auto& r : server.requests())
            n += r.method == "GET" && r.path == "/api/tickets/5";
        return n;
    }

    // Copies the matching requests in the order they were recorded, so index 0 is the first one
    // since the rig was built.
    QList<RecordedRequest> sent(const QByteArray& method) const
    {
        QList<RecordedRequest> out;
        for (const auto& r : server.requests())
            if (r.method == method)
                out << r;
        return out;
    }
};

}  // namespace

class TestCommentActions : public QObject {
    Q_OBJECT
private slots:
    void addComment_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<QString>>("answer");  // to the reopen question
        QTest::addColumn<QByteArray>("reply");  // empty: nothing may be sent
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("composerAfter");

        // A typed empty optional: QTest checks each value against its column's type, and a bare
        // std::nullopt would not match.
        const std::optional<QString> none;
        // The ticket is closed, yet no question is expected: blank text is rejected before the
        // reopen question comes up. The composer keeps the spaces and line break exactly as typed.
        QTest::newRow("blank text") << "CLOSED" << "  \n " << none << QByteArray() << false << QByteArray() << ""
                                    << "  \n ";
        // The surrounding spaces are trimmed from what is sent, and the composer is emptied after
        // success.
        QTest::newRow("open: posted without asking")
            << "OPEN" << " Hello " << none << QByteArray(R"({"reopened":false})") << false
            << QByteArray(R"({"body":"Hello"})") << "Comment added" << "";
        // The message follows the server's reply and not the request: nothing asked for a
        // reopening here, but the reply says it happened.
        QTest::newRow("open: the server reopened anyway")
            << "OPEN" << "Hello" << none << QByteArray(R"({"reopened":true})") << false
            << QByteArray(R"({"body":"Hello"})") << "Ticket reopened and comment added" << "";
        // Both finished states must behave alike, so each gets the same three rows, one for each
        // way to answer the question.
        for (const char* finished : {"RESOLVED", "CLOSED"}) {
            const QString s = QString::fromLatin1(finished);
            QTest::addRow("%s: cancel keeps the text", finished)
                << s << "Hello" << none << QByteArray() << true << QByteArray() << "" << "Hello";
            // Declining to reopen leaves the "reopen" key out of the body altogether; it is not
            // sent as false.
            QTest::addRow("%s: post without reopening", finished)
                << s << "Hello" << std::optional<QString>("post") << QByteArray(R"({"reopened":false})") << true
                << QByteArray(R"({"body":"Hello"})") << "Comment added" << "";
            QTest::addRow("%s: reopen and post", finished)
                << s << "Hello" << std::optional<QString>("reopen") << QByteArray(R"({"reopened":true})") << true
                << QByteArray(R"({"body":"Hello","reopen":true})") << "Ticket reopened and comment added" << "";
        }
        // The reply holds the string "true". It does not count as a reopening, although the user
        // asked for one and the request carried the flag.
        QTest::newRow("reopened only when the answer is the JSON true")
            << "CLOSED" << "Hello" << std::optional<QString>("reopen") << QByteArray(R"({"reopened":"true"})") << true
            << QByteArray(R"({"body":"Hello","reopen":true})") << "Comment added" << "";
    }
    void addComment()
    {
        QFETCH(QString, status);
        QFETCH(QString, typed);
        QFETCH(std::optional<QString>, answer);
        QFETCH(QByteArray, reply);
        QFETCH(bool, asked);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(QString, composerAfter);

        Rig rig(status);
        rig.answers.reopenAnswer = answer;
        rig.vm->setComposerText(typed);
        // Queued only when a POST is expected, and before the action starts. In the other rows an
        // unexpected POST would get the default ticket and be caught by the count below.
        if (!reply.isEmpty())
            rig.server.enqueue(FakeResponse::json(200, reply));
        // Keeps the event loop running until the action ends, which also lets the queued answer to
        // the reopen question through.
        runUntilDone(rig.vm->addComment());

        QCOMPARE(rig.answers.reopenAsked, asked ? 1 : 0);
        const auto posts = rig.sent("POST");
        // Answering the question must lead to one POST, not two. An empty expected body stands for
        // no POST at all, and then there is no element 0 to look at.
        QCOMPARE(posts.size(), body.isEmpty() ? 0 : 1);
        if (!body.isEmpty()) {
            QCOMPARE(posts[0].path, QByteArray("/api/tickets/5/comments"));
            // Compared as bytes, so the order of the keys counts as well: "body" before "reopen".
            QCOMPARE(posts[0].body, body);
        }
        QCOMPARE(rig.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(rig.vm->composerText(), composerAfter);
        // Holds for each way out, including blank text and a cancelled question; a flag left set
        // would show the page as still posting.
        QVERIFY(!rig.vm->posting());
    }

    void failedCommentKeepsTheTextAndSaysWhy()
    {
        Rig rig("OPEN");
        // The text is set before the refusal so the test can tell that it survives: the user must
        // be able to try again without typing it anew.
        rig.vm->setComposerText("Hello");
        rig.server.enqueue(FakeResponse::json(403, R"({"error":"Forbidden"})"));
        runUntilDone(rig.vm->addComment());
        // The message joins the status code and the "error" field of the reply.
        QCOMPARE(rig.messages, QStringList{"red: ApiException(403): Forbidden"});
        QCOMPARE(rig.vm->composerText(), QString("Hello"));
        QVERIFY(!rig.vm->posting());
        QCOMPARE(rig.sent("GET").size(), 0);  // not reloaded after a failure
    }

    void editAndDeleteComment_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<std::optional<QString>>("promptAnswer");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("replyStatus");
        QTest::addColumn<QByteArray>("request");  // method, path and body; empty: nothing sent
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("reloaded");
        const std::optional<QString> none;
        // Ends in a space because the test joins method, path and body with single spaces. A
        // DELETE has no body, so its expected text ends in that space too.
        const QByteArray edit = "PATCH /api/tickets/5/comments/3 ";
        QTest::newRow("edit: cancelled") << "edit" << none << false << 200 << QByteArray() << "" << false;
        // A confirmed but blank text is treated like a cancelled edit: no request and no message.
        QTest::newRow("edit: emptied") << "edit" << std::optional<QString>(" \n ") << false << 200 << QByteArray() << "" << false;
        // " Old text\n" trims to "Old text", the very text handed to editComment(), so there is
        // nothing to change.
        QTest::newRow("edit: unchanged after trimming")
            << "edit" << std::optional<QString>(" Old text\n") << false << 200 << QByteArray() << "" << false;
        // The new text is trimmed before it is sent, and a successful edit makes the page fetch
        // its ticket again.
        QTest::newRow("edit: new text")
            << "edit" << std::optional<QString>("  New text ") << false << 200 << edit + R"({"body":"New text"})"
            << "Comment updated" << true;
        // The request does go out, but the refusal gives an error message and no reload.
        QTest::newRow("edit: refused") << "edit" << std::optional<QString>("New text") << false << 403
                                       << edit + R"({"body":"New text"})" << "red: ApiException(403): Boom" << false;
        // The prompt answer plays no part in the delete rows, just as the confirmation plays none
        // in the edit rows.
        QTest::newRow("delete: not confirmed") << "delete" << none << false << 200 << QByteArray() << "" << false;
        QTest::newRow("delete: confirmed") << "delete" << none << true << 200
                                           << QByteArray("DELETE /api/tickets/5/comments/3 ") << "Comment deleted" << true;
        QTest::newRow("delete: failed") << "delete" << none << true << 500
                                        << QByteArray("DELETE /api/tickets/5/comments/3 ") << "red: ApiException(500): Boom"
                                        << false;
    }
    void editAndDeleteComment()
    {
        QFETCH(QString, action);
        QFETCH(std::optional<QString>, promptAnswer);
        QFETCH(bool, confirmed);
        QFETCH(int, replyStatus);
        QFETCH(QByteArray, request);
        QFETCH(QString, message);
        QFETCH(bool, reloaded);

        Rig rig("OPEN");
        rig.answers.promptAnswer = promptAnswer;
        rig.answers.confirmAnswer = confirmed;
        // Rows that send nothing leave this answer unused. For the others it is taken by the
        // change itself, and the reload that follows gets the default ticket.
        rig.server.enqueue(FakeResponse::json(replyStatus, replyStatus == 200 ? "{}" : R"({"error":"Boom"})"));
        if (action == u"edit")
            runUntilDone(rig.vm->editComment(3, QStringLiteral("Old text")));
        else
            runUntilDone(rig.vm->deleteComment(3));

        // The question is expected in all rows, even those where nothing is sent afterwards, and
        // it must be asked exactly once.
        QCOMPARE(rig.answers.prompts, QStringList{action == u"edit" ? "Edit comment" : "Delete comment"});
        QList<QByteArray> changes;
        // Gathers whatever is not a GET, so a stray request of another kind fails the comparison
        // too. Reloads are counted separately at the end.
        for (const RecordedRequest& r : rig.server.requests())
            if (r.method != "GET")
                changes << r.method + ' ' + r.path + ' ' + r.body;
        QCOMPARE(changes, request.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{request});
        QCOMPARE(rig.messages, message.isEmpty() ? QStringList() : QStringList{message});
        // Comes last because ticketReloads() waits for a running reload before it counts.
        QCOMPARE(rig.ticketReloads(), reloaded ? 1 : 0);
    }

    void ccChanges_data()
    {
        QTest::addColumn<bool>("add");
        QTest::addColumn<int>("replyStatus");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("message");
        // Adding carries the user id in a JSON body.
        QTest::newRow("added") << true << 200 << QByteArray(R"(POST /api/tickets/5/cc {"userId":8})") << "User added to CC";
        // Removing carries the id in the query and has no body, hence the trailing space.
        QTest::newRow("removed") << false << 200 << QByteArray("DELETE /api/tickets/5/cc?userId=8 ") << "User removed from CC";
        // A failed CC change says only what went wrong, without a prefix.
        QTest::newRow("add refused") << true << 409 << QByteArray(R"(POST /api/tickets/5/cc {"userId":8})")
                                     << "red: ApiException(409): Boom";
        QTest::newRow("remove failed") << false << 500 << QByteArray("DELETE /api/tickets/5/cc?userId=8 ")
                                       << "red: ApiException(500): Boom";
    }
    void ccChanges()
    {
        QFETCH(bool, add);
        QFETCH(int, replyStatus);
        QFETCH(QByteArray, request);
        QFETCH(QString, message);
        Rig rig("OPEN");
        rig.server.enqueue(FakeResponse::json(replyStatus, replyStatus == 200 ? "{}" : R"({"error":"Boom"})"));
        runUntilDone(add ? rig.vm->addCc(8) : rig.vm->removeCc(8));
        // The change is sent before any reload, so it is the first request. value(0) gives an
        // empty record when nothing was sent, and the comparison then fails instead of reading
        // past the end.
        const RecordedRequest sent = rig.server.requests().value(0);
        // The query is recorded apart from the path, so the "?" is put back: "/api/tickets/5/cc"
        // and "userId=8" become "/api/tickets/5/cc?userId=8".
        QCOMPARE(sent.method + ' ' + sent.path + (sent.query.isEmpty() ? "" : "?" + sent.query) + ' ' + sent.body, request);
        QCOMPARE(rig.messages, QStringList{message});
        QCOMPARE(rig.ticketReloads(), replyStatus == 200 ? 1 : 0);
    }

    void copyingPutsTheLinkOnTheClipboard()
    {
        Rig rig("OPEN");
        rig.vm->copyLink(QStringLiteral("http://127.0.0.1/files/ab12-report.pdf"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("http://127.0.0.1/files/ab12-report.pdf"));
        // Overwrites the attachment link copied before, so the next comparison cannot pass on the
        // old text.
        rig.vm->copyReviewLink();
        QCOMPARE(QGuiApplication::clipboard()->text(), config::reviewUrl());
        // With an empty address the comparison above could pass on an empty clipboard.
        QVERIFY(!config::reviewUrl().isEmpty());
        // The extra parentheses keep the macro from splitting the list at its comma. Neither entry
        // has the "red: " prefix, so both were shown as ordinary messages.
        QCOMPARE(rig.messages, (QStringList{"Attachment link copied to clipboard", "Review link copied to clipboard"}));
    }

    void reviewInvitation_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("replyStatus");
        QTest::addColumn<int>("reviews");
        QTest::addColumn<QString>("message");
        // Closing an open ticket invites a review once, and the successful change itself gives no
        // message.
        QTest::newRow("open to closed") << "OPEN" << "CLOSED" << 200 << 1 << "";
        // The target status alone does not decide: from RESOLVED to CLOSED there is no invitation.
        QTest::newRow("resolved to closed") << "RESOLVED" << "CLOSED" << 200 << 0 << "";
        // The invitation depends on the server accepting the change. Unlike a comment or CC
        // failure, this message starts with "Update failed: ".
        QTest::newRow("failed change") << "OPEN" << "CLOSED" << 500 << 0
                                       << "red: Update failed: ApiException(500): Boom";
    }
    void reviewInvitation()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, replyStatus);
        QFETCH(int, reviews);
        QFETCH(QString, message);
        Rig rig(from);
        rig.server.enqueue(FakeResponse::json(replyStatus, replyStatus == 200 ? "{}" : R"({"error":"Boom"})"));
        Json changes = Json::object();
        changes["status"] = to.toStdString();
        runUntilDone(rig.vm->updateTicket(changes));
        QCOMPARE(rig.answers.reviews, reviews);
        QCOMPARE(rig.messages, message.isEmpty() ? QStringList() : QStringList{message});
        const auto patches = rig.sent("PATCH");
        QCOMPARE(patches.size(), 1);
        // The changes go to the server as they were passed in, with no key added or dropped.
        QCOMPARE(patches[0].body, QByteArray(dumpJson(changes)));
    }

    void renameSendsOnlyARealChange_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QByteArray>("body");
        // An empty expected body means that no PATCH may be sent.
        QTest::newRow("cancel") << std::optional<QString>() << QByteArray();
        QTest::newRow("spaces") << std::optional<QString>("   ") << QByteArray();
        // "Printer " trims to the title the ticket already has.
        QTest::newRow("same title") << std::optional<QString>("Printer ") << QByteArray();
        QTest::newRow("new title") << std::optional<QString>(" Scanner ") << QByteArray(R"({"title":"Scanner"})");
    }
    void renameSendsOnlyARealChange()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QByteArray, body);
        Rig rig("OPEN");
        rig.answers.promptAnswer = answer;
        // No answer is queued, so a PATCH gets the default ticket with its old title. The test
        // therefore looks only at what was sent.
        runUntilDone(rig.vm->renameTitle());
        QCOMPARE(rig.answers.prompts, QStringList{"Rename ticket"});
        const auto patches = rig.sent("PATCH");
        QCOMPARE(patches.size(), body.isEmpty() ? 0 : 1);
        if (!body.isEmpty())
            QCOMPARE(patches[0].body, body);
    }

    void deleteAsksThenReturnsToTheList()
    {
        Rig rig("OPEN");
        // confirmAnswer is still false here, so the first attempt is turned down and must leave
        // both the ticket and the page alone.
        runUntilDone(rig.vm->deleteTicket());  // "Cancel"
        QCOMPARE(rig.sent("DELETE").size(), 0);
        QCOMPARE(rig.router.location(), QString("/tickets/5"));

        // The same rig goes on, which also shows that a cancelled attempt does not block the next
        // one.
        rig.answers.confirmAnswer = true;
        rig.server.enqueue(FakeResponse::json(200, "{}"));
        runUntilDone(rig.vm->deleteTicket());
        QCOMPARE(rig.sent("DELETE").size(), 1);
        QCOMPARE(rig.messages, QStringList{"Ticket deleted"});
        // The list is opened without the scope query that the rig started with.
        QCOMPARE(rig.router.location(), QString("/tickets"));
        // No entry is left to go back to, so the user cannot return to the page of the deleted
        // ticket.
        QVERIFY(!rig.router.canGoBack());
    }

    void refusedChangeRereadsTheControls_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("agent") << "agentSkip" << QVariant(true);
        // Stored as qint64 so the test can tell from the stored type that this value becomes a
        // JSON number.
        QTest::newRow("assignee") << "assigneeId" << QVariant(qint64(3));
    }
    void refusedChangeRereadsTheControls()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        Rig rig("OPEN");
        // A copy, taken before the change, to compare with after the refusal.
        const TicketView::Fields before = rig.vm->ticket()->fields();
        const int indexBefore = rig.vm->assigneeIndex();
        // Both spies are set up after the rig has loaded the ticket, so the signals of the first
        // load are not counted.
        QSignalSpy ticket(rig.vm->ticket(), &TicketView::changed);
        QSignalSpy assignee(rig.vm.get(), &TicketDetailViewModel::assigneeChanged);
        rig.server.enqueue(FakeResponse::json(500, R"({"error":"boom"})"));
        Json changes = Json::object();
        // The type held in the variant picks the JSON type: QVariant(true) becomes true and
        // QVariant(qint64(3)) becomes 3.
        changes[key.toStdString()] = value.typeId() == QMetaType::Bool ? Json(value.toBool()) : Json(value.toLongLong());
        runUntilDone(rig.vm->updateTicket(changes));
        // The switch and the picker show what they were asked for until told to read the ticket again.
        QVERIFY(ticket.count() >= 1);
        QVERIFY(assignee.count() >= 1);
        // The signals had to fire although no value differs: bound controls read their value again
        // only when they are notified.
        QVERIFY(rig.vm->ticket()->fields() == before);
        QCOMPARE(rig.vm->assigneeIndex(), indexBefore);
        QCOMPARE(rig.messages.size(), 1);
        QVERIFY(rig.messages.first().startsWith("red: Update failed: "));
    }

    void failedDeleteStays()
    {
        Rig rig("OPEN");
        rig.answers.confirmAnswer = true;
        // The user confirms, so the request is really sent; it is the server that refuses.
        rig.server.enqueue(FakeResponse::json(404, R"({"error":"Not found"})"));
        runUntilDone(rig.vm->deleteTicket());
        QCOMPARE(rig.messages, QStringList{"red: Delete failed: ApiException(404): Not found"});
        // The page is left only after a successful delete; otherwise the ticket stays open with
        // the error shown.
        QCOMPARE(rig.router.location(), QString("/tickets/5"));
    }
};

// The clipboard test needs a GUI application object, which a guiless main would not create.
QTEST_MAIN(TestCommentActions)
#include "test_comment_actions.moc"
