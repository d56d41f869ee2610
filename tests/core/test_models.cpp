// Every list model the screens bind to, each under QAbstractItemModelTester.
//
// Rows kept by record id: whatever the reload, the model ends equal to the new rows, and rows
// that stay are changed in place (their delegates survive) rather than rebuilt, with only the
// roles that changed.
#include "routing/router.h"
#include "manual_clock.h"
#include "state/keyed_rows_model.h"
#include "state/option_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace corvane;

namespace {

// Must equal the number the model gives its "key" role. With a wrong number data() yields no id
// and toLongLong turns that into 0.
constexpr int kKeyRole = Qt::UserRole + 1;

// "3:OPEN" is the row of ticket 3 with status OPEN.
QList<KeyedRowsModel::Row> rowsOf(const QStringList& entries)
{
    QList<KeyedRowsModel::Row> rows;
    for (const QString& entry : entries) {
        const QStringList fields = entry.split(u':');
        // Without a status, "3" gets OPEN. The title is the same for every row, so between two
        // syncs only the status of a kept row can differ.
        rows.append({fields.at(0).toLongLong(), QVariantMap{{"status", fields.value(1, "OPEN")}, {"title", "T"}}});
    }
    return rows;
}

// Reads the ids through data(), the way a view does, and not from rows(), so the model's item
// interface is tested too.
QList<qint64> idsIn(const KeyedRowsModel& model)
{
    QList<qint64> ids;
    for (int i = 0; i < model.rowCount(); ++i)
        ids << model.index(i).data(kKeyRole).toLongLong();
    return ids;
}

// Looks a role up by its name, so tests need not know its number; -1 when the model has no role of
// that name.
int roleOf(const QAbstractItemModel& model, const QByteArray& name)
{
    return model.roleNames().key(name, -1);
}

}  // namespace

