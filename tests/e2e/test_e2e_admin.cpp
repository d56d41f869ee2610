// An administrator's tools in the real QML against the real development server: a message to
// two recipients lands as two outbox lines; a user created here signs in with the mailed code;
// that user erased can no longer sign in or use the session they had.

#include "e2e_client.h"
#include "screen_state.h"
#include "screens/admin/gdpr_view_model.h"
#include "screens/admin/users_view_model.h"
#include "screens/notifications/notifications_view_model.h"

#include <QtTest>

using namespace corvane;
using namespace corvane::testing;

namespace {

const QString kAdmin = QStringLiteral("admin@corvane.it");
const QString kNewUser = QStringLiteral("nuovo.cliente@example.it");

}  // namespace

// Qt Test runs the slots in the order they are declared, and two of them depend on it:
// aUserCreatedHereSignsIn creates the kNewUser account and leaves its token in userStore, and
// anErasedUserCannotSignIn then erases that account and tries the same token. Run alone, the last
// slot has neither the account nor the session it needs.
class TestE2eAdmin : public QObject {
    Q_OBJECT

    E2eClient client;
    // Members are destroyed in reverse order, so userApi goes before the store it was built on,
    // and the directory holding the token file goes last. Keep these three declarations in this
    // order.
    QTemporaryDir userDir;
    std::unique_ptr<Storage> userStore;
    std::unique_ptr<ApiClient> userApi;  // the created user's own session

    Router& router() const { return client.router(); }
    // Signs `email` in from a client of its own; the error text when that fails.
    QString signInAs(const QString& email, const QString& code)
    {
        // An empty result means success, so callers compare with QString() or test isEmpty(). The
        // token is saved only after the code has been accepted: a refused sign-in throws first and
        // leaves userStore as it was.
        try {
            const Json reply = runUntilDone(userApi->verifyLoginCode(email, code));
            runUntilDone(userStore->saveToken(toQString(reply.at("token").get<std::string>())));
            return {};
        } catch (...) {
            return errorText(std::current_exception());
        }
    }

private slots:
    void initTestCase()
    {
        const QString why = client.startSignedIn(kAdmin, 1280, 1400);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        // A fresh temporary directory with its own token file keeps this second session apart from
        // the administrator's, so both can be signed in at once.
        userStore = std::make_unique<Storage>(userDir.path(), std::make_unique<FileSecretStore>(userDir.filePath("token")));
        userApi = std::make_unique<ApiClient>(client.server->baseUrl(), *userStore);
    }

    void aMessageToTwoRecipients()
    {
        router().go(QStringLiteral("/notifications"));
        auto* vm = client.await<NotificationsViewModel>(QStringLiteral("notificationsViewModel"));
        QVERIFY(vm);
        QVERIFY(settle([&] { return shownState(vm->state()) == u"list"; }, 20000));
        for (const QString& address : {QStringLiteral("uno@example.it"), QStringLiteral("due@example.it")}) {
            client.typeInto(QStringLiteral("addressField"), address);
            QVERIFY(client.click(QStringLiteral("addAddress")));
        }
        // Both addresses must be in the selection before the message goes out, or the outbox
        // checks below would miss one.
        QVERIFY(settle([&] { return vm->selection().size() == 2; }));
        // The angle brackets are deliberate test data: the subject is compared character for
        // character below, so one stored as "&lt;stasera&gt;" would fail.
        client.typeInto(QStringLiteral("subjectField"), QStringLiteral("Manutenzione <stasera>"));
        client.typeInto(QStringLiteral("messageField"), QStringLiteral("Il server sarà fermo."));
        QVERIFY(client.click(QStringLiteral("sendMessage")));
        // Sent: the form clears.
        QVERIFY(settle([&] { return vm->selection().isEmpty() && !vm->sending(); }, 20000));
        for (const char* to : {"uno@example.it", "due@example.it"}) {
            // Exactly one mail per address: none means a lost recipient, two means a message sent
            // twice.
            const QList<QJsonObject> mails = client.server->mailTo(QString::fromLatin1(to));
            QCOMPARE(mails.size(), 1);
            QCOMPARE(mails.first().value("subject").toString(), QStringLiteral("Manutenzione <stasera>"));
        }
    }

