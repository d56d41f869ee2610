// The drafts of the ticket page's composer and of the create-ticket dialog, over a scripted server
// and a real drafts file: what each step of a user's day leaves in the field, on reopening, and
// on disk.

#include "api_rig.h"
#include "drafts/draft_store.h"
#include "manual_clock.h"
#include "provider_wait.h"
#include "providers/auth_provider.h"
#include "providers/ticket_providers.h"
#include "providers/user_providers.h"
#include "screens/tickets/create_ticket_view_model.h"
#include "screens/tickets/ticket_detail_view_model.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using namespace corvane;

namespace {

QByteArray ticketJson(qint64 id)
{
    return QStringLiteral(R"({"id":%1,"title":"Printer","status":"OPEN","createdAt":"2024-03-07T09:05:00Z",)"
                          R"("openedById":7,"comments":[]})")
        .arg(id)
        .toUtf8();
}

const QByteArray kCustomer = R"({"id":7,"email":"marco@cliente.it","role":"CUSTOMER"})";
const QByteArray kCreated = R"({"id":40,"title":"x","createdAt":"2024-03-07T10:00:00Z"})";
const QString kTyped = QStringLiteral("Ho provato a riavviare, nulla");

QByteArray fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Customer 7 on a scripted server, with the session's drafts in a real file; the session layer
// is played by hand (`signIn`, `signOut`), as the application root does.
struct Rig : ApiRig {
    TicketProviders tickets{api};
    UserProviders users{api};
    AuthNotifier auth{storage};
    ManualClock clock;
    QString path = DraftStore::pathIn(dir.path());
    std::unique_ptr<DraftStore> drafts;

    Rig()
    {
        runUntilDone(auth.login("tok", parseJson(kCustomer)));
        server.route("GET", "/api/users", FakeResponse::json(200, R"({"users":[]})"));
        server.route("GET", "/api/tickets/5", FakeResponse::json(200, ticketJson(5)));
        server.route("GET", "/api/tickets/6", FakeResponse::json(200, ticketJson(6)));
        restart();
    }
    // Before the folder goes: a write still waiting would land in a folder being removed.
    ~Rig()
    {
        saved();
        drafts.reset();
    }

    AppServices services()
    {
        AppServices s = ApiRig::services();
        s.auth = &auth;
        s.tickets = &tickets;
        s.users = &users;
        s.drafts = drafts.get();
        s.clock = &clock;
        return s;
    }
    // The application closes and starts again on the same computer, with 7 still signed in.
    void restart(bool waitForTheFile = true)
    {
        drafts.reset();
        drafts = std::make_unique<DraftStore>(path, clock);
        drafts->setUser(7);
        if (waitForTheFile)
            QTRY_VERIFY(drafts->ready());
    }
    std::unique_ptr<TicketDetailViewModel> page(qint64 id)
    {
        auto vm = std::make_unique<TicketDetailViewModel>(services());
        vm->setTicketId(int(id));
        runUntilDone(settled(&tickets.ticketDetail(id)));
        return vm;
    }
    void saved()
    {
        clock.advance(DraftStore::kSaveDelayMs);
        QTRY_VERIFY(!drafts->saving());
    }
};

}  // namespace