// Each test attaches the model tester before the changes it makes, so the begin and end signals
// and the index rules are checked during every change, and a violation fails the test. The tester
// is declared after its model and therefore goes first.
class TestModels : public QObject {
    Q_OBJECT

private slots:
    void reachesTheNewRowsKeepingThoseThatStay_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        // Counts dataChanged signals, one for each row whose fields changed. Rows that are merely
        // inserted, removed or moved add nothing.
        QTest::addColumn<int>("changedRows");
        QTest::addColumn<bool>("reset");
        QTest::newRow("same rows: nothing happens") << QStringList{"1", "2", "3"} << QStringList{"1", "2", "3"} << 0 << false;
        QTest::newRow("one status changed") << QStringList{"1", "2", "3"} << QStringList{"1", "2:CLOSED", "3"} << 1 << false;
        QTest::newRow("a row left the filter") << QStringList{"1", "2", "3"} << QStringList{"1", "3"} << 0 << false;
        QTest::newRow("a new ticket on top") << QStringList{"1", "2"} << QStringList{"9", "1", "2"} << 0 << false;
        // Ticket 3 moves to the top and also changes status: the move is not counted, the new
        // status is, which makes 1.
        QTest::newRow("reordered and changed") << QStringList{"1", "2", "3"} << QStringList{"3:RESOLVED", "1", "2"} << 1 << false;
        QTest::newRow("reversed") << QStringList{"1", "2", "3", "4"} << QStringList{"4", "3", "2", "1"} << 0 << false;
        QTest::newRow("first load") << QStringList{} << QStringList{"1", "2"} << 0 << false;
        QTest::newRow("emptied") << QStringList{"1", "2"} << QStringList{} << 0 << false;
        QTest::newRow("all replaced") << QStringList{"1", "2"} << QStringList{"5", "6", "7"} << 0 << false;
        // With id 2 present twice, rows can no longer be matched by id, so the model falls back to
        // a reset. A reset announces everything at once, hence 0 changed rows.
        QTest::newRow("an id twice starts over") << QStringList{"1", "2"} << QStringList{"2", "2"} << 0 << true;
    }
    void reachesTheNewRowsKeepingThoseThatStay()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(int, changedRows);
        QFETCH(bool, reset);

        KeyedRowsModel model({"status", "title"});
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.sync(rowsOf(before));
        // Where each kept ticket was, followed through the changes.
        QHash<qint64, QPersistentModelIndex> kept;
        // A persistent index follows its row only if the model announces moves, inserts and
        // removals properly, which is what the loop at the end relies on.
        for (int i = 0; i < model.rowCount(); ++i)
            kept.insert(idsIn(model).at(i), QPersistentModelIndex(model.index(i)));
        // The spies start after the first sync, so they record the second one alone.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

        model.sync(rowsOf(after));

        QCOMPARE(model.rows(), rowsOf(after));
        QCOMPARE(int(changed.size()), changedRows);
        QCOMPARE(!resets.isEmpty(), reset);
        // A reset invalidates persistent indexes, so there are no surviving rows to follow.
        if (reset)
            return;
        for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
            // The index of a removed ticket must become invalid rather than slide onto a
            // neighbour.
            if (!idsIn(model).contains(it.key())) {
                QVERIFY(!it.value().isValid());
                continue;
            }
            QVERIFY(it.value().isValid());
            // In the "reversed" row, ticket 1 goes from row 0 to row 3, and its index must still
            // read id 1 there.
            QCOMPARE(it.value().data(kKeyRole).toLongLong(), it.key());
        }
    }

    void eachFieldIsARoleAndOnlyChangedRolesAreReported()
    {
        KeyedRowsModel model({"status", "title"});
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<QByteArray> roles = model.roleNames().values();
        // roleNames() is a hash without a fixed order, so the names are sorted before comparing.
        // The model adds "busy" and "key" to the two fields it was given.
        std::sort(roles.begin(), roles.end());
        QCOMPARE(roles, (QList<QByteArray>{"busy", "key", "status", "title"}));
        model.sync({{4, {{"status", "OPEN"}, {"title", "Printer"}}}});
        QCOMPARE(model.index(0).data(roleOf(model, "title")).toString(), QStringLiteral("Printer"));
        QCOMPARE(model.index(0).data(roleOf(model, "key")).toLongLong(), 4);
        QVERIFY(!model.index(0).data(Qt::UserRole + 99).isValid());

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.sync({{4, {{"status", "CLOSED"}, {"title", "Printer"}}}});
        QCOMPARE(changed.size(), 1);
        // Argument 2 of dataChanged is the list of roles. The title was sent again unchanged, so
        // it must not be listed; an empty list would tell views that everything changed.
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{roleOf(model, "status")});
        QCOMPARE(model.find(4)->values.value("status").toString(), QStringLiteral("CLOSED"));
        QVERIFY(!model.find(5));
    }

    void optionsLeadWithTheirNoneEntry()
    {
        OptionListModel model("All tenants");
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 1);
        model.setOptions({{4, "acme"}, {9, "borealis"}});
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.labelAt(0), QStringLiteral("All tenants"));
        QVERIFY(model.index(0).data(OptionListModel::ValueRole).isNull());
        // The none entry takes row 0 and shifts the options by one: id 9 is the second option and
        // sits at row 2.
        QCOMPARE(model.index(2).data(OptionListModel::ValueRole).toLongLong(), 9);
        QCOMPARE(model.idAt(1), std::optional<qint64>(4));
        QCOMPARE(model.idAt(0), std::nullopt);
        // A row past the end gives the same answer as the none entry. In the other direction the
        // two cases differ: indexOf gives 0 for no id and -1 for an unknown one.
        QCOMPARE(model.idAt(7), std::nullopt);
        QCOMPARE(model.indexOf(9), 2);
        QCOMPARE(model.indexOf(std::nullopt), 0);
        QCOMPARE(model.indexOf(77), -1);  // a tenant the directory does not have
    }

    void tenantOptionsFollowTheDirectory()
    {
        ManualClock clock;
        bool fail = true;
        Provider<QList<TenantOption>> directory([&]() -> Task<QList<TenantOption>> {
            co_await delay(5, clock);
            // Read after the delay and by reference, so a load sees the value of the flag at the
            // moment it finishes waiting.
            if (fail)
                throw std::runtime_error("down");
            co_return QList<TenantOption>{{2, "acme"}};
        });
        TenantOptionsModel model(directory, "No tenant");
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Nothing else watches the directory, so it is the model's own construction that starts
        // the load.
        QVERIFY(model.loading());
        clock.advance(5);
        QVERIFY(model.failed());
        // A failed load leaves just the none entry, so the list stays usable.
        QCOMPARE(model.rowCount(), 1);
        fail = false;
        // This loads again at once because the model is still watching; an unwatched provider
        // would wait for its next watch.
        directory.invalidate();
        clock.advance(5);
        QVERIFY(!model.failed() && !model.loading());
        QCOMPARE(model.labelAt(1), QStringLiteral("acme"));
    }

    void routeStackPushesAndPops()
    {
        Router router;
        router.setAuth(false, AuthState{User{1, "a@b.it", {}, "ADMIN", {}}});
        QAbstractItemModelTester tester(router.stack(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        router.go("/tickets");
        router.push("/tickets/3");
        QCOMPARE(router.stack()->rowCount(), 2);
        QCOMPARE(router.stack()->index(1).data(RouteStackModel::ScreenRole).toString(), QStringLiteral("TicketDetailScreen"));
        // back() returns true when it has removed the top entry, leaving /tickets alone on the
        // stack.
        QVERIFY(router.back());
        QCOMPARE(router.stack()->rowCount(), 1);
        router.go("/dashboard");
        QCOMPARE(router.stack()->index(0).data(RouteStackModel::LocationRole).toString(), QStringLiteral("/dashboard"));
    }
};

QTEST_GUILESS_MAIN(TestModels)
#include "test_models.moc"
