// Maintenance against a scripted local server: what the job filters ask for (and what they do
// without asking), the cards, the one-step status change, and the asset and job forms' rules.
#include "form_fields_model.h"
#include "records_rig.h"
#include "screen_state.h"
#include "screens/maintenance/assets_view_model.h"
#include "screens/maintenance/jobs_view_model.h"
#include "state/option_list_model.h"
#include "ui/messages.h"
#include "ui/question_bridge.h"

#include <QSignalSpy>
#include <QtTest>

using namespace corvane;

namespace {

// The two assets differ on purpose. The first has a tenant, counts and a known type; the second
// lacks the tenant object and the counts and has a type without a label, so it exercises the
// fallbacks.
const QByteArray kAssets = R"([{"id":1,"name":"Sito Acme","type":"WORDPRESS","url":"https://acme.example","repoUrl":null,)"
                           R"("notes":null,"tenantId":3,"createdAt":"2024-01-01T00:00:00Z","tenant":{"id":3,"name":"Acme"},)"
                           R"("_count":{"jobs":2,"plans":1}},)"
                           R"({"id":2,"name":"API Borealis","type":"RUST_SERVICE","url":null,"repoUrl":null,"notes":null,)"
                           R"("tenantId":4,"createdAt":"2024-01-01T00:00:00Z"}])";

// `extra` goes in as raw JSON before the closing brace and has to start with a comma. The id is
// also part of the title, so a test can tell from "Job 2" which record a row came from.
QByteArray job(int id, const char* status, const char* priority, const char* extra = "")
{
    return QByteArray(R"({"id":)") + QByteArray::number(id) + R"(,"title":"Job )" + QByteArray::number(id)
           + R"(","description":null,"status":")" + status + R"(","priority":")" + priority
           + R"(","tenantId":3,"createdAt":"2024-01-01T00:00:00Z","asset":{"id":1,"name":"Sito Acme","type":"WORDPRESS"})"
           + extra + "}";
}

QByteArray jobs(std::initializer_list<QByteArray> list)
{
    QByteArray out = R"({"jobs":[)";
    bool first = true;
    for (const QByteArray& j : list) {
        // The comma goes before each job but the first, so a list of one or none is still valid
        // JSON.
        out += (first ? "" : ",") + j;
        first = false;
    }
    return out + "]}";
}

// A job's title is found under "name" in its row, the key that record rows share. Titles come in
// row order, so comparing them also checks the order.
QStringList titles(const RecordListViewModel& vm)
{
    QStringList out;
    for (const KeyedRowsModel::Row& row : vm.rows().rows())
        out << row.values.value("name").toString();
    return out;
}

// Asks the form's model for one role of one field, as a view would, so the tests check what is
// shown and not the form's stored value. The two can differ, as with an assignee that is kept but
// not listed.
QVariant role(RecordForm& form, const QString& key, int role)
{
    const FormFieldsModel* model = form.fields();
    return model->data(model->index(model->rowOf(key)), role);
}

}  // namespace

class TestMaintenanceScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordsRig> rig;

    QList<QByteArray> jobQueries() const { return rig->listQueries("/api/maintenance/jobs"); }

