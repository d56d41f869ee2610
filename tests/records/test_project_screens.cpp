// Projects against a scripted local server: the list's key and cards, the page's figures, what
// each change sends and what it reloads, and the forms' rules.
#include "form_fields_model.h"
#include "records_rig.h"
#include "routing/router.h"
#include "screen_state.h"
#include "screens/projects/project_detail_view_model.h"
#include "screens/projects/project_fields.h"
#include "screens/projects/projects_view_model.h"
#include "state/option_list_model.h"
#include "ui/messages.h"
#include "ui/question_bridge.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace corvane;

namespace {

// Project 3 is fixed in three places: these paths, the id inside project() and the setRecordId(3)
// in openProject(). They have to change together, or the page asks for a route the server does not
// have.
const QByteArray kPath = "/api/projects/3";
const QByteArray kLogs = "/api/projects/3/worklogs";

// The hours are pasted in as raw JSON text, so the caller picks the type: 2 arrives as a number,
// while text with its own quotes would arrive as a string.
QByteArray logJson(int id, const QByteArray& hours, bool paid)
{
    return QByteArray(R"({"id":)") + QByteArray::number(id) + R"(,"hours":)" + hours + R"(,"note":null,)"
           + R"("workDate":"2024-05-02T00:00:00.000","paid":)" + (paid ? "true" : "false")
           + R"(,"user":{"id":1,"name":"Admin","email":"admin@corvane.it"}})";
}

// Project 3 with the budget given (JSON text) and logs of the given hours.
QByteArray project(const QByteArray& budget, const QList<QByteArray>& hours, const QByteArray& manager = "1")
{
    QByteArray logs;
    // Ids count up from 11 and every second log is paid, the first one not: hours {"2", "5.5"}
    // give log 11 unpaid and log 12 paid. The toggle tests rely on log 11 being unpaid, since they
    // expect {"paid": true} to be sent.
    for (int i = 0; i < hours.size(); ++i)
        logs += (i ? "," : "") + logJson(11 + i, hours.at(i), i % 2 == 1);
    // The manager has an id and an address but a null name, so whatever label a card or page shows
    // has to fall back to the address.
    const QByteArray managerJson = manager == "null" ? QByteArray("null")
                                                     : R"({"id":)" + manager + R"(,"name":null,"email":"boss@corvane.it"})";
    // The two members are fixed, the second with an empty name to exercise the fallback to the
    // address. The figures in _count match the lists, so cards and page agree on the same project.
    return R"({"id":3,"name":"Portale","description":"Nuovo portale","budgetHours":)" + budget
           + R"(,"tenantId":3,"createdAt":"2024-05-01T10:00:00Z","manager":)" + managerJson
           + R"(,"members":[{"role":"MANAGER","user":{"id":1,"name":"Admin","email":"admin@corvane.it"}},)"
           + R"({"role":"MEMBER","user":{"id":2,"name":"","email":"marco@corvane.it"}}],"workLogs":[)" + logs
           + R"(],"_count":{"members":2,"workLogs":)" + QByteArray::number(hours.size()) + "}}";
}

// Reads through the model's role, as a view would. If the model gives no value, toInt() turns that
// into 0, which is also the first entry, so the key must be one the form really has.
int optionIndex(RecordForm& form, const QString& key)
{
    const FormFieldsModel* model = form.fields();
    return model->data(model->index(model->rowOf(key)), FormFieldsModel::OptionIndexRole).toInt();
}

// The text is checked apart from the index because the two can differ in kind: a choice the list
// lacks has index -1 and still shows a text.
QString optionText(RecordForm& form, const QString& key)
{
    const FormFieldsModel* model = form.fields();
    return model->data(model->index(model->rowOf(key)), FormFieldsModel::OptionTextRole).toString();
}

}  // namespace

class TestProjectScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordsRig> rig;

    // The route is set before the id, because the load that follows the id needs an answer
    // waiting. Once this returns, the figures can be read without further waiting, unless the wait
    // itself failed.
    std::unique_ptr<ProjectDetailViewModel> openProject(const QByteArray& json)
    {
        rig->server().route("GET", kPath, FakeResponse::json(200, json));
        auto vm = std::make_unique<ProjectDetailViewModel>(rig->services());
        vm->setRecordId(3);
        // QTRY_VERIFY leaves with a plain return when it fails, which does not compile in a
        // function that returns a value; the void lambda takes that return. A timeout is still
        // recorded as a failure, but the caller goes on with a page that has not loaded.
        [&] { QTRY_VERIFY(vm->loaded()); }();
        return vm;
    }
    // The count runs from the start of the test, so expectations are totals: opening makes it 1
    // and a reload makes it 2.
    int projectReads() const { return int(rig->queriesOf("GET", kPath).size()); }
    // Waits for the question the page asks and answers it.
    void answer(QuestionBridge* bridge, QSignalSpy& asked, const QVariant& value)
    {
        // takeFirst() removes the question from the spy, so the next call can wait for a size of 1
        // again. A test that wants to look at the wording must do so before calling this. Argument
        // 0 of the signal is the id the answer has to carry.
        QTRY_COMPARE(asked.size(), 1);
        bridge->answer(asked.takeFirst().at(0).toInt(), value);
    }