class TestTicketDrafts : public QObject {
    Q_OBJECT

private slots:
    // Ticket 5's composer holds `kTyped`; then the step. `now`: the composer right after it;
    // `reopened`: ticket 5's composer when the page opens again; `onDisk`: whether the file
    // holds the text.
    void theComposersDraft_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("reopened");
        QTest::addColumn<bool>("onDisk");
        QTest::newRow("another ticket, and back") << "other ticket" << kTyped << kTyped << true;
        QTest::newRow("the page closes") << "close" << kTyped << kTyped << true;
        QTest::newRow("the application restarts") << "restart" << kTyped << kTyped << true;
        QTest::newRow("reopened while the file is read") << "restart, read late" << kTyped << kTyped << true;
        QTest::newRow("posted") << "post" << "" << "" << false;
        QTest::newRow("the post is refused") << "post refused" << kTyped << kTyped << true;
        QTest::newRow("signed out") << "sign out" << "" << "" << false;
        QTest::newRow("another user signs in") << "other user" << "" << "" << false;
        QTest::newRow("the text is erased") << "erase" << "" << "" << false;
    }
    void theComposersDraft()
    {
        QFETCH(QString, step);
        QFETCH(QString, now);
        QFETCH(QString, reopened);
        QFETCH(bool, onDisk);
        Rig rig;
        auto vm = rig.page(5);
        vm->setComposerText(kTyped);
        rig.saved();

        if (step == u"other ticket") {
            vm->setTicketId(6);
            QCOMPARE(vm->composerText(), QString());  // each ticket has its own
            vm->setTicketId(5);
        } else if (step == u"close") {
            vm.reset();
        } else if (step.startsWith(u"restart")) {
            vm.reset();
            rig.restart(!step.contains(u"late"));
            vm = std::make_unique<TicketDetailViewModel>(rig.services());
            vm->setTicketId(5);
            QTRY_VERIFY(rig.drafts->ready());
        } else if (step.startsWith(u"post")) {
            rig.server.route("POST", "/api/tickets/5/comments",
                             step == u"post" ? FakeResponse::json(201, "{}") : FakeResponse::json(500, R"({"error":"x"})"));
            runUntilDone(vm->addComment());
        } else if (step == u"sign out") {
            rig.drafts->setUser(std::nullopt);
        } else if (step == u"other user") {
            rig.drafts->setUser(9);
        } else if (step == u"erase") {
            vm->setComposerText(QString());
        }
        if (vm)
            QCOMPARE(vm->composerText(), now);
        rig.saved();
        QCOMPARE(fileText(rig.path).contains(kTyped.toUtf8()), onDisk);

        rig.drafts->setUser(7);
        auto again = rig.page(5);
        QCOMPARE(again->composerText(), reopened);
    }

    // What the user typed before the file was read is not replaced by the stored draft, and
    // becomes the draft.
    void typingBeforeTheFileIsReadWins()
    {
        Rig rig;
        rig.page(5)->setComposerText(kTyped);
        rig.restart(false);
        TicketDetailViewModel vm(rig.services());
        vm.setTicketId(5);
        vm.setComposerText("Nuovo");
        QTRY_VERIFY(rig.drafts->ready());
        QCOMPARE(vm.composerText(), QStringLiteral("Nuovo"));
        QCOMPARE(rig.page(5)->composerText(), QStringLiteral("Nuovo"));
    }

    // A post that ends after the page moved to another ticket still drops the posted draft and
    // leaves the other ticket's composer alone.
    void aPostEndingOnAnotherTicketDropsItsOwnDraft()
    {
        Rig rig;
        auto vm = rig.page(6);
        vm->setComposerText("Per il sei");
        vm->setTicketId(5);
        vm->setComposerText(kTyped);
        rig.server.route("POST", "/api/tickets/5/comments", FakeResponse::json(201, "{}"));
        bool done = false;
        vm->addComment().start(nullptr, [&done] { done = true; }, [](std::exception_ptr) {});
        vm->setTicketId(6);  // before the server's answer, which comes on a later turn
        QTRY_VERIFY(done);
        QCOMPARE(vm->composerText(), QStringLiteral("Per il sei"));
        QCOMPARE(rig.drafts->text("ticket:5", "text"), QString());
        runUntilDone(settled(&rig.tickets.ticketDetail(6)));
    }

    // The create dialog's draft: title, description and priority, until created or discarded.
    void theCreateDialogsDraft_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("title");  // when the dialog opens again
        QTest::addColumn<QString>("priority");
        QTest::newRow("closed") << "close" << "Stampante" << "HIGH";
        QTest::newRow("the application restarts") << "restart" << "Stampante" << "HIGH";
        QTest::newRow("created") << "create" << "" << "MEDIUM";
        QTest::newRow("creation refused") << "refused" << "Stampante" << "HIGH";
        QTest::newRow("discarded") << "discard" << "" << "MEDIUM";
        QTest::newRow("signed out") << "sign out" << "" << "MEDIUM";
    }
    void theCreateDialogsDraft()
    {
        QFETCH(QString, step);
        QFETCH(QString, title);
        QFETCH(QString, priority);
        Rig rig;
        const User me = User::fromJson(parseJson(kCustomer));
        auto vm = std::make_unique<CreateTicketViewModel>(rig.services());
        vm->begin(false, me);
        vm->setTitle("Stampante");
        vm->setDescription("Inceppata");
        vm->setPriority("HIGH");
        QVERIFY(vm->hasDraft());
        rig.saved();
        if (step == u"restart") {
            vm.reset();
            rig.restart();
            vm = std::make_unique<CreateTicketViewModel>(rig.services());
        } else if (step == u"create" || step == u"refused") {
            rig.server.route("POST", "/api/tickets",
                             step == u"create" ? FakeResponse::json(201, kCreated) : FakeResponse::json(400, "{}"));
            vm->submit();
            QTRY_VERIFY(!vm->submitting());
        } else if (step == u"discard") {
            QSignalSpy draftChanged(vm.get(), &CreateTicketViewModel::draftChanged);
            vm->discard();
            QCOMPARE(draftChanged.size(), 1);
            QCOMPARE(vm->title(), QString());
        } else if (step == u"sign out") {
            rig.drafts->setUser(std::nullopt);
            QCOMPARE(vm->title(), QString());  // the open dialog lets go of it too
            rig.drafts->setUser(7);
        }
        vm->begin(false, me);
        QCOMPARE(vm->title(), title);
        QCOMPARE(vm->description(), title.isEmpty() ? QString() : QStringLiteral("Inceppata"));
        QCOMPARE(vm->priority(), priority);
        rig.saved();
        QCOMPARE(fileText(rig.path).contains("Inceppata"), !title.isEmpty());
    }

    // A priority chosen on an empty form is no draft.
    void thePriorityAloneIsNoDraft()
    {
        Rig rig;
        CreateTicketViewModel vm(rig.services());
        vm.begin(false, User::fromJson(parseJson(kCustomer)));
        vm.setPriority("LOW");
        QVERIFY(!vm.hasDraft());
        vm.begin(false, User::fromJson(parseJson(kCustomer)));
        QCOMPARE(vm.priority(), QStringLiteral("MEDIUM"));
    }
};

QTEST_GUILESS_MAIN(TestTicketDrafts)
#include "test_ticket_drafts.moc"
