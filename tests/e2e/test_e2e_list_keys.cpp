// The lists from the keyboard, in the real QML against the real development server: arrows move
// the current row and Return opens it (the ticket table, the ticket cards, the customers), the
// keys come back to the list after a page or a dialog and stay in a field being typed in; an
// administrator selects tickets with Space and Ctrl+A, clears with Escape, ticks cards on a
// narrow window, and changes the status of every selected ticket at once.

#include "e2e_client.h"
#include "providers/ticket_providers.h"
#include "screens/records/record_form.h"
#include "screens/records/record_list_view_model.h"
#include "screens/tickets/tickets_selection.h"
#include "screens/tickets/tickets_view_model.h"
#include "state/keyed_rows_model.h"

#include <QtTest>

using namespace corvane;
using namespace corvane::testing;

class TestE2eListKeys : public QObject {
    Q_OBJECT

    E2eClient client;

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(client.window(), key, modifiers);
    }
    // The named item once it shows.
    QQuickItem* shown(const QString& name, const QString& within = {})
    {
        QQuickItem* found = nullptr;
        const auto showing = [](QObject* o) {
            auto* i = qobject_cast<QQuickItem*>(o);
            return i && i->isVisible() && i->width() > 0;
        };
        settle([&] {
            QObject* root = within.isEmpty() ? client.window() : AppHarness::findIn(client.window(), within, showing);
            return root && (found = qobject_cast<QQuickItem*>(AppHarness::findIn(root, name, showing)));
        }, 20000);
        return found;
    }
    bool resize(int width)
    {
        client.window()->resize(width, 900);
        QQuickItem* content = client.window()->contentItem();
        return settle([&] { return content->width() == width; });
    }
    // The ticket list of every ticket, loaded and faded in.
    TicketsViewModel* ticketList()
    {
        client.router().go(QStringLiteral("/tickets?scope=all"));
        TicketsViewModel* vm = nullptr;
        QQuickItem* list = nullptr;
        settle([&] {
            return (vm = client.find<TicketsViewModel>(QStringLiteral("ticketsViewModel"))) && vm->state()->status() == AsyncState::Ready
                && !vm->state()->loading() && (list = client.find<QQuickItem>(QStringLiteral("listState"))) && list->opacity() == 1.0;
        }, 20000);
        return vm && list && list->opacity() == 1.0 ? vm : nullptr;
    }
    static int current(QQuickItem* list) { return list->property("currentIndex").toInt(); }