private slots:
    void init()
    {
        // A new rig for each test means that no route, recorded request or loaded project carries
        // over. Counts such as one read after the first opening depend on that.
        rig = std::make_unique<RecordsRig>();
        rig->serveUsers();
    }
    // Qt runs this after a failed test too. The view models are locals of the test function, so
    // they are gone before the rig whose services they use.
    void cleanup() { rig.reset(); }

    void theListIsSearchedAloneAndItsCardsOpenThePage()
    {
        // One route answers both the plain and the searched request, so the rows look the same
        // before and after; the recorded queries are what tells them apart.
        rig->server().route("GET", "/api/projects",
                            FakeResponse::json(200, R"({"projects":[)" + project(R"("12.50")", {}) + "]}"));
        ProjectsViewModel vm(rig->services());
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("list"));
        vm.setSearch(QStringLiteral("por"));
        // The whole list is compared, so a third request or another order fails. The inner
        // parentheses keep the commas of the braces from being split into macro arguments.
        QTRY_COMPARE(rig->listQueries("/api/projects"),
                     (QList<QByteArray>{"page=1&limit=20", "page=1&limit=20&q=por"}));
        // The searched list's answer is in before its rows are read.
        QTRY_VERIFY(!vm.state()->loading() && !vm.rows().rows().isEmpty());
        const QVariantMap row = vm.rows().rows().first().values;
        // The card's texts follow from project(): two fixed members, no logs, a budget of "12.50"
        // that rounds half up to 13, and a manager without a name.
        QCOMPARE(row.value("members").toString(), QStringLiteral("2 members"));
        QCOMPARE(row.value("logs").toString(), QStringLiteral("0 logs"));
        QCOMPARE(row.value("budget").toString(), QStringLiteral("Budget: 13h"));
        QCOMPARE(row.value("manager").toString(), QStringLiteral("Manager: boss@corvane.it"));
        // No filter by tenant is on offer, in line with the queries above, which carry page, limit
        // and q and nothing else.
        QVERIFY(!vm.tenantFilter());
    }

    // Return on a card that has a page of its own opens the page, as a click does.
    void returnOnARowOpensItsPage()
    {
        rig->server().route("GET", "/api/projects",
                            FakeResponse::json(200, R"({"projects":[)" + project(R"("12.50")", {}) + "]}"));
        // Declared before the view model so that it is destroyed after it: the services hold a
        // plain pointer to this local.
        Router router;
        User admin;
        admin.email = QStringLiteral("admin@corvane.it");
        admin.role = QStringLiteral("ADMIN");
        // The user is set before the router is sent to /projects. The first location check below
        // also confirms that the router got there.
        router.setAuth(false, AuthState{admin});
        router.go(QStringLiteral("/projects"));
        // A copy, so the test's router goes to this view model alone and the rig's own services
        // stay as they were.
        AppServices services = rig->services();
        services.router = &router;
        ProjectsViewModel vm(services);
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("list"));
        // The list has one card, so index 1 is the first one past the end. It must leave the
        // location alone rather than read beyond the rows.
        vm.openRowAt(1);  // no such row
        QCOMPARE(router.location(), QStringLiteral("/projects"));
        vm.openRowAt(0);
        // The start alone is compared, which leaves open what may follow the id in the location.
        QVERIFY2(router.location().startsWith(u"/projects/3"), qPrintable(router.location()));
        // Opening a row leads to the page and must not open the edit form on top of the list.
        QVERIFY(!vm.form()->isOpen());
    }

    // Budget bar: usage clamped to 0..1, red above 90 %, amber above 70 %.
    void budgetFigures_data()
    {
        // Budget and hours are JSON text for project(); the other columns are what the page's
        // getters must return. An empty tile means that the project has no budget.
        QTest::addColumn<QByteArray>("budget");
        QTest::addColumn<QList<QByteArray>>("hours");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<bool>("bar");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QString>("logged");
        // 12 of 10 hours is 1.2, clamped to 1 and so shown as 100%. The hours text is not clamped
        // and still says 12.0.
        QTest::newRow("over budget") << QByteArray("10") << QList<QByteArray>{"12"} << "10h" << true << "100%" << "red" << "12.0";
        // 5 + 2.5 = 7.5 of 10 hours is 75%, above 70 and not above 90.
        QTest::newRow("amber") << QByteArray("10") << QList<QByteArray>{"5", "2.5"} << "10h" << true << "75%" << "amber" << "7.5";
        // Pins the edge: 7 of 10 is exactly 70%, and the colour changes above that value, not at
        // it.
        QTest::newRow("exactly 70 %") << QByteArray("10") << QList<QByteArray>{"7"} << "10h" << true << "70%" << "primary" << "7.0";
        // A budget alone does not bring up the bar; with nothing logged it stays hidden while the
        // tile still shows 10h.
        QTest::newRow("no logs, no bar") << QByteArray("10") << QList<QByteArray>{} << "10h" << false << "0%" << "primary" << "0.0";
        // There is no ratio to a budget of 0, so any usage has to be set to full by rule instead
        // of by division.
        QTest::newRow("budget of 0 is full") << QByteArray("0") << QList<QByteArray>{"1"} << "0h" << true << "100%" << "red" << "1.0";
        // A null budget is not a budget of 0: the tile is empty, there is no bar and the usage
        // stays at 0%, although 3 hours are logged.
        QTest::newRow("no budget") << QByteArray("null") << QList<QByteArray>{"3"} << "" << false << "0%" << "primary" << "3.0";
        // 0.25 + 0.5 = 0.75 hours; 0.75 / 12.5 = 0.06, hence 6%. The usage is taken from 12.5 and
        // not from the rounded 13 in the tile, and the logged hours round to 0.8.
        QTest::newRow("text budget rounds half up") << QByteArray(R"("12.50")") << QList<QByteArray>{"0.25", "0.5"} << "13h" << true << "6%" << "primary" << "0.8";
    }
    void budgetFigures()
    {
        QFETCH(QByteArray, budget);
        QFETCH(QList<QByteArray>, hours);
        QFETCH(QString, tile);
        QFETCH(bool, bar);
        QFETCH(QString, percent);
        QFETCH(QString, tone);
        QFETCH(QString, logged);
        auto vm = openProject(project(budget, hours));
        QCOMPARE(vm->budget(), tile);
        QCOMPARE(vm->showsBudgetBar(), bar);
        QCOMPARE(vm->budgetPercent(), percent);
        QCOMPARE(vm->budgetTone(), tone);
        QCOMPARE(vm->hoursLogged(), logged);
    }

    void thePageShowsTheProjectAsRead()
    {
        auto vm = openProject(project("40", {"2", "5.5"}));
        // The testers check the filled models at once and keep watching them until the test ends;
        // a broken model rule is reported as a failure of this test.
        QAbstractItemModelTester team(vm->team(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester logs(vm->logs(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(vm->title(), QStringLiteral("Portale"));
        QCOMPARE(vm->teamTitle(), QStringLiteral("Team (2)"));
        QCOMPARE(vm->manager(), QStringLiteral("boss@corvane.it"));
        // Day and month come without leading zeros. 10:00 UTC is still 1 May at offsets from -10
        // to +13 hours, so the machine's time zone hardly matters here.
        QCOMPARE(vm->created(), QStringLiteral("1/5/2024"));
        // The sum covers paid and unpaid logs alike: 2 from log 11 and 5.5 from log 12.
        QCOMPARE(vm->logSummary(), QStringLiteral("2 entries • 7.5h total"));
        // A member without a name shows the whole address.
        QCOMPARE(vm->team()->rows().at(1).values.value("name").toString(), QStringLiteral("marco@corvane.it"));
        // The first row is log 11, as the server listed it first. Whole hours are still shown with
        // one decimal.
        const QVariantMap first = vm->logs()->rows().first().values;
        QCOMPARE(first.value("hours").toString(), QStringLiteral("2.0h"));
        QCOMPARE(first.value("date").toString(), QStringLiteral("2/5/2024"));
        QCOMPARE(first.value("user").toString(), QStringLiteral("Admin"));
    }

    // One cached project per id: a second page on it asks nothing; refresh and changes reload it;
    // nothing done on the page reloads the list.
    void theProjectIsCachedAndReloadedByItsOwnChanges()
    {
        auto vm = openProject(project("40", {"2"}));
        QCOMPARE(projectReads(), 1);
        // A second page on the same services. It is loaded right after the id is set, with no
        // wait, so the project can only have come from the cache.
        ProjectDetailViewModel again(rig->services());
        again.setRecordId(3);
        QVERIFY(again.loaded());
        // Gives a request that was merely queued the chance to go out before the count is read
        // again.
        QCoreApplication::processEvents();
        QCOMPARE(projectReads(), 1);

        // Both pages are still alive here, yet a refresh of one adds a single read: the total goes
        // from 1 to 2, not to 3.
        vm->refresh();
        QTRY_COMPARE(projectReads(), 2);
        rig->server().route("PATCH", kLogs, FakeResponse::json(200, "{}"));
        runUntilDone(vm->togglePaidOf(11));
        QTRY_COMPARE(projectReads(), 3);
        // Neither the refresh nor the toggle may ask for the list.
        QVERIFY(rig->listQueries("/api/projects").isEmpty());
    }

    void togglingPaidSendsOneRequestWhileItRuns()
    {
        auto vm = openProject(project("40", {"2"}));
        FakeResponse slow = FakeResponse::json(200, "{}");
        // Holds the first request open long enough for the second click to land while it runs.
        slow.delayMs = 200;
        rig->server().route("PATCH", kLogs, slow);
        vm->togglePaid(11);
        // Waiting for busy first is needed: the later wait for not busy could otherwise pass
        // before the request had even begun.
        QTRY_VERIFY(vm->logRows().isBusy(11));
        vm->togglePaid(11);
        QTRY_VERIFY(!vm->logRows().isBusy(11));
        // One entry in the list proves that the second click was dropped, not queued for later.
        QCOMPARE(rig->queriesOf("PATCH", kLogs), QList<QByteArray>{"logId=11"});
        QCOMPARE(rig->bodyOf("PATCH", kLogs), Json({{"paid", true}}));
    }

    void aFailedChangeSaysWhyAndReloadsNothing()
    {
        auto vm = openProject(project("40", {"2"}));
        // Messages is shared by all tests in the process. The spy counts from its creation on, so
        // messages of earlier tests do not disturb the size check.
        QSignalSpy messages(&Messages::instance(), &Messages::shown);
        rig->server().route("PATCH", kLogs, FakeResponse::json(404, R"({"error":"Work log not found"})"));
        // Comes back once the change is finished, failed or not, which is why the checks below
        // need no waiting.
        runUntilDone(vm->togglePaidOf(11));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Error: ApiException(404): Work log not found"));
        QCOMPARE(projectReads(), 1);
        // The row has to be released after a failure as well, or the log could not be toggled
        // again.
        QVERIFY(!vm->logRows().isBusy(11));
    }

    void deletingALogAsksFirst()
    {
        auto vm = openProject(project("40", {"2"}));
        QSignalSpy asked(vm->questions(), &QuestionBridge::asked);
        rig->server().route("DELETE", kLogs, FakeResponse::json(200, R"({"ok":true})"));
        vm->requestDeleteLog(11);
        // The question arrives later than the call, so the wait has to come before at(0), which
        // must not be used on an empty spy. The entry stays in the spy for answer() to take.
        QTRY_COMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).at(2).toMap().value("title").toString(), QStringLiteral("Delete Work Log"));
        QCOMPARE(asked.at(0).at(2).toMap().value("message").toString(),
                 QStringLiteral("Delete this 2.0h entry? This action cannot be undone."));
        answer(vm->questions(), asked, false);
        // Lets anything the refusal might have started reach the server before the changes are
        // counted.
        QCoreApplication::processEvents();
        QVERIFY(rig->changes().isEmpty());

        vm->requestDeleteLog(11);
        answer(vm->questions(), asked, true);
        // The log is named in the query, as for PATCH, not in the path. The route was set before
        // the first question, so the refusal above is not explained by a missing answer.
        QTRY_COMPARE(rig->queriesOf("DELETE", kLogs), QList<QByteArray>{"logId=11"});
        QTRY_COMPARE(projectReads(), 2);
    }

    void deletingTheProjectAsksWithItsName()
    {
        auto vm = openProject(project("40", {}));
        QSignalSpy asked(vm->questions(), &QuestionBridge::asked);
        QSignalSpy messages(&Messages::instance(), &Messages::shown);
        // The server refuses, so the test covers both the question with the project's name and the
        // message that carries the server's reason.
        rig->server().route("DELETE", kPath, FakeResponse::json(500, R"({"error":"locked"})"));
        vm->requestDelete();
        QTRY_COMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).at(2).toMap().value("message").toString(),
                 QStringLiteral("Delete \"Portale\"? This action cannot be undone."));
        answer(vm->questions(), asked, true);
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Error: ApiException(500): locked"));
    }

    // "Log Hours": what the dialog sends, and when it refuses or stays open.
    void loggingHours_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<int>("userEntry");  // -1: untouched
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("sent");  // the body without "workDate"; empty: nothing sent
        QTest::addColumn<QString>("error");
        // The hours go out as 2.0 even when typed as 2, and an empty note becomes null rather than
        // an empty text.
        QTest::newRow("whole hours go with a fraction") << true << "2" << -1 << "" << R"({"hours":2.0,"note":null})" << "";
        // Blanks around both the number and the note are trimmed before sending.
        QTest::newRow("a point is the separator") << false << " 1.5 " << -1 << " fix " << R"({"hours":1.5,"note":"fix"})" << "";
        // This dialog refuses the comma, unlike the budget field of the edit form, which reads
        // 12,5 as 12.5.
        QTest::newRow("a comma does not read") << false << "1,5" << -1 << "" << "" << "Enter a number, e.g. 12.5";
        QTest::newRow("zero is refused") << false << "0" << -1 << "" << "" << "Enter a number greater than 0";
        // Blank input is neither sent nor marked as an error; the dialog just stays open.
        QTest::newRow("blank does nothing") << false << "  " << -1 << "" << "" << "";
        // The number is a position in the list, not an id. Position 2 sends userId 2, while
        // position 0 is the signed-in user and leaves the key out.
        QTest::newRow("another user") << true << "3" << 2 << "" << R"({"hours":3.0,"note":null,"userId":2})" << "";
        QTest::newRow("myself sends no user") << true << "3" << 0 << "" << R"({"hours":3.0,"note":null})" << "";
    }
    void loggingHours()
    {
        QFETCH(bool, admin);
        QFETCH(QString, hours);
        QFETCH(int, userEntry);
        QFETCH(QString, note);
        QFETCH(QString, sent);
        QFETCH(QString, error);
        // Signing in comes before the page is built, so page and dialog start out with the right
        // role; the user field is hidden for anyone but an admin.
        rig->signIn(admin);
        auto vm = openProject(project("40", {}));
        rig->server().route("POST", kLogs, FakeResponse::json(201, "{}"));
        WorklogForm* form = vm->logForm();
        vm->logHours();
        QVERIFY(form->isOpen());
        QCOMPARE(form->isHidden("userId"), !admin);
        form->setText("hours", hours);
        form->setText("note", note);
        if (userEntry >= 0) {
            // The users load on their own time. A position chosen before they are there would not
            // mean the expected user.
            QTRY_VERIFY(!form->options("userId")->loading());
            form->choose("userId", userEntry);
        }
        form->submit();
        // Refused rows: nothing reaches the server, the dialog stays open, and the error is
        // compared even when it is empty, as in the blank row.
        if (sent.isEmpty()) {
            QCoreApplication::processEvents();
            QVERIFY(rig->changes().isEmpty());
            QVERIFY(form->isOpen());
            QCOMPARE(form->error("hours"), error);
            return;
        }
        QTRY_VERIFY(!form->isOpen());
        Json body = rig->bodyOf("POST", kLogs);
        // Not touched: the moment the dialog opened, local time without a zone.
        const QString workDate = toQString(body.at("workDate").get<std::string>());
        // Three or six digits of fraction pass, and the anchored end rules out a Z or an offset:
        // 2024-05-02T09:30:15.123 fits, the same text with a Z does not.
        QVERIFY2(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}(\\d{3})?$").match(workDate).hasMatch(),
                 qPrintable(workDate));
        // The moment differs from run to run, so it is taken out. The rest is compared as text,
        // which also pins the key order and the 2.0 that a comparison of values might let pass as
        // 2.
        body.erase("workDate");
        QCOMPARE(QString::fromUtf8(dumpJson(body)), sent);
        // Erasing the date above hid its place in the body, so the order is checked here on the
        // full text: workDate comes after note.
        QCOMPARE(QString::fromUtf8(dumpJson(rig->bodyOf("POST", kLogs))).indexOf("workDate") >
                     QString::fromUtf8(dumpJson(rig->bodyOf("POST", kLogs))).indexOf("note"),
                 true);
        QTRY_COMPARE(projectReads(), 2);
    }

    void aPickedWorkDateIsLocalMidnightAndARefusalKeepsTheDialog()
    {
        auto vm = openProject(project("40", {}));
        QSignalSpy messages(&Messages::instance(), &Messages::shown);
        rig->server().route("POST", kLogs, FakeResponse::json(400, R"({"error":"Hours must be at most 24"})"));
        WorklogForm* form = vm->logForm();
        vm->logHours();
        // A leap day, so the date is valid in 2024 though not in 2023. Picking it replaces the
        // opening moment with midnight of that day, again without a zone.
        form->pickDate("workDate", QDate(2024, 2, 29));
        // 30 passes the dialog's own rule of more than 0; the limit of 24 comes from the server's
        // answer.
        form->setText("hours", "30");
        form->submit();
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Error: ApiException(400): Hours must be at most 24"));
        // After a refusal the user can correct the entry: dialog and text are kept, and the
        // project is not read again.
        QVERIFY(form->isOpen());
        QCOMPARE(form->text("hours"), QStringLiteral("30"));
        QCOMPARE(rig->bodyOf("POST", kLogs).at("workDate"), Json("2024-02-29T00:00:00.000"));
        QCOMPARE(projectReads(), 1);
    }

    // The edit form: filled from the project, the manager sent even when the list cannot show
    // them, a budget that does not read refused rather than cleared.
    void editingTheProject()
    {
        // Manager 7 is not among the users offered, which sets up the case of a manager the list
        // cannot show.
        auto vm = openProject(project(R"("12.50")", {}, "7"));
        rig->server().route("PATCH", kPath, FakeResponse::json(200, "{}"));
        RecordForm* form = vm->form();
        vm->edit();
        QVERIFY(form->isOpen());
        QCOMPARE(form->title(), QStringLiteral("Edit Project"));
        QCOMPARE(form->text("budgetHours"), QStringLiteral("12.5"));
        // Without this wait an index of -1 could merely mean that the list had not arrived yet.
        QTRY_VERIFY(!form->options("managerId")->loading());
        // The field shows "No manager" although the form still holds id 7. The body below proves
        // it: saving without touching the field sends 7, not null.
        QCOMPARE(optionIndex(*form, "managerId"), -1);
        QCOMPARE(optionText(*form, "managerId"), QStringLiteral("No manager"));

        // Text that is no number stops the save. Sent as null it would wipe the budget.
        form->setText("budgetHours", "abc");
        form->submit();
        QCoreApplication::processEvents();
        QVERIFY(rig->changes().isEmpty());
        QCOMPARE(form->error("budgetHours"), QStringLiteral("Enter a number, e.g. 12.5"));

        form->setText("budgetHours", "12,5");
        form->submit();
        QTRY_VERIFY(!form->isOpen());
        // The body carries all the fields and not just the edited one; 12,5 has become the number
        // 12.5.
        QCOMPARE(QString::fromUtf8(dumpJson(rig->bodyOf("PATCH", kPath))),
                 QStringLiteral(R"({"name":"Portale","description":"Nuovo portale","budgetHours":12.5,"tenantId":3,"managerId":7})"));
        // The reload is waited for, so the second edit starts from a project that has been read
        // again.
        QTRY_COMPARE(projectReads(), 2);

        vm->edit();
        // Entry 0 is "No manager" and, once chosen, sends an explicit null. An emptied budget does
        // the same, in contrast to the unreadable one above.
        form->choose("managerId", 0);
        form->setText("budgetHours", "");
        form->submit();
        QTRY_VERIFY(!form->isOpen());
        QCOMPARE(rig->bodyOf("PATCH", kPath).at("managerId"), Json(nullptr));
        QCOMPARE(rig->bodyOf("PATCH", kPath).at("budgetHours"), Json(nullptr));
    }

    void aNewProjectNeedsNameAndTenantAndSendsNoManagerUnlessChosen()
    {
        rig->server().route("GET", "/api/projects", FakeResponse::json(200, R"({"projects":[]})"));
        rig->server().route("POST", "/api/projects", FakeResponse::json(201, "{}"));
        ProjectsViewModel vm(rig->services());
        RecordForm* form = vm.form();
        vm.add();
        QCOMPARE(form->title(), QStringLiteral("New Project"));
        form->setText("name", "Portale");
        // A name without a tenant is not enough: the submit sends nothing.
        form->submit();
        QCoreApplication::processEvents();
        QVERIFY(rig->changes().isEmpty());

        // Again a position and not an id: entry 1 is the tenant with id 3, as the body shows.
        form->choose("tenantId", 1);
        form->submit();
        QTRY_VERIFY(!form->isOpen());
        // Blank description and budget go as null, but managerId is missing altogether, whereas
        // the edit form sends that key even when it is null.
        QCOMPARE(QString::fromUtf8(dumpJson(rig->bodyOf("POST", "/api/projects"))),
                 QStringLiteral(R"({"name":"Portale","description":null,"budgetHours":null,"tenantId":3})"));
        // One read when the list opened and one after the project was created.
        QTRY_COMPARE(rig->listQueries("/api/projects").size(), 2);
    }
};

// Supplies main(), which runs the private slots. The .moc include after it holds the meta-object
// code of the class; it is needed because the Q_OBJECT class is declared in this .cpp and not in a
// header.
QTEST_MAIN(TestProjectScreens)
#include "test_project_screens.moc"
