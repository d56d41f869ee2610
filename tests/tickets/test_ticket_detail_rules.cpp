// The detail page's pure rules: who may do what, when the review invitation shows, the times,
// and the dialog answers that count as a change.

#include "screens/tickets/ticket_detail_rules.h"

#include <QtTest>

using namespace corvane;

namespace {

User person(qint64 id, const QString& role)
{
    User u;
    u.id = id;
    u.email = QStringLiteral("u%1@x.it").arg(id);
    u.role = role;
    return u;
}

// Opened by user 10, assigned to user 20.
Ticket ticket()
{
    Ticket t;
    t.id = 5;
    t.title = QStringLiteral("Printer");
    // The tables below rely on these two ids: person 10 matches as opener, person 20 as assignee,
    // and person 30 matches neither.
    t.openedById = 10;
    t.assigneeId = 20;
    return t;
}

}  // namespace

class TestTicketDetailRules : public QObject {
    Q_OBJECT
private slots:
    void permissionsByRelation_data()
    {
        // An empty optional is the case where no user is known, which the rules must accept as
        // well as a user without rights.
        QTest::addColumn<std::optional<User>>("me");
        // rename, delete, status/priority, agent, assignee, cc, notes
        QTest::addColumn<QList<bool>>("expected");
        QTest::addColumn<bool>("moreMenu");
        QTest::newRow("admin") << std::optional(person(1, "ADMIN")) << QList<bool>{1, 1, 1, 1, 1, 1, 1} << true;
        // The role is matched without regard to case, so "admin" gets the same seven permissions
        // as "ADMIN".
        QTest::newRow("admin in lower case") << std::optional(person(1, "admin")) << QList<bool>{1, 1, 1, 1, 1, 1, 1} << true;
        QTest::newRow("opener") << std::optional(person(10, "CUSTOMER")) << QList<bool>{0, 1, 0, 0, 1, 1, 0} << true;
        QTest::newRow("assignee") << std::optional(person(20, "CUSTOMER")) << QList<bool>{0, 1, 0, 0, 1, 1, 0} << true;
        // Changing the assignee (the fifth value) does not depend on the relation to the ticket:
        // it stays 1 here and even for an unknown user, while the other six drop to 0.
        QTest::newRow("other") << std::optional(person(30, "CUSTOMER")) << QList<bool>{0, 0, 0, 0, 1, 0, 0} << false;
        QTest::newRow("unknown user") << std::optional<User>() << QList<bool>{0, 0, 0, 0, 1, 0, 0} << false;
    }
    void permissionsByRelation()
    {
        QFETCH(std::optional<User>, me);
        QFETCH(QList<bool>, expected);
        QFETCH(bool, moreMenu);
        const DetailPermissions p = detailPermissions(me, ticket());
        // The order must match the list of names above the "expected" column, since the comparison
        // goes by position. For the opener, positions 1, 4 and 5 are set: remove, changeAssignee
        // and manageCc.
        const QList<bool> got{p.rename, p.remove, p.editStatus, p.toggleAgent, p.changeAssignee, p.manageCc, p.seeAgentNotes};
        QCOMPARE(got, expected);
        QCOMPARE(p.moreMenu(), moreMenu);
    }

    void noOpenerOrAssigneeMatchesNobody()
    {
        Ticket t = ticket();
        t.openedById.reset();
        t.assigneeId.reset();
        // Id 0 is chosen because a missing opener or assignee read as 0 would match this user and
        // grant remove. An absent id has to match nobody, not the user whose number equals the
        // default.
        User zero = person(0, "CUSTOMER");
        QVERIFY(!detailPermissions(zero, t).remove);
    }

    void commentEditing_data()
    {
        QTest::addColumn<std::optional<User>>("me");
        QTest::addColumn<std::optional<qint64>>("author");
        QTest::addColumn<bool>("may");
        QTest::newRow("admin, other's comment") << std::optional(person(1, "ADMIN")) << std::optional<qint64>(10) << true;
        QTest::newRow("author") << std::optional(person(10, "CUSTOMER")) << std::optional<qint64>(10) << true;
        QTest::newRow("customer, other's comment") << std::optional(person(10, "CUSTOMER")) << std::optional<qint64>(11) << false;
        // Without an author id there is nothing to match, so only an administrator's role could
        // allow the edit; customer 10 is refused.
        QTest::newRow("comment without author id") << std::optional(person(10, "CUSTOMER")) << std::optional<qint64>() << false;
        QTest::newRow("nobody signed in") << std::optional<User>() << std::optional<qint64>(10) << false;
    }
    void commentEditing()
    {
        QFETCH(std::optional<User>, me);
        QFETCH(std::optional<qint64>, author);
        QFETCH(bool, may);
        Comment c;
        c.userId = author;
        QCOMPARE(canEditComment(me, c), may);
    }

