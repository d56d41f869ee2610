// The real program on a private X server and a private session bus: closing its window hides
// it and the process lives on; another start brings the window back; once somebody is signed
// in, its tray item registers with the panel's watcher, the menu read over D-Bus drives
// tracking, and "Esci" ends the process.

#include "async/await.h"
#include "fake_notification_server.h"
#include "session/secret_store.h"
#include "session/storage.h"
#include "session_bus.h"
#include "status_notifier_watcher.h"
#include "x_display.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;

namespace {

// Starts the built program as a child process and checks it from outside: an X client follows its
// window, D-Bus calls read and click its tray menu, and exit codes tell how it ended. Both tests
// share the display, the bus and the services that initTestCase puts on the bus, so those must be
// in place before the first launch. Each test uses its own configuration folder, which decides
// whether a user is signed in. The child reacts in its own time, so results are polled for up to
// kStartMs milliseconds rather than read once.
constexpr int kStartMs = 30000;

// The id is what a click must send back; it need not equal the entry's position in the list.
struct MenuEntry {
    int id = 0;
    QString label;  // "---" for a separator
    bool enabled = true;
};

// The tray menu's top-level items, read with the dbusmenu GetLayout call.
QList<MenuEntry> readMenu(QDBusConnection bus, const QString& service, const QString& path)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, QStringLiteral("com.canonical.dbusmenu"),
                                                       QStringLiteral("GetLayout"));
    // Parent 0 is the menu's root, depth -1 asks for all levels, and an empty name list asks for
    // all properties.
    call << 0 << -1 << QStringList{};
    const QDBusMessage reply = bus.call(call, QDBus::BlockWithGui, 5000);
    // An empty list stands for any failed read, so a polling caller sees a mismatch and tries
    // again. Argument 0 of the reply is the layout revision; the root is argument 1.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2)
        return {};
    const QDBusArgument root = reply.arguments().at(1).value<QDBusArgument>();
    int rootId = 0;
    QVariantMap rootProps;
    // A node is a structure of id, properties and children. QDBusArgument reads like a cursor, so
    // the three must be taken in this order.
    root.beginStructure();
    root >> rootId >> rootProps;
    QList<MenuEntry> out;
    root.beginArray();
    while (!root.atEnd()) {
        QDBusVariant child;
        // Each child arrives wrapped in a variant that holds another such structure. Its own
        // children are left unread, so submenus do not show up in the result.
        root >> child;
        const QDBusArgument item = child.variant().value<QDBusArgument>();
        MenuEntry entry;
        QVariantMap props;
        item.beginStructure();
        item >> entry.id >> props;
        item.endStructure();
        // The menu protocol lets a sender leave out properties that have their default value, so a
        // missing "visible" or "enabled" must read as true.
        if (props.value(QStringLiteral("visible"), true).toBool()) {
            entry.label = props.value(QStringLiteral("type")).toString() == QLatin1String("separator")
                ? QStringLiteral("---")
                : props.value(QStringLiteral("label")).toString();
            entry.enabled = props.value(QStringLiteral("enabled"), true).toBool();
            out << entry;
        }
    }
    root.endArray();
    root.endStructure();
    return out;
}

QStringList labelsOf(const QList<MenuEntry>& menu)
{
    QStringList out;
    for (const MenuEntry& e : menu)
        out << e.label;
    return out;
}

}  // namespace

// The display and the bus are declared first, so they are destroyed last, after the connection and
// the services that rely on them.
class TestTrayDesktop : public QObject {
    Q_OBJECT
    VirtualDisplay display;
    SessionBus bus;
    QTemporaryDir runtime;
    // initTestCase replaces this with the "panel" connection, which then carries the watcher, the
    // notification server and the tests' own calls.
    QDBusConnection conn{QString()};
    StatusNotifierWatcher watcher;
    FakeNotificationServer notifications;

