// Keeping list rows by ticket id: whatever the reload, the model ends equal to the new rows, and
// rows that stay are changed in place (their delegates survive) rather than rebuilt.
#include "screens/tickets/ticket_rows_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace corvane;

namespace {

// "3:OPEN" is the row of ticket 3 with status OPEN.
QVariantList rowsOf(const QStringList& entries)
{
    QVariantList rows;
    for (const QString& entry : entries) {
        // An entry without a colon splits into one field, so "3" gives id 3 and the fallback
        // status OPEN, while "2:CLOSED" gives id 2 and CLOSED.
        const QStringList fields = entry.split(u':');
        rows.append(QVariantMap{{"id", fields.at(0).toLongLong()}, {"status", fields.value(1, "OPEN")}});
    }
    return rows;
}

// Reads the ids through `data()` and `RowRole`, the way a view gets them, in row order.
QList<qint64> idsIn(const TicketRowsModel& model)
{
    QList<qint64> ids;
    for (int i = 0; i < model.rowCount(); ++i)
        ids << model.index(i).data(TicketRowsModel::RowRole).toMap().value("id").toLongLong();
    return ids;
}

}  // namespace

class TestTicketRowsModel : public QObject {
    Q_OBJECT

private slots:
    void reachesTheNewRowsKeepingThoseThatStay_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        // Counts `dataChanged` signals during the second sync. Insertions, removals and moves
        // alone must emit none.
        QTest::addColumn<int>("changedRows");
        QTest::addColumn<bool>("reset");
        QTest::newRow("same rows: nothing happens") << QStringList{"1", "2", "3"} << QStringList{"1", "2", "3"} << 0 << false;
        QTest::newRow("one status changed") << QStringList{"1", "2", "3"} << QStringList{"1", "2:CLOSED", "3"} << 1 << false;
        QTest::newRow("a row left the filter") << QStringList{"1", "2", "3"} << QStringList{"1", "3"} << 0 << false;
        QTest::newRow("a new ticket on top") << QStringList{"1", "2"} << QStringList{"9", "1", "2"} << 0 << false;
        // Ticket 3 moves to the top and turns RESOLVED, which costs one change; 1 and 2 only shift
        // down and must stay silent.
        QTest::newRow("reordered and changed") << QStringList{"1", "2", "3"} << QStringList{"3:RESOLVED", "1", "2"} << 1 << false;
        QTest::newRow("reversed") << QStringList{"1", "2", "3", "4"} << QStringList{"4", "3", "2", "1"} << 0 << false;
        QTest::newRow("first load") << QStringList{} << QStringList{"1", "2"} << 0 << false;
        QTest::newRow("emptied") << QStringList{"1", "2"} << QStringList{} << 0 << false;
        QTest::newRow("all replaced") << QStringList{"1", "2"} << QStringList{"5", "6", "7"} << 0 << false;
        // With id 2 twice a row can't be matched by id, so a model reset is expected here and
        // nowhere else.
        QTest::newRow("an id twice starts over") << QStringList{"1", "2"} << QStringList{"2", "2"} << 0 << true;
    }
    void reachesTheNewRowsKeepingThoseThatStay()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(int, changedRows);
        QFETCH(bool, reset);

        TicketRowsModel model;
        // Attached while the model is still empty, so the first fill is checked for consistent
        // signals as well as the reload.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.sync(rowsOf(before));
        // Where each kept ticket was, followed through the changes.
        QHash<qint64, QPersistentModelIndex> kept;
        // A persistent index moves with its row and turns invalid when the row is removed, which
        // is what tells a kept row from a rebuilt one.
        for (int i = 0; i < model.rowCount(); ++i)
            kept.insert(idsIn(model).at(i), QPersistentModelIndex(model.index(i)));
        // The spies start after the first sync, so its signals don't enter the counts.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

        model.sync(rowsOf(after));

        QCOMPARE(model.rows(), rowsOf(after));
        QCOMPARE(int(changed.size()), changedRows);
        QCOMPARE(!resets.isEmpty(), reset);
        // A reset invalidates the persistent indexes, even that of ticket 2, which is still
        // listed.
        if (reset)
            return;
        for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
            if (!idsIn(model).contains(it.key())) {
                QVERIFY(!it.value().isValid());
                continue;
            }
            QVERIFY(it.value().isValid());
            // A valid index is not enough: it must still lead to the same ticket. In "reversed",
            // the index of ticket 1 has to go from row 0 to row 3.
            QCOMPARE(it.value().data(TicketRowsModel::RowRole).toMap().value("id").toLongLong(), it.key());
        }
    }
};

QTEST_GUILESS_MAIN(TestTicketRowsModel)
#include "test_ticket_rows_model.moc"
