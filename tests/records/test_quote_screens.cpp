// Quotes: exact money (the one-shot total, rounding once at the cent), the list's key and
// cards, the one-step status change, the create form, and the page's form with what it sends and
// refuses.
#include "form_fields_model.h"
#include "records_rig.h"
#include "screen_state.h"
#include "screens/quotes/quote_detail_view_model.h"
#include "screens/quotes/quote_fields.h"
#include "screens/quotes/quotes_view_model.h"
#include "support/decimal.h"
#include "ui/messages.h"
#include "ui/question_bridge.h"

#include <QSignalSpy>
#include <QtTest>

using namespace corvane;

namespace {

// Id 5 also stands in quote() and in openQuote(); the three have to agree.
const QByteArray kPath = "/api/quotes/5";

// Quantity, price, discount and the last argument are raw JSON, so a test can pass a number, a
// quoted text or null. The kind gets its quotes here and must come without them.
QByteArray item(const char* quantity, const char* price, const char* discount, const char* kind = "ONE_SHOT",
                const char* tbd = "null")
{
    return QByteArray(R"({"id":1,"title":"Item","quantity":)") + quantity + R"(,"unitPrice":)" + price
           + R"(,"discountPct":)" + discount + R"(,"kind":")" + kind + R"(","priceTbdText":)" + tbd + "}";
}

// The extra text goes in last and must begin with a comma. It may repeat a key already present,
// such as "status": the tests count on the later value winning.
QByteArray quote(const QByteArray& extra = {}, const QList<QByteArray>& items = {})
{
    QByteArray list;
    for (const QByteArray& i : items)
        list += (list.isEmpty() ? "" : ",") + i;
    return R"({"id":5,"title":"Sito vetrina","quoteNumber":"Q-2024-007","clientName":"Mario","clientCompany":"Rossi Srl",)"
           R"("status":"DRAFT","quoteType":"WEB_DEVELOPMENT","language":"IT","version":3,"currency":"EUR",)"
           R"("createdAt":"2024-03-01T10:00:00Z","items":[)" + list + "]" + extra + "}";
}

// Two decimals, as money is shown. A quote that yields no total gives "none", which keeps that
// case apart from 0.00.
QString totalOf(const QByteArray& json)
{
    const Quote q = Quote::fromJson(parseJson(json));
    const auto total = q.oneShotTotal();
    return total ? total->fixed(2) : QStringLiteral("none");
}

}  // namespace

class TestQuoteScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordsRig> rig;

    std::unique_ptr<QuoteDetailViewModel> openQuote(const QByteArray& json)
    {
        rig->server().route("GET", kPath, FakeResponse::json(200, json));
        auto vm = std::make_unique<QuoteDetailViewModel>(rig->services());
        vm->setRecordId(5);
        // The form is waited for too, so a test can type into it straight away. The lambda is
        // there because QTRY_VERIFY returns without a value when it fails.
        [&] { QTRY_VERIFY(vm->loaded() && vm->form()->isOpen()); }();
        return vm;
    }