private slots:
    void init()
    {
        rig = std::make_unique<RecordsRig>();
        // The job form's pickers read users and assets, so both are served for every test here. A
        // test adds just the job routes it needs, before it builds its view model.
        rig->serveUsers();
        rig->server().route("GET", "/api/maintenance/assets", FakeResponse::json(200, kAssets));
    }
    void cleanup() { rig.reset(); }

    // The chips and the asset make the key; the priority picks among what is loaded.
    void filtersOfTheJobList()
    {
        rig->server().route("GET", "/api/maintenance/jobs",
                            FakeResponse::json(200, jobs({job(1, "PLANNED", "MEDIUM"), job(2, "ON_HOLD", "LOW")})));
        JobsViewModel vm(rig->services());
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("list"));
        // Filter entries are chosen by position, so the assets must have loaded first: until then
        // there is no entry 1 to choose.
        QTRY_VERIFY(vm.assetFilter()->ready());

        vm.statusChips()->choose(3);  // "Completed"
        vm.assetFilter()->choose(1);
        QCOMPARE(vm.assetFilter()->label(), QStringLiteral("Sito Acme"));
        vm.statusChips()->choose(0);  // "All"
        vm.assetFilter()->choose(0);
        // Five sets of filters but four queries. The last step goes back to no status and no
        // asset, the same as the first load, and that list is already there, so no fifth request
        // is expected.
        QTRY_COMPARE(jobQueries(), (QList<QByteArray>{"page=1&limit=30", "page=1&limit=30&status=COMPLETED",
                                                      "page=1&limit=30&status=COMPLETED&assetId=1",
                                                      "page=1&limit=30&assetId=1"}));
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("list"));

        // The record is emptied so that the check at the end proves the priority filter sends
        // nothing.
        rig->server().clearRequests();
        // The loaded jobs are medium and low, so "High" leaves none of them and the screen has to
        // turn to its empty state by itself, with no reply to prompt it.
        vm.priorityFilter()->choose(3);  // "High": nothing here is high
        QCOMPARE(shownState(vm.state()), QStringLiteral("empty"));
        QVERIFY(vm.empty());
        vm.priorityFilter()->choose(1);  // "Low"
        QCOMPARE(titles(vm), QStringList{"Job 2"});
        vm.priorityFilter()->choose(0);
        QCOMPARE(titles(vm), (QStringList{"Job 1", "Job 2"}));
        // Pending events get a chance to run first; a request that was merely queued would
        // otherwise go unnoticed.
        QCoreApplication::processEvents();
        QVERIFY(rig->server().requests().isEmpty());
    }

    void jobCards_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        // This status has no chip in the filter bar but still needs a readable label, so the
        // labels cannot be taken from the chips.
        QTest::newRow("status without a chip") << job(1, "ON_HOLD", "HIGH") << "statusLabel" << "On Hold";
        QTest::newRow("high") << job(1, "PLANNED", "HIGH") << "priorityColor" << "#EF4444";
        // A priority the app does not know is shown as the server wrote it, so a new value on the
        // server does not leave the card blank.
        QTest::newRow("unknown priority, raw and muted") << job(1, "PLANNED", "URGENT") << "priorityLabel" << "URGENT";
        // An empty colour stands for the muted look, so whoever draws the card has to treat it as
        // "use the default" and not as a colour.
        QTest::newRow("muted") << job(1, "PLANNED", "LOW") << "priorityColor" << "";
        // The day is taken as written in the text. At 23:30 UTC, turning it into local time
        // anywhere east of Greenwich would show 2 May.
        QTest::newRow("scheduled, as read")
            << job(1, "PLANNED", "LOW", R"(,"scheduledFor":"2024-05-01T23:30:00Z")") << "scheduled" << "Scheduled: 1/5/2024";
        QTest::newRow("assignee without a name")
            << job(1, "PLANNED", "LOW", R"(,"assignee":{"id":2,"name":null,"email":"marco@corvane.it"})") << "assignee"
            << "marco@corvane.it";
    }
    void jobCards()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, key);
        QFETCH(QString, shown);
        const MaintenanceJob j = MaintenanceJob::fromJson(JsonObject(parseJson(json), "job"));
        // `rowOf` needs no view model, so a card can be checked from JSON alone, with no server
        // reply involved.
        QCOMPARE(JobsViewModel::rowOf(j).value(key).toString(), shown);
    }

    void readingIsStrict_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        // The expected text is the path of the bad field. Its first part is the name given to
        // JsonObject below, the rest is the field, so the error tells where in the reply the
        // trouble is.
        QTest::newRow("started is not a date") << job(1, "PLANNED", "LOW", R"(,"startedAt":"soon")") << "job.startedAt";
        QTest::newRow("billable is text") << job(1, "PLANNED", "LOW", R"(,"billable":"yes")") << "job.billable";
        // Written out by hand because `job()` always puts in a status.
        QTest::newRow("no status") << QByteArray(R"({"id":1,"title":"x","priority":"LOW","tenantId":3,"createdAt":"2024-01-01T00:00:00Z"})")
                                   << "job.status";
    }
    void readingIsStrict()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        try {
            MaintenanceJob::fromJson(JsonObject(parseJson(json), "job"));
            // This is reached only if nothing was thrown. A reader that quietly filled in a
            // default for a bad field would end up here.
            QFAIL("read a job that breaks the rules");
        } catch (const JsonError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(error), e.what());
        }
    }

    void changingAStatusInOneStep()
    {
        rig->server().route("GET", "/api/maintenance/jobs", FakeResponse::json(200, jobs({job(7, "PLANNED", "LOW")})));
        JobsViewModel vm(rig->services());
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("list"));
        QSignalSpy asked(vm.questions(), &QuestionBridge::asked);
        QSignalSpy messages(&Messages::instance(), &Messages::shown);

        // The current status sends nothing.
        vm.pickStatus(7);
        // The question carries its id, its kind and its details, in that order. The id has to be
        // given back with the answer so that it reaches the right question.
        QTRY_COMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).at(1).toString(), QStringLiteral("choose"));
        QCOMPARE(asked.at(0).at(2).toMap().value("title").toString(), QStringLiteral("Change Status"));
        QCOMPARE(asked.at(0).at(2).toMap().value("options").toList().size(), 6);
        // `takeFirst()` also empties the spy, so the next question can again be waited for as a
        // count of one.
        vm.questions()->answer(asked.takeFirst().at(0).toInt(), QStringLiteral("PLANNED"));
        QCoreApplication::processEvents();
        QVERIFY(rig->changes().isEmpty());

        rig->server().route("PATCH", "/api/maintenance/jobs/7", FakeResponse::json(200, "{}"));
        vm.pickStatus(7);
        QTRY_COMPARE(asked.size(), 1);
        vm.questions()->answer(asked.takeFirst().at(0).toInt(), QStringLiteral("IN_PROGRESS"));
        QTRY_COMPARE(rig->changes(), QList<QByteArray>{"PATCH /api/maintenance/jobs/7"});
        // The body holds the status and nothing else, so a quick change cannot overwrite other
        // fields that somebody edited in the meantime.
        QCOMPARE(rig->bodyOf("PATCH", "/api/maintenance/jobs/7"), Json({{"status", "IN_PROGRESS"}}));
        // A change that went through loads the list again: the first query was the opening load,
        // this is the second.
        QTRY_COMPARE(jobQueries().size(), 2);

        // Setting the same route again replaces the reply, so the next change is refused.
        rig->server().route("PATCH", "/api/maintenance/jobs/7", FakeResponse::json(400, R"({"error":"no"})"));
        vm.pickStatus(7);
        QTRY_COMPARE(asked.size(), 1);
        vm.questions()->answer(asked.takeFirst().at(0).toInt(), QStringLiteral("COMPLETED"));
        // One message in total also shows that the change that went through before said nothing
        // here.
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Error: ApiException(400): no"));
        // Still two queries: a refused change does not reload, and the list stays as it was.
        QCOMPARE(jobQueries().size(), 2);
    }

    void theJobForm()
    {
        rig->server().route("GET", "/api/maintenance/jobs",
                            FakeResponse::json(200, jobs({job(7, "PLANNED", "LOW",
                                                             R"(,"scheduledFor":"2024-05-01T22:30:00Z","assignee":{"id":5,"name":"Anna","email":"anna@acme.example"})")})));
        rig->server().route("POST", "/api/maintenance/jobs", FakeResponse::json(201, "{}"));
        rig->server().route("PATCH", "/api/maintenance/jobs/7", FakeResponse::json(200, "{}"));
        JobsViewModel vm(rig->services());
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("list"));
        RecordForm* form = vm.form();
        // The asset is chosen by position further down, so its options have to be in place first.
        QTRY_VERIFY(!form->options("assetId")->loading());
        QSignalSpy messages(&Messages::instance(), &Messages::shown);

        // Only the first missing field is named.
        vm.add();
        QCOMPARE(form->text("priority"), QStringLiteral("MEDIUM"));
        form->submit();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Title is required"));
        form->setText("title", " Backup ");
        form->submit();
        // The title is now filled in, so the next missing field gets named. Checks follow the
        // order of the fields and stop at the first one missing.
        QCOMPARE(messages.at(1).at(0).toString(), QStringLiteral("Asset is required"));

        // An asset brings its tenant, replacing the one chosen.
        form->choose("tenantId", 1);
        QCOMPARE(form->id("tenantId"), std::optional<qint64>(3));
        // The tenant goes from 3 to 4 although it was set by hand. Keeping 3 would file the job
        // under one tenant and its asset under another.
        form->choose("assetId", 2);  // API Borealis, tenant 4
        QCOMPARE(form->id("tenantId"), std::optional<qint64>(4));
        form->pickDate("scheduledFor", QDate(2024, 6, 3));
        form->submit();
        QTRY_VERIFY(!form->isOpen());
        // Compared as text, so the order of the keys counts too. The title is trimmed, fields left
        // empty are sent as null, and a picked day becomes midnight with no time zone.
        QCOMPARE(QString::fromUtf8(dumpJson(rig->bodyOf("POST", "/api/maintenance/jobs"))),
                 QStringLiteral(R"({"title":"Backup","description":null,"assetId":2,"tenantId":4,"assigneeId":null,)"
                                R"("priority":"MEDIUM","scheduledFor":"2024-06-03T00:00:00.000"})"));

        // Editing: a customer as assignee is not listed but kept; the date goes back as read.
        vm.edit(7);
        QTRY_VERIFY(!form->options("assigneeId")->loading());
        // User 5 is a customer and the list does not offer customers, so no entry matches and the
        // index is -1. The field therefore reads "Unassigned" although the job has an assignee.
        QCOMPARE(role(*form, "assigneeId", FormFieldsModel::OptionIndexRole).toInt(), -1);
        QCOMPARE(role(*form, "assigneeId", FormFieldsModel::OptionTextRole).toString(), QStringLiteral("Unassigned"));
        QCOMPARE(role(*form, "scheduledFor", FormFieldsModel::DateTextRole).toString(), QStringLiteral("1/5/2024"));
        form->submit();
        QTRY_VERIFY(!form->isOpen());
        const Json edited = rig->bodyOf("PATCH", "/api/maintenance/jobs/7");
        // The id read from the job is sent back even though the field could not show it. Building
        // the body from the picker's entry would drop the assignee on any unrelated edit.
        QCOMPARE(edited.at("assigneeId"), Json(5));
        // An untouched date keeps its time and its Z; only milliseconds are added. Sending
        // midnight here, as for a picked day, would move the appointment.
        QCOMPARE(edited.at("scheduledFor"), Json("2024-05-01T22:30:00.000Z"));
        // The status is not among this form's fields; it is changed through the one-step question.
        QVERIFY(!edited.contains("status"));

        // The picker opens on the day as read, within a range that holds it.
        vm.edit(7);
        DatePicker picker;
        form->preparePicker("scheduledFor", &picker);
        QCOMPARE(picker.selected(), QDate(2024, 5, 1));
        QVERIFY(picker.from() <= QDate(2024, 5, 1));
        form->clearDate("scheduledFor");
        // Once cleared, the field shows nothing at all, and no leftover of the date read from the
        // job.
        QCOMPARE(role(*form, "scheduledFor", FormFieldsModel::DateTextRole).toString(), QString());
    }

    void theAssetForm()
    {
        rig->server().route("PATCH", "/api/maintenance/assets/2", FakeResponse::json(200, "{}"));
        AssetsViewModel vm(rig->services());
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("list"));
        QCOMPARE(rig->listQueries("/api/maintenance/assets"), QList<QByteArray>{""});
        RecordForm* form = vm.form();
        QSignalSpy messages(&Messages::instance(), &Messages::shown);

        vm.add();
        QCOMPARE(form->text("type"), QStringLiteral("OTHER"));
        QVERIFY(role(*form, "tenantId", FormFieldsModel::EnabledRole).toBool());
        form->setText("name", "Nuovo");
        form->submit();
        QCOMPARE(messages.size(), 1);
        // One message covers both fields, so it names the name too although that is filled in; the
        // tenant is what is missing here.
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Name and tenant are required"));

        // An existing asset keeps its tenant (shown fixed, still sent) and a type the set lacks.
        vm.edit(2);
        // The tenant is locked just for an existing asset; on a new one the same field is open, as
        // checked above.
        QVERIFY(!role(*form, "tenantId", FormFieldsModel::EnabledRole).toBool());
        QCOMPARE(role(*form, "tenantId", FormFieldsModel::HelperRole).toString(),
                 QStringLiteral("Tenant cannot be changed after creation"));
        // The unknown type is shown raw and sent back unchanged below. If the field fell back to
        // "OTHER", saving a note would change the asset's type.
        QCOMPARE(role(*form, "type", FormFieldsModel::OptionTextRole).toString(), QStringLiteral("RUST_SERVICE"));
        form->setText("notes", " nightly ");
        form->submit();
        QTRY_VERIFY(!form->isOpen());
        // The locked tenant is still part of the body, so disabling a field must not take its
        // value out. Notes are trimmed and missing links go as null.
        QCOMPARE(QString::fromUtf8(dumpJson(rig->bodyOf("PATCH", "/api/maintenance/assets/2"))),
                 QStringLiteral(R"({"name":"API Borealis","type":"RUST_SERVICE","url":null,"repoUrl":null,)"
                                R"("notes":"nightly","tenantId":4})"));
    }

    void assetCards()
    {
        AssetsViewModel vm(rig->services());
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("list"));
        const QVariantMap first = vm.rows().rows().at(0).values;
        QCOMPARE(first.value("type").toString(), QStringLiteral("WordPress"));
        // The words do not change with the number, so one plan reads "1 plans".
        QCOMPARE(first.value("counts").toString(), QStringLiteral("2 jobs • 1 plans"));
        QCOMPARE(first.value("tenant").toString(), QStringLiteral("Tenant: Acme"));
        const QVariantMap second = vm.rows().rows().at(1).values;
        QCOMPARE(second.value("type").toString(), QStringLiteral("RUST_SERVICE"));
        // No counts in the reply read as zeros, and no tenant object leaves that line empty, even
        // though the asset does have a tenant id.
        QCOMPARE(second.value("counts").toString(), QStringLiteral("0 jobs • 0 plans"));
        QCOMPARE(second.value("tenant").toString(), QString());
    }

    void aFailedAssetDeleteSaysWhyAndKeepsTheList()
    {
        rig->server().route("DELETE", "/api/maintenance/assets/1", FakeResponse::json(409, R"({"error":"in use"})"));
        AssetsViewModel vm(rig->services());
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("list"));
        QSignalSpy asked(vm.questions(), &QuestionBridge::asked);
        QSignalSpy messages(&Messages::instance(), &Messages::shown);
        vm.requestDelete(1);
        QTRY_COMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).at(2).toMap().value("message").toString(), QStringLiteral("Delete \"Sito Acme\"?"));
        // A yes-or-no question is answered with a bool, a choice with the value chosen. The
        // request is sent only after this answer.
        vm.questions()->answer(asked.at(0).at(0).toInt(), true);
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Error: ApiException(409): in use"));
        // Just the opening load: a delete that failed neither reloads the list nor takes the asset
        // off it.
        QCOMPARE(rig->listQueries("/api/maintenance/assets").size(), 1);
    }
};

QTEST_MAIN(TestMaintenanceScreens)
#include "test_maintenance_screens.moc"
