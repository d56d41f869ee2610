// The media library, e-mail to recipients, users administration and GDPR tools against a
// scripted local server: what they ask, what they send, and which replies they believe.
#include "records_rig.h"
#include "screen_state.h"
#include "models/media_library_item.h"
#include "models/notification_options.h"
#include "screens/admin/gdpr_view_model.h"
#include "screens/admin/user_form.h"
#include "screens/admin/users_view_model.h"
#include "screens/media_library/media_library_view_model.h"
#include "screens/notifications/notifications_view_model.h"
#include "ui/messages.h"

#include <QSignalSpy>
#include <QtTest>

using namespace corvane;

namespace {

// The first address is in mixed case on purpose: the picker test types it in lower case and
// expects the two to count as one person. The single template is marked as default, yet a new
// message still goes out with a null template id until one is chosen.
const QByteArray kOptions = R"({"recipients":[{"email":"Anna@Acme.example","name":"Anna","kind":"user"},)"
                            R"({"email":"rossi@example.it","name":"Rossi","kind":"customer"}],)"
                            R"("templates":[{"id":7,"name":"Corvane","isDefault":true}]})";

// Labels come in row order, so a comparison checks the order of the chips as well as their text. A
// row without a label adds an empty string rather than being skipped, and so shows up as a
// difference.
QStringList chipLabels(const KeyedRowsModel& rows)
{
    QStringList out;
    for (const KeyedRowsModel::Row& r : rows.rows())
        out << r.values.value("label").toString();
    return out;
}

// `extra` is pasted in as raw JSON just before the closing brace, so it has to begin with a comma:
// `,"tenantId":9` becomes the last member of the object. No name is written, which makes the
// screens fall back on the address.
QByteArray user(int id, const char* email, const QByteArray& extra = {})
{
    return QByteArray(R"({"id":)") + QByteArray::number(id) + R"(,"email":")" + email + R"(","role":"CUSTOMER")" + extra
           + "}";
}

}  // namespace

// Each test gets a rig of its own. View models are built inside the tests from `rig->services()`,
// which hands out pointers into the rig, so they have to be gone before the rig is.
class TestAdminScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordsRig> rig;

    // A notifications page whose options have loaded.
    std::unique_ptr<NotificationsViewModel> notifications()
    {
        // The route has to be set before the view model is built, because nothing after the
        // constructor asks for the options: the helper just waits for them to arrive.
        rig->server().route("GET", "/api/notifications", FakeResponse::json(200, kOptions));
        auto vm = std::make_unique<NotificationsViewModel>(rig->services());
        // On failure QTRY_COMPARE leaves with a bare `return`, which does not compile in a
        // function that returns a value, hence the void lambda. The failure is recorded but ends
        // just the lambda, so the caller still gets its view model and carries on.
        [&] { QTRY_COMPARE(shownState(vm->state()), QStringLiteral("list")); }();
        return vm;
    }

