// Which secret store the application picks, and that picking never hangs without a keyring.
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
