// Unpacking update archives: a good bundle comes out whole with its execute bits and inner links,
// and every hostile archive (zip slip, links leading out, devices, zip bombs) is refused with
// nothing written outside and nothing half-extracted left behind.

#include "bundle_fixture.h"
#include "update/archive_extractor.h"
#include "update/update_error.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace corvane;
using namespace corvane::testing;

namespace {

using Build = std::function<void(release::ZipWriter&, const QString& root)>;

// Writes real zip files, unpacks them with update::extractArchive and checks both the error
// message and what ended up on disk. The hostile cases live in one table: a data-driven test
// builds each archive, patches an entry's kind where asked, extracts it and then searches the
// temporary folder for escaped files. Every extraction uses the same kLimits, so the good bundle
// has to fit within them and the oversized cases have to exceed them. The path rules are also
// checked directly, without an archive.
struct Hostile {
    const char* name;
    // Gets the test's temporary folder as root, so the absolute path case aims at a place the
    // later search covers.
    Build build;
    QByteArray patchEntry = {};  // entry whose kind is set afterwards
    // File type bits such as S_IFCHR; not used while patchEntry is empty.
    quint32 kind = 0;
    // Start of the message after "Estrazione fallita: ". A shorter text pins less, and an empty
    // one accepts any extraction failure.
    const char* reason = "";
};

// Entries every hostile archive starts with, so it looks like a bundle until the bad one.
void bundleStart(release::ZipWriter& zip)
{
    zip.addDirectory("Corvane/");
    zip.addFile("Corvane/corvane-bundle.json", descriptionJson("1.0.1").toStdString());
}

// Built once on the first call and then shared, so an index stored in a test row keeps naming the
// same case.
const QList<Hostile>& hostiles()
{
    static const QList<Hostile> cases = {
        {"zip slip", [](auto& zip, auto&) { bundleStart(zip); zip.addFile("../evil.txt", "x"); }, {}, 0,
         "percorso non ammesso nell'archivio: ../evil.txt"},
        {"zip slip inside a path",
         [](auto& zip, auto&) { bundleStart(zip); zip.addFile("Corvane/../../evil.txt", "x"); }, {}, 0,
         "percorso non ammesso nell'archivio: Corvane/../../evil.txt"},
        {"absolute path",
         [](auto& zip, const QString& root) { bundleStart(zip); zip.addFile((root + "/evil.txt").toStdString(), "x"); },
         {}, 0, "percorso non ammesso nell'archivio: /"},
        {"link out of the folder",
         [](auto& zip, auto&) { bundleStart(zip); zip.addSymlink("Corvane/lib", "../../.."); }, {}, 0,
         "collegamento che punta fuori dalla cartella: Corvane/lib -> ../../.."},
        {"absolute link", [](auto& zip, auto&) { bundleStart(zip); zip.addSymlink("Corvane/etc", "/etc"); }, {}, 0,
         "collegamento che punta fuori dalla cartella: Corvane/etc -> /etc"},
        {"links that chain out",
         [](auto& zip, auto&) {
             bundleStart(zip);
             zip.addDirectory("Corvane/a/b/");
             zip.addSymlink("Corvane/a/b/up", "..");  // Corvane/a
             // Read as text, the target goes from Corvane/a/b/up through b and a to Corvane, still
             // inside. Followed for real, up is Corvane/a, and the three steps lead to Corvane,
             // the extraction folder and then its parent.
             zip.addSymlink("Corvane/a/b/out", "up/../../..");  // read without links: Corvane
         },
         {}, 0, "collegamento che punta fuori dalla cartella: Corvane/a/b/out -> up/../../.."},
        {"dangling link", [](auto& zip, auto&) { bundleStart(zip); zip.addSymlink("Corvane/later", "not-there"); }, {},
         0, "collegamento che punta fuori dalla cartella: Corvane/later -> not-there"},
        {"writing through a link",
         [](auto& zip, auto&) {
             // The link itself stays inside and its target exists, so the bad entry is the file
             // whose path runs through the link. The reason is left empty, so any extraction
             // failure passes.
             bundleStart(zip);
             zip.addDirectory("Corvane/real/");
             zip.addSymlink("Corvane/alias", "real");
             zip.addFile("Corvane/alias/evil.txt", "x");
         },
         {}, 0, ""},
        {"character device", [](auto& zip, auto&) { bundleStart(zip); zip.addFile("Corvane/tty", "x"); }, "Corvane/tty",
         S_IFCHR, "tipo di voce non ammesso (dispositivo, fifo o socket): Corvane/tty"},
        {"zip bomb", [](auto& zip, auto&) { bundleStart(zip); zip.addFile("Corvane/zeros", std::string(3 << 20, '\0')); },
         {}, 0, "contenuto troppo grande una volta estratto (oltre 1048576 byte)"},
        {"too many entries",
         [](auto& zip, auto&) {
             bundleStart(zip);
             // With the two entries from bundleStart this makes 62, over the limit of 50.
             for (int i = 0; i < 60; ++i)
                 zip.addFile("Corvane/f" + std::to_string(i), "x");
         },
         {}, 0, "troppe voci nell'archivio (oltre 50)"},
    };
    return cases;
}

// 1 << 20 is 1048576 bytes: the good bundle's 150000 bytes of padding fit, the 3145728 zeros do
// not. Both limits appear in the expected messages above, so a change here needs one there.
constexpr update::ExtractLimits kLimits{.maxTotalBytes = 1 << 20, .maxEntries = 50};

}  // namespace

