// Work reports, security audits and feature requests against a scripted local server: what
// their lists ask and show, what their changes send, and the audit findings as a tree.
#include "records_rig.h"
#include "screen_state.h"
#include "screens/feature_requests/feature_requests_view_model.h"
#include "screens/security_audits/security_audits_view_model.h"
#include "screens/workreports/work_reports_view_model.h"
#include "ui/messages.h"
#include "ui/question_bridge.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

using namespace corvane;

namespace {

// Builds a work report with id 4. The extra text is pasted straight after the tenantId value, so
// it must be empty or start with a comma, or the JSON breaks.
QByteArray report(const QByteArray& extra)
{
    return R"({"id":4,"title":"Cablaggio","tenantId":3)" + extra + "}";
}

// Builds a feature request. As in report(), extra needs its own leading comma. createdAt lies half
// an hour before midnight UTC, so its local date is already 8 March at UTC+1.
QByteArray request(int id, const char* status, const QByteArray& extra = {})
{
    return QByteArray(R"({"id":)") + QByteArray::number(id) + R"(,"title":"Export CSV","status":")" + status
           + R"(","createdAt":"2024-03-07T23:30:00Z","updatedAt":"2024-03-08T09:00:00Z")" + extra + "}";
}

// Flattens the model to one line per row so that a whole tree can be compared at once. Depth
// becomes two spaces a level: an item at depth 1 with no key, value 22 and index 1 gives "  item
// |22|1".
QStringList rowsText(const JsonTreeModel& model)
{
    QStringList out;
    for (const JsonTreeModel::Row& r : model.rows())
        out << QStringLiteral("%1%2 %3|%4|%5").arg(QString(r.depth * 2, u' '), r.kind, r.key, r.value).arg(r.index);
    return out;
}

}  // namespace

// Qt Test runs the private slots as tests and takes a slot ending in _data as the source of rows
// for its namesake. The tests that talk to the server share the rig, script its routes first and
// then build a view model on rig->services().
class TestReportScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordsRig> rig;