    void reviewInvitation_data()
    {
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QByteArray>("changes");
        QTest::addColumn<bool>("opens");
        QTest::newRow("open to closed") << "OPEN" << QByteArray(R"({"status":"CLOSED"})") << true;
        QTest::newRow("in progress to resolved") << "IN_PROGRESS" << QByteArray(R"({"status":"RESOLVED"})") << true;
        // The invitation belongs to the step from unfinished to finished. RESOLVED already counts
        // as finished, so going on to CLOSED does not invite a second time.
        QTest::newRow("resolved to closed") << "RESOLVED" << QByteArray(R"({"status":"CLOSED"})") << false;
        QTest::newRow("closed to closed") << "CLOSED" << QByteArray(R"({"status":"CLOSED"})") << false;
        QTest::newRow("closed to open") << "CLOSED" << QByteArray(R"({"status":"OPEN"})") << false;
        QTest::newRow("priority only") << "OPEN" << QByteArray(R"({"priority":"HIGH"})") << false;
        // Unlike the role, the status is compared exactly: "closed" is not taken for CLOSED.
        QTest::newRow("lower-case status") << "OPEN" << QByteArray(R"({"status":"closed"})") << false;
        // An empty previous status counts as not finished, so the change to RESOLVED still opens
        // the dialog.
        QTest::newRow("not loaded") << "" << QByteArray(R"({"status":"RESOLVED"})") << true;
    }
    void reviewInvitation()
    {
        QFETCH(QString, previous);
        QFETCH(QByteArray, changes);
        QFETCH(bool, opens);
        // The changes are parsed from the JSON body of an update, so a row may leave the status
        // out altogether, as "priority only" does.
        QCOMPARE(opensReviewDialog(previous, parseJson(changes)), opens);
    }

    void reopenPromptOnlyForFinishedTickets()
    {
        QVERIFY(asksToReopen(QString("RESOLVED")));
        QVERIFY(asksToReopen(QString("CLOSED")));
        QVERIFY(!asksToReopen(QString("OPEN")));
        QVERIFY(!asksToReopen(QString("IN_PROGRESS")));
        // A ticket with no known status does not ask.
        QVERIFY(!asksToReopen(std::nullopt));
    }

    // Runs under UTC and Europe/Rome: the wire time is UTC, the page shows local time.
    void timesAreLocal()
    {
        const Timestamp t = *Timestamp::parse(u"2024-03-07T09:05:00Z");
        // The expected text follows the TZ variable the test runs under. In early March Rome is
        // one hour ahead of UTC, so 09:05Z reads 10:05; with any other value the UTC text is
        // expected.
        const bool rome = qgetenv("TZ") == "Europe/Rome";
        QCOMPARE(detailTime(t), rome ? QString("07 Mar 2024, 10:05") : QString("07 Mar 2024, 09:05"));
        QCOMPARE(commentTime(t), rome ? QString("07 Mar, 10:05") : QString("07 Mar, 09:05"));
    }

    void authorAndInitial()
    {
        Comment c;
        c.author = QStringLiteral("mario");
        QCOMPARE(commentAuthorName(c), QString("mario"));
        // Once the comment carries a user, that user's name wins over the plain author text set
        // above, which stays in place.
        c.user = TicketUser{3, QStringLiteral("Anna Conti"), QStringLiteral("anna@x.it")};
        QCOMPARE(commentAuthorName(c), QString("Anna Conti"));
        QCOMPARE(avatarInitial(QStringLiteral("anna")), QString("A"));
        // An empty name still yields a character to draw, "?", whereas a comment with neither user
        // nor author gives an empty name.
        QCOMPARE(avatarInitial(QString()), QString("?"));
        Comment anonymous;
        QCOMPARE(commentAuthorName(anonymous), QString());
    }

    void directoryChoices()
    {
        // The administrators stand first and last, so the checks below also show that the
        // directory's order is kept.
        const QList<User> users{person(1, "ADMIN"), person(10, "CUSTOMER"), person(20, "CUSTOMER"),
                                person(30, "CUSTOMER"), person(2, "ADMIN")};
        Ticket t = ticket();
        // Of the five users, 10 drops out as opener, 20 as assignee and 30 as already in CC, which
        // leaves 1 and 2.
        t.ccUsers = {TicketCcUser{30, std::nullopt}};
        QList<qint64> ids;
        for (const User& u : ccCandidates(users, t))
            ids << u.id;
        QCOMPARE(ids, (QList<qint64>{1, 2}));
        QCOMPARE(assignableAdmins(users).size(), 2);
        // A non-admin assignee shows as "Unassigned".
        QCOMPARE(selectedAssignee(users, t), std::optional<qint64>());
        t.assigneeId = 2;
        QCOMPARE(selectedAssignee(users, t), std::optional<qint64>(2));
    }

    void dialogAnswers_data()
    {
        // An empty answer means the dialog was cancelled; an empty change means there is nothing
        // to send.
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<std::optional<QString>>("change");
        QTest::newRow("cancelled") << std::optional<QString>() << std::optional<QString>();
        QTest::newRow("spaces") << std::optional<QString>("   ") << std::optional<QString>();
        // Trimming comes before the comparison with the current text: " Printer " becomes
        // "Printer", which is no change.
        QTest::newRow("same after trimming") << std::optional<QString>(" Printer ") << std::optional<QString>();
        QTest::newRow("new") << std::optional<QString>(" Scanner\n") << std::optional<QString>("Scanner");
    }
    void dialogAnswers()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(std::optional<QString>, change);
        QCOMPARE(changedText(answer, QStringLiteral("Printer")), change);
    }

    void noteColours()
    {
        QCOMPARE(agentNoteColor("success"), QColor(0xFF10B981));
        QCOMPARE(agentNoteColor("warning"), QColor(0xFFF59E0B));
        QCOMPARE(agentNoteColor("error"), QColor(0xFFFF5252));
        QCOMPARE(agentNoteColor("info"), QColor(0xFF3B82F6));
        // Kinds are matched by exact case, and one that does not match gets the same blue as
        // "info".
        QCOMPARE(agentNoteColor("SUCCESS"), QColor(0xFF3B82F6));
        QVERIFY(agentNoteColor("error") != QColor(0xFF3B82F6));
    }
};

// No GUI application is needed: QColor is a plain value type that works without one.
QTEST_GUILESS_MAIN(TestTicketDetailRules)
#include "test_ticket_detail_rules.moc"
