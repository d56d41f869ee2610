// The window's keyboard in the real QML against the real development server: Ctrl+K finds and
// opens a ticket by its number and a screen by its name, Ctrl+N opens the new-ticket dialog, F1
// shows the shortcuts the page offers, Alt+Left and Escape go back.

#include "e2e_client.h"
#include "screens/shell/quick_switcher.h"
#include "state/keyed_rows_model.h"

#include <QtTest>

using namespace corvane;
using namespace corvane::testing;

class TestE2eKeyboard : public QObject {
    Q_OBJECT

    E2eClient client;

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(client.window(), key, modifiers);
    }

private slots:
    void initTestCase()
    {
        const QString why = client.startSignedIn(QStringLiteral("admin@corvane.it"), 1280, 900);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        client.router().go(QStringLiteral("/dashboard"));
        QVERIFY(client.await(QStringLiteral("dashboardScreen")));
        // Window shortcuts act in the active window.
        client.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(client.window()));
    }

    void switcherOpensATicketByNumber()
    {
        press(Qt::Key_K, Qt::ControlModifier);
        QVERIFY(client.dialogOpen(QStringLiteral("quickSwitcher")));
        auto* switcher = client.find<QuickSwitcher>(QStringLiteral("quickSwitcherModel"));
        QVERIFY(switcher);
        QVERIFY(settle([&] { return !switcher->loading(); }, 20000));
        client.type(QStringLiteral("12"));
        QCOMPARE(switcher->query(), "12");
        QVERIFY(switcher->results()->rowCount() > 0);
        QVERIFY(switcher->results()->rows().first().values.value("title").toString().startsWith(u"#12 "));
        press(Qt::Key_Return);
        QVERIFY(settle([&] { return client.router().location() == u"/tickets/12"; }, 20000));
        QVERIFY(client.dialogOpen(QStringLiteral("quickSwitcher"), false));

        // Back with Alt+Left.
        press(Qt::Key_Left, Qt::AltModifier);
        QVERIFY(settle([&] { return client.router().location().startsWith(u"/dashboard"); }, 20000));
    }

    void switcherOpensAScreenWithTheArrows()
    {
        press(Qt::Key_K, Qt::ControlModifier);
        QVERIFY(client.dialogOpen(QStringLiteral("quickSwitcher")));
        auto* switcher = client.find<QuickSwitcher>(QStringLiteral("quickSwitcherModel"));
        client.type(QStringLiteral("s"));  // several screens hold an "s"
        QCOMPARE(switcher->query(), "s");
        QVERIFY(switcher->results()->rowCount() > 1);
        press(Qt::Key_Down);
        QCOMPARE(switcher->current(), 1);
        // The tickets arriving meanwhile leave the cursor where it is.
        QVERIFY(settle([&] { return !switcher->loading(); }, 20000));
        QCOMPARE(switcher->current(), 1);
        press(Qt::Key_Up);
        press(Qt::Key_Up);  // wraps to the last
        QCOMPARE(switcher->current(), switcher->results()->rowCount() - 1);
        press(Qt::Key_Escape);
        QVERIFY(client.dialogOpen(QStringLiteral("quickSwitcher"), false));
        QVERIFY(!switcher->isOpen());

        press(Qt::Key_K, Qt::ControlModifier);
        QVERIFY(client.dialogOpen(QStringLiteral("quickSwitcher")));
        QCOMPARE(switcher->query(), "");  // each opening starts afresh
        client.type(QStringLiteral("customers"));
        press(Qt::Key_Return);
        QVERIFY(settle([&] { return client.router().location() == u"/customers"; }, 20000));
    }

    // Escape goes back from a page opened over another, but an open dialog and a focused text
    // field take it first; on the page at the bottom it does nothing.
    void escapeGoesBack()
    {
        client.router().go(QStringLiteral("/tickets?scope=all"));
        QVERIFY(client.await(QStringLiteral("ticketsScreen")));
        client.router().push(QStringLiteral("/tickets/12"));
        QVERIFY(client.await(QStringLiteral("ticketDetailScreen")));
        QVERIFY(client.await(QStringLiteral("commentField"), 20000));
        const QString ticket = QStringLiteral("/tickets/12");

        client.typeInto(QStringLiteral("commentField"), QStringLiteral("x"));
        auto* field = client.find<QQuickItem>(QStringLiteral("commentField"));
        QVERIFY(field && field->hasActiveFocus());
        press(Qt::Key_Escape);
        QCOMPARE(client.router().location(), ticket);
        QVERIFY(!field->hasActiveFocus());
        QCOMPARE(field->property("text").toString(), "x");
        press(Qt::Key_Backspace);  // the field has no focus: nothing is typed into it
        QCOMPARE(field->property("text").toString(), "x");

        press(Qt::Key_F1);
        QVERIFY(client.dialogOpen(QStringLiteral("shortcutHelp")));
        press(Qt::Key_Escape);
        QVERIFY(client.dialogOpen(QStringLiteral("shortcutHelp"), false));
        auto* help = client.find<QObject>(QStringLiteral("shortcutHelp"));
        QVERIFY(settle([&] { return !help->property("visible").toBool(); }, 20000));  // its fade is over
        QCOMPARE(client.router().location(), ticket);

        press(Qt::Key_Escape);
        QVERIFY(settle([&] { return client.router().location().startsWith(u"/tickets?"); }, 20000));
        QVERIFY(!client.router().canGoBack());
        press(Qt::Key_Escape);
        QVERIFY(client.router().location().startsWith(u"/tickets?"));
    }

    void pageShortcuts()
    {
        client.router().go(QStringLiteral("/tickets?scope=all"));
        QVERIFY(client.await(QStringLiteral("ticketsScreen")));
        press(Qt::Key_N, Qt::ControlModifier);
        QVERIFY(client.dialogOpen(QStringLiteral("createTicketDialog")));
        press(Qt::Key_Escape);
        QVERIFY(client.dialogOpen(QStringLiteral("createTicketDialog"), false));

        press(Qt::Key_F1);
        QVERIFY(client.dialogOpen(QStringLiteral("shortcutHelp")));
        auto* help = client.find<QObject>(QStringLiteral("shortcutHelp"));
        const auto* rows = help->property("guide").value<QObject*>()->property("rows").value<KeyedRowsModel*>();
        QStringList keys;
        for (const KeyedRowsModel::Row& row : rows->rows())
            keys << row.values.value("keys").toString();
        QVERIFY2(keys.contains("Ctrl+N"), qPrintable(keys.join(", ")));
        press(Qt::Key_Escape);
        QVERIFY(client.dialogOpen(QStringLiteral("shortcutHelp"), false));
    }
};

QTEST_MAIN(TestE2eKeyboard)
#include "test_e2e_keyboard.moc"
