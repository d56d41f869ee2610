/*
 * Pins down how JsonObject, readList, parseJson and dumpJson behave, above all the exact error
 * texts. A JsonObject pairs a parsed value with a path such as "ticket", and a failed read throws
 * a JsonError whose text starts with that path and the key. The errorOf helper turns the throw
 * into a string, so a success compares equal to an empty expected error. Table-driven tests get
 * their rows from the slot of the same name ending in _data, which Qt Test runs first; columns are
 * fetched by name and type, so both slots must agree.
 */
#include "support/json.h"
#include "support/timestamp.h"

#include <QtTest>

using namespace corvane;

namespace {

Json parse(const char* text)
{
    return Json::parse(text);
}

// Runs fn and gives the JsonError text, or an empty string when nothing was thrown. Only JsonError
// is caught: an exception of an unrelated type passes through and fails the test instead of being
// taken for a reported error.
template <typename Fn>
QString errorOf(Fn fn)
{
    try {
        fn();
    } catch (const JsonError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

}  // namespace

class TestJson : public QObject {
    Q_OBJECT
private slots:
    void integers_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("plain") << R"({"id": 42})" << qint64(42) << "";
        QTest::newRow("negative") << R"({"id": -7})" << qint64(-7) << "";
        // 2^53 + 1, the first whole number a double cannot hold. A reader that went through double
        // would give 9007199254740992 and fail here.
        QTest::newRow("large") << R"({"id": 9007199254740993})" << qint64(9007199254740993LL) << "";
        QTest::newRow("decimal") << R"({"id": 1.5})" << qint64(0) << "ticket.id: expected an integer, got a decimal";
        // The way the number is written decides, not its value: 1.0 is refused although it equals
        // 1.
        QTest::newRow("whole decimal") << R"({"id": 1.0})" << qint64(0) << "ticket.id: expected an integer, got a decimal";
        QTest::newRow("text") << R"({"id": "1"})" << qint64(0) << "ticket.id: expected an integer, got a string";
        QTest::newRow("bool") << R"({"id": true})" << qint64(0) << "ticket.id: expected an integer, got a boolean";
        // An absent key is reported as "nothing" and an explicit null as "null", so the two can be
        // told apart in the message.
        QTest::newRow("missing") << R"({})" << qint64(0) << "ticket.id: expected an integer, got nothing";
        QTest::newRow("null") << R"({"id": null})" << qint64(0) << "ticket.id: expected an integer, got null";
        // 2^64 - 1 fits an unsigned 64-bit integer but not qint64, whose largest value is
        // 9223372036854775807. A plain cast would turn it into -1 unnoticed.
        QTest::newRow("too large") << R"({"id": 18446744073709551615})" << qint64(0) << "ticket.id: integer out of range";
    }
    void integers()
    {
        QFETCH(QString, body);
        QFETCH(qint64, value);
        QFETCH(QString, error);
        const Json json = Json::parse(body.toStdString());
        const JsonObject obj(json, "ticket");
        qint64 got = 0;
        QCOMPARE(errorOf([&] { got = obj.requireInt("id"); }), error);
        // Rows that expect an error carry 0 only to fill the column, so the value is compared for
        // the successful rows alone.
        if (error.isEmpty())
            QCOMPARE(got, value);
    }

    void optionalValuesTreatNullAsAbsent()
    {
        const Json json = parse(R"({"a": null, "s": null, "b": null, "d": null, "o": null, "l": null})");
        const JsonObject obj(json, "x");
        QVERIFY(!obj.optInt("a"));
        QVERIFY(!obj.optInt("missing"));
        QVERIFY(!obj.optString("s"));
        QCOMPARE(obj.stringOr("s", "dflt"), QString("dflt"));
        // The fallback is true on purpose: a null read as false would show up here, while a
        // fallback of false would hide it.
        QCOMPARE(obj.boolOr("b", true), true);
        QVERIFY(!obj.optDecimal("d"));
        QVERIFY(!obj.optObject("o"));
        // A null list has no elements, so the callback does not run; one call would leave a 1 in
        // the result.
        QVERIFY(obj.listOf<int>("l", [](const JsonObject&) { return 1; }).empty());
    }

    void wrongTypes_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("string as number") << R"({"v": 5})" << "x.v: expected a string, got an integer";
        QTest::newRow("bool as text") << R"({"b": "true"})" << "x.b: expected a boolean, got a string";
        QTest::newRow("object as list") << R"({"l": {}})" << "x.l: expected a list, got an object";
        // Positions in the path count from 0. The first element {} passes because the callback
        // uses optInt with a default, so the error is raised by the 3 at [1].
        QTest::newRow("list element") << R"({"l": [{}, 3]})" << "x.l[1]: expected an object, got an integer";
        QTest::newRow("nested field") << R"({"o": {"id": "7"}})" << "x.o.id: expected an integer, got a string";
        QTest::newRow("object as text") << R"({"o": "no"})" << "x.o: expected an object, got a string";
        QTest::newRow("bad timestamp") << R"({"t": "yesterday"})" << "x.t: expected an ISO-8601 date-time, got \"yesterday\"";
        QTest::newRow("timestamp as number") << R"({"t": 17})" << "x.t: expected a string, got an integer";
    }
    void wrongTypes()
    {
        QFETCH(QString, body);
        QFETCH(QString, error);
        const Json json = Json::parse(body.toStdString());
        const JsonObject obj(json, "x");
        // One body of reads serves the whole table. Each row sets a single key, the reads of the
        // absent keys pass quietly, and the error comes from the one key the row spoils.
        QCOMPARE(errorOf([&] {
                     (void)obj.optString("v");
                     (void)obj.boolOr("b", false);
                     (void)obj.listOf<qint64>("l", [](const JsonObject& o) { return o.optInt("id").value_or(0); });
                     // The check on the optional is needed: requireInt throws on a missing id, so
                     // rows without "o" must not reach it.
                     if (auto o = obj.optObject("o"))
                         (void)o->requireInt("id");
                     (void)obj.optTimestamp("t");
                 }),
                 error);
    }

