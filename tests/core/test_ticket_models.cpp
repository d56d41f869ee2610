/*
 * Parses JSON into the ticket, user, comment, media, note and tenant models and checks the values,
 * the fallbacks and the errors, then checks equality and hashing of TicketFilter. Table tests come
 * in pairs: a function ending in _data fills the rows, and QtTest calls the function of the same
 * name without that ending once per row, where QFETCH reads the columns by name. parsed() turns
 * text into Json, and ticketWith() adds members to a valid ticket so that a row states only what
 * it varies.
 */
#include "models/tenant_option.h"
#include "models/ticket.h"

#include <QtTest>

using namespace corvane;

namespace {

Json parsed(const QString& text)
{
    return Json::parse(text.toStdString());
}

// A minimal valid ticket with extra members spliced in.
Json ticketWith(const char* extra)
{
    // The closing brace is left off so that further members can be appended. It is added in the
    // return statement.
    QString text = R"({"id":1,"title":"T","createdAt":"2024-03-07T10:00:00Z")";
    // The comma is added only when something follows, since a trailing comma would make the JSON
    // invalid.
    if (*extra)
        text += QStringLiteral(",") + QString::fromUtf8(extra);
    return parsed(text + "}");
}

}  // namespace

class TestTicketModels : public QObject {
    Q_OBJECT
private slots:
    void ticketDefaults()
    {
        const Ticket t = Ticket::fromJson(ticketWith(""));
        QCOMPARE(t.status, QString("OPEN"));
        QCOMPARE(t.priority, QString("MEDIUM"));
        // With no updatedAt in the JSON, the creation time is used in its place.
        QCOMPARE(t.updatedAt, t.createdAt);
        QVERIFY(t.createdAt.isUtc());
        QCOMPARE(t.commentCount, 0);
        QVERIFY(t.comments.isEmpty() && t.media.isEmpty() && t.ccUsers.isEmpty());
        QVERIFY(!t.agentSkip && !t.description && !t.openedById && !t.assigneeId && !t.tenantId);
    }

    void ticketRules_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<int>("commentCount");
        QTest::addColumn<int>("comments");
        QTest::addColumn<qint64>("openedById");  // -1: none
        QTest::addColumn<qint64>("assigneeId");

