/*
 * Runs the two sign-in steps of LoginViewModel against a fake backend and a Router, without QML or
 * a window. init() builds all three anew for each test; a test then sets how the backend answers,
 * acts on the view model, and compares its state with what the backend recorded. Replies arrive
 * through the event loop, so an action that sends something is followed by waitIdle() or settle().
 * A successful sign-in leaves the view model busy, so tests of that path wait for the router's
 * location instead.
 */
#include "app_harness.h"
#include "notify_recorder.h"
#include "screens/login/login_view_model.h"

#include <QtTest>

using namespace corvane;
using namespace corvane::testing;

class TestLoginViewModel : public QObject {
    Q_OBJECT
    std::unique_ptr<FakeLoginBackend> backend;
    std::unique_ptr<Router> router;
    std::unique_ptr<LoginViewModel> vm;

    // A failing QVERIFY returns from this helper only: the failure is recorded, but the calling
    // test carries on with its next line.
    void waitIdle() { QVERIFY(settle([this] { return !vm->busy(); })); }
    void reachCodeStep()
    {
        vm->setEmail("a@corvane.it");
        vm->requestCode();
        waitIdle();
        QVERIFY(vm->codeStep());
    }

private slots:
    void init()
    {
        backend = std::make_unique<FakeLoginBackend>();
        router = std::make_unique<Router>();
        // False with an empty AuthState means that the session is known and nobody is signed in.
        router->setAuth(false, AuthState{});
        router->start();
        // The fake holds no session, so this closure plays that part: it signs a customer in at
        // the router, which then moves on to /tickets.
        backend->onSignedIn = [this] { router->setAuth(false, AuthState{customerUser()}); };
        vm = std::make_unique<LoginViewModel>(AppServices{.router = router.get(), .login = backend.get()});
    }
    void cleanup()
    {
        // The view model has plain pointers to the router and the backend, so it goes first. Left
        // to init(), the old backend would be replaced while the old view model still pointed to
        // it.
        vm.reset();
        router.reset();
        backend.reset();
    }

    void addressIsSentTrimmedInLowerCaseAndShownAsTyped()
    {
        QSignalSpy entrance(vm.get(), &LoginViewModel::entrance);
        vm->setCode("kept");
        vm->setEmail("  Mario.Rossi@Corvane.IT ");
        vm->requestCode();
        // Checked before the event loop has run again, so this is the state between the request
        // and its reply.
        QVERIFY(vm->busy());
        QCOMPARE(vm->step(), int(LoginViewModel::EmailStep));  // until the request succeeds
        waitIdle();
        // One typed address is expected in two forms: trimmed and in lower case in the request,
        // only trimmed in sentTo().
        QCOMPARE(backend->requested, QStringList{"mario.rossi@corvane.it"});
        QCOMPARE(vm->step(), int(LoginViewModel::CodeStep));
        QCOMPARE(vm->sentTo(), QStringLiteral("Mario.Rossi@Corvane.IT"));
        QCOMPARE(vm->code(), QStringLiteral("kept"));
        QCOMPARE(entrance.count(), 1);
        QCOMPARE(vm->error(), QString());
    }

    void addressWithoutAtIsRefusedLocally()
    {
        vm->setEmail("  mario.rossi ");
        vm->requestCode();
        QCOMPARE(vm->error(), QStringLiteral("Enter a valid email address"));
        QVERIFY(!vm->busy());
        QVERIFY(backend->requested.isEmpty());
    }

