// Which secret store the application picks, and that picking never hangs without a keyring.
// GLib's headers use "signals" as a name, which Qt defines as a macro: include them first.
#include <gio/gio.h>

#include "async/await.h"
#include "session/keyring_secret_store.h"
#include "session/secret_store.h"
#include "session/storage.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace corvane;

namespace {

// Sets an environment variable for one scope and restores the old value afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

int modeOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

}  // namespace

class TestSecretStoreDefault : public QObject {
    Q_OBJECT
    std::unique_ptr<QProcess> keyringBus;

    // Without a keyring the token round-trips through the owner-only file, and clear removes it.
    void expectFileFallback()
    {
        QTemporaryDir dir;
        auto secrets = defaultSecretStore(dir.path());
        QVERIFY(dynamic_cast<FileSecretStore*>(secrets.get()));
        Storage storage(dir.path(), std::move(secrets));
        runUntilDone(storage.saveToken("token-value"));
        QCOMPARE(runUntilDone(storage.getToken()), std::optional<QString>("token-value"));
        QCOMPARE(modeOf(dir.filePath("token")), 0600);
        runUntilDone(storage.clear());
        QVERIFY(!runUntilDone(storage.getToken()));
        QVERIFY(!QFile::exists(dir.filePath("token")));
    }

private slots:
    void noSessionBus()
    {
        ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", QByteArray());
        QVERIFY(!secretServiceAvailable());
        expectFileFallback();
    }

    void sessionBusAddressLeadsNowhere()
    {
        QTemporaryDir dir;
        ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(dir.filePath("no-bus")));
        QVERIFY(!secretServiceAvailable());
        expectFileFallback();
    }

    // The keyring is asked asynchronously: each call returns at once and its answer arrives
    // through the event loop (here an error, as the private bus has no Secret Service). A
    // synchronous call would have finished before start() returned.
    void keyringCallsNeverBlock_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("error");
        QTest::newRow("read") << "read" << "Cannot read the sign-in from the keyring";
        QTest::newRow("write") << "write" << "Cannot save the sign-in in the keyring";
        QTest::newRow("erase") << "erase" << "Cannot remove the sign-in from the keyring";
    }
    void keyringCallsNeverBlock()
    {
        QFETCH(QString, call);
        QFETCH(QString, error);
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty())
            QSKIP("dbus-daemon is not installed");
        // One bus for the whole process: GLib keeps its session-bus connection once made.
        if (!keyringBus) {
            keyringBus = std::make_unique<QProcess>();
            keyringBus->start(daemon, {"--session", "--nofork", "--print-address=1"});
            QVERIFY(keyringBus->waitForStarted());
            QTRY_VERIFY(keyringBus->canReadLine());
            qputenv("DBUS_SESSION_BUS_ADDRESS", keyringBus->readLine().trimmed());
            // Stopping the bus at the end must not end this process, as GLib's default would.
            GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
            QVERIFY(connection);
            g_dbus_connection_set_exit_on_close(connection, FALSE);
            g_object_unref(connection);
        }
        QTemporaryDir dir;
        KeyringSecretStore store(dir.path(), dir.filePath("token"));
        bool finished = false;
        QString failure;
        const auto onError = [&](std::exception_ptr e) {
            failure = errorText(e);
            finished = true;
        };
        if (call == u"read")
            store.read().start(nullptr, [&](std::optional<QString>) { finished = true; }, onError);
        else if (call == u"write")
            store.write("tok").start(nullptr, [&] { finished = true; }, onError);
        else
            store.erase().start(nullptr, [&] { finished = true; }, onError);
        QVERIFY(!finished);
        QTRY_VERIFY(finished);
        QVERIFY2(failure.startsWith(error), qPrintable(failure));
    }

    void cleanupTestCase()
    {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        if (keyringBus) {
            keyringBus->kill();
            keyringBus->waitForFinished();
        }
    }

    void sessionBusWithoutKeyring()
    {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty())
            QSKIP("dbus-daemon is not installed");
        QProcess bus;
        bus.start(daemon, {"--session", "--nofork", "--print-address=1"});
        QVERIFY(bus.waitForStarted());
        QTRY_VERIFY(bus.canReadLine());
        const QByteArray address = bus.readLine().trimmed();
        QVERIFY(!address.isEmpty());
        {
            ScopedEnv env("DBUS_SESSION_BUS_ADDRESS", address);
            QVERIFY(!secretServiceAvailable());
            expectFileFallback();
        }
        bus.kill();
        bus.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestSecretStoreDefault)
#include "test_secret_store_default.moc"
