// The record-screen pattern through the customers and suppliers lists, against a scripted local
// server: one cached list per key, what each key asks for, the list states, the delete
// confirmation, and which list a change reloads.
#include "records_rig.h"
#include "screen_state.h"
#include "customers_view_model.h"
#include "record_form.h"
#include "filter_choice.h"
#include "state/keyed_rows_model.h"
#include "suppliers_view_model.h"
#include "ui/messages.h"
#include "ui/question_bridge.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace corvane;

namespace {

QByteArray customers(std::initializer_list<std::pair<int, const char*>> records)
{
    QByteArray out = R"({"customers":[)";
    bool first = true;
    for (const auto& [id, name] : records) {
        if (!first)
            out += ',';
        first = false;
        out += QStringLiteral(R"({"id":%1,"name":"%2","email":"%2@example.it","location":null,)"
                              R"("createdAt":"2024-03-01T10:00:00Z"})")
                   .arg(id)
                   .arg(QString::fromUtf8(name))
                   .toUtf8();
    }
    return out + "]}";
}

// Names in row order, so comparing them checks the order of the list as well as its content.
QStringList names(const RecordListViewModel& vm)
{
    QStringList out;
    for (const KeyedRowsModel::Row& row : vm.rows().rows())
        out << row.values.value("name").toString();
    return out;
}

constexpr QByteArrayView kPath = "/api/customers";

}  // namespace

class TestRecordLists : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordsRig> rig;
    // Declared after the rig so that it is destroyed first; it works on the rig's services.
    std::unique_ptr<CustomersViewModel> vm;

    // Runs the event loop until the state reads as the given view, or fails when QtTest's time
    // limit is up.
    void shows(const QString& view) { QTRY_COMPARE(shownState(vm->state()), view); }
    // Query strings of the customers list requests since the last clearRequests(), oldest first.
    QList<QByteArray> queries() const { return rig->listQueries(kPath.toByteArray()); }
    // Waits for the question the view model asks and answers it.
    void answer(QSignalSpy& asked, const QVariant& value)
    {
        QTRY_COMPARE(asked.size(), 1);
        // The first signal argument is the question's id, which the answer must carry. Taking the
        // entry out leaves the spy empty.
        vm->questions()->answer(asked.takeFirst().at(0).toInt(), value);
    }

