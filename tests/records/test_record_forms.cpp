// What the customer and supplier forms send: trimmed texts with blanks as null, the contact
// blocks in order without ids and without the blank ones, and the tenant the record had when the
// drop-down cannot show it.
#include "records_rig.h"
#include "contacts_model.h"
#include "customers_view_model.h"
#include "form_fields_model.h"
#include "state/option_list_model.h"
#include "suppliers_view_model.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace corvane;

namespace {

// Leaves website, vat and description unset, and gives each contact only some of its texts, so the
// bodies built from it mix real values with nulls.
Customer rossi()
{
    Customer c;
    c.id = 7;
    c.name = QStringLiteral("Rossi Srl");
    c.location = QStringLiteral("Milano");
    c.email = QStringLiteral("info@rossi.it");
    c.phone = QStringLiteral("+39 02 1234");
    c.tenantId = 3;
    RecordContact first;
    // The ids run downwards, 41 then 40, so a body sorted by id would differ from one in shown
    // order.
    first.id = 41;
    first.name = QStringLiteral("Anna");
    first.role = QStringLiteral("CFO");
    RecordContact second;
    second.id = 40;
    second.label = QStringLiteral("Support");
    second.email = QStringLiteral("help@rossi.it");
    c.contacts = {first, second};
    return c;
}

// Builds the expected contact block. Bodies are compared as dumped text, so the six keys must
// stand in the order the form writes them; pass nullptr for a text that should be null.
Json contact(Json label, Json name, Json role, Json phone, Json email, Json notes)
{
    return Json{{"label", label}, {"name", name}, {"role", role}, {"phone", phone}, {"email", email}, {"notes", notes}};
}

// A family's form over the rig's client, opened as the list opens it.
template <typename T>
struct FamilyForm : RecordForm {
    // The base is built before the member is set, so the initializer reads the parameter fields,
    // not the member of the same name. The member is a reference, so the RecordFields passed in
    // must outlive the form.
    FamilyForm(RecordsRig& rig, const RecordFields<T>& fields)
        : RecordForm(rig.services(), fields.form(), RecordCollection(rig.api.api, T::endpoint()))
        , fields(fields)
    {
    }
    // Null opens the form for a new record, without an id. This overload hides the base's open(),
    // hence the qualified calls.
    void open(const T* record) { record ? RecordForm::open(record->id, fields.valuesOf(*record)) : RecordForm::open(std::nullopt); }
    void chooseTenant(int entry) { choose("tenantId", entry); }
    int tenantIndex() const
    {
        // Qualified because the member named fields hides the base's method. The value is read
        // through the model's roles, as a view would read it.
        const auto* model = RecordForm::fields();
        return model->data(model->index(model->rowOf("tenantId")), FormFieldsModel::OptionIndexRole).toInt();
    }
    QString tenantText() const
    {
        const auto* model = RecordForm::fields();
        return model->data(model->index(model->rowOf("tenantId")), FormFieldsModel::OptionTextRole).toString();
    }
    // Dereferences the result of body() without a check, so a case must leave the form with a name
    // that is not blank.
    Json sent() { return *body(); }
    const RecordFields<T>& fields;
};
using CustomerForm = FamilyForm<Customer>;
using SupplierForm = FamilyForm<Supplier>;

}  // namespace

using CustomerEdit = std::function<void(CustomerForm&)>;
// Lets the std::function travel through a QVariant, which addColumn() and QFETCH need. The macro
// specializes a global template, so it and the alias stand outside the unnamed namespace.
Q_DECLARE_METATYPE(CustomerEdit)

class TestRecordForms : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordsRig> rig;