class TestArchiveExtractor : public QObject {
    Q_OBJECT

private slots:
    void aBundleComesOutWhole()
    {
        QTemporaryDir dir;
        const QString zipPath = dir.filePath("update.zip");
        {
            // The writer is closed and gone before the archive is read, so the extractor sees a
            // finished file.
            release::ZipWriter zip(zipPath.toStdString());
            addGoodBundle(zip, "1.0.1");
            zip.addFile("Corvane/lib/libextra.so.1", "elf", 0644);
            zip.addSymlink("Corvane/lib/libextra.so", "libextra.so.1");
            zip.addFile("Corvane/bin/helper", "#!/bin/sh\n", 04777);  // set-id and world-writable
            zip.close();
        }
        const QString out = dir.filePath("extracted");
        // The destination must already exist and be empty; extractArchive refuses a missing or
        // used one.
        QVERIFY(QDir().mkdir(out));
        QCOMPARE(failureOf([&] { update::extractArchive(zipPath, out, kLimits); }), QStringLiteral("(no failure)"));

        QCOMPARE(readAll(out + "/Corvane/corvane-bundle.json"), descriptionJson("1.0.1"));
        QVERIFY(QFileInfo(out + "/Corvane/bin/corvane").isExecutable());
        QCOMPARE(QFileInfo(out + "/Corvane/lib/libcorvane-app.so").size(), 150000);
        QVERIFY(QFileInfo(out + "/Corvane/lib/libextra.so").isSymLink());
        // Reading through the link shows that it resolves to the extracted file, not just that a
        // link was made.
        QCOMPARE(readAll(out + "/Corvane/lib/libextra.so"), QByteArray("elf"));
        struct stat helper {};
        QCOMPARE(::stat(QFile::encodeName(out + "/Corvane/bin/helper").constData(), &helper), 0);
        // The mask keeps the set-id and sticky bits in view. The archived 04777 must come out as
        // 0755: set-id dropped, write permission left to the owner, execute bits kept.
        QCOMPARE(helper.st_mode & 07777, mode_t(0755));
    }

    // libarchive reads a zip entry marked as a fifo as a plain file; either way no fifo is made.
    void aFifoEntryNeverBecomesAFifo()
    {
        QTemporaryDir dir;
        const QString zipPath = dir.filePath("update.zip");
        {
            release::ZipWriter zip(zipPath.toStdString());
            bundleStart(zip);
            zip.addFile("Corvane/pipe", "x");
            zip.close();
        }
        // The kind is patched into the finished file, so this has to come after close().
        QVERIFY(setZipEntryKind(zipPath, "Corvane/pipe", S_IFIFO));
        const QString out = dir.filePath("extracted");
        QVERIFY(QDir().mkdir(out));
        const QString failure = failureOf([&] { update::extractArchive(zipPath, out, kLimits); });
        struct stat entry {};
        // Both outcomes are accepted: a regular file when the entry is read as one, or a refusal
        // that names the entry type.
        if (failure == u"(no failure)") {
            // lstat looks at the entry itself and would not follow a link put in its place.
            QCOMPARE(::lstat(QFile::encodeName(out + "/Corvane/pipe").constData(), &entry), 0);
            QVERIFY(S_ISREG(entry.st_mode));
        } else {
            QVERIFY2(failure.startsWith("Estrazione fallita: tipo di voce non ammesso"), qPrintable(failure));
        }
    }