        // A comment with a placeholder for its id. It is filled three times below to build a list
        // with ids 1, 2 and 3.
        const char* comment = R"({"id":%1,"body":"b","createdAt":"2024-03-07T10:00:00Z"})";
        const QString three = QStringLiteral("[%1,%2,%3]").arg(QString(comment).arg(1), QString(comment).arg(2),
                                                               QString(comment).arg(3));
        QTest::newRow("count without comments") << R"("_count":{"comments":7})" << 7 << 0 << -1LL << -1LL;
        QTest::newRow("three comments, no count") << QString(R"("comments":)") + three << 3 << 3 << -1LL << -1LL;
        // A null count is treated as absent, so the length of the list is used: three comments
        // give 3. In the next row a count of 9 wins although the list still holds three.
        QTest::newRow("null count falls back") << QString(R"("_count":{"comments":null},"comments":)") + three << 3
                                               << 3 << -1LL << -1LL;
        QTest::newRow("count wins over the array") << QString(R"("_count":{"comments":9},"comments":)") + three << 9
                                                   << 3 << -1LL << -1LL;
        // A null id does not block the fallback: the opener becomes 5, taken from the nested
        // object. When both are given, as in the next row, the plain id 2 wins over the object's
        // 5.
        QTest::newRow("opener from object")
            << R"("openedById":null,"openedBy":{"id":5,"email":"o@x.it"})" << 0 << 0 << 5LL << -1LL;
        QTest::newRow("ids win over objects")
            << R"("openedById":2,"openedBy":{"id":5,"email":"o@x.it"},"assigneeId":3,"assignee":{"id":6,"email":"a@x.it"})"
            << 0 << 0 << 2LL << 3LL;
        QTest::newRow("assignee from object") << R"("assignee":{"id":6,"email":"a@x.it"})" << 0 << 0 << -1LL << 6LL;
    }

    void ticketRules()
    {
        QFETCH(QString, extra);
        QFETCH(int, commentCount);
        QFETCH(int, comments);
        QFETCH(qint64, openedById);
        QFETCH(qint64, assigneeId);
        const Ticket t = Ticket::fromJson(ticketWith(extra.toUtf8().constData()));
        QCOMPARE(t.commentCount, commentCount);
        QCOMPARE(t.comments.size(), comments);
        // An absent id is folded into -1, the marker used in the table, so present and absent ids
        // can share one column.
        QCOMPARE(t.openedById.value_or(-1), openedById);
        QCOMPARE(t.assigneeId.value_or(-1), assigneeId);
    }

    void badTickets_data()
    {
        QTest::addColumn<QString>("body");
        // Holds the expected beginning of the message. Rows that give just a path, such as
        // "ticket.createdAt", fix which member is blamed and leave the rest of the wording open.
        QTest::addColumn<QString>("error");
        QTest::newRow("id as text") << R"({"id":"1","title":"T","createdAt":"2024-03-07T10:00:00Z"})"
                                    << "ticket.id: expected an integer, got a string";
        QTest::newRow("missing title") << R"({"id":1,"createdAt":"2024-03-07T10:00:00Z"})"
                                       << "ticket.title: expected a string, got nothing";
        QTest::newRow("missing createdAt") << R"({"id":1,"title":"T"})" << "ticket.createdAt";
        QTest::newRow("bad date") << R"({"id":1,"title":"T","createdAt":"yesterday"})" << "ticket.createdAt";
        QTest::newRow("comments as object")
            << R"({"id":1,"title":"T","createdAt":"2024-03-07T10:00:00Z","comments":{}})"
            << "ticket.comments: expected a list, got an object";
        // The error path names the position in the list as well as the member, so nested parsing
        // has to pass its location down: the first comment is comments[0].
        QTest::newRow("bad comment inside")
            << R"({"id":1,"title":"T","createdAt":"2024-03-07T10:00:00Z","comments":[{"id":1,"createdAt":"2024-03-07T10:00:00Z"}]})"
            << "ticket.comments[0].body: expected a string, got nothing";
        QTest::newRow("agentSkip as text")
            << R"({"id":1,"title":"T","createdAt":"2024-03-07T10:00:00Z","agentSkip":"yes"})" << "ticket.agentSkip";
        QTest::newRow("not an object") << R"([1])" << "ticket: expected an object, got a list";
    }

    void badTickets()
    {
        QFETCH(QString, body);
        QFETCH(QString, error);
        try {
            Ticket::fromJson(parsed(body));
            // Reached only when parsing succeeds, which is a failure for every row. An exception
            // of another type would not be caught below and would fail the test as well.
            QFAIL("expected a JsonError");
        } catch (const JsonError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(error), e.what());
        }
    }

    void users_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("display");
        QTest::newRow("name") << R"({"id":1,"name":"Anna","email":"anna.b@x.it"})" << "Anna";
        // An empty name counts as no name. The display then falls back to the part of the email
        // before the @, here "anna.b".
        QTest::newRow("empty name") << R"({"id":1,"name":"","email":"anna.b@x.it"})" << "anna.b";
        QTest::newRow("no name") << R"({"id":1,"email":"bob@x.it"})" << "bob";
    }

    void users()
    {
        QFETCH(QString, body);
        QFETCH(QString, display);
        QCOMPARE(TicketUser::fromJson(JsonObject(parsed(body), "user")).displayName(), display);
    }

    void ccUsers_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<qint64>("userId");
        QTest::addColumn<QString>("display");
        // With nothing to go on the id becomes 0 rather than an error, and the display text is
        // built from that id.
        QTest::newRow("neither id nor user") << "{}" << 0LL << "User #0";
        QTest::newRow("id only") << R"({"userId":4})" << 4LL << "User #4";
        QTest::newRow("user object") << R"({"userId":null,"user":{"id":9,"email":"cc@x.it"}})" << 9LL << "cc";
        // The id and the display text are resolved separately: the id comes from userId, 3, while
        // the name comes from the user object, whose own id is 9.
        QTest::newRow("id wins") << R"({"userId":3,"user":{"id":9,"email":"cc@x.it","name":"Cea"}})" << 3LL << "Cea";
    }

    void ccUsers()
    {
        QFETCH(QString, body);
        QFETCH(qint64, userId);
        QFETCH(QString, display);
        const TicketCcUser cc = TicketCcUser::fromJson(JsonObject(parsed(body), "cc"));
        QCOMPARE(cc.userId, userId);
        QCOMPARE(cc.displayName(), display);
    }

    void comments()
    {
        const Comment c = Comment::fromJson(JsonObject(
            parsed(R"({"id":3,"body":"hi","createdAt":"2024-03-07T10:00:00+01:00","user":{"id":8,"email":"u@x.it"},"media":[{"id":1,"url":"/f/a.png"}]})"),
            "comment"));
        // The author stays empty when it is missing, even though a user object is present. The
        // user's id, in contrast, is taken from that object.
        QCOMPARE(c.author, QString());
        QCOMPARE(c.userId, std::optional<qint64>(8));
        QCOMPARE(c.media.size(), 1);
        // The input carries an offset of +01:00, so 10:00 becomes 09:00 in UTC, printed with
        // milliseconds.
        QCOMPARE(c.createdAt.toUtcIso(), QString("2024-03-07T09:00:00.000Z"));
    }

    void media_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("image");
        QTest::newRow("pdf named from url") << R"({"id":1,"url":"https://x.it/files/report.pdf"})" << "report.pdf"
                                            << false;
        // The name is everything after the last slash, query included. The image test ignores both
        // the query and letter case, so .PNG is still recognised.
        QTest::newRow("upper-case PNG with query") << R"({"id":1,"url":"https://x.it/a/PHOTO.PNG?v=2&s=1"})"
                                                   << "PHOTO.PNG?v=2&s=1" << true;
        QTest::newRow("heic by type") << R"({"id":1,"name":"scan","url":"https://x.it/blob/123","type":"image/heic"})"
                                      << "scan" << true;
        // A type that is not an image does not overrule the extension: either one is enough to
        // make this an image.
        QTest::newRow("text type, image url") << R"({"id":1,"url":"/u/a.jpeg","type":"text/plain"})" << "a.jpeg"
                                              << true;
        // The .png belongs to the query and not to the path, so it does not count as an extension.
        QTest::newRow("extension only in query") << R"({"id":1,"url":"https://x.it/get?f=a.png"})" << "get?f=a.png"
                                                 << false;
        QTest::newRow("no url") << R"({"id":1})" << "" << false;
        QTest::newRow("null name") << R"({"id":1,"name":null,"url":"a/b/c.webp"})" << "c.webp" << true;
    }

    void media()
    {
        QFETCH(QString, body);
        QFETCH(QString, name);
        QFETCH(bool, image);
        const Media m = Media::fromJson(JsonObject(parsed(body), "media"));
        QCOMPARE(m.name, name);
        QCOMPARE(m.isImage(), image);
    }

    void mediaList()
    {
        const Json owner = parsed(R"({"a":null,"b":[{"id":1},{"id":2}],"c":"x"})");
        const JsonObject o(owner, "t");
        // A null member and a missing one both give an empty list. A value of another kind, such
        // as the text in "c", is an error instead.
        QCOMPARE(Media::listFrom(o, "a").size(), 0);
        QCOMPARE(Media::listFrom(o, "missing").size(), 0);
        QCOMPARE(Media::listFrom(o, "b").size(), 2);
        QVERIFY_THROWS_EXCEPTION(JsonError, Media::listFrom(o, "c"));
    }

    void agentNotes()
    {
        const AgentNote n = AgentNote::fromJson(JsonObject(parsed(R"({"id":1,"createdAt":"2024-03-07T10:00:00Z"})"), "n"));
        QCOMPARE(n.kind, QString("info"));
        QCOMPARE(n.body, QString());
        // The kind and the body have defaults, but the creation date is required and its absence
        // throws.
        QVERIFY_THROWS_EXCEPTION(JsonError, AgentNote::fromJson(JsonObject(parsed(R"({"id":1})"), "n")));
    }

    void tenantLabels_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("label");
        QTest::newRow("slug preferred") << R"({"id":1,"url":" acme ","name":"Acme Srl"})" << "acme";
        // Values are trimmed before they are tested for emptiness, so a url of spaces is skipped
        // and the name is used without its padding. When the name is blank too, the id supplies
        // the label.
        QTest::newRow("blank url, padded name") << R"({"id":2,"url":"  ","name":"  Beta Spa "})" << "Beta Spa";
        QTest::newRow("neither") << R"({"id":3,"url":null})" << "Tenant #3";
        QTest::newRow("both blank") << R"({"id":4,"url":"","name":" "})" << "Tenant #4";
    }

    void tenantLabels()
    {
        QFETCH(QString, body);
        QFETCH(QString, label);
        QCOMPARE(TenantOption::fromJson(JsonObject(parsed(body), "tenant")).label, label);
    }

    void filterEqualityAndHash()
    {
        const TicketFilter a{"mine", "open", std::nullopt, std::nullopt};
        const TicketFilter b{"mine", "open", std::nullopt, std::nullopt};
        QVERIFY(a == b);
        // Equal filters must hash alike to work as keys in a hashed container. The unequal ones
        // below are not hashed, because different values may collide.
        QCOMPARE(std::hash<TicketFilter>{}(a), std::hash<TicketFilter>{}(b));
        // Each entry differs from the first filter in a single field, so leaving a field out of
        // the comparison would make at least one of them equal and fail the loop.
        const TicketFilter others[] = {
            {"all", "open", std::nullopt, std::nullopt},
            {"mine", "closed", std::nullopt, std::nullopt},
            {"mine", "open", QString("HIGH"), std::nullopt},
            {"mine", "open", QString(""), std::nullopt},  // an empty priority is not "no priority"
            {"mine", "open", std::nullopt, 0},  // tenant 0 is not "no tenant"
        };
        for (const TicketFilter& other : others)
            QVERIFY(!(a == other));
    }
};

QTEST_GUILESS_MAIN(TestTicketModels)
#include "test_ticket_models.moc"
