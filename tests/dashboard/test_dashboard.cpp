/*
 * Tests the dashboard at three levels: reading the reply, the rules that turn it into cards and
 * rows, and the view model that loads it and feeds the list models. The first two work on JSON or
 * data built in the test, with no server. The view model tests queue replies on a fake server in
 * the order in which the requests will come, then check the state, the request count and the model
 * signals.
 */
#include "api_rig.h"
#include "screens/dashboard/dashboard_rules.h"
#include "screens/dashboard/dashboard_view_model.h"
#include "fake_http_server.h"
#include "session/secret_store.h"
#include "session/storage.h"
#include "state/keyed_rows_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;

namespace {

const char* kTicket = R"({"id":%1,"title":"T%1","status":"%2","createdAt":"2024-03-07T10:00:00.000Z"})";

// `extra` is the bare text of one or more JSON members, without braces or a leading comma. The
// closing brace is cut off, the members are added after a comma and the brace is put back, so
// `"reasons":"high"` ends up as the ticket's last member.
QByteArray ticket(int id, const char* status, const char* extra = "")
{
    QByteArray t = QString::fromLatin1(kTicket).arg(id).arg(QLatin1String(status)).toUtf8();
    if (*extra) {
        t.chop(1);
        t += QByteArray(",") + extra + "}";
    }
    return t;
}

// A row with no chips gives an empty list, so it can be compared like the others.
QStringList chipTexts(const QVariant& row)
{
    QStringList out;
    for (const QVariant& chip : row.toMap().value("chips").toList())
        out << chip.toMap().value("text").toString();
    return out;
}

// Joins each card into "label=value", so one list comparison covers labels, values and their
// order.
QStringList labels(const QVariantList& cards)
{
    QStringList out;
    for (const QVariant& c : cards)
        out << c.toMap().value("label").toString() + "=" + c.toMap().value("value").toString();
    return out;
}

// The same from a model of cards.
QStringList labels(const QAbstractItemModel* cards)
{
    // Roles are looked up by name, as QML does, so the helper doesn't depend on role numbers. A
    // name the model lacks would give key 0, which is Qt::DisplayRole.
    const auto names = cards->roleNames();
    QStringList out;
    for (int i = 0; i < cards->rowCount(); ++i) {
        const QModelIndex at = cards->index(i, 0);
        out << at.data(names.key("label")).toString() + "=" + at.data(names.key("value")).toString();
    }
    return out;
}

}  // namespace