    void decimals_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("integer") << R"({"d": 12})" << 12.0 << "";
        QTest::newRow("decimal") << R"({"d": 12.5})" << 12.5 << "";
        // A decimal may also arrive as text. It is then parsed with a point as separator and with
        // surrounding blanks ignored; "12,5" is refused rather than cut to 12.
        QTest::newRow("numeric text") << R"({"d": "12.50"})" << 12.5 << "";
        QTest::newRow("padded text") << R"({"d": " 3 "})" << 3.0 << "";
        QTest::newRow("negative text") << R"({"d": "-0.25"})" << -0.25 << "";
        QTest::newRow("comma text") << R"({"d": "12,5"})" << 0.0 << "q.d: expected a number, got the text \"12,5\"";
        QTest::newRow("word") << R"({"d": "abc"})" << 0.0 << "q.d: expected a number, got the text \"abc\"";
        // Empty text is an error, not zero and not an absent value.
        QTest::newRow("empty text") << R"({"d": ""})" << 0.0 << "q.d: expected a number, got the text \"\"";
        // Common text-to-double conversions accept "nan", so a successful conversion alone is not
        // enough to accept the text.
        QTest::newRow("nan text") << R"({"d": "nan"})" << 0.0 << "q.d: expected a number, got the text \"nan\"";
        QTest::newRow("bool") << R"({"d": false})" << 0.0 << "q.d: expected a number, got a boolean";
        QTest::newRow("missing") << R"({})" << 0.0 << "q.d: expected a number, got nothing";
    }
    void decimals()
    {
        QFETCH(QString, body);
        QFETCH(double, value);
        QFETCH(QString, error);
        const Json json = Json::parse(body.toStdString());
        const JsonObject obj(json, "q");
        double got = 0;
        QCOMPARE(errorOf([&] { got = obj.requireDecimal("d"); }), error);
        if (error.isEmpty())
            QCOMPARE(got, value);
    }

    void textsKeepUnicode()
    {
        const Json json = parse(R"({"t": "Caffè ☕ \u00e8"})");
        QCOMPARE(JsonObject(json, "x").requireString("t"), QString::fromUtf8("Caffè ☕ è"));
    }

    void listsReadEveryElementWithItsPath()
    {
        const Json json = parse(R"({"items": [{"id": 1}, {"id": 2}, {"id": 3}]})");
        const auto ids = JsonObject(json, "r").listOf<qint64>("items", [](const JsonObject& o) {
            return o.requireInt("id");
        });
        QCOMPARE(ids, (std::vector<qint64>{1, 2, 3}));
        // With readList the list is the root itself, so the path is just the given name, with no
        // parent in front.
        QCOMPARE(errorOf([&] { readList<int>(parse("{}"), "users", [](const JsonObject&) { return 0; }); }),
                 QString("users: expected a list, got an object"));
    }

    void rootMustBeAnObject()
    {
        // No accessor is called: the constructor itself rejects a root of the wrong type.
        QCOMPARE(errorOf([] { JsonObject(parse("[1]"), "ticket"); }), QString("ticket: expected an object, got a list"));
    }

    void parseJsonReportsMalformedText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::newRow("object") << QByteArray(R"({"a":1})") << true;
        QTest::newRow("array") << QByteArray("[1,2]") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("html") << QByteArray("<html>502</html>") << false;
        QTest::newRow("truncated") << QByteArray(R"({"a":)") << false;
        // The bytes 0xff and 0xfe occur in no valid UTF-8 text, so this fails on its encoding
        // although the quotes are balanced.
        QTest::newRow("invalid utf8") << QByteArray("\"\xff\xfe\"") << false;
    }
    void parseJsonReportsMalformedText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        const QString error = errorOf([&] { parseJson(bytes); });
        QCOMPARE(error.isEmpty(), ok);
        // Only the start of the message is fixed; the rest may depend on the input and the parser.
        if (!ok)
            QVERIFY2(error.startsWith("Invalid JSON"), qPrintable(error));
    }

    void dumpKeepsKeyOrderAndDecimals()
    {
        Json body = Json::object();
        body["title"] = "T";
        body["hours"] = 2.0;
        body["assigneeId"] = nullptr;
        body["agentSkip"] = false;
        // Keys come out in the order they were set; sorted, agentSkip would lead. 2.0 keeps its
        // decimal part, and a key set to nullptr is written as null instead of being left out.
        QCOMPARE(dumpJson(body), QByteArray(R"({"title":"T","hours":2.0,"assigneeId":null,"agentSkip":false})"));
    }
};

QTEST_GUILESS_MAIN(TestJson)
#include "test_json.moc"