    void onlyIntoAFreshFolder()
    {
        QTemporaryDir dir;
        const QString zipPath = dir.filePath("update.zip");
        release::ZipWriter zip(zipPath.toStdString());
        addGoodBundle(zip, "1.0.1");
        zip.close();
        // writeFile creates the folder along with the file, which gives a destination that exists
        // but is not empty.
        writeFile(dir.filePath("used/old.txt"), "keep");
        QVERIFY(failureOf([&] { update::extractArchive(zipPath, dir.filePath("used"), kLimits); })
                    .startsWith("Estrazione fallita: la cartella di destinazione non è nuova"));
        // Only the general prefix is checked for a missing folder; the words after it are left
        // open.
        QVERIFY(failureOf([&] { update::extractArchive(zipPath, dir.filePath("missing"), kLimits); })
                    .startsWith("Estrazione fallita: "));
    }

    void hostileArchivesAreRefused_data()
    {
        // A row carries just the position in hostiles(), and the test looks the case up again by
        // that index.
        QTest::addColumn<int>("index");
        for (int i = 0; i < hostiles().size(); ++i)
            QTest::newRow(hostiles()[i].name) << i;
    }
    void hostileArchivesAreRefused()
    {
        QFETCH(int, index);
        const Hostile& hostile = hostiles()[index];
        QTemporaryDir dir;
        // The extra level keeps escapes inside the temporary folder: from work/extracted, both
        // "../evil.txt" and "Corvane/../../evil.txt" would land at work/evil.txt, where the search
        // below finds them.
        const QString work = dir.filePath("work");
        const QString zipPath = dir.filePath("update.zip");
        {
            release::ZipWriter zip(zipPath.toStdString());
            hostile.build(zip, dir.path());
            zip.close();
        }
        if (!hostile.patchEntry.isEmpty())
            QVERIFY(setZipEntryKind(zipPath, hostile.patchEntry, hostile.kind));
        const QString out = work + "/extracted";
        QVERIFY(QDir().mkpath(out));

        const QString failure = failureOf([&] { update::extractArchive(zipPath, out, kLimits); });
        QVERIFY2(failure.startsWith(QStringLiteral("Estrazione fallita: ") + QString::fromUtf8(hostile.reason)),
                 qPrintable(failure));
        // The extractor has to remove the destination folder itself, not just empty it.
        QVERIFY2(!QFileInfo::exists(out), "a refused archive leaves nothing extracted");
        // Hidden and System are needed to list dot files, broken links and special files too.
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Relies on the escaping files having "evil" in their names; a new case that writes
            // outside needs such a name to be noticed here.
            QVERIFY2(!it.fileName().contains(u"evil"), qPrintable(path + " was written"));
        }
    }

    void pathRules_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("target");  // empty: check the path alone
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "Corvane/bin/corvane" << "" << true;
        QTest::newRow("dot steps") << "./Corvane/./bin" << "" << true;
        QTest::newRow("absolute") << "/etc/passwd" << "" << false;
        // Any ".." step is refused in an entry path, even here, where the result would still be
        // inside the extraction folder.
        QTest::newRow("climbing") << "Corvane/../x" << "" << false;
        QTest::newRow("empty") << "" << "" << false;
        QTest::newRow("link beside") << "Corvane/lib/a.so" << "a.so.1" << true;
        // A link target is resolved from the link's own folder: Corvane/bin plus ../lib/x gives
        // Corvane/lib/x.
        QTest::newRow("link up, still inside") << "Corvane/bin/x" << "../lib/x" << true;
        QTest::newRow("link to the extraction folder itself") << "Corvane" << "." << false;
        // From Corvane/bin the three steps reach Corvane, the extraction folder and then its
        // parent, which is outside.
        QTest::newRow("link out") << "Corvane/bin/x" << "../../../x" << false;
        QTest::newRow("absolute link") << "Corvane/x" << "/usr/lib" << false;
        QTest::newRow("empty link") << "Corvane/x" << "" << false;
    }
    void pathRules()
    {
        QFETCH(QString, path);
        QFETCH(QString, target);
        QFETCH(bool, safe);
        // An empty target normally means a path check, so the "empty link" row is picked out by
        // its name. Renaming that row would send it to isSafeEntryPath instead.
        const bool isLink = QTest::currentDataTag() == QByteArrayView("empty link") || !target.isEmpty();
        QCOMPARE(isLink ? update::isSafeLinkTarget(path, target) : update::isSafeEntryPath(path), safe);
    }
};

// Nothing here needs a display, so the tests run on a core application without a GUI.
QTEST_GUILESS_MAIN(TestArchiveExtractor)
#include "test_archive_extractor.moc"