private slots:
    void init()
    {
        rig = std::make_unique<RecordsRig>();
        // Set before the view model exists, because creating it already starts the first load. Any
        // request without a queued reply gets this one.
        rig->server().setDefault(FakeResponse::json(200, customers({{7, "Rossi"}})));
        vm = std::make_unique<CustomersViewModel>(rig->services());
    }
    void cleanup()
    {
        vm.reset();
        rig.reset();
    }

    void typingLoadsEachTextAndDeletingReturnsToTheKeptList()
    {
        shows("list");
        // A queued reply serves one request, ahead of the default. Each is queued just before its
        // text is typed, and the test waits for the names before typing on, since texts typed
        // without a pause would merge into one request.
        rig->server().enqueue(FakeResponse::json(200, customers({{1, "Alfa"}, {2, "Albatros"}})));
        vm->setSearch("a");
        QTRY_COMPARE(names(*vm), (QStringList{"Alfa", "Albatros"}));
        rig->server().enqueue(FakeResponse::json(200, customers({{1, "Alfa"}})));
        vm->setSearch("al");
        QTRY_COMPARE(names(*vm), QStringList{"Alfa"});
        QCOMPARE(queries(), (QList<QByteArray>{"page=1&limit=30", "page=1&limit=30&q=a", "page=1&limit=30&q=al"}));

        rig->server().clearRequests();
        vm->setSearch("a");
        // Compared without waiting: a kept list has to be there as soon as setSearch() returns.
        // Running the events afterwards gives a stray request the chance to show up.
        QCOMPARE(shownState(vm->state()), QStringLiteral("list"));
        QCOMPARE(names(*vm), (QStringList{"Alfa", "Albatros"}));
        QCoreApplication::processEvents();
        QVERIFY(rig->server().requests().isEmpty());
    }

    void aWordTypedQuicklyIsOneRequest()
    {
        shows("list");
        rig->server().clearRequests();
        rig->server().enqueue(FakeResponse::json(200, customers({{3, "Rossi"}})));
        // No events run between the five calls, so the pause that starts a request never comes
        // until "rossi" is in place. search() follows the typing at once; only the request waits.
        for (const char* typed : {"r", "ro", "ros", "ross", "rossi"})
            vm->setSearch(QString::fromLatin1(typed));
        QCOMPARE(vm->search(), "rossi");
        QTRY_COMPARE(queries(), QList<QByteArray>{"page=1&limit=30&q=rossi"});
        shows("list");
        QCOMPARE(names(*vm), QStringList{"Rossi"});

        // Clearing the field needs no pause: the kept list shows at once.
        rig->server().clearRequests();
        vm->setSearch("");
        QCOMPARE(names(*vm), QStringList{"Rossi"});
        QVERIFY(rig->server().requests().isEmpty());
    }

    void reopeningTheScreenShowsTheKeptListWithoutARequest()
    {
        shows("list");
        vm->setSearch("zeta");
        shows("list");
        // Dropping the view model must not drop the lists, which are kept behind the rig's
        // services. The new default reply would show as "Changed elsewhere" if the reopened screen
        // asked again.
        vm.reset();
        rig->server().clearRequests();
        rig->server().setDefault(FakeResponse::json(200, customers({{9, "Changed elsewhere"}})));

        vm = std::make_unique<CustomersViewModel>(rig->services());
        // The new view model starts on the empty search, not on "zeta", and so shows the list
        // loaded first.
        QCOMPARE(vm->search(), QString());
        QCOMPARE(shownState(vm->state()), QStringLiteral("list"));
        QCOMPARE(names(*vm), QStringList{"Rossi"});
        QCoreApplication::processEvents();
        QVERIFY(rig->server().requests().isEmpty());
    }

    // The key's parts as the request carries them: the text as typed, the tenant in decimal.
    void keyMapsToTheQuery_data()
    {
        // tenantEntry is the position in the filter's drop-down, where 0 is "All tenants", 1 has
        // id 3 and 2 has id 4.
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("tenantEntry");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QString>("tenantLabel");
        QTest::newRow("spaces are a search") << "   " << 0 << QByteArray("page=1&limit=30&q=%20%20%20") << "All tenants";
        QTest::newRow("untrimmed text") << " Ro " << 0 << QByteArray("page=1&limit=30&q=%20Ro%20") << "All tenants";
        QTest::newRow("tenant") << "" << 2 << QByteArray("page=1&limit=30&tenantId=4") << "Borealis";
        // A bare plus sign in a query is often read as a space, so "c++" must go out as c%2B%2B.
        QTest::newRow("search and tenant") << "c++" << 1 << QByteArray("page=1&limit=30&q=c%2B%2B&tenantId=3") << "acme";
    }
    void keyMapsToTheQuery()
    {
        QFETCH(QString, search);
        QFETCH(int, tenantEntry);
        QFETCH(QByteArray, query);
        QFETCH(QString, tenantLabel);
        shows("list");
        rig->server().clearRequests();
        vm->setSearch(search);
        // Chosen straight after the typing, before any event runs, so with both set one request
        // carries the two together.
        vm->tenantFilter()->choose(tenantEntry);
        QCOMPARE(vm->tenantFilter()->label(), tenantLabel);
        QCOMPARE(vm->tenantFilter()->chosen(), tenantEntry > 0);
        // With no request yet the index is -1, and value() then gives an empty array where at()
        // would assert, so the check can go on polling.
        QTRY_COMPARE(queries().value(queries().size() - 1), query);
        shows("list");

        // "All tenants" drops the parameter again: back to the kept list of the search alone.
        rig->server().clearRequests();
        vm->tenantFilter()->choose(0);
        QVERIFY(!vm->tenantFilter()->chosen());
        QCOMPARE(vm->filters().id("tenantId"), std::nullopt);
        shows("list");
        QCoreApplication::processEvents();
        // A tenant chosen before the typing paused skipped the search alone, so it is asked now,
        // once; any other way there, it was loaded on the way and is kept.
        const bool skipped = !search.isEmpty() && tenantEntry > 0;
        // For "c++" with entry 1 the search alone was never loaded, which makes one request. For
        // entry 2 without text the way back is the empty search, loaded at the start, so none.
        // With entry 0 the second choose(0) changes nothing.
        QCOMPARE(queries().size(), skipped ? 1 : 0);
        QCOMPARE(vm->tenantFilter()->label(), QStringLiteral("All tenants"));
    }

    void whatTheListShows_data()
    {
        // An empty reply column makes the server answer 500. The error column is the start of the
        // text after "Error: ".
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("error");
        // A list that is absent or null counts as empty, not as an error.
        QTest::newRow("no list key") << QByteArray("{}") << "empty" << "";
        QTest::newRow("null list") << QByteArray(R"({"customers":null})") << "empty" << "";
        QTest::newRow("empty list") << QByteArray(R"({"customers":[]})") << "empty" << "";
        // One bad record fails the whole list. The error names its place counted from zero, so the
        // second record is customers[1].
        QTest::newRow("bad createdAt")
            << QByteArray(R"({"customers":[{"id":1,"name":"A","createdAt":"2024-03-01T10:00:00Z"},)"
                          R"({"id":2,"name":"B","createdAt":"yesterday"}]})")
            << "error" << "customers[1].createdAt";
        QTest::newRow("no createdAt") << QByteArray(R"({"customers":[{"id":1,"name":"A"}]})") << "error"
                                      << "customers[0].createdAt";
        QTest::newRow("server error") << QByteArray() << "error" << "ApiException(500): ";
    }
    void whatTheListShows()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, view);
        QFETCH(QString, error);
        // Changes the default instead of queueing a reply: the first load may still be running and
        // would use up a queued one.
        rig->server().setDefault(reply.isEmpty() ? FakeResponse::json(500, R"({"error":"database offline"})")
                                                 : FakeResponse::json(200, reply));
        // A text not searched before, so no kept list can stand in for the reply.
        vm->setSearch("key of its own");
        shows(view);
        if (view == u"error") {
            QVERIFY2(vm->errorText().startsWith("Error: " + error), qPrintable(vm->errorText()));
            QCOMPARE(vm->rows().rowCount(), 0);
        } else {
            QCOMPARE(vm->errorText(), QString());
        }
    }

    void deleteAsksThenDeletesAndReloadsTheCurrentKey_data()
    {
        // An invalid QVariant is what a dismissed question answers, and it must count as a no. The
        // status matters only where the answer is yes, since the other rows send no DELETE.
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QList<QByteArray>>("changes");
        QTest::addColumn<QString>("message");
        QTest::newRow("yes") << QVariant(true) << 200 << QList<QByteArray>{"DELETE /api/customers/7"} << "";
        QTest::newRow("cancel") << QVariant(false) << 200 << QList<QByteArray>{} << "";
        QTest::newRow("dismissed") << QVariant() << 200 << QList<QByteArray>{} << "";
        QTest::newRow("refused") << QVariant(true) << 409 << QList<QByteArray>{"DELETE /api/customers/7"}
                                 << "Error: ApiException(409): in use";
    }
    void deleteAsksThenDeletesAndReloadsTheCurrentKey()
    {
        QFETCH(QVariant, answer);
        QFETCH(int, status);
        QFETCH(QList<QByteArray>, changes);
        QFETCH(QString, message);
        shows("list");
        // Both spies are in place before the delete starts, so no signal is missed.
        QSignalSpy asked(vm->questions(), &QuestionBridge::asked);
        QSignalSpy messages(&Messages::instance(), &Messages::shown);
        rig->server().clearRequests();
        vm->requestDelete(7);
        QTRY_COMPARE(asked.size(), 1);
        // The third signal argument is the map of texts for the question. The entry is only read
        // here, because answer() below still has to take it.
        const QVariantMap args = asked.at(0).at(2).toMap();
        QCOMPARE(args.value("title").toString(), QStringLiteral("Delete Customer"));
        QCOMPARE(args.value("message").toString(), QStringLiteral("Delete \"Rossi\"? This cannot be undone."));
        QCOMPARE(names(*vm), QStringList{"Rossi"});  // nothing leaves before the server answers

        // Queued before the answer, since a yes sends the DELETE, which has to get this reply; the
        // reload after it gets the default.
        rig->server().enqueue(FakeResponse::json(status, status == 200 ? "{}" : R"({"error":"in use"})"));
        // The fetched variable answer hides the method, hence this->.
        this->answer(asked, answer);
        if (!message.isEmpty()) {
            QTRY_COMPARE(messages.size(), 1);
            QCOMPARE(messages.at(0).at(0).toString(), message);
        }
        if (!changes.isEmpty() && message.isEmpty())
            QTRY_COMPARE(queries().size(), 1);  // the reload of the current key
        QTRY_COMPARE(rig->changes(), changes);
        QCoreApplication::processEvents();
        // Counted again after running events, to catch a reload too many. Only the "yes" row
        // reloads, once; "cancel" and "dismissed" sent nothing, and "refused" deleted nothing.
        QCOMPARE(queries().size(), changes.isEmpty() || !message.isEmpty() ? 0 : 1);
    }

    // Only the key current when the save ends is loaded again; the others keep their lists.
    void aSaveReloadsOnlyTheCurrentKey()
    {
        shows("list");
        vm->setSearch("ro");
        shows("list");
        rig->server().clearRequests();
        vm->add();
        RecordForm* form = vm->form();
        QVERIFY(form->isOpen() && form->isNew());
        form->setText("name", "Rossi Due");
        QSignalSpy finished(form, &RecordForm::finished);
        // Nothing is queued, so the POST gets the default 200 reply, which is enough for the save
        // to succeed.
        form->submit();
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QTRY_COMPARE(queries(), QList<QByteArray>{"page=1&limit=30&q=ro"});
        QCOMPARE(rig->changes(), QList<QByteArray>{"POST /api/customers"});

        rig->server().clearRequests();
        // The empty search was loaded before the save and still has its list, so going back to it
        // asks nothing.
        vm->setSearch("");
        QCOMPARE(shownState(vm->state()), QStringLiteral("list"));
        QCoreApplication::processEvents();
        QVERIFY(queries().isEmpty());
    }

    // A form closed while its save is in flight has closed with false, yet the record it saves
    // exists: the current list is loaded again so it shows.
    void aFormDismissedWhileSavingStillReloadsOnSuccess_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("reloads");
        QTest::newRow("saved") << 201 << 1;
        QTest::newRow("failed") << 500 << 0;
    }
    void aFormDismissedWhileSavingStillReloadsOnSuccess()
    {
        QFETCH(int, status);
        QFETCH(int, reloads);
        shows("list");
        rig->server().clearRequests();
        vm->edit(7);
        RecordForm* form = vm->form();
        QVERIFY(!form->isNew());
        // The form is filled from the listed row, whose email customers() made from the name.
        QCOMPARE(form->text("email"), QStringLiteral("Rossi@example.it"));
        QSignalSpy finished(form, &RecordForm::finished);
        QSignalSpy saved(form, &RecordForm::saved);
        rig->server().enqueue(FakeResponse::json(status, status == 201 ? "{}" : R"({"error":"boom"})"));
        form->submit();
        // No events have run since submit(), so the save is certain to be in flight when the form
        // is dismissed.
        QVERIFY(form->saving());
        form->dismiss();
        QVERIFY(!form->isOpen());
        QTRY_COMPARE(rig->changes(), QList<QByteArray>{"PATCH /api/customers/7"});
        QTRY_COMPARE(queries().size(), reloads);
        // A successful save emits saved even after the dismissal, and that goes with the one
        // reload; finished stays silent for both statuses.
        QCOMPARE(saved.size(), reloads);
        QVERIFY(finished.isEmpty());
        QCoreApplication::processEvents();
        // For "failed" the wait above passes at once with zero, so the count is taken again after
        // events have run.
        QCOMPARE(queries().size(), reloads);
    }

    void aFailedSaveKeepsTheFormOpenWithItsInput()
    {
        shows("list");
        vm->add();
        RecordForm* form = vm->form();
        QSignalSpy messages(&Messages::instance(), &Messages::shown);
        QSignalSpy finished(form, &RecordForm::finished);
        form->setText("name", "   ");
        form->submit();  // blank name: nothing at all
        QVERIFY(!form->saving());
        form->setText("name", " Verdi ");
        rig->server().enqueue(FakeResponse::json(400, R"({"error":"Unknown tenant"})"));
        form->submit();
        QVERIFY(form->saving());
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Error: ApiException(400): Unknown tenant"));
        QVERIFY(form->isOpen());
        QVERIFY(!form->saving());
        QVERIFY(finished.isEmpty());
        // Trimming applies to the body only; the field keeps the spaces as typed.
        QCOMPARE(form->text("name"), QStringLiteral(" Verdi "));
        // A single POST also shows that the submit with the blank name sent nothing.
        QCOMPARE(rig->changes(), QList<QByteArray>{"POST /api/customers"});
    }

    // Return on a row of a family without pages opens the row's edit form; a row that is not
    // there opens nothing.
    void returnOnARowOpensItsForm_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<qint64>("opened");  // 0: nothing
        QTest::newRow("first") << 0 << qint64(7);
        QTest::newRow("second") << 1 << qint64(9);
        QTest::newRow("past the end") << 2 << qint64(0);
        QTest::newRow("no current row") << -1 << qint64(0);
    }
    void returnOnARowOpensItsForm()
    {
        QFETCH(int, index);
        QFETCH(qint64, opened);
        rig->server().setDefault(FakeResponse::json(200, customers({{7, "Rossi"}, {9, "Bianchi"}})));
        vm->refresh();
        // Waits for the names and not for the state, which may already read "list" while the
        // single row from init() is still shown.
        QTRY_COMPARE(names(*vm), (QStringList{"Rossi", "Bianchi"}));
        QSignalSpy formOpened(vm.get(), &RecordListViewModel::formOpened);
        vm->openRowAt(index);
        // openRowAt() works at once, so the signal and the form are checked without waiting.
        // Indexes 2 and -1 lie outside the two rows.
        QCOMPARE(formOpened.size(), opened ? 1 : 0);
        QCOMPARE(vm->form()->isOpen(), opened != 0);
        if (opened) {
            QCOMPARE(vm->form()->recordId(), std::optional<qint64>(opened));
            QCOMPARE(vm->form()->text("name"), opened == 7 ? QStringLiteral("Rossi") : QStringLiteral("Bianchi"));
        }
    }

    void rowsKeepTheirModelContractAcrossReloads()
    {
        // Attached before the first list arrives, so that filling is checked too.
        QAbstractItemModelTester tester(vm->rowModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        shows("list");
        // The replies take the rows through the kinds of change: 7, 8, 9 becomes 9, 7, with one
        // row removed, one renamed and the order turned; then none are left; then one is added to
        // an empty list. The empty name covers a row without a first letter.
        const QList<QByteArray> replies = {customers({{7, "Rossi"}, {8, "bianchi"}, {9, ""}}),
                                           customers({{9, "Nove"}, {7, "Rossi"}}), customers({}),
                                           customers({{8, "bianchi"}})};
        for (const QByteArray& reply : replies) {
            rig->server().enqueue(FakeResponse::json(200, reply));
            const int before = int(rig->server().requests().size());
            vm->refresh();
            // loading() alone could be false before the refresh has gone out, so the wait also
            // needs a request beyond the earlier count.
            QTRY_VERIFY(rig->server().requests().size() > before && !vm->state()->loading());
        }
        QCOMPARE(names(*vm), QStringList{"bianchi"});
        const KeyedRowsModel::Row* row = vm->rows().find(8);
        QVERIFY(row);
        // The initial is upper case although the name is not. The location is null and leaves no
        // line, so only the email remains.
        QCOMPARE(row->values.value("initial").toString(), QStringLiteral("B"));
        QCOMPARE(row->values.value("lines").toStringList(), QStringList{"bianchi@example.it"});
    }

    // The suppliers' list is the same pattern on its own family and texts.
    void suppliersUseTheirOwnFamilyAndTexts()
    {
        // Lets the customers' first load finish, so it cannot take the reply queued for the
        // suppliers.
        shows("list");
        SuppliersViewModel suppliers(rig->services());
        rig->server().enqueue(FakeResponse::json(200, R"({"suppliers":[{"id":5,"name":"Ferramenta","category":"Hardware",)"
                                                      R"("email":null,"createdAt":"2024-01-01T00:00:00Z"}]})"));
        QTRY_COMPARE(shownState(suppliers.state()), QStringLiteral("list"));
        QCOMPARE(rig->listQueries("/api/suppliers"), QList<QByteArray>{"page=1&limit=30"});
        // The email is null here, so the category is the only line.
        QCOMPARE(suppliers.rows().find(5)->values.value("lines").toStringList(), QStringList{"Hardware"});
        QSignalSpy asked(suppliers.questions(), &QuestionBridge::asked);
        suppliers.requestDelete(5);
        QTRY_COMPARE(asked.size(), 1);
        // Unlike the customers' question, this one ends after the name, without the sentence about
        // undoing.
        QCOMPARE(asked.at(0).at(2).toMap().value("message").toString(), QStringLiteral("Delete \"Ferramenta\"?"));
        QCOMPARE(asked.at(0).at(2).toMap().value("title").toString(), QStringLiteral("Delete Supplier"));
        suppliers.questions()->answer(asked.at(0).at(0).toInt(), false);

        rig->server().enqueue(FakeResponse::json(200, "{}"));
        // Both view models share the rig's services, yet this search must go to the customers'
        // path and load there.
        vm->setSearch("x");  // the customers' keys are their own
        QTRY_COMPARE(queries().value(queries().size() - 1), QByteArray("page=1&limit=30&q=x"));
    }
};

QTEST_MAIN(TestRecordLists)
#include "test_record_lists.moc"
