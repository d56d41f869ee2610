// The tray's StatusNotifierItem and dbusmenu objects on a private session bus, read and clicked
// as a panel does, with a stand-in for the panel's watcher that comes and goes.

#include "session_bus.h"
#include "status_notifier_watcher.h"
#include "tray/status_notifier_tray_view.h"
#include "tray/tray_menu.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QSignalSpy>
#include <QtTest>

using namespace corvane;

namespace {

const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kMenuPath = QStringLiteral("/MenuBar");
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kMenuInterface = QStringLiteral("com.canonical.dbusmenu");

// Records the layout revisions the menu announces.
class LayoutListener : public QObject {
    Q_OBJECT
public:
    QList<uint> revisions;
public slots:
    void layoutUpdated(uint revision, int) { revisions << revision; }
};

}  // namespace

class TestStatusNotifierTray : public QObject {
    Q_OBJECT
    SessionBus bus;
    QDBusConnection panel{QString()};
    QDBusConnection app{QString()};
    std::unique_ptr<StatusNotifierTrayView> view;
    QStringList clicked;

    QDBusMessage call(const QString& path, const QString& interface, const QString& method, const QVariantList& args)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(view->serviceName(), path, interface, method);
        message.setArguments(args);
        // The item answers on this thread's event loop, which keeps turning while this waits.
        return panel.call(message, QDBus::BlockWithGui, 5000);
    }
    QVariant property(const QString& path, const QString& interface, const QString& name)
    {
        const QDBusMessage reply = call(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                        {interface, name});
        return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().at(0).value<QDBusVariant>().variant()
                                                          : QVariant();
    }
    DBusMenuLayout layout(int parent, int depth, const QStringList& names = {})
    {
        const QDBusMessage reply = call(kMenuPath, kMenuInterface, QStringLiteral("GetLayout"), {parent, depth, names});
        if (reply.type() != QDBusMessage::ReplyMessage)
            return {-1, {}, {}};
        return qdbus_cast<DBusMenuLayout>(reply.arguments().at(1));
    }
    QDBusMessage clickOn(int id)
    {
        return call(kMenuPath, kMenuInterface, QStringLiteral("Event"),
                    {id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(QVariant(0))), 0u});
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(bus.ok(), "dbus-daemon did not start");
        panel = bus.connect(QStringLiteral("panel"));
        app = bus.connect(QStringLiteral("app"));
        QVERIFY(panel.isConnected() && app.isConnected());
        registerTrayDBusTypes();
    }

    void init()
    {
        clicked.clear();
        view = std::make_unique<StatusNotifierTrayView>(app);
        view->show(QStringLiteral("Corvane - Tracciamento attività"), [this](const QString& key) { clicked << key; });
        QTRY_VERIFY(panel.interface()->isServiceRegistered(view->serviceName()).value());
    }

    void cleanup()
    {
        const QString name = view->serviceName();
        view.reset();  // gives its name back
        QTRY_VERIFY(!panel.interface()->isServiceRegistered(name).value());
        panel.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
        panel.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    }

    // The panel opens the menu on any click because the item says it is a menu; the icon is
    // drawn at the usual panel sizes as ARGB in network byte order.
    void itemDescribesItselfAsAMenuWithItsIcon()
    {
        QCOMPARE(property(kItemPath, kItemInterface, QStringLiteral("ItemIsMenu")).toBool(), true);
        QCOMPARE(property(kItemPath, kItemInterface, QStringLiteral("Menu")).value<QDBusObjectPath>().path(), kMenuPath);
        QCOMPARE(property(kItemPath, kItemInterface, QStringLiteral("Status")).toString(), QStringLiteral("Active"));
        const auto tip = qdbus_cast<SniToolTip>(property(kItemPath, kItemInterface, QStringLiteral("ToolTip")));
        QCOMPARE(tip.title, QStringLiteral("Corvane - Tracciamento attività"));

        const auto pictures = qdbus_cast<SniImageList>(property(kItemPath, kItemInterface, QStringLiteral("IconPixmap")));
        QList<int> sides;
        for (const SniImage& picture : pictures) {
            sides << picture.width;
            QCOMPARE(picture.height, picture.width);
            QCOMPARE(picture.pixels.size(), qsizetype(picture.width) * picture.height * 4);
            // The tile's middle is opaque: alpha is the first byte of a big-endian ARGB pixel.
            const qsizetype middle = (qsizetype(picture.height / 2) * picture.width + picture.width / 2) * 4;
            QCOMPARE(quint8(picture.pixels.at(middle)), quint8(0xff));
        }
        QCOMPARE(sides, (QList<int>{16, 22, 32, 48, 64}));
    }

    // Registered with the watcher when one runs, also one that starts or restarts later.
    void registersWithEveryWatcherThatAppears()
    {
        QVERIFY(!view->shown());  // no panel yet
        QSignalSpy shown(view.get(), &StatusNotifierTrayView::shownChanged);
        StatusNotifierWatcher watcher;
        QVERIFY(watcher.publish(panel));
        QTRY_COMPARE(watcher.registered().size(), 1);
        QCOMPARE(watcher.registered().first().service, view->serviceName());
        QCOMPARE(watcher.registered().first().sender, app.baseService());
        QTRY_VERIFY(view->shown());

        QVERIFY(panel.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher")));
        QTRY_VERIFY(!view->shown());
        QVERIFY(panel.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
        QTRY_COMPARE(watcher.registered().size(), 2);
        QTRY_VERIFY(view->shown());
        QCOMPARE(shown.size(), 3);
    }

    void layoutListsTheEntries()
    {
        view->setMenu({{"status", "Stato: in pausa", false, false},
                       {{}, {}, true, true},
                       {"show", "Mostra_attività", false, true}});
        const DBusMenuLayout root = layout(0, -1);
        QCOMPARE(root.id, 0);
        QCOMPARE(root.properties.value("children-display").toString(), QStringLiteral("submenu"));
        QCOMPARE(root.children.size(), 3);
        QCOMPARE(root.children[0].id, 1);
        QCOMPARE(root.children[0].properties.value("label").toString(), QStringLiteral("Stato: in pausa"));
        QCOMPARE(root.children[0].properties.value("enabled").toBool(), false);
        QCOMPARE(root.children[1].properties.value("type").toString(), QStringLiteral("separator"));
        QVERIFY(!root.children[1].properties.contains("label"));
        // An underscore would mark an access key; the label shows it as typed.
        QCOMPARE(root.children[2].properties.value("label").toString(), QStringLiteral("Mostra__attività"));

        QCOMPARE(layout(0, 0).children.size(), 0);  // the node alone
        const DBusMenuLayout named = layout(0, 1, {"label"});
        QCOMPARE(named.children[2].properties.keys(), QStringList{"label"});
        QCOMPARE(layout(2, -1).properties.value("type").toString(), QStringLiteral("separator"));
        QCOMPARE(layout(9, -1).id, -1);  // no such entry: an error

        const QDBusMessage group = call(kMenuPath, kMenuInterface, QStringLiteral("GetGroupProperties"),
                                        {QVariant::fromValue(QList<int>{3, 42}), QStringList{"enabled"}});
        QCOMPARE(group.type(), QDBusMessage::ReplyMessage);
        const auto items = qdbus_cast<DBusMenuItemPropertiesList>(group.arguments().at(0));
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].id, 3);
        QCOMPARE(items[0].properties.value("enabled").toBool(), true);

        const QDBusMessage one = call(kMenuPath, kMenuInterface, QStringLiteral("GetProperty"), {1, QStringLiteral("label")});
        QCOMPARE(one.arguments().at(0).value<QDBusVariant>().variant().toString(), QStringLiteral("Stato: in pausa"));
        QCOMPARE(call(kMenuPath, kMenuInterface, QStringLiteral("GetProperty"), {1, QStringLiteral("icon-data")}).type(),
                 QDBusMessage::ErrorMessage);
    }

    // A new menu is announced with a higher revision, which GetLayout then reports.
    void rebuildingAnnouncesANewRevision()
    {
        LayoutListener listener;
        QVERIFY(panel.connect(view->serviceName(), kMenuPath, kMenuInterface, QStringLiteral("LayoutUpdated"), &listener,
                              SLOT(layoutUpdated(uint, int))));
        view->setMenu(trayMenu(false));
        view->setMenu(trayMenu(true));
        QTRY_COMPARE(listener.revisions.size(), 2);
        QVERIFY(listener.revisions[1] > listener.revisions[0]);
        const QDBusMessage reply = call(kMenuPath, kMenuInterface, QStringLiteral("GetLayout"), {0, -1, QStringList{}});
        QCOMPARE(reply.arguments().at(0).toUInt(), listener.revisions[1]);
    }

    void clicks_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("refused");
        QTest::newRow("an entry") << 3 << "clicked" << QStringList{"show"} << false;
        QTest::newRow("a disabled entry") << 1 << "clicked" << QStringList{} << false;
        QTest::newRow("a separator") << 2 << "clicked" << QStringList{} << false;
        QTest::newRow("the root") << 0 << "clicked" << QStringList{} << false;
        QTest::newRow("hovered, not clicked") << 3 << "hovered" << QStringList{} << false;
        QTest::newRow("no such entry") << 4 << "clicked" << QStringList{} << true;
    }
    // Only a click on an entry that acts reaches the tray.
    void clicks()
    {
        QFETCH(int, id);
        QFETCH(QString, event);
        QFETCH(QStringList, keys);
        QFETCH(bool, refused);
        view->setMenu({{"status", "Stato: tracciamento attivo", false, false}, {{}, {}, true, true}, {"show", "Mostra attività", false, true}});
        const QDBusMessage reply = call(kMenuPath, kMenuInterface, QStringLiteral("Event"),
                                        {id, event, QVariant::fromValue(QDBusVariant(QVariant(0))), 0u});
        QCOMPARE(reply.type(), refused ? QDBusMessage::ErrorMessage : QDBusMessage::ReplyMessage);
        QTRY_COMPARE(clicked, keys);
        QCoreApplication::processEvents();
        QCOMPARE(clicked, keys);
    }

    // EventGroup answers the ids it did not know and acts on the others.
    void groupOfEvents()
    {
        view->setMenu({{"show", "Mostra attività", false, true}, {"quit", "Esci", false, true}});
        DBusMenuEventList events{{2, "clicked", QDBusVariant(QVariant(0)), 0}, {7, "clicked", QDBusVariant(QVariant(0)), 0}};
        const QDBusMessage reply =
            call(kMenuPath, kMenuInterface, QStringLiteral("EventGroup"), {QVariant::fromValue(events)});
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        QCOMPARE(qdbus_cast<QList<int>>(reply.arguments().at(0)), QList<int>{7});
        QTRY_COMPARE(clicked, QStringList{"quit"});
    }
};

QTEST_MAIN(TestStatusNotifierTray)
#include "test_status_notifier_tray.moc"
