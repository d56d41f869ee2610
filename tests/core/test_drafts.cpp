// The drafts file and the store over it, on real files: what a file on disk gives (and what
// becomes of one that is not a drafts file), the delayed writes, restarts, the bounds, and who
// gets to see the drafts when the signed-in user changes.

#include "drafts/draft_store.h"
#include "manual_clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace corvane;

Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

const QString kText = QStringLiteral("text");

int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray entry(qint64 user, const QString& key, const QString& text)
{
    return QStringLiteral(R"({"user":%1,"key":"%2","fields":{"text":"%3"}})").arg(user).arg(key, text).toUtf8();
}

QByteArray fileOf(const QList<QByteArray>& entries)
{
    return R"({"drafts":[)" + entries.join(',') + "]}";
}

// A store over `folder`'s drafts file with a manual clock, for user `user`.
struct Rig {
    QTemporaryDir dir;
    QString path = DraftStore::pathIn(dir.path());
    ManualClock clock;
    std::unique_ptr<DraftStore> store;

    // Before the folder goes: a write still waiting would land in a folder being removed.
    ~Rig()
    {
        if (store)
            written();
    }

    // Starts (again, after closing the previous store as the application does) for `user`.
    void open(std::optional<qint64> user = 7)
    {
        store.reset();
        store = std::make_unique<DraftStore>(path, clock);
        store->setUser(user);
        QTRY_VERIFY(store->ready());
    }
    // Every write asked for has reached the disk.
    void written()
    {
        clock.advance(DraftStore::kSaveDelayMs);
        QTRY_VERIFY(!store->saving());
    }
    QString text(const QString& key) const { return store->text(key, kText); }
    void put(const QString& key, const QString& text) { store->put(key, {{kText, text}}); }
};

}  // namespace