private slots:
    // QtTest runs this before each test function and each data row, so no queued reply or recorded
    // request carries over. The forms are locals of the tests and are gone before cleanup() drops
    // the rig they use.
    void init() { rig = std::make_unique<RecordsRig>(); }
    void cleanup() { rig.reset(); }

    void aNewCustomerSendsEveryKeyInOrder()
    {
        CustomerForm form(*rig, customerFields());
        form.open(nullptr);
        form.setText("name", "  Verdi  ");
        form.setText("description", " two\nlines ");
        form.setText("vat", "   ");
        const Json body = form.sent();
        // Comparing the whole text checks the key order too. Untouched fields go out as null just
        // like the blank vat, but contacts is an empty array. In the raw string \n is the JSON
        // escape for the real line break typed above.
        QCOMPARE(QString::fromUtf8(dumpJson(body)),
                 QStringLiteral(R"({"name":"Verdi","location":null,"email":null,"phone":null,"website":null,)"
                                R"("vat":null,"description":"two\nlines","tenantId":null,"contacts":[]})"));
    }

    // Each row edits the form of an existing customer, then compares one key of the body.
    void editedCustomerBody_data()
    {
        // The edit runs between opening the form and reading the body. The sent column holds the
        // dumped JSON of the one key, so a text value carries its quotes and null is the bare
        // word.
        QTest::addColumn<CustomerEdit>("edit");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("sent");
        using Edit = CustomerEdit;
        QTest::newRow("untouched keeps the values") << Edit([](CustomerForm&) {}) << "phone" << QByteArray(R"("+39 02 1234")");
        QTest::newRow("cleared phone") << Edit([](CustomerForm& f) { f.setText("phone", ""); }) << "phone"
                                       << QByteArray("null");
        QTest::newRow("blank location") << Edit([](CustomerForm& f) { f.setText("location", " \t "); }) << "location"
                                        << QByteArray("null");
        QTest::newRow("contacts in shown order without ids")
            << Edit([](CustomerForm&) {}) << "contacts"
            << dumpJson(Json::array({contact(nullptr, "Anna", "CFO", nullptr, nullptr, nullptr),
                                     contact("Support", nullptr, nullptr, nullptr, "help@rossi.it", nullptr)}));
        // Removing Anna leaves Support at 0, so the appended blocks are 1 and 2. Block 1 holds
        // only spaces and is dropped; block 2 has just a note, which is trimmed and sent with its
        // other five keys as null.
        QTest::newRow("blank block left out, note-only block with five nulls")
            << Edit([](CustomerForm& f) {
                   ContactsModel* c = f.contacts();
                   c->remove(0);
                   c->append();
                   c->setField(1, "label", "   ");
                   c->append();
                   c->setField(2, "notes", " call after 3 ");
               })
            << "contacts"
            << dumpJson(Json::array({contact("Support", nullptr, nullptr, nullptr, "help@rossi.it", nullptr),
                                     contact(nullptr, nullptr, nullptr, nullptr, nullptr, "call after 3")}));
        // Removes from the back: taking 0 first would move Support to 0, and remove(1) would then
        // find no row.
        QTest::newRow("every contact removed") << Edit([](CustomerForm& f) {
            f.contacts()->remove(1);
            f.contacts()->remove(0);
        }) << "contacts" << QByteArray("[]");
        QTest::newRow("tenant kept") << Edit([](CustomerForm&) {}) << "tenantId" << QByteArray("3");
        // Entry 0 of the drop-down is no tenant, so the tenants start at 1, and entry 2 is the one
        // with id 4.
        QTest::newRow("tenant picked") << Edit([](CustomerForm& f) { f.chooseTenant(2); }) << "tenantId"
                                       << QByteArray("4");
        QTest::newRow("no tenant picked") << Edit([](CustomerForm& f) { f.chooseTenant(0); }) << "tenantId"
                                          << QByteArray("null");
    }
    void editedCustomerBody()
    {
        QFETCH(CustomerEdit, edit);
        QFETCH(QString, key);
        QFETCH(QByteArray, sent);
        CustomerForm form(*rig, customerFields());
        const Customer customer = rossi();
        form.open(&customer);
        edit(form);
        // at() throws when the key is absent, so a key dropped from the body cannot pass as null.
        QCOMPARE(dumpJson(form.sent().at(key.toStdString())), sent);
    }

    // A tenant the directory does not list shows as "No tenant" but is what the form sends until
    // another entry is picked.
    void aTenantMissingFromTheDirectoryIsKept()
    {
        Customer customer = rossi();
        customer.tenantId = 99;
        CustomerForm form(*rig, customerFields());
        form.open(&customer);
        // The index must be -1 and not 0, though both read as "No tenant": picking entry 0 sends
        // null, while -1 says that no entry stands for tenant 99.
        QCOMPARE(form.tenantIndex(), -1);
        QCOMPARE(form.tenantText(), QStringLiteral("No tenant"));

        rig->server().enqueue(FakeResponse::json(200, "{}"));
        form.submit();
        // The request leaves only once events run, so wait for it before reading the last body.
        QTRY_COMPARE(rig->changes(), QList<QByteArray>{"PATCH /api/customers/7"});
        QCOMPARE(rig->lastBody().at("tenantId"), Json(99));

        // Opening the same form again must replace the tenant it held on to: 4 is listed, so its
        // entry is selected.
        customer.tenantId = 4;
        form.open(&customer);
        QCOMPARE(form.tenantIndex(), 2);
    }

    void supplierBody()
    {
        Supplier supplier;
        supplier.id = 5;
        supplier.name = QStringLiteral("Ferramenta");
        supplier.category = QStringLiteral("Hardware");
        supplier.tenantId = 4;
        SupplierForm form(*rig, supplierFields());
        form.open(&supplier);
        QCOMPARE(form.text("category"), QStringLiteral("Hardware"));
        form.setText("category", "");
        form.contacts()->append();
        form.contacts()->setField(0, "role", "Sales ");
        form.contacts()->append();
        // The supplier's keys differ from the customer's: category comes second, and there is no
        // location or description. The second contact was never filled in, so only the "Sales"
        // block is sent, trimmed.
        QCOMPARE(QString::fromUtf8(dumpJson(form.sent())),
                 QStringLiteral(R"({"name":"Ferramenta","category":null,"email":null,"phone":null,"website":null,)"
                                R"("vat":null,"tenantId":4,"contacts":[{"label":null,"name":null,"role":"Sales",)"
                                R"("phone":null,"email":null,"notes":null}]})"));
    }

    void theContactEditorsKeepTheModelContract()
    {
        ContactsModel model;
        // Attached before the first load, so each reset, insert and removal below is checked for
        // matching model signals.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.load(rossi().contacts);
        model.append();
        model.setField(2, "phone", "123");
        // Row 5, field "unknown" and row 7 do not exist, and each call must change nothing. Two
        // loaded plus one appended minus one removed leaves two rows, and the phone set on row 2
        // is now on row 1.
        model.setField(5, "phone", "ignored");
        model.setField(0, "unknown", "ignored");
        model.remove(0);
        model.remove(7);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.data(model.index(1), Qt::UserRole + 4).toString(), QStringLiteral("123"));
        QVERIFY(!model.isBlank(1));
        model.load({});
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_MAIN(TestRecordForms)
#include "test_record_forms.moc"