private slots:
    // Runs before each test function, and before each data row, so routes, recorded requests and
    // kept records do not leak from one test to the next.
    void init() { rig = std::make_unique<RecordsRig>(); }
    void cleanup() { rig.reset(); }

    // Hours may arrive as text or as a number, and both end in "h"; null or unreadable hours give
    // a dash. Name and location are joined by a dot only when both have text, so a blank name
    // leaves no stray separator.
    void workReportCards_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("hours");
        QTest::newRow("hours as text, whole") << report(R"(,"totalHours":"3","clientName":"Rossi","clientLocation":"Milano")")
                                              << "Rossi · Milano" << "3h";
        QTest::newRow("decimal hours") << report(R"(,"totalHours":2.5,"clientLocation":"Milano")") << "Milano" << "2.5h";
        QTest::newRow("blank name, no hours") << report(R"(,"clientName":"  ","totalHours":null)") << "" << "—";
        QTest::newRow("hours that do not read") << report(R"(,"totalHours":"tre")") << "" << "—";
    }
    // Runs parsing and row building without a server. The "r" given to JsonObject is just the root
    // name for error paths.
    void workReportCards()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, client);
        QFETCH(QString, hours);
        const QVariantMap row = WorkReportsViewModel::rowOf(WorkReport::fromJson(JsonObject(parseJson(json), "r")));
        QCOMPARE(row.value("client").toString(), client);
        QCOMPARE(row.value("hours").toString(), hours);
    }

    void workReportsListAndForm()
    {
        // The route has to exist before the view model is built, because building it is what sends
        // the list request.
        rig->server().route("GET", "/api/workreports",
                            FakeResponse::json(200, R"({"workReports":[)" + report(R"(,"totalHours":3,"reportDate":"2025-01-31T10:00:00Z")") + "]}"));
        rig->server().route("PATCH", "/api/workreports/4", FakeResponse::json(200, "{}"));
        WorkReportsViewModel vm(rig->services());
        // The answer comes in through the event loop, so the state is polled rather than compared
        // once.
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("list"));
        // One request with an empty query: this list asks for no page or limit, unlike audits and
        // feature requests.
        QCOMPARE(rig->listQueries("/api/workreports"), QList<QByteArray>{""});
        QCOMPARE(vm.rows().rows().first().values.value("date").toString(), QStringLiteral("31/01/2025"));

        RecordForm* form = vm.form();
        vm.edit(4);
        QCOMPARE(form->title(), QStringLiteral("Edit Work Report"));
        // The record holds the number 3, while the form holds text. It is filled as soon as edit()
        // returns, with no wait.
        QCOMPARE(form->text("totalHours"), QStringLiteral("3"));
        // A decimal comma is sent as typed: the body below carries the text "1,5", not the number
        // 1.5.
        form->setText("totalHours", "1,5");
        form->clearDate("reportDate");
        form->submit();
        // submit() returns before the answer is in. Waiting for the form to close makes sure that
        // the PATCH has been recorded before its body is read.
        QTRY_VERIFY(!form->isOpen());
        // The body carries the untouched fields too: empty ones and the cleared date go as null,
        // and tenantId 3 comes from the record. The comparison is on text, so the order of the
        // keys counts as well.
        QCOMPARE(QString::fromUtf8(dumpJson(rig->bodyOf("PATCH", "/api/workreports/4"))),
                 QStringLiteral(R"({"title":"Cablaggio","clientName":null,"clientLocation":null,"technicianName":null,)"
                                R"("descriptionText":null,"totalHours":"1,5","reportDate":null,"tenantId":3,)"
                                R"("signatureName":null,"signatureRole":null,"signatureEmail":null,"signaturePhone":null,)"
                                R"("signatureWebsite":null,"signatureVat":null})"));

        // Messages is a single shared instance, so the spy starts only after the save above;
        // whatever that save announced is not counted here.
        QSignalSpy messages(&Messages::instance(), &Messages::shown);
        vm.add();
        // The new form is empty, so the title check stops it at once, and the message is there
        // without waiting.
        form->submit();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Title is required"));
    }

    void aWorkReportWithABadEmbeddedRecordFailsTheList()
    {
        // The customer has an id but no name. One bad embedded record turns the whole list into an
        // error instead of being skipped.
        rig->server().route("GET", "/api/workreports",
                            FakeResponse::json(200, R"({"workReports":[)" + report(R"(,"customer":{"id":2})") + "]}"));
        WorkReportsViewModel vm(rig->services());
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("error"));
        // The path leads to the exact value: list key, zero-based position, then the nested field.
        QVERIFY2(vm.errorText().startsWith(QStringLiteral("Error: workReports[0].customer.name")), qPrintable(vm.errorText()));
    }

    // A space goes before a capital that follows a small letter or a digit: "ipV4Address" breaks
    // before V and before A. "HTTPServer" has no such place and stays whole. An underscore becomes
    // a space, but the word after it keeps its small letter.
    void humanKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::newRow("camel") << "openPorts" << "Open Ports";
        QTest::newRow("snake") << "tls_version" << "Tls version";
        QTest::newRow("digit then capital") << "ipV4Address" << "Ip V4 Address";
        QTest::newRow("capitals stay") << "HTTPServer" << "HTTPServer";
        QTest::newRow("empty") << "" << "";
    }
    void humanKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, shown);
        QCOMPARE(humanKey(key), shown);
    }

    // The findings in the document's own order, nested, with arrays numbered.
    void theAuditTree()
    {
        // "zeta" comes first and "alpha" last, so a model that sorted its keys would fail. The
        // hosts array mixes objects with an empty array to cover both kinds of box.
        const Json data = parseJson(R"({"zeta":1.0,"openPorts":[22,443],"hosts":[{"name":"web"},{"name":"db","ok":true},[]],)"
                                    R"("notes":null,"empty":[],"alpha":{"tls_version":"1.3"}})");
        JsonTreeModel model;
        // The tester listens to the model's signals, so it must be attached before show(). Any
        // breach of the item model rules then fails this test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.show(data);
        // Under a key, a container becomes a heading; inside an array it becomes a box, and a
        // plain value an item. Array members count from 1, other rows have index 0. An empty
        // container gets one "empty" row below it, null reads as a dash and 1.0 as 1. The closing
        // replacement takes the last entry from four spaces to two, which is depth 1.
        QCOMPARE(rowsText(model),
                 (QStringList{"field Zeta|1.0|0",        "heading Open Ports||0",  "  item |22|1",
                              "  item |443|2",           "heading Hosts||0",       "  box ||1",
                              "    field Name|web|0",    "  box ||2",              "    field Name|db|0",
                              "    field Ok|true|0",     "  box ||3",              "    empty |(empty)|0",
                              "field Notes|—|0",         "heading Empty||0",       "  empty |(empty)|0",
                              "heading Alpha||0",        "    field Tls version|1.3|0"}
                              .replaceInStrings("    field Tls", "  field Tls")));
        // Row 6, counting from zero, is the name "web" at depth 2, inside the first box.
        QCOMPARE(model.rows().at(6).shade, 1);
    }

    void theAuditPage()
    {
        // "b" stands before "a" so that sorting would show in the copied text. Title and e-mail
        // are null and auditDate is empty, none of which may stop the record from loading.
        const QByteArray audit = R"({"id":8,"title":null,"auditDate":"","auditData":{"b":[{"x":1},{"y":2},{"z":3}],"a":true},)"
                                 R"("tenant":{"name":"Acme"},"createdBy":{"name":"Giulia","email":null},"createdAt":"2024-03-07T10:00:00Z"})";
        rig->server().route("GET", "/api/security-audits/8", FakeResponse::json(200, audit));
        SecurityAuditDetailViewModel vm(rig->services());
        vm.setGivenTitle(QStringLiteral("Audit Q1"));
        vm.setRecordId(8);
        // Checked before the answer is awaited: the given title fills in until then, and the
        // record's own title is null.
        QCOMPARE(vm.title(), QStringLiteral("Audit Q1"));
        QTRY_VERIFY(vm.loaded());
        QStringList labels;
        for (const auto& row : vm.details()->rows())
            labels << row.values.value("label").toString() + u'=' + row.values.value("value").toString();
        // A null title keeps its row with an empty value, while the empty auditDate has no row
        // here.
        QCOMPARE(labels, (QStringList{"Title=", "Tenant=Acme", "Created By=Giulia", "Created=7 Mar 2024"}));
        int boxes = 0;
        for (const auto& row : vm.tree()->rows())
            boxes += row.kind == u"box";
        // The three objects in "b" make one box each; "a" is a plain value and makes none.
        QCOMPARE(boxes, 3);
        // Copying gives the document in its own order.
        QSignalSpy messages(&Messages::instance(), &Messages::shown);
        vm.copyData();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8(parseJson(audit).at("auditData").dump(2)));
        QVERIFY(QGuiApplication::clipboard()->text().indexOf("\"b\"") < QGuiApplication::clipboard()->text().indexOf("\"a\""));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Audit data copied"));

        // Kept for the run: another page on it asks nothing.
        SecurityAuditDetailViewModel again(rig->services());
        again.setRecordId(8);
        // Deliberately not a polling check: the record must be there as soon as setRecordId()
        // returns, which a fresh request could not manage.
        QVERIFY(again.loaded());
        QCOMPARE(rig->queriesOf("GET", "/api/security-audits/8").size(), 1);
    }

    void auditsWithoutDataOrTitle()
    {
        rig->server().route("GET", "/api/security-audits",
                            FakeResponse::json(200, R"({"securityAudits":[{"id":8,"title":null,"auditDate":"","auditData":null}]})"));
        SecurityAuditsViewModel vm(rig->services());
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("list"));
        QCOMPARE(rig->listQueries("/api/security-audits"), QList<QByteArray>{"page=1&limit=30"});
        // An empty auditDate gives an empty cell rather than failing the list.
        QCOMPARE(vm.rows().rows().first().values.value("date").toString(), QString());
        QVERIFY(!vm.form());
        // The spy must be in place before requestDelete(). In the signal, argument 0 is the id to
        // answer with and argument 2 a map holding the message.
        QSignalSpy asked(vm.questions(), &QuestionBridge::asked);
        vm.requestDelete(8);
        QTRY_COMPARE(asked.size(), 1);
        // A null title leaves empty quotation marks in the question.
        QCOMPARE(asked.at(0).at(2).toMap().value("message").toString(), QStringLiteral("Delete \"\"? This cannot be undone."));
        vm.questions()->answer(asked.at(0).at(0).toInt(), false);

        SecurityAuditDetailViewModel page(rig->services());
        rig->server().route("GET", "/api/security-audits/8", FakeResponse::json(200, R"({"id":8,"auditData":null})"));
        page.setRecordId(8);
        QTRY_VERIFY(page.loaded());
        // Loaded and having data are separate states: a record whose auditData is null has
        // arrived, yet there is nothing to copy, so copyData() stays silent.
        QVERIFY(!page.hasData());
        QSignalSpy messages(&Messages::instance(), &Messages::shown);
        page.copyData();
        QCOMPARE(messages.size(), 0);
    }

    // REVIEW and IN_PROGRESS share one colour. A status outside the known set falls back to the
    // label and grey of the backlog.
    void featureRequestStatuses_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("color");
        QTest::newRow("review is amber") << "REVIEW" << "Review" << "#F59E0B";
        QTest::newRow("in progress") << "IN_PROGRESS" << "In progress" << "#F59E0B";
        QTest::newRow("done") << "DONE" << "Done" << "#10B981";
        QTest::newRow("unknown reads backlog") << "WONTFIX" << "Backlog" << "#6B7280";
    }
    void featureRequestStatuses()
    {
        QFETCH(QString, status);
        QFETCH(QString, label);
        QFETCH(QString, color);
        QCOMPARE(featureStatusLabel(status), label);
        QCOMPARE(featureStatusColor(status), color);
    }

    void featureRequests()
    {
        rig->server().route("GET", "/api/feature-requests",
                            FakeResponse::json(200, R"({"featureRequests":[)"
                                                    + request(3, "BACKLOG", R"(,"createdBy":{"id":1,"name":" ","email":null},"description":"  Esporta  ")")
                                                    + "]}"));
        rig->server().route("PATCH", "/api/feature-requests", FakeResponse::json(200, "{}"));
        FeatureRequestsViewModel vm(rig->services());
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("list"));
        const QVariantMap row = vm.rows().rows().first().values;
        // A creator whose name is only blanks counts as having no name. The description below
        // loses its outer blanks.
        QCOMPARE(row.value("creator").toString(), QStringLiteral("Unknown"));
        QCOMPARE(row.value("description").toString(), QStringLiteral("Esporta"));
        // The expected day is worked out in the machine's own time zone, so the test holds
        // wherever it runs.
        QCOMPARE(row.value("created").toString(), Timestamp::parse(u"2024-03-07T23:30:00Z")->toLocal().yearMonthDay());

        vm.setSearch(QStringLiteral("csv"));
        // A search waits for a pause in typing, but a filter choice asks at once and takes the
        // pending text along. That is why three queries are expected and none has q=csv before the
        // status is set.
        vm.statusFilter()->choose(4);  // "Done"
        QCOMPARE(vm.statusFilter()->label(), QStringLiteral("Done"));
        // Position 0 stands for no status, so the status parameter disappears while the search
        // stays.
        vm.statusFilter()->choose(0);
        // The status was chosen before the typing paused: the search goes with it at once.
        QTRY_COMPARE(rig->listQueries("/api/feature-requests"),
                     (QList<QByteArray>{"page=1&limit=30", "page=1&limit=30&q=csv&status=DONE", "page=1&limit=30&q=csv"}));
        QTRY_VERIFY(!vm.state()->loading());  // the rows below are those of the last answer

        // The request already has this status, so no change may reach the server.
        runUntilDone(vm.changeStatusTo(3, QStringLiteral("BACKLOG")));
        QVERIFY(rig->changes().isEmpty());
        runUntilDone(vm.changeStatusTo(3, QStringLiteral("REVIEW")));
        QCOMPARE(rig->changes(), QList<QByteArray>{"PATCH /api/feature-requests"});
        // The id travels in the body, since the path names the collection and not the record.
        QCOMPARE(QString::fromUtf8(dumpJson(rig->bodyOf("PATCH", "/api/feature-requests"))),
                 QStringLiteral(R"({"id":3,"status":"REVIEW"})"));

        QSignalSpy messages(&Messages::instance(), &Messages::shown);
        vm.copyTitle(3);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Export CSV"));
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Title copied"));
    }

    void aFeatureRequestWithoutUpdatedAtFailsTheList()
    {
        // updatedAt is missing, and the error must name it. A missing date is not replaced by
        // createdAt.
        rig->server().route("GET", "/api/feature-requests",
                            FakeResponse::json(200, R"({"featureRequests":[{"id":1,"createdAt":"2024-01-01T00:00:00Z"}]})"));
        FeatureRequestsViewModel vm(rig->services());
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("error"));
        QVERIFY(vm.errorText().contains(QStringLiteral("updatedAt")));
    }
};

// The clipboard needs a GUI application object, which this macro creates when Qt Gui is linked.
// The .moc include is needed because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TestReportScreens)
#include "test_report_screens.moc"
