/*
 * Checks how settings and the sign-in token are kept on disk: Storage keeps plain keys in a
 * settings file and hands the token to a SecretStore. Every test starts with a new temporary
 * folder and a Storage on it, and several open a second Storage or a bare FileSecretStore on the
 * same paths to see what really reached the disk. The calls are tasks, so runUntilDone() takes
 * each to its end and gives its result or throws its error. Later tests put links, folders, loose
 * modes and oversized files where the token belongs.
 */
#include "async/await.h"
#include "session/secret_store.h"
#include "session/storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace corvane;

namespace {

// The owner-only file store, counting how often the token is read from it.
class CountingFileStore final : public SecretStore {
public:
    // The counter belongs to the test and has to outlive the store; several stores may share one.
    explicit CountingFileStore(QString path, int* reads) : m_file(std::move(path)), m_reads(reads) {}
    Task<std::optional<QString>> read() override
    {
        // Counted before the file is touched, so a read that fails counts too.
        ++*m_reads;
        co_return co_await m_file.read();
    }
    Task<> write(QString secret) override { co_await m_file.write(std::move(secret)); }
    Task<> erase() override { co_await m_file.erase(); }

private:
    FileSecretStore m_file;
    int* m_reads;
};

int modeOf(const QString& path)
{
    struct stat st {};
    // lstat() does not follow links, so a link reports its own mode and not its target's. A
    // missing file gives -1, which no masked mode can equal.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

void writeFile(const QString& path, const QByteArray& bytes, int mode)
{
    QFile file(path);
    // On failure QVERIFY returns from this helper only: the failure is recorded, but the calling
    // test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // The umask does not cut down what chmod() sets, so a file meant to be 0666 really is.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from one that is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

class TestStorage : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    // Declared after dir, so at the end it is destroyed before the folder it works in.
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
        // Removing a key that was never set is no error; an exception here would fail the test.
        runUntilDone(storage->remove("never_set"));
    }

    void valuesRoundTripAcrossInstances()
    {
        runUntilDone(storage->saveUser(R"({"id":1,"email":"a@b.it"})"));
        // This is above 2147483647, so passing through a signed 32-bit integer would bring it back
        // negative.
        runUntilDone(storage->setInt("ts_primary", 0xFF3B82F6LL));
        runUntilDone(storage->setBool("activity_paused", true));
        runUntilDone(storage->setString("activity_hw_aw-watcher-window_host/with/slash", "2024-03-07T10:00:00.000Z"));
        runUntilDone(storage->setString("ts_company", QString::fromUtf8("Caffè & Co")));

        // A second instance on the same folder has only the disk to read from, so these checks
        // prove that the values were written, including a key with slashes and a value that is not
        // ASCII.
        Storage other(dir->path(), std::make_unique<FileSecretStore>(tokenPath()));
        QCOMPARE(runUntilDone(other.getUser()), std::optional<QString>(R"({"id":1,"email":"a@b.it"})"));
        QCOMPARE(runUntilDone(other.getInt("ts_primary")), std::optional<qint64>(0xFF3B82F6LL));
        QCOMPARE(runUntilDone(other.getBool("activity_paused")), std::optional<bool>(true));
        QCOMPARE(runUntilDone(other.getString("activity_hw_aw-watcher-window_host/with/slash")),
                 std::optional<QString>("2024-03-07T10:00:00.000Z"));
        QCOMPARE(runUntilDone(other.getString("ts_company")), std::optional<QString>(QString::fromUtf8("Caffè & Co")));
        runUntilDone(other.remove("ts_company"));
        // The instance that wrote the value sees the removal made through the other one, so it
        // does not answer from a copy of its own.
        QVERIFY(!runUntilDone(storage->getString("ts_company")));
    }

    void tokenIsAnOwnerOnlySecretOutsideTheSettingsFile()
    {
        runUntilDone(storage->saveToken("secret-token-value"));
        QCOMPARE(runUntilDone(storage->getToken()), std::optional<QString>("secret-token-value"));
        // The key "jwt_token" leads to the secret store as well, although it is asked for like a
        // setting.
        QCOMPARE(runUntilDone(storage->getString("jwt_token")), std::optional<QString>("secret-token-value"));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(tokenPath()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        // Writing a setting after the token makes sure there is a settings file to search; without
        // it the check below would have nothing to look at.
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
        // Each key is read as a string whatever type it was saved with, as only its absence
        // matters.
        for (const char* key : {"jwt_token", "current_user", "ts_background", "ts_font", "ts_company",
                                "comment_feed_since", "activity_paused", "activity_hw_b1"})
            QVERIFY2(!runUntilDone(storage->getString(key)), key);
        QVERIFY(!QFile::exists(tokenPath()));
    }

    void tokenIsReadOnceAndFollowsSaveAndClear()
    {
        int reads = 0;
        runUntilDone(storage->saveToken("first"));
        Storage session(dir->path(), std::make_unique<CountingFileStore>(tokenPath(), &reads));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(runUntilDone(session.getToken()), std::optional<QString>("first"));
        // The first of the three calls read the file and the other two used the value the instance
        // had kept.
        QCOMPARE(reads, 1);
        runUntilDone(session.saveToken("second"));
        QCOMPARE(runUntilDone(session.getToken()), std::optional<QString>("second"));
        runUntilDone(session.clear());
        QCOMPARE(runUntilDone(session.getToken()), std::nullopt);
        runUntilDone(session.saveToken("third"));
        runUntilDone(session.remove("jwt_token"));
        QCOMPARE(runUntilDone(session.getToken()), std::nullopt);
        // Still 1: saving, clearing and removing update the kept value, and "no token" is kept
        // too, so a missing token does not cause another read.
        QCOMPARE(reads, 1);
        // What was saved is what the next run finds.
        runUntilDone(session.saveToken("fourth"));
        Storage next(dir->path(), std::make_unique<CountingFileStore>(tokenPath(), &reads));
        QCOMPARE(runUntilDone(next.getToken()), std::optional<QString>("fourth"));
        // The new instance had nothing kept and read the file once, taking the shared counter from
        // 1 to 2.
        QCOMPARE(reads, 2);
    }

    void clearRemovesTheTokenFirstWhateverFails_data()
    {
        QTest::addColumn<QString>("blocked");  // the file that cannot be changed
        QTest::newRow("token cannot be removed") << "token";
        QTest::newRow("settings cannot be written") << "settings.ini";
    }
    void clearRemovesTheTokenFirstWhateverFails()
    {
        QFETCH(QString, blocked);
        runUntilDone(storage->saveToken("tok"));
        runUntilDone(storage->setString("ts_company", "X"));
        // The file has to go first, since mkpath() cannot make a folder where a file has the same
        // name.
        QDir(dir->path()).remove(blocked);
        // A folder with something in it where the file was: removing or rewriting it fails.
        QVERIFY(QDir(dir->path()).mkpath(blocked + "/inside"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, runUntilDone(storage->clear()));
        QCOMPARE(runUntilDone(storage->getToken()), std::nullopt);  // forgotten however the store failed
        // With the token blocked, the failure must not stop the settings from being cleared. With
        // the settings blocked, the token file must be gone although clear() threw.
        if (blocked == u"token")
            QCOMPARE(runUntilDone(storage->getString("ts_company")), std::nullopt);  // the rest still cleared
        else
            QVERIFY(!QFile::exists(tokenPath()));
    }

    void tokenFileIsNeverUsedThroughALink_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("link to another file") << true;
        QTest::newRow("link to nowhere") << false;
    }
    void tokenFileIsNeverUsedThroughALink()
    {
        QFETCH(bool, targetExists);
        const QString target = dir->filePath("elsewhere");
        if (targetExists)
            writeFile(target, "someone else's", 0644);
        // tokenPath() becomes the link and target is what it points to; in the second row nothing
        // is there, so the link dangles.
        QVERIFY(QFile::link(target, tokenPath()));
        FileSecretStore store(tokenPath());
        try {
            runUntilDone(store.write("new-token"));
            QFAIL("wrote through the link");
        } catch (const std::runtime_error& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains("symbolic link"), e.what());
        }
        // A write through a dangling link would have created the target, so in that row it must
        // still be missing.
        QCOMPARE(contentOf(target), targetExists ? QByteArray("someone else's") : QByteArray("<missing>"));
        QVERIFY(QFileInfo(tokenPath()).isSymLink());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, runUntilDone(store.read()));
        // Signing out removes the link, never its target.
        runUntilDone(store.erase());
        // The link itself is tested because QFile::exists() follows links and would report a
        // dangling one as absent even before erase().
        QVERIFY(!QFileInfo(tokenPath()).isSymLink());
        QCOMPARE(QFile::exists(target), targetExists);
        // Nothing half-written beside it.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 targetExists ? QStringList{"elsewhere"} : QStringList{});
    }