    void aUserCreatedHereSignsIn()
    {
        router().go(QStringLiteral("/admin/users"));
        auto* vm = client.await<UsersViewModel>(QStringLiteral("usersViewModel"));
        QVERIFY(vm);
        QVERIFY(settle([&] { return shownState(vm->state()) == u"list"; }, 20000));
        QVERIFY(client.click(QStringLiteral("newUser")));
        QObject* dialog = client.await(QStringLiteral("userForm"));
        // The pointer is tested first, so the lambda never reads from a dialog that was not found.
        // A popup's "opened" turns true once its enter transition is over, so typing starts in a
        // settled form.
        QVERIFY(dialog && settle([&] { return dialog->property("opened").toBool(); }));
        client.typeInto(QStringLiteral("userEmail"), kNewUser);
        client.typeInto(QStringLiteral("userName"), QStringLiteral("Nuovo Cliente"));
        client.typeInto(QStringLiteral("userPassword"), QStringLiteral("una-password-lunga"));
        vm->form()->submit();
        // The closed form is the sign that the account was saved; the code is asked for only after
        // that.
        QVERIFY(settle([&] { return !vm->form()->isOpen(); }, 20000));

        runUntilDone(userApi->requestLoginCode(kNewUser));
        const QString code = client.server->latestCode(kNewUser);
        QVERIFY(!code.isEmpty());
        QCOMPARE(signInAs(kNewUser, code), QString());
        // No check is needed around this call, because a refused token makes runUntilDone throw.
        // It also shows that the session works before the erasure, which gives the later refusal
        // its meaning.
        runUntilDone(userApi->request("GET", QStringLiteral("/api/tickets")));
    }

    void anErasedUserCannotSignIn()
    {
        router().go(QStringLiteral("/admin/gdpr"));
        auto* vm = client.await<GdprViewModel>(QStringLiteral("gdprViewModel"));
        QVERIFY(vm);
        client.typeInto(QStringLiteral("gdprSearch"), QStringLiteral("nuovo.cliente"));
        QVERIFY(client.click(QStringLiteral("gdprFind")));
        // The clicks that follow find their buttons by name alone, so a single result settles whom
        // they act on.
        QVERIFY(settle([&] { return vm->results()->rowCount() == 1; }, 20000));
        QVERIFY(client.click(QStringLiteral("gdprExport")));
        // Having an export on screen here is what makes the later !hasExport() check mean that
        // erasing cleared it.
        QVERIFY(settle([&] { return vm->hasExport(); }, 20000));
        QVERIFY(vm->exportText().contains(kNewUser));

        QVERIFY(client.click(QStringLiteral("gdprErase")));
        QObject* dialog = client.await(QStringLiteral("eraseDialog"));
        QVERIFY(dialog && settle([&] { return dialog->property("opened").toBool(); }));
        QVERIFY(client.click(QStringLiteral("confirmErase")));
        QVERIFY(settle([&] { return vm->results()->rowCount() == 0 && !vm->hasExport(); }, 20000));

        // The session they had is refused.
        bool refused = false;
        try {
            runUntilDone(userApi->request("GET", QStringLiteral("/api/tickets")));
        } catch (...) {
            refused = true;
        }
        QVERIFY(refused);
        // No code is mailed any more: the mailer works in order, so once a colleague's code asked
        // for after it is there, theirs would be too.
        const QString colleague = QStringLiteral("marco.bassi@corvane.it");
        // Mail from the earlier sign-in is still in this box, so the counts are compared instead
        // of expecting none: with one mail before, there must be one after.
        const qsizetype before = client.server->mailTo(kNewUser).size();
        // Asking on behalf of the erased address must not throw, as nothing here catches it; the
        // missing mail is the only difference this slot looks for.
        runUntilDone(userApi->requestLoginCode(kNewUser));
        runUntilDone(userApi->requestLoginCode(colleague));
        QVERIFY(!client.server->latestCode(colleague).isEmpty());
        QCOMPARE(client.server->mailTo(kNewUser).size(), before);
        QVERIFY(!signInAs(kNewUser, QStringLiteral("000000")).isEmpty());
    }
};

QTEST_MAIN(TestE2eAdmin)
#include "test_e2e_admin.moc"