private slots:
    void init() { rig = std::make_unique<RecordsRig>(); }
    void cleanup() { rig.reset(); }

    void decimalArithmeticIsExact_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("result");
        // As doubles the sum would be 0.30000000000000004.
        QTest::newRow("0.1 + 0.2") << "0.1+0.2" << "0.3";
        // The nearest double to 1.005 lies just below it and would round to 1.00. The digit after
        // the r is the number of decimals to keep.
        QTest::newRow("rounds half up, where binary is below") << "1.005r2" << "1.01";
        // The negative half goes to -2.35 and not up to -2.34, so a credit rounds like a charge of
        // the same size.
        QTest::newRow("half away from zero") << "-2.345r2" << "-2.35";
        QTest::newRow("product") << "19.99*3" << "59.97";
        // toText() drops the zero at the end: 12.50 comes back as 12.5.
        QTest::newRow("text keeps its digits") << "12.50+0" << "12.5";
    }
    void decimalArithmeticIsExact()
    {
        QFETCH(QString, expression);
        QFETCH(QString, result);
        Decimal value;
        // The operator is found by looking for +, then *, and r is assumed otherwise. A minus
        // belongs to the number, so -2.345r2 splits into -2.345 and 2. The numbers in the rows
        // must be readable, as the parsed values are used without a check.
        if (expression.contains(u'+')) {
            const auto parts = expression.split(u'+');
            value = *Decimal::parse(parts[0]) + *Decimal::parse(parts[1]);
        } else if (expression.contains(u'*')) {
            const auto parts = expression.split(u'*');
            value = *Decimal::parse(parts[0]) * *Decimal::parse(parts[1]);
        } else {
            const auto parts = expression.split(u'r');
            value = Decimal::parse(parts[0])->rounded(parts[1].toInt());
        }
        QCOMPARE(value.toText(), result);
    }

    // The total as the summary shows it: exact, rounded once to the cent at the end.
    void oneShotTotal_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("total");
        // 2 x 100 less 10% is 180, plus 50 makes 230, less the global 20% makes 184.00. A null
        // discount counts as none.
        QTest::newRow("discounts per item and globally")
            << quote(R"(,"globalDiscountPct":20)", {item("2", "100", "10"), item("1", "50", "null")}) << "184.00";
        // 3 x 40 is skipped because its price is still a text, and 12 x 30 because it is monthly;
        // 100 is left.
        QTest::newRow("price to be decided and other kinds left out")
            << quote({}, {item("1", "100", "0"), item("3", "40", "0", "ONE_SHOT", R"("TBD")"), item("12", "30", "0", "MONTHLY")})
            << "100.00";
        // The items come to 5.00, which the override replaces entirely.
        QTest::newRow("the override wins") << quote(R"(,"totalOneShotOverride":"999")", {item("1", "5", "0")}) << "999.00";
        // 3 x 19.99 = 59.97; less 15% is 50.9745; less 12.5% is 44.6026875, which becomes 44.60 in
        // the one rounding at the end.
        QTest::newRow("numeric texts") << quote(R"(,"globalDiscountPct":"12.5")", {item(R"("3")", R"("19.99")", R"("15")")})
                                        << "44.60";
        // 2.675 is 2.67499999… in binary: rounded there it loses a cent.
        QTest::newRow("a cent binary would lose") << quote({}, {item("1", "2.675", "0")}) << "2.68";
        QTest::newRow("1.005 rounds up") << quote({}, {item("1", "1.005", "0")}) << "1.01";
        // An empty quote has a total of zero, not a missing one.
        QTest::newRow("no items") << quote() << "0.00";
    }
    void oneShotTotal()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, total);
        QCOMPARE(totalOf(json), total);
    }

    void readingIsStrictAboutAmounts()
    {
        // A text that is no number has to throw. Read as null or 0, it would show a wrong amount
        // and could be saved back. Numeric texts such as "12.5" are still accepted.
        QVERIFY_THROWS_EXCEPTION(JsonError, Quote::fromJson(parseJson(quote(R"(,"depositAmount":"a lot")"))));
        QVERIFY_THROWS_EXCEPTION(JsonError, Quote::fromJson(parseJson(quote({}, {item(R"("x")", "1", "0")}))));
        // Version, currency and items are absent here; the first two take their defaults and the
        // missing items do not make the reading fail.
        const Quote q = Quote::fromJson(parseJson(R"({"id":1,"title":"t","status":"SENT","quoteType":"MIXED",)"
                                                  R"("language":"EN","createdAt":"2024-01-01T00:00:00Z"})"));
        QCOMPARE(q.version, 1);
        QCOMPARE(q.currency, QStringLiteral("EUR"));
    }

    void theListAndItsCards()
    {
        rig->server().route("GET", "/api/quotes", FakeResponse::json(200, R"({"quotes":[)" + quote(R"(,"status":"ODD")") + "]}"));
        QuotesViewModel vm(rig->services());
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("list"));
        vm.statusChips()->choose(2);  // "Sent"
        vm.setSearch(QStringLiteral("sito"));
        // The chip and the search are set back to back, yet each brings its own request, and the
        // second keeps the status of the first. Order and number of the requests are both pinned.
        QTRY_COMPARE(rig->listQueries("/api/quotes"), (QList<QByteArray>{"page=1&limit=20", "page=1&limit=20&status=SENT",
                                                                        "page=1&limit=20&status=SENT&q=sito"}));
        // rowOf() needs no server, so the card's texts can be tested on a quote built here. A
        // status or type outside the known set is shown as its raw code.
        const QVariantMap row = QuotesViewModel::rowOf(Quote::fromJson(parseJson(quote(R"(,"status":"ODD","quoteType":"OTHER")"))));
        QCOMPARE(row.value("statusLabel").toString(), QStringLiteral("ODD"));
        QCOMPARE(row.value("tags").toStringList(), (QStringList{"#Q-2024-007", "OTHER", "IT"}));
        QCOMPARE(row.value("version").toString(), QStringLiteral("v3"));
        QCOMPARE(row.value("client").toString(), QStringLiteral("Rossi Srl Mario"));
        const QVariantMap sent = QuotesViewModel::rowOf(
            Quote::fromJson(parseJson(quote(R"(,"status":"SENT","version":1,"clientCompany":null,"validUntil":"2024-05-01T00:00:00.000")"))));
        // Version 1 leaves the version text empty, whereas version 3 gives v3. Without a company
        // the client is the name alone, with no blank in front.
        QCOMPARE(sent.value("statusColor").toString(), QStringLiteral("#F59E0B"));
        QCOMPARE(sent.value("version").toString(), QString());
        QCOMPARE(sent.value("client").toString(), QStringLiteral("Mario"));
        QCOMPARE(sent.value("valid").toString(), QStringLiteral("Valid until: 1/5/2024"));
    }

    void changingAStatusAndCreating()
    {
        rig->server().route("GET", "/api/quotes", FakeResponse::json(200, R"({"quotes":[)" + quote() + "]}"));
        rig->server().route("PATCH", kPath, FakeResponse::json(200, "{}"));
        rig->server().route("POST", "/api/quotes", FakeResponse::json(201, "{}"));
        QuotesViewModel vm(rig->services());
        QTRY_COMPARE(shownState(vm.state()), QStringLiteral("list"));
        QSignalSpy asked(vm.questions(), &QuestionBridge::asked);

        // The argument is the quote's id, not its row.
        vm.pickStatus(5);
        QTRY_COMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).at(2).toMap().value("options").toList().size(), 4);
        // Picking the status the quote already has sends nothing. Taking the question out of the
        // spy lets the next wait for a size of 1 catch the new question.
        vm.questions()->answer(asked.takeFirst().at(0).toInt(), QStringLiteral("DRAFT"));
        QCoreApplication::processEvents();
        QVERIFY(rig->changes().isEmpty());
        vm.pickStatus(5);
        QTRY_COMPARE(asked.size(), 1);
        vm.questions()->answer(asked.takeFirst().at(0).toInt(), QStringLiteral("SENT"));
        QTRY_COMPARE(rig->changes(), QList<QByteArray>{"PATCH /api/quotes/5"});
        // Just the status is sent, not the whole quote, so a change from the list cannot overwrite
        // other fields.
        QCOMPARE(rig->bodyOf("PATCH", kPath), Json({{"status", "SENT"}}));
        QTRY_COMPARE(rig->listQueries("/api/quotes").size(), 2);

        RecordForm* form = vm.form();
        vm.add();
        QCOMPARE(form->title(), QStringLiteral("New Quote"));
        // The title is still blank, so the form refuses; the count stays at 1, which is the PATCH
        // from before.
        form->submit();
        QCoreApplication::processEvents();
        QCOMPARE(rig->changes().size(), 1);
        form->setText("title", " Rete ");
        form->setText("clientCompany", "Verdi Spa");
        form->choose("language", 1);
        form->submit();
        QTRY_VERIFY(!form->isOpen());
        // The title is trimmed, the blank client name becomes null, entry 1 of the languages is
        // EN, and the untouched type keeps its first value.
        QCOMPARE(QString::fromUtf8(dumpJson(rig->bodyOf("POST", "/api/quotes"))),
                 QStringLiteral(R"({"title":"Rete","clientName":null,"clientCompany":"Verdi Spa",)"
                                R"("quoteType":"WEB_DEVELOPMENT","language":"EN"})"));
    }

    // The page: the summary as loaded, and the form's body with every key.
    void thePageSavesEveryKey()
    {
        auto vm = openQuote(quote(R"(,"quoteType":"OTHER","globalDiscountPct":10,"depositAmount":"500.5",)"
                                  R"("validUntil":"2024-06-30T22:00:00Z","customer":{"id":2,"name":"Rossi Group"},)"
                                  R"("createdBy":{"id":1,"name":"","email":"admin@corvane.it"})",
                                  {item("2", "100", "0")}));
        // 2 x 100 less the global 10%. Unlike the form below, the summary pads amounts to two
        // decimals: 500.5 is shown here as 500.50.
        QCOMPARE(vm->oneShotTotal(), QStringLiteral("180.00 EUR"));
        QCOMPARE(vm->deposit(), QStringLiteral("500.50 EUR"));
        QCOMPARE(vm->customer(), QStringLiteral("Rossi Group"));
        // The creator's name is empty, so the address stands in.
        QCOMPARE(vm->createdBy(), QStringLiteral("admin@corvane.it"));
        QCOMPARE(vm->items(), QStringLiteral("1"));
        RecordForm* form = vm->form();
        QCOMPARE(form->text("globalDiscountPct"), QStringLiteral("10"));
        QCOMPARE(form->text("depositAmount"), QStringLiteral("500.5"));
        // A type outside the set shows the first type and is sent back as it was.
        const FormFieldsModel* fields = form->fields();
        QCOMPARE(fields->data(fields->index(fields->rowOf("quoteType")), FormFieldsModel::OptionTextRole).toString(),
                 QStringLiteral("Web Dev"));

        QSignalSpy messages(&Messages::instance(), &Messages::shown);
        rig->server().route("PATCH", kPath, FakeResponse::json(200, "{}"));
        form->setText("globalDiscountPct", "12,5");
        form->setText("depositAmount", "");
        form->setText("introText", "  Ciao  ");
        form->submit();
        // Success is told by the message, since this form is part of the page and stays open after
        // saving.
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Quote saved"));
        QVERIFY(form->isOpen());
        // Compared as text, so a missing key or a changed order fails. Fields left blank go as
        // null, the unknown type OTHER survives although the field shows "Web Dev", and the end
        // date returns as the same UTC instant, with milliseconds added.
        QCOMPARE(QString::fromUtf8(dumpJson(rig->bodyOf("PATCH", kPath))),
                 QStringLiteral(R"({"title":"Sito vetrina","quoteNumber":"Q-2024-007","clientName":"Mario",)"
                                R"("clientCompany":"Rossi Srl","clientAddress":null,"introText":"Ciao",)"
                                R"("technicalProposal":null,"economicNotes":null,"hostingDetails":null,"status":"DRAFT",)"
                                R"("quoteType":"OTHER","language":"IT","currency":"EUR","globalDiscountPct":12.5,)"
                                R"("depositAmount":null,"validUntil":"2024-06-30T22:00:00.000Z"})"));
        // Saved: the quote loads again and fills the form again.
        QTRY_COMPARE(rig->queriesOf("GET", kPath).size(), 2);
        // The server still answers with the old deposit, so the emptied field turning back into
        // 500.5 proves that the form was filled from the new load.
        QTRY_COMPARE(form->text("depositAmount"), QStringLiteral("500.5"));
    }

    void thePageRefusesWhatItCannotSend()
    {
        auto vm = openQuote(quote(R"(,"depositAmount":"200")"));
        RecordForm* form = vm->form();
        QSignalSpy messages(&Messages::instance(), &Messages::shown);

        // A deposit that does not read is never sent as null.
        form->setText("depositAmount", "1.000,50");
        // With a point and a comma in one number, neither reading is taken and the field is marked
        // instead.
        form->submit();
        QCoreApplication::processEvents();
        QVERIFY(rig->changes().isEmpty());
        QCOMPARE(form->error("depositAmount"), QStringLiteral("Enter a number, e.g. 12.5"));

        // The deposit is readable now, so the blank title is the one thing left to refuse. That
        // refusal comes as a message within submit() itself, hence no waiting.
        form->setText("depositAmount", "1000.50");
        form->setText("title", "  ");
        form->submit();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Title is required"));
        QVERIFY(rig->changes().isEmpty());

        // A failed save keeps the input.
        rig->server().route("PATCH", kPath, FakeResponse::json(400, R"({"error":"Discount must be between 0 and 100"})"));
        form->setText("title", "Nuovo");
        // The form lets 120 through; the range from 0 to 100 is enforced by the server's answer.
        form->setText("globalDiscountPct", "120");
        form->clearDate("validUntil");
        form->submit();
        QTRY_COMPARE(messages.size(), 2);
        QCOMPARE(messages.at(1).at(0).toString(), QStringLiteral("Error: ApiException(400): Discount must be between 0 and 100"));
        QCOMPARE(form->text("globalDiscountPct"), QStringLiteral("120"));
        QCOMPARE(rig->bodyOf("PATCH", kPath).at("validUntil"), Json(nullptr));
        // No reload after the failure: filling the form again would throw away what was typed.
        QCOMPARE(rig->queriesOf("GET", kPath).size(), 1);
    }

    // Each opening loads the quote afresh; coming back to the list reloads it.
    void everyOpeningLoadsAfresh()
    {
        auto first = openQuote(quote());
        // The first page is gone before the second opens on the same services. A cached quote
        // would leave the count at 1, as happens with projects; here a second request is required.
        first.reset();
        auto second = openQuote(quote());
        QTRY_COMPARE(rig->queriesOf("GET", kPath).size(), 2);
    }
};

// Provides main(); the .moc include that follows is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(TestQuoteScreens)
#include "test_quote_screens.moc"