private slots:
    void initTestCase()
    {
        const QString why = client.startSignedIn(QStringLiteral("admin@corvane.it"), 1280, 900);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        // Keys go to the active window.
        client.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(client.window()));
    }

    void ticketRowsOpenWithTheKeyboard_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("list");
        QTest::newRow("table") << 1280 << "ticketTable";
        QTest::newRow("cards") << 500 << "ticketCards";
    }
    void ticketRowsOpenWithTheKeyboard()
    {
        QFETCH(int, width);
        QFETCH(QString, list);
        QVERIFY(resize(width));
        TicketsViewModel* vm = ticketList();
        QVERIFY(vm);
        QQuickItem* rows = shown(list);
        QVERIFY(rows);
        // The page opened with the keys in its list, and no outline until a key is used.
        QVERIFY(settle([&] { return current(rows) == 0 && rows->hasActiveFocus(); }));
        auto* outline = qobject_cast<QQuickItem*>(
            AppHarness::findIn(rows, QStringLiteral("currentRowOutline"), [](QObject* o) { return qobject_cast<QQuickItem*>(o); }));
        QVERIFY(outline);
        QVERIFY(!outline->isVisible());

        press(Qt::Key_Down);
        press(Qt::Key_Down);
        QCOMPARE(current(rows), 2);
        QVERIFY(outline->isVisible());
        // Drawn over the current row, where the row is on screen.
        const auto outlined = [&] {
            auto* row = rows->property("currentItem").value<QQuickItem*>();
            return row && outline->mapToScene({0, 0}) == row->mapToScene({0, 0}) && outline->size() == row->size();
        };
        QVERIFY(settle(outlined));
        press(Qt::Key_End);
        QCOMPARE(current(rows), vm->rowModel()->rowCount() - 1);
        // The last row was scrolled into view, and the outline with it.
        auto* currentRow = rows->property("currentItem").value<QQuickItem*>();
        QVERIFY(currentRow);
        // (Where the view put it: a card that just came into view still slides in.)
        QVERIFY(currentRow->y() + currentRow->height() <= rows->property("contentY").toReal() + rows->height() + 1);
        QVERIFY(settle(outlined));
        press(Qt::Key_Home);
        press(Qt::Key_Down);
        press(Qt::Key_Down);

        const QString id = QString::number(vm->idAt(2));
        press(Qt::Key_Return);
        QVERIFY(settle([&] { return client.router().location() == QStringLiteral("/tickets/") + id; }, 20000));
        // Back on the list, the keys and the current row are where they were.
        press(Qt::Key_Left, Qt::AltModifier);
        QVERIFY(settle([&] { return client.router().location() == u"/tickets?scope=all"; }));
        QVERIFY(settle([&] { return rows->isVisible() && rows->hasActiveFocus(); }));
        QCOMPARE(current(rows), 2);

        // F5 loads the list again.
        Provider<QList<Ticket>>& loaded = TicketProviders::instance().tickets(vm->filter());
        const int loads = loaded.computeCount();
        press(Qt::Key_F5);
        QVERIFY(settle([&] { return loaded.computeCount() == loads + 1 && !loaded.isLoading(); }, 20000));

        // The help lists what the list offers.
        press(Qt::Key_F1);
        QVERIFY(client.dialogOpen(QStringLiteral("shortcutHelp")));
        const auto* help = client.find<QObject>(QStringLiteral("shortcutHelp"))->property("guide").value<QObject*>();
        QStringList keys;
        for (const KeyedRowsModel::Row& row : help->property("rows").value<KeyedRowsModel*>()->rows())
            keys << row.values.value("keys").toString();
        QVERIFY2(keys.contains(QStringLiteral("↑  ↓  ·  Return")) && keys.contains(QStringLiteral("F5  ·  Ctrl+R")),
                 qPrintable(keys.join(", ")));
        press(Qt::Key_Escape);
        QVERIFY(client.dialogOpen(QStringLiteral("shortcutHelp"), false));
        QVERIFY(settle([&] { return rows->hasActiveFocus(); }));
    }

    void customerRowsOpenWithTheKeyboard()
    {
        QVERIFY(resize(1280));
        client.router().go(QStringLiteral("/customers"));
        auto* vm = client.await<RecordListViewModel>(QStringLiteral("customersViewModel"));
        QVERIFY(vm);
        QVERIFY(settle([&] { return vm->state()->status() == AsyncState::Ready; }, 20000));
        QQuickItem* rows = shown(QStringLiteral("recordList"));
        QVERIFY(rows);
        // Once the view has laid its rows out, the first is current.
        QVERIFY(settle([&] { return current(rows) == 0 && rows->hasActiveFocus(); }));

        press(Qt::Key_Down);
        QCOMPARE(current(rows), 1);
        press(Qt::Key_Return);
        QVERIFY(client.dialogOpen(QStringLiteral("customerForm")));
        QCOMPARE(vm->form()->recordId(), std::optional<qint64>(vm->rows().rows().at(1).key));
        press(Qt::Key_Escape);
        QVERIFY(client.dialogOpen(QStringLiteral("customerForm"), false));
        QVERIFY(settle([&] { return rows->hasActiveFocus(); }));

        // Typing in the search field reloads the list under it; the field keeps the keys.
        QQuickItem* search = shown(QStringLiteral("recordSearch"));
        QVERIFY(search);
        QVERIFY(client.click(QStringLiteral("recordSearch")));
        client.type(QStringLiteral("ro"));
        QVERIFY(settle([&] { return vm->search() == u"ro" && vm->state()->status() != AsyncState::Loading && !vm->state()->loading(); }, 20000));
        QVERIFY(!rows->hasActiveFocus());
        client.type(QStringLiteral("s"));
        QCOMPARE(vm->search(), QStringLiteral("ros"));
        // A click on a card brings the keys back to the list.
        QVERIFY(settle([&] { return vm->state()->status() != AsyncState::Loading && !vm->state()->loading(); }, 20000));
        if (vm->rows().rows().isEmpty()) {
            vm->setSearch(QString());
            QVERIFY(settle([&] { return !vm->rows().rows().isEmpty(); }, 20000));
        }
        QVERIFY(client.click(QStringLiteral("customerCard:%1").arg(vm->rows().rows().first().key)));
        QVERIFY(settle([&] { return rows->hasActiveFocus(); }));
    }

    void narrowCardsCarryCheckBoxes()
    {
        QVERIFY(resize(500));
        TicketsViewModel* vm = ticketList();
        QVERIFY(vm);
        TicketsSelection* selection = vm->selection();
        const QString card = QStringLiteral("ticketCard:%1").arg(vm->idAt(1));
        QVERIFY(client.click(QStringLiteral("cardCheck"), card));
        QCOMPARE(selection->selectedIds(), QList<qint64>{vm->idAt(1)});
        QQuickItem* bar = shown(QStringLiteral("selectionBar"));
        QVERIFY(bar);
        QCOMPARE(shown(QStringLiteral("selectionCount"))->property("text").toString(), QStringLiteral("1 selezionato"));
        QCOMPARE(client.router().location(), QStringLiteral("/tickets?scope=all"));  // ticked, not opened
        QVERIFY(client.click(QStringLiteral("cardCheck"), card));
        QCOMPARE(selection->count(), 0);
        QVERIFY(settle([&] { return !bar->isVisible(); }));
    }

    // Changes tickets on the server: last.
    void manyTicketsChangeAtOnce()
    {
        QVERIFY(resize(1280));
        TicketsViewModel* vm = ticketList();
        QVERIFY(vm);
        TicketsSelection* selection = vm->selection();
        QQuickItem* rows = shown(QStringLiteral("ticketTable"));
        QVERIFY(rows);
        QVERIFY(settle([&] { return current(rows) == 0 && rows->hasActiveFocus(); }));

        press(Qt::Key_Down);
        press(Qt::Key_Space);
        QCOMPARE(selection->selectedIds(), QList<qint64>{vm->idAt(1)});
        QVERIFY(shown(QStringLiteral("selectionBar")));
        // Escape takes the selection away and leaves the page where it is.
        press(Qt::Key_Escape);
        QCOMPARE(selection->count(), 0);
        QCOMPARE(client.router().location(), QStringLiteral("/tickets?scope=all"));

        press(Qt::Key_A, Qt::ControlModifier);
        const QList<qint64> ids = selection->selectedIds();
        QCOMPARE(ids.size(), vm->rowModel()->rowCount());
        QVERIFY(ids.size() > 4);
        // Someone else deletes one of them meanwhile: the server says so for that one.
        const qint64 gone = ids.at(2);
        runUntilDone(client.checker->deleteTicket(gone));
        QVERIFY(client.click(QStringLiteral("bulkStatus")));
        QVERIFY(client.dialogOpen(QStringLiteral("choiceDialog")));
        QVERIFY(client.click(QStringLiteral("choice:RESOLVED")));
        QVERIFY(settle([&] { return !selection->busy() && !selection->resultText().isEmpty(); }, 30000));
        QCOMPARE(selection->resultText(), QStringLiteral("%1 ticket aggiornati, 1 non riuscito").arg(ids.size() - 1));
        QCOMPARE(shown(QStringLiteral("bulkResult"))->property("text").toString(), selection->resultText());
        QQuickItem* failure = shown(QStringLiteral("bulkFailure"));
        QVERIFY(failure);
        const QString said = failure->property("text").toString();
        QVERIFY2(said.startsWith(QStringLiteral("#%1 · ").arg(gone)) && said.endsWith(u"Ticket not found"), qPrintable(said));
        QCOMPARE(failure->property("textFormat").toInt(), int(Qt::PlainText));
        for (qint64 id : ids) {
            if (id == gone)
                continue;
            const Json ticket = runUntilDone(client.checker->getTicket(id));
            QCOMPARE(toQString(ticket.at("status").get<std::string>()), QStringLiteral("RESOLVED"));
        }
        // The changed ones left the selection; the missing one left the list with it.
        QCOMPARE(selection->count(), 0);
    }
};

QTEST_MAIN(TestE2eListKeys)
#include "test_e2e_list_keys.moc"