class TestDrafts : public QObject {
    Q_OBJECT

private slots:
    // What a file on disk gives user 7, and what is left on disk once the store settled and kept
    // one new draft.
    void readingTheFile_data()
    {
        QTest::addColumn<QByteArray>("file");  // "<folder>": a folder stands there
        QTest::addColumn<QStringList>("shown");  // key=text
        QTest::addColumn<bool>("setAside");  // moved to .bad and reported
        QTest::addColumn<bool>("leftAlone");  // reported, never written
        const QByteArray tooLarge(draft_file::kMaxBytes + 1, ' ');
        QTest::newRow("no file") << QByteArray() << QStringList{} << false << false;
        QTest::newRow("own drafts, oldest first")
            << fileOf({entry(7, "ticket:1", "uno"), entry(7, "ticket:2", "due")})
            << QStringList{"ticket:1=uno", "ticket:2=due"} << false << false;
        QTest::newRow("another user's drafts are not shown")
            << fileOf({entry(9, "ticket:1", "altrui"), entry(7, "ticket:2", "mio")}) << QStringList{"ticket:2=mio"}
            << false << false;
        QTest::newRow("the later of two entries wins")
            << fileOf({entry(7, "ticket:1", "prima"), entry(7, "ticket:1", "dopo")}) << QStringList{"ticket:1=dopo"}
            << false << false;
        QTest::newRow("unknown keys are ignored")
            << QByteArray(R"({"version":2,"drafts":[{"user":7,"key":"ticket:1","fields":{"text":"a"},"at":1}]})")
            << QStringList{"ticket:1=a"} << false << false;
        QTest::newRow("empty object") << QByteArray("{}") << QStringList{} << false << false;
        QTest::newRow("not JSON") << QByteArray("{\"drafts\": [") << QStringList{} << true << false;
        QTest::newRow("drafts not a list") << QByteArray(R"({"drafts":{}})") << QStringList{} << true << false;
        QTest::newRow("a field that is not text")
            << QByteArray(R"({"drafts":[{"user":7,"key":"ticket:1","fields":{"text":5}}]})") << QStringList{} << true
            << false;
        QTest::newRow("no user") << QByteArray(R"({"drafts":[{"key":"ticket:1","fields":{}}]})") << QStringList{}
                                 << true << false;
        QTest::newRow("too large") << tooLarge << QStringList{} << true << false;
        QTest::newRow("a folder in its place") << QByteArray("<folder>") << QStringList{} << false << true;
    }
    void readingTheFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, shown);
        QFETCH(bool, setAside);
        QFETCH(bool, leftAlone);
        Rig rig;
        if (file == "<folder>")
            QVERIFY(QDir().mkpath(rig.path));
        else if (!file.isEmpty())
            writeFile(rig.path, file);
        if (setAside || leftAlone)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Drafts .*drafts\\.json not usable: "));
        rig.open(7);
        QStringList got;
        for (const QString& row : shown)
            got << row.section('=', 0, 0) + '=' + rig.text(row.section('=', 0, 0));
        QCOMPARE(got, shown);
        QCOMPARE(rig.text("ticket:1").isEmpty(), !shown.join(',').contains("ticket:1="));

        rig.put("ticket:3", "nuovo");
        QCOMPARE(rig.text("ticket:3"), QStringLiteral("nuovo"));  // kept in memory in every case
        rig.written();
        const QString aside = draft_file::setAsidePath(rig.path);
        QCOMPARE(QFileInfo::exists(aside), setAside);
        if (setAside)
            QCOMPARE(contentOf(aside), file);  // nothing typed is lost unseen
        if (leftAlone) {
            QVERIFY(QFileInfo(rig.path).isDir());
            return;
        }
        // What is on disk now is the user's drafts only.
        DraftStore reread(rig.path, rig.clock);
        reread.setUser(7);
        QTRY_VERIFY(reread.ready());
        QCOMPARE(reread.text("ticket:3", kText), QStringLiteral("nuovo"));
        QVERIFY(!contentOf(rig.path).contains("altrui"));
    }

    void anUnreadableFileIsLeftAsItIs()
    {
        if (::geteuid() == 0)
            QSKIP("the superuser reads any file");
        Rig rig;
        writeFile(rig.path, fileOf({entry(7, "ticket:1", "uno")}));
        QCOMPARE(::chmod(QFile::encodeName(rig.path).constData(), 0), 0);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Drafts .* not usable: "));
        rig.open(7);
        QCOMPARE(rig.text("ticket:1"), QString());
        rig.put("ticket:2", "due");
        rig.written();
        QCOMPARE(::chmod(QFile::encodeName(rig.path).constData(), 0600), 0);
        QCOMPARE(contentOf(rig.path), fileOf({entry(7, "ticket:1", "uno")}));
        QVERIFY(!QFileInfo::exists(draft_file::setAsidePath(rig.path)));
    }

    // Typing writes once, a moment after the last change, to an owner-only file.
    void writesAMomentAfterTheLastChange()
    {
        Rig rig;
        rig.open(7);
        rig.put("ticket:1", "B");
        rig.clock.advance(DraftStore::kSaveDelayMs - 1);
        rig.put("ticket:1", "Bu");
        rig.clock.advance(DraftStore::kSaveDelayMs - 1);
        QVERIFY(rig.store->saving());
        QVERIFY(!QFileInfo::exists(rig.path));
        rig.written();
        QVERIFY(contentOf(rig.path).contains("\"Bu\""));
        QCOMPARE(modeOf(rig.path), 0600);
        // Blank text is no draft.
        rig.put("ticket:1", " \n ");
        QCOMPARE(rig.text("ticket:1"), QString());
        rig.written();
        QVERIFY(!contentOf(rig.path).contains("ticket:1"));
    }

    // A store that closes with a write still waiting hands it on; the next one reads it.
    void aRestartFindsWhatWasTyped()
    {
        Rig rig;
        rig.open(7);
        rig.put("ticket:1", "scritto prima di chiudere");
        QVERIFY(rig.store->saving());
        rig.open(7);
        QCOMPARE(rig.text("ticket:1"), QStringLiteral("scritto prima di chiudere"));
    }

    void nothingIsKeptWithoutAUser_data()
    {
        QTest::addColumn<bool>("userKnown");
        QTest::newRow("the user is not known yet") << false;
        QTest::newRow("nobody is signed in") << true;
    }
    void nothingIsKeptWithoutAUser()
    {
        QFETCH(bool, userKnown);
        Rig rig;
        rig.store = std::make_unique<DraftStore>(rig.path, rig.clock);
        if (userKnown) {
            rig.store->setUser(std::nullopt);
            QTRY_VERIFY(rig.store->ready());
        }
        rig.put("ticket:1", "a");
        QCOMPARE(rig.text("ticket:1"), QString());
        QVERIFY(!rig.store->saving());
    }

    void boundsOfWhatIsKept()
    {
        Rig rig;
        rig.open(7);
        for (int i = 1; i <= draft_file::kMaxDrafts + 1; ++i)
            rig.put(QStringLiteral("ticket:%1").arg(i), QStringLiteral("testo %1").arg(i));
        QCOMPARE(rig.text("ticket:1"), QString());  // the oldest made room
        QCOMPARE(rig.text("ticket:2"), QStringLiteral("testo 2"));
        rig.put("ticket:2", "ancora");  // a change makes it the newest
        rig.put("ticket:99", "altro");
        QCOMPARE(rig.text("ticket:2"), QStringLiteral("ancora"));
        QCOMPARE(rig.text("ticket:3"), QString());

        // Cut to the bound, never between the two halves of a character.
        const QString emoji = QStringLiteral("\U0001F600");
        const QString longText = QString(draft_file::kMaxFieldChars - 1, u'a') + emoji + QStringLiteral("tail");
        rig.put("ticket:long", longText);
        QCOMPARE(rig.text("ticket:long"), QString(draft_file::kMaxFieldChars - 1, u'a'));
        rig.put("ticket:fits", QString(draft_file::kMaxFieldChars - 2, u'b') + emoji);
        QCOMPARE(rig.text("ticket:fits").size(), draft_file::kMaxFieldChars);

        // A file written by hand is held to the same bounds.
        QList<QByteArray> entries;
        for (int i = 1; i <= draft_file::kMaxDrafts + 10; ++i)
            entries << entry(7, QStringLiteral("t:%1").arg(i), "x");
        const QList<Draft> read = draft_file::fromJson(fileOf(entries));
        QCOMPARE(read.size(), draft_file::kMaxDrafts);
        QCOMPARE(read.first().key, QStringLiteral("t:11"));
    }

    // What the store and the file hold for each user after user 7, with a draft, is followed by
    // another state of the session.
    void whenTheUserChanges_data()
    {
        QTest::addColumn<std::optional<qint64>>("next");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("signed out") << std::optional<qint64>() << true;
        QTest::newRow("another user signed in") << std::optional<qint64>(9) << true;
        QTest::newRow("the same user again") << std::optional<qint64>(7) << false;
    }
    void whenTheUserChanges()
    {
        QFETCH(std::optional<qint64>, next);
        QFETCH(bool, cleared);
        Rig rig;
        writeFile(draft_file::setAsidePath(rig.path), "{ broken");
        rig.open(7);
        rig.put("ticket:1", "riservato");
        rig.written();
        QSignalSpy clearedSpy(rig.store.get(), &DraftStore::cleared);
        rig.store->setUser(next);
        QCOMPARE(clearedSpy.size(), cleared ? 1 : 0);
        QCOMPARE(rig.text("ticket:1").isEmpty(), cleared);
        QTRY_VERIFY(!rig.store->saving());
        QCOMPARE(contentOf(rig.path).contains("riservato"), !cleared);
        QCOMPARE(QFileInfo::exists(draft_file::setAsidePath(rig.path)), !cleared);
        // Signing back in does not bring them back.
        rig.store->setUser(7);
        QCOMPARE(rig.text("ticket:1").isEmpty(), cleared);
    }

    // A file left behind by someone (a sign-out the client never finished) when nobody, or
    // somebody else, is signed in at start.
    void leftoversOfAnotherSessionGo_data()
    {
        QTest::addColumn<std::optional<qint64>>("user");
        QTest::addColumn<QByteArray>("left");
        QTest::newRow("nobody signed in") << std::optional<qint64>() << QByteArray("<missing>");
        QTest::newRow("another user signed in") << std::optional<qint64>(9) << fileOf({entry(9, "ticket:2", "mio")});
    }
    void leftoversOfAnotherSessionGo()
    {
        QFETCH(std::optional<qint64>, user);
        QFETCH(QByteArray, left);
        Rig rig;
        writeFile(rig.path, fileOf({entry(7, "ticket:1", "altrui"), entry(9, "ticket:2", "mio")}));
        rig.open(user);
        QTRY_VERIFY(!rig.store->saving());
        QCOMPARE(rig.text("ticket:1"), QString());
        QCOMPARE(contentOf(rig.path).trimmed(), left);
    }
};

QTEST_GUILESS_MAIN(TestDrafts)
#include "test_drafts.moc"