    void tooOpenTokenFileIsRestrictedBeforeUse_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("readable by all") << 0644;
        QTest::newRow("readable by the group") << 0640;
        QTest::newRow("writable by all") << 0666;
    }
    void tooOpenTokenFileIsRestrictedBeforeUse()
    {
        QFETCH(int, mode);
        writeFile(tokenPath(), "tok-open", mode);
        // The expected warning has to be registered before the read that logs it, and the test
        // fails if it never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("readable by other users .* now readable by its owner only"));
        QCOMPARE(runUntilDone(FileSecretStore(tokenPath()).read()), std::optional<QString>("tok-open"));
        QCOMPARE(modeOf(tokenPath()), 0600);
    }

    void oversizedTokenFileIsRefused()
    {
        // The file is 65536 bytes and already owner-only, so size is the only reason left to
        // refuse it.
        writeFile(tokenPath(), QByteArray(64 * 1024, 'a'), 0600);
        try {
            runUntilDone(FileSecretStore(tokenPath()).read());
            QFAIL("read an oversized token file");
        } catch (const std::runtime_error& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains("larger than"), e.what());
        }
    }

    void tokenReplacesTheOldFileWhole()
    {
        FileSecretStore store(tokenPath());
        // The longer token goes first: writing the 5 bytes of "short" over its 25 in place would
        // leave the old tail behind.
        runUntilDone(store.write("a-much-longer-first-token"));
        runUntilDone(store.write("short"));
        QCOMPARE(contentOf(tokenPath()), QByteArray("short"));
        QCOMPARE(modeOf(tokenPath()), 0600);
        // Hidden files are listed too, so a temporary file left by the write would show up.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"token"});
    }

    void failedTokenWriteRaisesAndLeavesNothing()
    {
        // The secret's folder cannot exist: its parent is a regular file.
        QFile blocker(dir->filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        FileSecretStore store(dir->filePath("blocker/token"));
        // A regular file as parent makes the write fail for root too, which taking away
        // permissions would not.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, runUntilDone(store.write("new")));
        // Here reading finds no token and does not throw, unlike reading through a link.
        QVERIFY(!runUntilDone(store.read()));
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"blocker"});
    }
};

QTEST_GUILESS_MAIN(TestStorage)
#include "test_storage.moc"
