#include "async/await.h"
#include "session/secret_store.h"
#include "session/storage.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace corvane;

class TestStorage : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Storage> storage;

    QString tokenPath() const { return dir->filePath("token"); }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        storage = std::make_unique<Storage>(dir->path(), std::make_unique<FileSecretStore>(tokenPath()));
    }

    void missingKeysAreNone()
    {
        QVERIFY(!runUntilDone(storage->getToken()));
        QVERIFY(!runUntilDone(storage->getUser()));
        QVERIFY(!runUntilDone(storage->getInt("ts_primary")));
        QVERIFY(!runUntilDone(storage->getBool("activity_paused")));
        runUntilDone(storage->remove("never_set"));
    }

    void valuesRoundTripAcrossInstances()
    {
        runUntilDone(storage->saveUser(R"({"id":1,"email":"a@b.it"})"));
        runUntilDone(storage->setInt("ts_primary", 0xFF3B82F6LL));
        runUntilDone(storage->setBool("activity_paused", true));
        runUntilDone(storage->setString("activity_hw_aw-watcher-window_host/with/slash", "2024-03-07T10:00:00.000Z"));
        runUntilDone(storage->setString("ts_company", QString::fromUtf8("Caffè & Co")));

        Storage other(dir->path(), std::make_unique<FileSecretStore>(tokenPath()));
        QCOMPARE(runUntilDone(other.getUser()), std::optional<QString>(R"({"id":1,"email":"a@b.it"})"));
        QCOMPARE(runUntilDone(other.getInt("ts_primary")), std::optional<qint64>(0xFF3B82F6LL));
        QCOMPARE(runUntilDone(other.getBool("activity_paused")), std::optional<bool>(true));
        QCOMPARE(runUntilDone(other.getString("activity_hw_aw-watcher-window_host/with/slash")),
                 std::optional<QString>("2024-03-07T10:00:00.000Z"));
        QCOMPARE(runUntilDone(other.getString("ts_company")), std::optional<QString>(QString::fromUtf8("Caffè & Co")));
        runUntilDone(other.remove("ts_company"));
        QVERIFY(!runUntilDone(storage->getString("ts_company")));
    }

    void tokenIsAnOwnerOnlySecretOutsideTheSettingsFile()
    {
        runUntilDone(storage->saveToken("secret-token-value"));
        QCOMPARE(runUntilDone(storage->getToken()), std::optional<QString>("secret-token-value"));
        QCOMPARE(runUntilDone(storage->getString("jwt_token")), std::optional<QString>("secret-token-value"));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(tokenPath()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        runUntilDone(storage->setInt("ts_primary", 1));
        QFile settings(storage->settingsPath());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(!settings.readAll().contains("secret-token-value"));
    }

    void clearRemovesEveryKeyAndTheToken()
    {
        runUntilDone(storage->saveToken("t"));
        runUntilDone(storage->saveUser("{}"));
        runUntilDone(storage->setInt("ts_background", 5));
        runUntilDone(storage->setString("ts_font", "inter"));
        runUntilDone(storage->setString("ts_company", "X"));
        runUntilDone(storage->setString("comment_feed_since", "2024-01-01T00:00:00.000Z"));
        runUntilDone(storage->setBool("activity_paused", false));
        runUntilDone(storage->setString("activity_hw_b1", "x"));
        runUntilDone(storage->clear());
        for (const char* key : {"jwt_token", "current_user", "ts_background", "ts_font", "ts_company",
                                "comment_feed_since", "activity_paused", "activity_hw_b1"})
            QVERIFY2(!runUntilDone(storage->getString(key)), key);
        QVERIFY(!QFile::exists(tokenPath()));
    }

    void failedTokenWriteRaisesAndLeavesNothing()
    {
        // The secret's folder cannot exist: its parent is a regular file.
        QFile blocker(dir->filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        FileSecretStore store(dir->filePath("blocker/token"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, runUntilDone(store.write("new")));
        QVERIFY(!runUntilDone(store.read()));
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"blocker"});
    }
};

QTEST_GUILESS_MAIN(TestStorage)
#include "test_storage.moc"