    // Returns without waiting for the start, so callers wait themselves. The caller owns the
    // process; destroying a running QProcess kills it, so a check that ends a test early leaves no
    // program behind.
    std::unique_ptr<QProcess> launch(const QString& configDir)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("QT_QUICK_BACKEND", "software");
        env.insert("DISPLAY", display.name());
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("CORVANE_CONFIG_DIR", configDir);
        env.insert("CORVANE_API_BASE_URL", "http://127.0.0.1:9");
        // The environment and the channel mode only count if they are set before start().
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(CORVANE_PROGRAM), {});
        return p;
    }

    // The program's stored session: the signed-in user and the token, as sign-in leaves them.
    static void storeSession(const QString& configDir)
    {
        Storage storage(configDir, std::make_unique<FileSecretStore>(configDir + QStringLiteral("/token")));
        // Each save is run to its end here because the program is launched right afterwards and
        // has to find both the token and the user.
        runUntilDone(storage.saveToken(QStringLiteral("tray-test-token")));
        runUntilDone(storage.saveUser(QStringLiteral(R"({"id":7,"email":"anna@corvane.it","role":"ADMIN"})")));
    }

    // Asks the process to end and kills it only after ten seconds without an exit. A process that
    // has already ended is left alone.
    static void stop(QProcess& p)
    {
        if (p.state() == QProcess::NotRunning)
            return;
        p.terminate();
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished();
        }
    }

    // Another start of the program for the same folder: it hands over to the running one.
    void startAgain(const QString& configDir)
    {
        auto again = launch(configDir);
        // The second process must exit by itself with code 0; one that stayed open as a second
        // instance would run into this timeout.
        QVERIFY(again->waitForFinished(kStartMs));
        QCOMPARE(again->exitStatus(), QProcess::NormalExit);
        QCOMPARE(again->exitCode(), 0);
    }

    // A reply only shows that the click was accepted. Callers wait for its effect separately, by
    // polling the menu, the settings or the process.
    void event(const QString& service, const QString& path, int id)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, QStringLiteral("com.canonical.dbusmenu"),
                                                           QStringLiteral("Event"));
        // The inner QDBusVariant makes the data argument travel as a D-Bus variant; a bare 0 would
        // go out as a plain integer and change the call's signature. uint(0) likewise fixes the
        // timestamp's type.
        call << id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(QVariant(0))) << uint(0);
        const QDBusMessage reply = conn.call(call, QDBus::BlockWithGui, 5000);
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(display.ok(), "Xvfb did not start");
        QVERIFY2(bus.ok(), "dbus-daemon did not start");
        QVERIFY(runtime.isValid());
        // The XDG runtime folder has to be accessible to its owner alone.
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        conn = bus.connect(QStringLiteral("panel"));
        QVERIFY(conn.isConnected());
        QVERIFY(watcher.publish(conn));
        // The object is registered before the service name, so a client that sees the name can
        // already call it.
        QVERIFY(conn.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &notifications,
                                    QDBusConnection::ExportAllSlots));
        QVERIFY(conn.registerService(QStringLiteral("org.freedesktop.Notifications")));
    }

    void closingHidesAndAnotherStartBringsTheWindowBack()
    {
        QTemporaryDir config;  // nobody signed in: no tray, the window still only hides
        XClient x(display.name());
        QVERIFY(x.ok());
        auto app = launch(config.path());
        QVERIFY(app->waitForStarted());
        std::optional<xcb_window_t> window;
        // The window may not exist at the first tries; && keeps *window from being read until
        // windowOf has found one.
        QTRY_VERIFY_WITH_TIMEOUT((window = x.windowOf(app->processId())) && x.viewable(*window), kStartMs);
        // No window manager here to maximise it: the window keeps the size it opens with.
        QCOMPARE(x.size(*window), QSize(1280, 800));
        // Counted before closing, so notifications sent during the start do not matter: with 0
        // here, exactly 1 is expected after the close.
        const qsizetype told = notifications.posted.size();

        x.requestClose(*window);
        QTRY_VERIFY_WITH_TIMEOUT(!x.viewable(*window), kStartMs);
        QCOMPARE(app->state(), QProcess::Running);
        QTRY_COMPARE_WITH_TIMEOUT(notifications.posted.size(), told + 1, kStartMs);
        QCOMPARE(notifications.posted.last().summary, QStringLiteral("Corvane è ancora in esecuzione"));
        QVERIFY(notifications.posted.last().body.contains(QStringLiteral("avvia di nuovo Corvane")));

        startAgain(config.path());
        QTRY_VERIFY_WITH_TIMEOUT(x.viewable(*window), kStartMs);
        QCOMPARE(app->state(), QProcess::Running);
        // A start while the window shows leaves it as it is.
        startAgain(config.path());
        QVERIFY(x.viewable(*window));

        x.requestClose(*window);
        QTRY_VERIFY_WITH_TIMEOUT(!x.viewable(*window), kStartMs);
        QCOMPARE(app->state(), QProcess::Running);
        QVERIFY(watcher.registered().isEmpty());  // no tray before anyone signs in
        // Closing the window did not end the program, so the test has to.
        stop(*app);
    }

    void trayMenuOverDBusDrivesTrackingAndQuits()
    {
        QTemporaryDir config;
        storeSession(config.path());
        auto app = launch(config.path());
        QVERIFY(app->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!watcher.registered().isEmpty(), kStartMs);
        const QString item = watcher.registered().first().service;
        // Registered by the program itself, under a name it owns.
        QCOMPARE(qint64(conn.interface()->servicePid(item).value()), app->processId());
        // The item may be registered under a well-known name; its owner must be the same
        // connection that sent the registration.
        QCOMPARE(conn.interface()->serviceOwner(item).value(), watcher.registered().first().sender);

        QDBusMessage get = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
        const QDBusMessage menuReply = conn.call(get, QDBus::BlockWithGui, 5000);
        QCOMPARE(menuReply.type(), QDBusMessage::ReplyMessage);
        // Properties.Get wraps its result in a variant, so the object path is unwrapped in two
        // steps.
        const QString menuPath =
            menuReply.arguments().at(0).value<QDBusVariant>().variant().value<QDBusObjectPath>().path();
        QVERIFY(!menuPath.isEmpty());

        const QStringList tracking{"Stato: tracciamento attivo", "---", "Mostra attività", "Pausa tracciamento",
                                   "Sincronizza ora", "Avvia ActivityWatch", "Controlla aggiornamenti", "---", "Esci"};
        QList<MenuEntry> menu;
        // The assignment inside the comparison repeats with every try, so menu ends up holding the
        // reading that matched and its nine entries can be indexed below.
        QTRY_COMPARE_WITH_TIMEOUT(labelsOf(menu = readMenu(conn, item, menuPath)), tracking, kStartMs);
        QVERIFY(!menu[0].enabled);
        // Starts at 2 to skip the state line, which must be disabled, and the separator after it.
        for (int i = 2; i < menu.size(); ++i)
            QVERIFY2(menu[i].enabled, qPrintable(menu[i].label));

        event(item, menuPath, menu[3].id);  // "Pausa tracciamento"
        QStringList paused = tracking;
        paused[0] = QStringLiteral("Stato: in pausa");
        paused[3] = QStringLiteral("Riprendi tracciamento");
        QTRY_COMPARE_WITH_TIMEOUT(labelsOf(menu = readMenu(conn, item, menuPath)), paused, kStartMs);
        // The pause is the user's choice, kept for the next run.
        QSettings stored(config.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        // The file is written by another process, so sync() has to reload it before each look at
        // the value.
        QTRY_VERIFY_WITH_TIMEOUT((stored.sync(), stored.value(QStringLiteral("activity_paused")).toBool()), kStartMs);

        // Closing only hides; the tray still answers.
        XClient x(display.name());
        std::optional<xcb_window_t> window;
        QTRY_VERIFY_WITH_TIMEOUT((window = x.windowOf(app->processId())) && x.viewable(*window), kStartMs);
        x.requestClose(*window);
        QTRY_VERIFY_WITH_TIMEOUT(!x.viewable(*window), kStartMs);
        QCOMPARE(app->state(), QProcess::Running);
        QCOMPARE(labelsOf(readMenu(conn, item, menuPath)), paused);

        // menu still holds the paused reading, so the id is taken from the latest menu that
        // matched.
        event(item, menuPath, menu[8].id);  // "Esci"
        QVERIFY(app->waitForFinished(kStartMs));
        QCOMPARE(app->exitStatus(), QProcess::NormalExit);
        QCOMPARE(app->exitCode(), 0);
    }
};

QTEST_MAIN(TestTrayDesktop)
#include "test_tray_desktop.moc"
