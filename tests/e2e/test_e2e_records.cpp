// The customers screen as an administrator uses it, through the real QML against the real
// development server: create a customer with two contacts, find it by search, edit it, delete it.

#include "screen_state.h"
#include "e2e_client.h"
#include "screens/records/customers_view_model.h"
#include "state/keyed_rows_model.h"

#include <QtTest>

using namespace corvane;
using namespace corvane::testing;

namespace {

// Takes one record through its whole life in a single test, so each step stands on the one before
// it. Input goes through the screen by object name, and each change is then checked on two sides:
// in the view model behind the page, and in what the server answers to a separate request. Changes
// arrive with a delay, so most checks poll until they hold or time runs out. The search text
// entered after creation stays in place to the end, and the final check of the list depends on it.
const QString kAdmin = QStringLiteral("admin@corvane.it");
const QString kName = QStringLiteral("Officina Brambilla");

// Gives the key of the first row whose name matches exactly, or 0 when none does. The 0 proves
// that the customer is not there yet, and after saving it is the value to wait past.
qint64 idOf(const CustomersViewModel& vm, const QString& name)
{
    for (const KeyedRowsModel::Row& row : vm.rows().rows())
        if (row.values.value("name").toString() == name)
            return row.key;
    return 0;
}

}  // namespace

class TestE2eRecords : public QObject {
    Q_OBJECT

    E2eClient client;

    Router& router() const { return client.router(); }
    // What the server holds for the search text.
    Json onServer(const QString& search)
    {
        // at() throws when the reply has no customers array, so a changed reply cannot pass for an
        // empty result.
        return runUntilDone(client.checker->request("GET", "/api/customers", Query().add("q", search)))
            .at("customers");
    }

private slots:
    void initTestCase()
    {
        // Tall enough for the whole form with two contacts.
        const QString why = client.startSignedIn(kAdmin, 1280, 2400);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    void createFindEditAndDeleteACustomer()
    {
        router().go(QStringLiteral("/customers"));
        CustomersViewModel* vm = client.await<CustomersViewModel>(QStringLiteral("customersViewModel"));
        QVERIFY(vm);
        // A list that has not loaded would also give 0 below, so the absence check means something
        // only once rows are shown.
        QVERIFY(settle([&] { return shownState(vm->state()) == u"list"; }, 20000));
        QCOMPARE(idOf(*vm, kName), 0);

        // Create, with two contacts.
        QVERIFY(client.click(QStringLiteral("recordAdd")));
        QVERIFY(client.dialogOpen(QStringLiteral("customerForm")));
        client.typeInto(QStringLiteral("nameField"), kName);
        client.typeInto(QStringLiteral("emailField"), QStringLiteral("info@brambilla.example"));
        QVERIFY(client.click(QStringLiteral("addContact")));
        QVERIFY(client.click(QStringLiteral("addContact")));
        client.typeInto(QStringLiteral("contact0:name"), QStringLiteral("Luca Brambilla"));
        client.typeInto(QStringLiteral("contact1:name"), QStringLiteral("Sara Riva"));
        client.typeInto(QStringLiteral("contact1:role"), QStringLiteral("Tecnico"));
        QVERIFY(client.click(QStringLiteral("formSubmit")));
        QVERIFY(client.dialogOpen(QStringLiteral("customerForm"), false));
        QVERIFY(settle([&] { return idOf(*vm, kName) != 0; }, 20000));
        const qint64 id = idOf(*vm, kName);

        Json held = onServer(QStringLiteral("Brambilla"));
        QCOMPARE(held.size(), std::size_t(1));
        QCOMPARE(held[0].at("email"), Json("info@brambilla.example"));
        // The location was left blank and must be held as null, not as an empty string.
        QCOMPARE(held[0].at("location"), Json(nullptr));
        QCOMPARE(held[0].at("contacts").size(), std::size_t(2));
        QCOMPARE(held[0].at("contacts")[0].at("name"), Json("Luca Brambilla"));
        QCOMPARE(held[0].at("contacts")[1].at("role"), Json("Tecnico"));

        // Find it by search.
        client.typeInto(QStringLiteral("recordSearch"), QStringLiteral("Brambilla"));
        // The search text can change before the rows do, so the state and the single row are
        // awaited along with it.
        QVERIFY(settle([&] {
            return vm->search() == u"Brambilla" && shownState(vm->state()) == u"list" && vm->rows().rowCount() == 1;
        }, 20000));
        const QString card = QStringLiteral("customerCard:%1").arg(id);
        QVERIFY(client.await(card));

        // Edit it: the form opens filled, contacts included.
        QVERIFY(client.click(QStringLiteral("editRecord"), card));
        QVERIFY(client.dialogOpen(QStringLiteral("customerForm")));
        QCOMPARE(vm->form()->text("name"), kName);
        client.typeInto(QStringLiteral("locationField"), QStringLiteral("Bergamo"));
        QVERIFY(client.click(QStringLiteral("formSubmit")));
        QVERIFY(client.dialogOpen(QStringLiteral("customerForm"), false));
        QVERIFY(settle([&] { return onServer(QStringLiteral("Brambilla"))[0].at("location") == "Bergamo"; }, 20000));
        held = onServer(QStringLiteral("Brambilla"));
        // Only the location was edited; saving it must not drop the two contacts.
        QCOMPARE(held[0].at("contacts").size(), std::size_t(2));
        QVERIFY(settle([&] {
            const KeyedRowsModel::Row* row = vm->rows().find(id);
            return row && row->values.value("lines").toStringList().contains(QStringLiteral("Bergamo"));
        }, 20000));

        // Delete it, after the confirmation.
        QVERIFY(client.click(QStringLiteral("deleteRecord"), card));
        QVERIFY(client.click(QStringLiteral("confirmDelete")));
        // The search still reads "Brambilla" and had one match, so deleting that match leaves no
        // rows and the page shows its empty state.
        QVERIFY(settle([&] { return shownState(vm->state()) == u"empty"; }, 20000));
        QCOMPARE(onServer(QStringLiteral("Brambilla")).size(), std::size_t(0));
    }
};

QTEST_MAIN(TestE2eRecords)
#include "test_e2e_records.moc"