class TestDashboard : public QObject {
    Q_OBJECT
private slots:
    // Missing and null counters or lists read as 0 and empty, but a value of the wrong type is an
    // error and isn't converted. The message gives the full path, with the index inside a list.
    void reads_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty object") << QByteArray("{}") << "";
        QTest::newRow("null counters and lists")
            << QByteArray(R"({"openTickets":null,"recentTickets":null,"needsAttention":null})") << "";
        QTest::newRow("text counter") << QByteArray(R"({"openTickets":"3"})")
                                      << "dashboard.openTickets: expected an integer, got a string";
        QTest::newRow("bad recent ticket") << QByteArray(R"({"recentTickets":[{"id":1}]})")
                                           << "dashboard.recentTickets[0].title: expected a string, got nothing";
        QTest::newRow("reasons not a list") << "{\"needsAttention\":[" + ticket(1, "OPEN", R"("reasons":"high")") + "]}"
                                            << "dashboard.needsAttention[0].reasons: expected a list, got a string";
    }
    void reads()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        try {
            const DashboardData d = DashboardData::fromJson(Json::parse(body.toStdString()));
            QVERIFY(error.isEmpty());
            // Only rows without an expected error get this far, and none of them carries a counter
            // or a ticket.
            QCOMPARE(d.openTickets, 0);
            QVERIFY(d.recentTickets.empty());
            QVERIFY(d.needsAttention.empty());
        } catch (const JsonError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), error);
        }
    }

    // The chips follow an order of their own: "stale","high" in the reply still shows HIGH first.
    // In ticket 5 the number 7 is skipped and the upper-case "HIGH" matches nothing. Ticket 6 has
    // no reasons but keeps its row.
    void attentionChipsKeepTheirOrder()
    {
        const QByteArray body = "{\"needsAttention\":[" + ticket(4, "OPEN", R"("reasons":["stale","high"])") + ","
            + ticket(5, "OPEN", R"("reasons":["unassigned",7,"HIGH"])") + "," + ticket(6, "OPEN") + "]}";
        const QVariantList rows = dashboard::attentionRows(DashboardData::fromJson(Json::parse(body.toStdString())));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(chipTexts(rows[0]), (QStringList{"HIGH", "STALE >7d"}));
        QCOMPARE(chipTexts(rows[1]), QStringList{"UNASSIGNED"});  // reasons are exact and lower case
        QCOMPARE(chipTexts(rows[2]), QStringList{});
        QCOMPARE(rows[0].toMap().value("id").toLongLong(), 4);
    }

    // The limit includes day 7 itself: 6 isn't red, 7 is.
    void oldestOpenTurnsRedAtAWeek_data()
    {
        QTest::addColumn<qint64>("days");
        QTest::addColumn<bool>("red");
        QTest::newRow("missing reads 0") << qint64(0) << false;
        QTest::newRow("6") << qint64(6) << false;
        QTest::newRow("7") << qint64(7) << true;
        QTest::newRow("30") << qint64(30) << true;
    }
    void oldestOpenTurnsRedAtAWeek()
    {
        QFETCH(qint64, days);
        QFETCH(bool, red);
        // For the rows that aren't red this checks only that the colour differs from this red, not
        // which colour it is.
        QCOMPARE(dashboard::oldestOpenColour(days) == QColor(0xFFFF5252u), red);
    }

    // A width of exactly 700 still counts as narrow; wide starts above it.
    void layoutAndLabelsFollowTheWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QString>("quotesLabel");
        QTest::newRow("700 is narrow") << 700.0 << false << "Quotes=2";
        QTest::newRow("701 is wide") << 701.0 << true << "Pending Quotes=2";
        QTest::newRow("phone") << 390.0 << false << "Quotes=2";
    }
    void layoutAndLabelsFollowTheWidth()
    {
        QFETCH(double, width);
        QFETCH(bool, wide);
        QFETCH(QString, quotesLabel);
        QCOMPARE(dashboard::isWide(width), wide);
        DashboardData d;
        d.pendingQuotes = 2;
        d.totalCustomers = 9;
        const QStringList cards = labels(dashboard::businessCards(d, wide, Qt::white, Qt::gray));
        // Of the four labels only the quotes one depends on the width. The counters not set above
        // show as 0.
        QCOMPARE(cards, (QStringList{"Customers=9", "Projects=0", quotesLabel, "Users=0"}));
    }

    void recentRowsShowTheStatusInWords()
    {
        const QByteArray body = "{\"recentTickets\":[" + ticket(1, "IN_PROGRESS") + "]}";
        const QVariantList rows = dashboard::recentRows(DashboardData::fromJson(Json::parse(body.toStdString())));
        // The underscore of IN_PROGRESS becomes a space for display.
        QCOMPARE(rows[0].toMap().value("status").toString(), QString("IN PROGRESS"));
    }

    void loadsOnceRetriesAndRefreshes()
    {
        ApiRig rig;
        FakeHttpServer& server = rig.server;
        // One reply for each expected request: the first load fails, the retry succeeds and the
        // later refresh brings a new count.
        server.enqueue(FakeResponse::json(500, R"({"error":"boom"})"));
        server.enqueue(FakeResponse::json(200, R"({"openTickets":3,"oldestOpenAgeDays":7})"));
        server.enqueue(FakeResponse::json(200, R"({"openTickets":4})"));

        DashboardViewModel vm(rig.services());
        // Checks the model's consistency whenever it signals a change and reports a problem as a
        // test failure.
        QAbstractItemModelTester tester(vm.ticketCards(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The reply can't have arrived yet, as no event loop has run since the view model was
        // built.
        QCOMPARE(vm.state()->status(), AsyncState::Loading);
        QTRY_COMPARE(vm.state()->status(), AsyncState::Error);
        // With no data to show, a refresh goes back to Loading. The later refresh has data, so the
        // status stays Ready and only refreshing() tells that a request is running.
        vm.refresh();  // "Retry" shows loading again
        QCOMPARE(vm.state()->status(), AsyncState::Loading);
        QTRY_COMPARE(vm.state()->status(), AsyncState::Ready);
        QCOMPARE(labels(vm.ticketCards()).first(), QString("Open=3"));
        {
            // A second view model on the same services is Ready at once, without waiting, and the
            // count of 2 below covers just the failed load and the retry.
            DashboardViewModel again(rig.services());  // leaving and coming back asks nothing
            QCOMPARE(again.state()->status(), AsyncState::Ready);
        }
        QCOMPARE(server.requests().size(), 2);
        vm.refresh();  // pull-down refresh keeps the data on screen meanwhile
        QVERIFY(vm.state()->refreshing());
        QCOMPARE(vm.state()->status(), AsyncState::Ready);
        QTRY_COMPARE(labels(vm.ticketCards()).first(), QString("Open=4"));
        QCOMPARE(server.requests().size(), 3);
        QCOMPARE(server.requests().last().path, QByteArray("/api/dashboard"));
    }

    // A refresh changes the values of the rows in place; the layout changes one label.
    void modelsChangeInPlace()
    {
        ApiRig rig;
        // Between the two replies only the open count changes, from 3 to 5, and ticket 4
        // disappears, so each signal counted below has one known cause.
        rig.server.enqueue(FakeResponse::json(200, "{\"openTickets\":3,\"needsAttention\":[" + ticket(4, "OPEN", R"("reasons":["high"])")
                                                       + "," + ticket(9, "OPEN", R"("reasons":["stale"])") + "]}"));
        rig.server.enqueue(FakeResponse::json(200, "{\"openTickets\":5,\"needsAttention\":[" + ticket(9, "OPEN", R"("reasons":["stale"])")
                                                       + "]}"));
        DashboardViewModel vm(rig.services());
        vm.setWidth(1000);
        using Tester = QAbstractItemModelTester;
        const auto mode = Tester::FailureReportingMode::QtTest;
        Tester t1(vm.ticketCards(), mode), t2(vm.businessCards(), mode), t3(vm.dayCards(), mode), t4(vm.attention(), mode),
            t5(vm.recent(), mode);
        QTRY_COMPARE(vm.state()->status(), AsyncState::Ready);
        QCOMPARE(vm.attention()->rowCount(), 2);
        // Rows are keyed by ticket id, which is how ticket 9 is recognised after the row before it
        // goes.
        QCOMPARE(vm.attention()->rows().at(1).key, qint64(9));

        // The spies are made after the first load, so they count only what the refresh does.
        QSignalSpy reset(vm.ticketCards(), &QAbstractItemModel::modelReset);
        QSignalSpy changed(vm.ticketCards(), &QAbstractItemModel::dataChanged);
        QSignalSpy removed(vm.attention(), &QAbstractItemModel::rowsRemoved);
        vm.refresh();
        QTRY_COMPARE(labels(vm.ticketCards()).first(), QString("Open=5"));
        QCOMPARE(reset.count(), 0);
        QCOMPARE(changed.count(), 1);
        // The third argument of dataChanged lists the changed roles; only the value may be in it,
        // since the label stayed "Open".
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{vm.ticketCards()->roleNames().key("value")});
        QCOMPARE(removed.count(), 1);  // ticket 4 left; ticket 9's row stayed
        QCOMPARE(vm.attention()->rows().first().key, qint64(9));

        QCOMPARE(labels(vm.businessCards()).at(2), QString("Pending Quotes=0"));
        // The label is compared straight after the call, so it must change at once, without a new
        // reply or a turn of the event loop.
        vm.setWidth(500);
        QCOMPARE(labels(vm.businessCards()).at(2), QString("Quotes=0"));
    }
};

// Runs with a GUI application, unlike the guiless mains of the core tests.
QTEST_MAIN(TestDashboard)
#include "test_dashboard.moc"
