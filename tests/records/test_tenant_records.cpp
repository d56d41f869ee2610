// Tenants: reading the administration list strictly, the card's colour and counts, the colour
// fields' swatches and what the form sends, and the screen's one list.
#include "records_rig.h"
#include "screen_state.h"
#include "record_form.h"
#include "tenant_colors.h"
#include "tenants_view_model.h"
#include "ui/messages.h"
#include "ui/question_bridge.h"

#include <QSignalSpy>
#include <QtTest>

using namespace corvane;

namespace {

// Throws JsonError when a rule is broken. "tenant" is the root of the path in the error text,
// which is why the expected errors start with it.
Tenant read(const QByteArray& json)
{
    return Tenant::fromJson(JsonObject(parseJson(json), "tenant"));
}

// Inside "_count", tickets is null and projects is absent; cardRows() expects both to read as 0.
// Several tests share this record, so changing it shifts their expected values.
const QByteArray kAcme = R"({"id":3,"url":"acme","name":"acme spa","primaryColor":"#3b82f6","createdAt":"2024-01-01T00:00:00Z",)"
                         R"("_count":{"users":4,"tickets":null}})";

}  // namespace

// Reading, colours and card rows are tested as plain functions. Only the form and the list need a
// rig, and those tests build their own instead of sharing one.
class TestTenantRecords : public QObject {
    Q_OBJECT

private slots:
    // The error column is the start of the expected message; empty means that the record must
    // read. Colours and font may be missing, as in the first row, but when present they must be
    // text.
    void readingIsStrict_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        QTest::newRow("fine") << kAcme << "";
        QTest::newRow("colour as a number") << QByteArray(R"({"id":1,"url":"a","name":"A","textColor":5,"createdAt":"2024-01-01T00:00:00Z"})")
                                            << "tenant.textColor";
        QTest::newRow("font as a number") << QByteArray(R"({"id":1,"url":"a","name":"A","fontFamily":5,"createdAt":"2024-01-01T00:00:00Z"})")
                                          << "tenant.fontFamily";
        QTest::newRow("no slug") << QByteArray(R"({"id":1,"name":"A","createdAt":"2024-01-01T00:00:00Z"})") << "tenant.url";
        QTest::newRow("bad date") << QByteArray(R"({"id":1,"url":"a","name":"A","createdAt":"soon"})") << "tenant.createdAt";
        QTest::newRow("not an object") << QByteArray("[1]") << "tenant";
    }
    void readingIsStrict()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        // Both outcomes are checked: a read that succeeds needs an empty expectation, and one that
        // throws needs an expectation that the message starts with.
        try {
            read(json);
            QVERIFY2(error.isEmpty(), "read a tenant that breaks the rules");
        } catch (const JsonError& e) {
            QVERIFY2(!error.isEmpty() && QString::fromUtf8(e.what()).startsWith(error), e.what());
        }
    }

    // Two rules run side by side. The swatch needs exactly six hex digits once blanks and every
    // "#" are gone. The body takes any text that is not blank, trims it and puts "#" in front if
    // it does not start with one, so "red" is sent as "#red" without a swatch.
    void swatchesOfColourFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("swatch");  // empty: the eyedropper tile
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("three digits") << "#ABC" << "" << QByteArray("\"#ABC\"");
        QTest::newRow("six between blanks") << "  3b82f6 " << "#3b82f6" << QByteArray("\"#3b82f6\"");
        QTest::newRow("with hash") << "#FF0000" << "#ff0000" << QByteArray("\"#FF0000\"");
        QTest::newRow("hashes anywhere") << "#12#34#56" << "#123456" << QByteArray("\"#12#34#56\"");
        QTest::newRow("word") << "red" << "" << QByteArray("\"#red\"");
        QTest::newRow("eight digits") << "#80112233" << "" << QByteArray("\"#80112233\"");
        QTest::newRow("not hex") << "#12345g" << "" << QByteArray("\"#12345g\"");
        // Six characters long and readable as a signed number, but the sign is not a hex digit, so
        // there is no swatch.
        QTest::newRow("signed") << "+12345" << "" << QByteArray("\"#+12345\"");
        QTest::newRow("blank") << "   " << "" << QByteArray("null");
    }
    void swatchesOfColourFields()
    {
        QFETCH(QString, text);
        QFETCH(QString, swatch);
        QFETCH(QByteArray, sent);
        const auto colour = tenant_colors::tryHex(text);
        // QColor::name() writes small letters, so "#FF0000" comes back as "#ff0000", while the
        // sent value keeps its capitals.
        QCOMPARE(colour ? colour->name() : QString(), swatch);
        const auto value = tenant_colors::bodyValue(text);
        QCOMPARE(dumpJson(value ? Json(toStd(*value)) : Json(nullptr)), sent);
    }

    // Cards read colours more loosely than the form does: the digits are taken as one ARGB number,
    // with FF put in front when alpha is missing. Three and eight digits give a colour here though
    // they show no swatch in the form.
    void cardColours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("argb");  // empty: the application's primary colour
        QTest::newRow("six digits are opaque") << "#3b82f6" << "#ff3b82f6";
        QTest::newRow("eight digits carry alpha") << "80112233" << "#80112233";
        // Read as 0x000FFABC, this has alpha 00, red 0F, green FA and blue BC, so the colour is
        // fully transparent.
        QTest::newRow("three digits") << "#abc" << "#000ffabc";  // "FFabc": the low 32 bits
        QTest::newRow("not hex") << "blue" << "";
        // Eighteen hex digits are 72 bits, more than a 64-bit number can hold.
        QTest::newRow("too long") << "#1234567890abcdef12" << "";
    }
    void cardColours()
    {
        QFETCH(QString, text);
        QFETCH(QString, argb);
        const auto colour = tenant_colors::cardColor(text);
        QCOMPARE(colour ? colour->name(QColor::HexArgb) : QString(), argb);
        QCOMPARE(tenant_colors::toHex(QColor(0x3B, 0x82, 0xF6)), QStringLiteral("#3b82f6"));
    }

    void cardRows()
    {
        QVariantMap row = TenantsViewModel::rowOf(read(kAcme));
        // The name starts with a small "a"; the initial is its capital.
        QCOMPARE(row.value("initial").toString(), QStringLiteral("A"));
        QCOMPARE(row.value("slug").toString(), QStringLiteral("acme"));
        QCOMPARE(row.value("counts").toString(), QStringLiteral("4 users • 0 tickets • 0 projects"));
        QCOMPARE(row.value("brand").toString(), QStringLiteral("#ff3b82f6"));
        QVERIFY(row.value("swatch").toBool());

        // No counts line without "_count"; a colour that is not hex still draws its swatch, in
        // the application's colour.
        row = TenantsViewModel::rowOf(read(R"({"id":1,"url":"b","name":"","primaryColor":"blu",)"
                                           R"("createdAt":"2024-01-01T00:00:00Z"})"));
        QCOMPARE(row.value("counts").toString(), QString());
        QCOMPARE(row.value("brand").toString(), QString());
        // The swatch flag follows the presence of primaryColor, not whether it can be read. An
        // empty brand tells the card to fall back.
        QVERIFY(row.value("swatch").toBool());
        // With an empty name there is no first letter to show.
        QCOMPARE(row.value("initial").toString(), QStringLiteral("?"));
        row = TenantsViewModel::rowOf(read(R"({"id":1,"url":"b","name":"b","createdAt":"2024-01-01T00:00:00Z"})"));
        QVERIFY(!row.value("swatch").toBool());
    }

    void formBody()
    {
        RecordsRig rig;
        // The form is declared after the rig and so is destroyed before it; keep that order, as
        // the form is built on the rig's services.
        RecordForm form(rig.services(), tenantFields().form(), RecordCollection(rig.api.api, Tenant::endpoint()));
        Tenant acme;
        acme.id = 3;
        acme.url = QStringLiteral("acme");
        acme.name = QStringLiteral("Acme");
        acme.logoUrl = QStringLiteral("https://acme.example/logo.png");
        // The colours are held by position: index 0 is primaryColor and index 6 is textColor, as
        // the form and the body below show.
        acme.colors[0] = QStringLiteral("#3b82f6");
        acme.colors[6] = QStringLiteral("fff");
        form.open(acme.id, tenantFields().valuesOf(acme));
        QCOMPARE(form.text("textColor"), QStringLiteral("fff"));
        form.setText("logoUrl", "");
        form.setText("surfaceColor", "red");
        form.setText("name", " Acme ");
        // The emptied logo becomes null, the name is trimmed, and "red" and "fff" gain their "#".
        // Colours that were not set are sent as null rather than left out.
        const Json expected = {{"name", "Acme"},           {"url", "acme"},          {"logoUrl", nullptr},
                               {"primaryColor", "#3b82f6"}, {"secondaryColor", nullptr}, {"backgroundColor", nullptr},
                               {"surfaceColor", "#red"},   {"sidebarTextColor", nullptr}, {"contentBgColor", nullptr},
                               {"textColor", "#fff"}};
        QCOMPARE(dumpJson(*form.body()), dumpJson(expected));
        const FormDescription description = tenantFields().form();
        QCOMPARE(description.fields.size(), 10);
        // Name, slug and logo take positions 0 to 2 and the seven colours 3 to 9, which puts the
        // content background at 8. Adding or moving a field shifts these positions.
        QCOMPARE(description.fields.at(8).label, QStringLiteral("Content background"));
        QCOMPARE(description.fields.at(8).hint, QStringLiteral("#0c0c0f"));
        QCOMPARE(description.fields.at(3).section, QStringLiteral("Brand palette"));

        // Name and slug are both required.
        form.setText("url", "  ");
        form.submit();
        // A blank slug stops the form before any request starts, so saving() can be checked at
        // once.
        QVERIFY(!form.saving());
    }

    // One list, not keyed; a failed delete says why and leaves the list as it was.
    void theScreensListAndAFailedDelete()
    {
        RecordsRig rig;
        // This answer must be queued before the view model exists, since building it asks for the
        // list.
        rig.server().enqueue(FakeResponse::json(200, "[" + kAcme + "]"));
        TenantsViewModel vm(rig.services());
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("list"));
        QCOMPARE(rig.listQueries("/api/tenants"), QList<QByteArray>{""});

        QSignalSpy asked(vm.questions(), &QuestionBridge::asked);
        QSignalSpy messages(&Messages::instance(), &Messages::shown);
        vm.requestDelete(3);
        QTRY_COMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).at(2).toMap().value("message").toString(),
                 QStringLiteral("Delete \"acme spa\"? All associated data will be removed."));
        // Queued only now, so that the DELETE sent after the confirming answer is the request that
        // receives the 500.
        rig.server().enqueue(FakeResponse::json(500, R"({"error":"database offline"})"));
        vm.questions()->answer(asked.at(0).at(0).toInt(), true);
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Error: ApiException(500): database offline"));
        QCOMPARE(rig.changes(), QList<QByteArray>{"DELETE /api/tenants/3"});
        // Still just the first list request: the failed delete does not cause a reload.
        QCOMPARE(rig.listQueries("/api/tenants").size(), 1);
        QCOMPARE(vm.rows().rowCount(), 1);

        // A non-array answer is an empty list.
        rig.server().enqueue(FakeResponse::json(200, R"({"tenants":[]})"));
        vm.refresh();
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("empty"));
    }
};

QTEST_MAIN(TestTenantRecords)
#include "test_tenant_records.moc"