private slots:
    // QtTest runs this before every test function and every data row, so routes, queued replies
    // and recorded requests do not carry over. The rig has already cleared its own tenant request,
    // so a test can count requests from zero.
    void init() { rig = std::make_unique<RecordsRig>(); }
    void cleanup() { rig.reset(); }

    void singleAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("single");
        QTest::newRow("plain") << "anna@acme.example" << true;
        QTest::newRow("plus and dots") << "anna.conti+help@mail.acme.example" << true;
        // Two addresses in one field must be refused as a whole. Taken as one, they would become a
        // single chip that stands for two people.
        QTest::newRow("two glued with a comma") << "a@x.it,b@y.it" << false;
        QTest::newRow("two with a semicolon") << "a@x.it;b@y.it" << false;
        QTest::newRow("display name") << "Anna <anna@acme.example>" << false;
        QTest::newRow("space") << "anna @acme.example" << false;
        // The text before the break is a good address by itself, so the check has to cover the
        // whole string and not stop at the first line. In a mail, a new line could start a header
        // of its own.
        QTest::newRow("line break") << "anna@acme.example\nBcc: x@y.it" << false;
        QTest::newRow("no domain dot") << "anna@localhost" << false;
        QTest::newRow("two at signs") << "a@b@acme.example" << false;
        QTest::newRow("double dot") << "anna..c@acme.example" << false;
        QTest::newRow("leading dot") << ".anna@acme.example" << false;
        QTest::newRow("dot before at") << "anna.@acme.example" << false;
        QTest::newRow("label starting with a hyphen") << "anna@-acme.example" << false;
        // 250 letters and the five characters of "@x.it" make 255. The shape is otherwise that of
        // a plain address, so its length is what must refuse it.
        QTest::newRow("too long") << QString(250, u'a') + "@x.it" << false;
    }
    void singleAddresses()
    {
        QFETCH(QString, text);
        QFETCH(bool, single);
        QCOMPARE(isSingleEmailAddress(text), single);
    }

    void typedAddressesAreAddedOnceIgnoringCase()
    {
        auto vm = notifications();
        QSignalSpy shown(&Messages::instance(), &Messages::shownColored);
        // The steps share one view model, so `chips` is the whole selection so far and the order
        // of the rows matters. The first row shows that blanks around an address go while its
        // letter case stays; the blank row shows that an empty entry is neither added, nor
        // complained about, nor cleared from the field.
        const struct {
            const char* typed;
            QStringList chips;
            QString field;  // what the address field holds afterwards
            bool refused;
        } steps[] = {
            {"  Bob@Example.it ", {"Bob@Example.it"}, "", false},
            {"bob@example.IT", {"Bob@Example.it"}, "", false},  // the same address: nothing added, field cleared
            {"a@x.it,b@y.it", {"Bob@Example.it"}, "a@x.it,b@y.it", true},
            {"   ", {"Bob@Example.it"}, "   ", false},
            {"carla@example.it", {"Bob@Example.it", "carla@example.it"}, "", false},
        };
        for (const auto& s : steps) {
            // The spy keeps adding up over the whole loop, so it is emptied before each step;
            // otherwise the count of 0 or 1 below would include earlier refusals.
            shown.clear();
            vm->setAddress(QString::fromUtf8(s.typed));
            vm->addAddress();
            QCOMPARE(chipLabels(*vm->selected()), s.chips);
            QCOMPARE(vm->address(), s.field);
            QCOMPARE(shown.size(), s.refused ? 1 : 0);
            if (s.refused)
                QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("Enter a valid email address"));
        }
        // Five entries leave two recipients, Bob and Carla: the repeat, the glued pair and the
        // blank one added nothing.
        QCOMPARE(vm->selectionText(), QStringLiteral("2 recipients selected"));
    }

    void pickerAddsSavedRecipientsThatAreNotSelectedYet()
    {
        auto vm = notifications();
        vm->setAddress(QStringLiteral("anna@acme.example"));  // Anna, typed in other letters
        vm->addAddress();
        vm->openPicker();
        RecipientPicker* picker = vm->picker();
        // The picker opens with the saved Anna already ticked, because the typed address matches
        // hers apart from letter case. Without that match she could be picked again and get the
        // message twice.
        QCOMPARE(picker->pickedCount(), 1);
        picker->setQuery(QStringLiteral("ross"));
        QCOMPARE(picker->matches()->rowCount(), 1);
        // Rows are named by key, not by position, so the toggle hits the right person even though
        // the query has narrowed the list to one row.
        picker->toggle(picker->matches()->rows().first().key);
        vm->confirmPicker();
        // Confirming adds Rossi alone. Anna's chip stays as it was typed, without the saved name,
        // so the typed entry wins over the saved one.
        QCOMPARE(chipLabels(*vm->selected()), (QStringList{"anna@acme.example", "Rossi <rossi@example.it>"}));
        // A chip removed goes; the others keep their rows.
        const qint64 rossi = vm->selected()->rows().last().key;
        vm->removeRecipient(vm->selected()->rows().first().key);
        // Rossi moves from second place to first but keeps the same key, so a key taken before a
        // removal still names the same chip afterwards.
        QCOMPARE(vm->selected()->rows().first().key, rossi);
    }

    void sendBodyAndRefusals()
    {
        auto vm = notifications();
        QSignalSpy shown(&Messages::instance(), &Messages::shownColored);
        // The checks run in a fixed order, recipients, then subject, then message, and stop at the
        // first that fails. Each `takeFirst()` empties the spy, so the next line reads the message
        // of its own attempt.
        runUntilDone(vm->sendNow());
        QCOMPARE(shown.takeFirst().at(0).toString(), QStringLiteral("Select at least one recipient"));
        vm->setAddress(QStringLiteral("bob@example.it"));
        vm->addAddress();
        // A subject of blanks counts as missing, so the check works on the trimmed text.
        vm->setSubject(QStringLiteral("  "));
        runUntilDone(vm->sendNow());
        QCOMPARE(shown.takeFirst().at(0).toString(), QStringLiteral("Subject is required"));
        vm->setSubject(QStringLiteral(" Fermo server "));
        runUntilDone(vm->sendNow());
        QCOMPARE(shown.takeFirst().at(0).toString(), QStringLiteral("Message is required"));
        // Three refused attempts and not one request: the checks are made before anything is sent.
        QCOMPARE(rig->changes(), QList<QByteArray>{});

        vm->setMessage(QStringLiteral(" <p>Stasera alle <b>22</b></p> "));
        // Subject and message are trimmed but the markup inside is left alone. A typed recipient
        // has no name, so the address is sent in its place.
        QCOMPARE(vm->body(), Json::parse(R"({"recipients":[{"email":"bob@example.it","name":"bob@example.it"}],
            "subject":"Fermo server","body":"<p>Stasera alle <b>22</b></p>","emailTemplateId":null})"));
        // The only template sits at position 1, so position 0 is not a template. A caller must
        // pass the position in the list, not the template's id, which is 7 here.
        vm->chooseTemplate(1);
        QCOMPARE(vm->body()["emailTemplateId"], Json(7));
    }

    void sendResults_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("asError");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("all sent") << QByteArray(R"({"sent":2,"failed":0})") << "Sent to 2 recipients" << false << true;
        // A missing `failed` counts as zero, whereas a missing `sent` is an error, as the row with
        // no counts shows.
        QTest::newRow("one sent, no failed key") << QByteArray(R"({"sent":1})") << "Sent to 1 recipient" << false << true;
        // A partial failure is told as a plain message, not as an error, but the form is kept all
        // the same. Only a reply with something sent and nothing failed clears it.
        QTest::newRow("some failed") << QByteArray(R"({"sent":1,"failed":1})") << "Sent 1, 1 failed" << false << false;
        QTest::newRow("all failed") << QByteArray(R"({"sent":0,"failed":2})") << "Sent 0, 2 failed" << true << false;
        // Not a success: the form stays for a retry.
        QTest::newRow("no counts") << QByteArray("{}") << "The server did not say whether anything was sent" << true
                                   << false;
        // The text "2" is not read as a number. Believing it would clear the form on a reply whose
        // meaning is uncertain.
        QTest::newRow("counts not numbers") << QByteArray(R"({"sent":"2"})")
                                            << "The server did not say whether anything was sent" << true << false;
        QTest::newRow("nothing sent") << QByteArray(R"({"sent":0,"failed":0})") << "Nothing was sent" << true << false;
    }
    void sendResults()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        QFETCH(bool, asError);
        QFETCH(bool, cleared);
        auto vm = notifications();
        rig->server().route("POST", "/api/notifications", FakeResponse::json(200, reply));
        vm->setAddress(QStringLiteral("bob@example.it"));
        vm->addAddress();
        vm->setSubject(QStringLiteral("Fermo"));
        vm->setMessage(QStringLiteral("Stasera"));
        QSignalSpy plain(&Messages::instance(), &Messages::shown);
        QSignalSpy coloured(&Messages::instance(), &Messages::shownColored);
        runUntilDone(vm->sendNow());
        QSignalSpy& said = asError ? coloured : plain;
        // One message in all, and that one from the expected signal, means the other signal stayed
        // silent. Checking `said` alone would miss a result announced twice in two styles.
        QCOMPARE(plain.size() + coloured.size(), 1);
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.at(0).at(0).toString(), message);
        QCOMPARE(vm->selection().isEmpty(), cleared);
        QCOMPARE(vm->subject().isEmpty(), cleared);
        // The flag must drop after every kind of reply, refused ones included, or the page would
        // look busy for good and a retry would be impossible.
        QVERIFY(!vm->sending());
    }

    void serverErrorKeepsTheForm()
    {
        auto vm = notifications();
        rig->server().route("POST", "/api/notifications", FakeResponse::json(400, R"({"error":"Invalid recipient"})"));
        vm->setAddress(QStringLiteral("bob@example.it"));
        vm->addAddress();
        vm->setSubject(QStringLiteral("Fermo"));
        vm->setMessage(QStringLiteral("Stasera"));
        QSignalSpy coloured(&Messages::instance(), &Messages::shownColored);
        runUntilDone(vm->sendNow());
        QCOMPARE(coloured.size(), 1);
        // Just the prefix is checked, so the wording of the server's part can change without
        // breaking this test.
        QVERIFY(coloured.at(0).at(0).toString().startsWith(QStringLiteral("Error: ")));
        QCOMPARE(vm->selection().size(), 1);
        QCOMPARE(vm->message(), QStringLiteral("Stasera"));
    }

    void userFormTenantAndPassword()
    {
        rig->server().route("GET", "/api/users", FakeResponse::json(200, "[" + user(5, "anna@acme.example", R"(,"tenantId":9)")
                                                                     + "," + user(6, "bob@acme.example", R"(,"tenantId":3)") + "]"));
        UsersViewModel vm(rig->services());
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("list"));
        UserForm* form = vm.form();

        // Tenant 9 is not in the directory: shown as none, but kept unless another is picked.
        vm.edit(5);
        // The index alone cannot tell "no tenant" from "a tenant missing from the directory",
        // since both show as 0. What is sent must therefore come from the user's own tenant until
        // somebody picks another.
        QCOMPARE(form->tenantIndex(), 0);
        QCOMPARE(form->changes()["tenantId"], Json(9));
        QVERIFY(!form->changes().contains("password"));  // blank keeps the current one
        // Picking entry 0 by hand is a real choice and sends null, although the index was 0
        // before. A form that compared indexes to spot a change would miss it and go on sending 9.
        form->chooseTenant(0);
        QCOMPARE(form->changes()["tenantId"], Json(nullptr));
        // Positions follow the rig's tenant directory, shifted by one for the "none" entry: 1 is
        // tenant 3 and 2 is tenant 4.
        form->chooseTenant(1);
        QCOMPARE(form->changes()["tenantId"], Json(3));
        form->setPassword(QStringLiteral("nuova-password"));
        QCOMPARE(form->changes()["password"], Json("nuova-password"));

        // Reopened, the form starts from the user again.
        vm.edit(6);
        // Anna's edits are dropped: Bob's tenant 3 gives index 1, and the password typed for her
        // is gone. Had it stayed, saving Bob would have changed his password.
        QCOMPARE(form->tenantIndex(), 1);
        QVERIFY(!form->changes().contains("password"));
        QCOMPARE(form->passwordLabel(), QStringLiteral("New password (leave blank to keep)"));

        vm.add();
        QCOMPARE(form->passwordLabel(), QStringLiteral("Password *"));
        form->setEmail(QStringLiteral("new@acme.example"));
        // A new user has no current password to keep, so a blank one is refused here, while the
        // same blank is fine when editing. The form stays open and nothing is sent.
        runUntilDone(form->submitNow());
        QCOMPARE(form->error(), QStringLiteral("Password is required"));
        QVERIFY(form->isOpen());
        QCOMPARE(rig->changes(), QList<QByteArray>{});
    }

    void userFormShowsTheServersRefusalAndStaysOpen()
    {
        rig->server().route("GET", "/api/users", FakeResponse::json(200, "[]"));
        rig->server().route("POST", "/api/users",
                            FakeResponse::json(400, R"({"error":"Password must be at least 8 characters"})"));
        UsersViewModel vm(rig->services());
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("empty"));
        vm.add();
        UserForm* form = vm.form();
        form->setEmail(QStringLiteral(" New@Acme.example "));
        // The form sends this short password as it is. The length rule belongs to the server, and
        // its answer has to reach the user through `error()`.
        form->setPassword(QStringLiteral("short"));
        form->chooseTenant(2);
        QSignalSpy saved(form, &UserForm::saved);
        runUntilDone(form->submitNow());
        QVERIFY(form->isOpen());
        QVERIFY(!form->busy());
        QVERIFY(form->error().contains(QStringLiteral("Password must be at least 8 characters")));
        QCOMPARE(saved.size(), 0);
        const Json sent = rig->bodyOf("POST", "/api/users");
        QCOMPARE(sent["email"], Json("new@acme.example"));
        QCOMPARE(sent["tenantId"], Json(4));
    }

    void gdprDropsAnExportThatArrivesForAnotherPerson()
    {
        rig->server().route("GET", "/api/users", FakeResponse::json(200, "[" + user(5, "anna@acme.example") + ","
                                                                     + user(6, "bob@acme.example") + "]"));
        GdprViewModel vm(rig->services());
        vm.setSearch(QStringLiteral("acme"));
        runUntilDone(vm.runSearch());
        QCOMPARE(vm.resultsText(), QStringLiteral("2 results"));

        // Anna's export is slower than Bob's and lands while Bob is picked.
        FakeResponse anna = FakeResponse::json(200, R"({"exportedAt":"A","user":{"email":"anna@acme.example"}})");
        anna.delayMs = 100;
        FakeResponse bob = FakeResponse::json(200, R"({"exportedAt":"B","user":{"email":"bob@acme.example"}})");
        bob.delayMs = 400;
        // Queued replies are handed out in the order the requests come in, so Anna's must be
        // queued first. Her delay is 100 ms and Bob's 400 ms, which leaves time for her reply to
        // come in while his is awaited.
        rig->server().enqueue(anna);
        rig->server().enqueue(bob);
        // The search above has already left requests in the record, so the waits below count from
        // here.
        const qsizetype before = rig->server().requests().size();
        vm.showExport(5);
        // Waiting until the first request has reached the server fixes which queued reply each
        // person gets. Without it the two could arrive in either order and swap replies.
        QTRY_COMPARE(rig->server().requests().size(), before + 1);
        vm.showExport(6);
        QTRY_COMPARE(rig->server().requests().size(), before + 2);
        // If Anna's reply were accepted, it would show "A" and her address, which the checks below
        // would catch. The title has "bob" because the user has no name and the part before the at
        // sign is used.
        QTRY_VERIFY(!vm.exporting());
        QCOMPARE(vm.selectedId(), 6);
        QCOMPARE(vm.exportTitle(), QStringLiteral("Export — bob"));
        QCOMPARE(vm.exportedAt(), QStringLiteral("B"));
        QVERIFY(!vm.exportText().contains(QStringLiteral("anna")));
    }

    void gdprOverlappingSearchesShowOnlyTheLast()
    {
        // The first search's reply lands while the second is still on its way.
        FakeResponse anna = FakeResponse::json(200, "[" + user(5, "anna@acme.example") + "]");
        anna.delayMs = 100;
        FakeResponse bob = FakeResponse::json(200, "[" + user(6, "bob@acme.example") + "]");
        bob.delayMs = 400;
        rig->server().enqueue(anna);
        rig->server().enqueue(bob);
        GdprViewModel vm(rig->services());
        QList<qint64> shown;
        // Every change of the results is written down, not just the final state. If Anna's reply
        // were shown for a moment and then replaced, the end result would look right, but her key
        // 5 would still be in this list.
        connect(&vm, &GdprViewModel::resultsChanged, &vm, [&] {
            for (const KeyedRowsModel::Row& r : vm.results()->rows())
                shown << r.key;
        });
        vm.setSearch(QStringLiteral("anna"));
        vm.find();
        QTRY_COMPARE(rig->server().requests().size(), 1);
        vm.setSearch(QStringLiteral("bob"));
        vm.find();
        QTRY_VERIFY(!vm.searching());
        QCOMPARE(shown, QList<qint64>{6});
        QCOMPARE(vm.resultsText(), QStringLiteral("1 result"));
    }

    void mediaSizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("label");
        // Zero means the size is not known, so the label is empty and not "0 B".
        QTest::newRow("unknown") << qint64(0) << "";
        QTest::newRow("bytes") << qint64(1023) << "1023 B";
        QTest::newRow("one KB") << qint64(1024) << "1 KB";
        QTest::newRow("KB rounded") << qint64(1536) << "2 KB";
        // 1048575 / 1024 is 1023.999, which rounds to 1024. The unit is chosen from the bytes
        // before rounding, so the label stays in KB one byte short of a MB.
        QTest::newRow("just under a MB") << qint64(1048575) << "1024 KB";
        QTest::newRow("one MB") << qint64(1048576) << "1.0 MB";
        QTest::newRow("MB with a decimal") << qint64(5 * 1048576 + 524288) << "5.5 MB";
    }
    void mediaSizes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, label);
        MediaLibraryItem item;
        item.size = bytes;
        QCOMPARE(item.sizeLabel(), label);
    }

    void mediaLibraryKeyAndCategories()
    {
        rig->server().route("GET", "/api/media-library",
                            FakeResponse::json(200, R"({"items":[{"id":1,"name":"logo.png","url":"http://h/files/a.png",)"
                                                    R"("mimeType":"image/png","size":2048,"category":"Branding",)"
                                                    R"("createdAt":"2024-03-07T10:00:00Z"}],"categories":["Branding","Docs"]})"));
        MediaLibraryViewModel vm(rig->services());
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("list"));
        QVERIFY(vm.showsCategories());
        QCOMPARE(vm.categoryFilter()->options()->rowCount(), 3);  // "All categories" and the two
        vm.setSearch(QStringLiteral("logo"));
        // The search has to go out before the category is chosen. Otherwise the two changes could
        // end up in one request and the list of three queries below would not come about.
        QTRY_COMPARE(rig->listQueries("/api/media-library").size(), 2);
        vm.categoryFilter()->choose(1);
        // The first load carries no query at all, and choosing a category keeps the search. The
        // route answers each of them with the same body, so the queries are what show the filters
        // at work.
        QTRY_COMPARE(rig->listQueries("/api/media-library"), (QList<QByteArray>{"", "q=logo", "q=logo&category=Branding"}));
        const KeyedRowsModel::Row& row = vm.items()->rows().first();
        QCOMPARE(row.values.value("sizeLabel").toString(), QStringLiteral("2 KB"));
        QVERIFY(row.values.value("isImage").toBool());
    }
};

// The class with Q_OBJECT lives in a .cpp, so moc's output has to be included by hand after it;
// without the line below, the test does not link.
QTEST_MAIN(TestAdminScreens)
#include "test_admin_screens.moc"