    void requestFailures_data()
    {
        // Chooses which of the backend's two failure texts is set. A rejection is shown word for
        // word, any other failure with "Error: " in front.
        QTest::addColumn<bool>("rejected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("server message") << true << "Utente non trovato" << "Utente non trovato";
        QTest::newRow("other failure") << false << "Connection refused" << "Error: Connection refused";
    }
    void requestFailures()
    {
        QFETCH(bool, rejected);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        (rejected ? backend->rejectWith : backend->failWith) = text;
        vm->setEmail("a@b.it");
        vm->requestCode();
        waitIdle();
        QCOMPARE(vm->error(), shown);
        QCOMPARE(vm->step(), int(LoginViewModel::EmailStep));
    }

    void codeLength_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");  // empty: refused locally
        QTest::newRow("five") << "12345" << "";
        QTest::newRow("seven") << "1234567" << "";
        QTest::newRow("inner blank makes seven") << "123 456" << "";
        QTest::newRow("empty") << "" << "";
        // Blanks are cut at the ends before the length is checked: these nine characters count as
        // six and are sent, whereas "123 456" keeps its inner blank, counts as seven and is
        // refused.
        QTest::newRow("blanks around are trimmed") << "  123456 " << "123456";
        QTest::newRow("letters are the server's business") << "abcdef" << "abcdef";
    }
    void codeLength()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        reachCodeStep();
        vm->setEmail(" A@Corvane.it");
        vm->setCode(typed);
        vm->verifyCode();
        if (sent.isEmpty()) {
            QCOMPARE(vm->error(), QStringLiteral("Enter the 6-digit code from your email"));
            QVERIFY(!vm->busy());
            QVERIFY(backend->verified.isEmpty());
        } else {
            QVERIFY(settle([this] { return router->location() == u"/tickets"; }));
            // The outer parentheses keep the commas of the type and the braces from being read as
            // further macro arguments.
            QCOMPARE(backend->verified, (QList<QPair<QString, QString>>{{"a@corvane.it", sent}}));
        }
    }

    void signInLandsOnTicketsAndStaysBusy()
    {
        reachCodeStep();
        vm->setCode("123456");
        vm->verifyCode();
        QVERIFY(settle([this] { return router->location() == u"/tickets"; }));
        // The reason waitIdle() cannot be used after a successful sign-in: it would wait until its
        // limit and fail.
        QVERIFY(vm->busy());
    }

    void wrongCodeStaysOnTheCodeStep()
    {
        reachCodeStep();
        backend->rejectWith = QStringLiteral("Codice non valido o scaduto");
        vm->setCode("000000");
        vm->verifyCode();
        waitIdle();
        QCOMPARE(vm->error(), QStringLiteral("Codice non valido o scaduto"));
        QVERIFY(vm->codeStep());
        QCOMPARE(router->location(), QStringLiteral("/login"));
    }

    void backClearsCodeAndError()
    {
        reachCodeStep();
        vm->setCode("12");
        // Two characters are refused locally, so the error is there at once and no reply has to be
        // awaited.
        vm->verifyCode();  // an error to clear
        // Created after the code step was reached, so the signal of that change is not in the
        // count of one below.
        QSignalSpy entrance(vm.get(), &LoginViewModel::entrance);
        vm->back();
        QCOMPARE(vm->step(), int(LoginViewModel::EmailStep));
        QCOMPARE(vm->code(), QString());
        QCOMPARE(vm->error(), QString());
        QCOMPARE(entrance.count(), 1);
    }

    void requestingAgainKeepsTheEmailStepUntilItSucceeds()
    {
        reachCodeStep();
        vm->back();
        // Holding the reply back keeps the request pending, so the state in between can be
        // examined even after events have been processed.
        backend->hold = true;
        vm->setEmail("b@corvane.it");
        vm->requestCode();
        QCoreApplication::processEvents();
        QVERIFY(vm->busy());
        QCOMPARE(vm->step(), int(LoginViewModel::EmailStep));
        backend->hold = false;
        waitIdle();
        QVERIFY(vm->codeStep());
    }

    // Each action announces the groups it changes and no others.
    void changeSignals_data()
    {
        QTest::addColumn<bool>("onCodeStep");
        QTest::addColumn<QString>("action");
        // The names are in alphabetical order, not in that of firing, and each stands once: a
        // request turns busy on and off again, yet busyChanged is listed a single time.
        QTest::addColumn<QStringList>("fired");
        QTest::newRow("typing the address") << false << "email" << QStringList{"emailChanged"};
        QTest::newRow("typing the same address") << false << "same email" << QStringList{};
        QTest::newRow("typing the code") << true << "code" << QStringList{"codeChanged"};
        QTest::newRow("address without @") << false << "bad address" << QStringList{"errorChanged"};
        QTest::newRow("code sent") << false << "request" << QStringList{"busyChanged", "stepChanged"};
        QTest::newRow("address refused") << false << "refused" << QStringList{"busyChanged", "errorChanged"};
        QTest::newRow("short code") << true << "short code" << QStringList{"codeChanged", "errorChanged"};
        QTest::newRow("back after an error")
            << true << "back" << QStringList{"codeChanged", "errorChanged", "stepChanged"};
    }
    void changeSignals()
    {
        QFETCH(bool, onCodeStep);
        QFETCH(QString, action);
        QFETCH(QStringList, fired);
        vm->setEmail("a@corvane.it");
        if (onCodeStep)
            reachCodeStep();
        // The code and the error that back() has to clear are set up before the recorder exists,
        // so their own signals are not counted.
        if (action == u"back") {
            vm->setCode("12");
            vm->verifyCode();
        }
        NotifyRecorder recorder(vm.get());
        if (action == u"email")
            vm->setEmail("b@corvane.it");
        else if (action == u"same email")
            vm->setEmail("a@corvane.it");
        else if (action == u"code")
            vm->setCode("123456");
        else if (action == u"bad address") {
            vm->setEmail("nobody");
            // Drops the emailChanged caused by typing the bad address, leaving only what the
            // refused request announces.
            recorder.reset();
            vm->requestCode();
        } else if (action == u"request") {
            vm->requestCode();
            waitIdle();
        } else if (action == u"refused") {
            backend->rejectWith = QStringLiteral("Utente non trovato");
            vm->requestCode();
            waitIdle();
        } else if (action == u"short code") {
            vm->setCode("12");
            vm->verifyCode();
        } else if (action == u"back")
            vm->back();
        QCOMPARE(recorder.fired(), fired);
        QCOMPARE(recorder.silentChanges(), QStringList());
    }

    void screenGoneBeforeTheReplyIsHarmless()
    {
        backend->hold = true;
        vm->setEmail("a@b.it");
        vm->requestCode();
        // Destroys the view model while its reply is still held; the reply is then released and
        // gets ten rounds of the event loop to arrive with no one to receive it.
        vm.reset();
        backend->hold = false;
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        // Shows that the request had really gone out, so there was a reply to come.
        QCOMPARE(backend->requested.size(), 1);
    }
};

// Starts the tests with a QCoreApplication: an event loop is needed for the replies, but no
// display.
QTEST_GUILESS_MAIN(TestLoginViewModel)
#include "test_login_view_model.moc"
