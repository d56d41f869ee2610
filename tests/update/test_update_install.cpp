// The update check and the installation path against a real HTTP server on 127.0.0.1, real
// archives and real signatures: what the check offers, and every way an installation is refused
// before the install script starts, with the installed bundle left as it was.

#include "async/await.h"
#include "update/install_lock.h"
#include "update/install_script.h"
#include "update/update_error.h"
#include "update_rig.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>
#include <optional>
#include <sys/stat.h>

using namespace corvane;
using namespace corvane::testing;

namespace {

// Runs the update service against a local server with archives built and signed on the spot, then
// runs the install script by itself. Refused installations form a table: each entry prepares an
// UpdateRig, returns an offer and states the message expected, and one test runs them all and
// checks that the installed bundle kept its files. The manifest tests look at whether a check
// yields an offer. Lock tests use LockHolder, which holds the lock from another process. Service
// tests that get as far as the script replace its shell, so the actual swap happens only in the
// script test.
struct Refusal {
    const char* name;
    // Prepares the server and yields the offer to install.
    std::function<UpdateInfo(UpdateRig&)> setup;
    QString message;  // the exact message, or its start when it ends with "…"
    // False means the refusal must come before any request. The test compares this with whether
    // the server saw one, so a check moved behind the download fails here.
    bool fetchesArchive = true;  // whether the archive is asked for at all
    std::function<void(UpdateSettings&)> settings = {};
};

// The list is built on the first call and then kept, so the index stored in a test row still names
// the same entry when the row runs. The setups themselves run later, each with a fresh rig.
const QList<Refusal>& refusals()
{
    static const QList<Refusal> cases = {
        // The messages of each step.
        {"not installed as a bundle",
         [](UpdateRig& rig) {
             // Moves the program path out of the installed bundle, so the service finds no
             // installation it could replace and stops before asking for the archive.
             rig.reconfigure([&](UpdateSettings& s) { s.executablePath = rig.dir.filePath("build/host/corvane"); });
             return rig.serve(rig.zip("a.zip", [](auto& zip) { addGoodBundle(zip, "1.0.1"); }));
         },
         "Percorso installazione non riconosciuto", false},
        {"bundle of another program",
         [](UpdateRig& rig) {
             // The installed description now names another program. The offer itself is good, so
             // the refusal is about what would be overwritten.
             writeFile(rig.installed + "/corvane-bundle.json", descriptionJson("1.0.0", "Other"));
             return rig.serve(rig.zip("a.zip", [](auto& zip) { addGoodBundle(zip, "1.0.1"); }));
         },
         "Bundle non valido: …", false},
        {"download status 404",
         [](UpdateRig& rig) {
             // The offer is built without rig.serve, so the 404 queued below is the reply the
             // download gets.
             UpdateInfo info = signedInfo(rig.zip("a.zip", [](auto& zip) { addGoodBundle(zip, "1.0.1"); }),
                                          rig.key.pair.secretKey, "1.0.1", rig.archiveUrl());
             rig.server.enqueue(FakeResponse::json(404, "{}"));
             return info;
         },
         "Download fallito (404)"},
        {"size differs from sizeBytes",
         [](UpdateRig& rig) {
             UpdateInfo info = rig.serve(rig.zip("a.zip", [](auto& zip) { addGoodBundle(zip, "1.0.1"); }));
             // The server sends the whole archive, but the offer announces 1000 bytes more, so the
             // download counts as incomplete.
             info.sizeBytes += 1000;
             return info;
         },
         "Download incompleto (…"},
        {"connection closed early",
         [](UpdateRig& rig) {
             const QString zip = rig.zip("a.zip", [](auto& zip) { addGoodBundle(zip, "1.0.1"); });
             UpdateInfo info = signedInfo(zip, rig.key.pair.secretKey, "1.0.1", rig.archiveUrl());
             // The reply breaks off after 120000 bytes, and the expected message begins with that
             // count. The archive must be larger than this for the case to work.
             rig.server.enqueue(FakeResponse::partial(200, readAll(zip), 120000));
             return info;
         },
         "Download incompleto (120000/…"},
        {"too small",
         [](UpdateRig& rig) {
             UpdateInfo info = rig.serve(rig.zip("a.zip", [](auto& zip) {
                 zip.addFile("Corvane/corvane-bundle.json", "{}");
             }));
             // Clears the announced size, so the refusal has to rest on the archive's own size.
             info.sizeBytes = 0;
             return info;
         },
         "Pacchetto non valido (troppo piccolo)"},
        {"not a zip archive",
         [](UpdateRig& rig) {
             const QString path = rig.dir.filePath("noise.zip");
             // 200000 bytes are enough to pass the minimum size, and the offer is signed for
             // exactly these bytes, so unpacking is the first step that can refuse them.
             writeFile(path, QByteArray::fromStdString(noise(200000)));
             return rig.serve(path);
         },
         "Estrazione fallita: …"},
        {"no bundle at the top",
         [](UpdateRig& rig) {
             // The bundle is complete but sits one folder too deep. The search looks for it at the
             // top of the archive and does not descend into release.
             return rig.serve(rig.zip("a.zip", [](auto& zip) { addGoodBundle(zip, "1.0.1", "release/Corvane"); }));
         },
         "App non trovata nel pacchetto"},
        {"bundle only under __MACOSX",
         [](UpdateRig& rig) { return rig.serve(rig.zip("a.zip", [](auto& zip) { addGoodBundle(zip, "1.0.1", "__MACOSX"); })); },
         "App non trovata nel pacchetto"},
        {"no description file",
         [](UpdateRig& rig) {
             return rig.serve(rig.zip("a.zip", [](auto& zip) {
                 zip.addFile("Corvane/bin/corvane", "#!/bin/sh\n", 0755);
                 // Noise hardly compresses, so the archive stays above the minimum size and the
                 // missing description is what gets it refused.
                 zip.addFile("Corvane/lib/libcorvane-app.so", noise(150000));
             }));
         },
         "Bundle incompleto (manca Info.plist)"},
        {"empty bin folder",
         [](UpdateRig& rig) {
             return rig.serve(rig.zip("a.zip", [](auto& zip) {
                 // The folder has an entry of its own but no program inside. The description is
                 // present, so the check for the program is the one reached.
                 zip.addDirectory("Corvane/bin/");
                 zip.addFile("Corvane/corvane-bundle.json", descriptionJson("1.0.1").toStdString());
                 zip.addFile("Corvane/lib/libcorvane-app.so", noise(150000));
             }));
         },
         "Bundle incompleto (manca l'eseguibile)"},
        // Signed updates.
        {"signed with another key",
         [](UpdateRig& rig) {
             const QString zip = rig.zip("a.zip", [](auto& zip) { addGoodBundle(zip, "1.0.1"); });
             UpdateInfo info = rig.serve(zip);
             // A signature over the right archive, made with a different key pair. The announced
             // hash still matches, so the signature check has to catch this one.
             info.signature = signedInfo(zip, TestKey().pair.secretKey, "1.0.1", rig.archiveUrl()).signature;
             return info;
         },
         "Pacchetto non valido (firma non valida)"},
        {"archive changed after signing",
         [](UpdateRig& rig) {
             const QString zip = rig.zip("a.zip", [](auto& zip) { addGoodBundle(zip, "1.0.1"); });
             UpdateInfo info = signedInfo(zip, rig.key.pair.secretKey, "1.0.1", rig.archiveUrl());
             QByteArray bytes = readAll(zip);
             // XOR with a nonzero value is certain to change the byte, and the length stays the
             // same. The size check therefore passes and the hash comparison refuses the archive.
             bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x55);
             rig.server.enqueue(FakeResponse::json(200, bytes));
             return info;
         },
         "Pacchetto non valido (SHA-256 diverso da quello annunciato)"},
        {"hash announced wrongly",
         [](UpdateRig& rig) {
             UpdateInfo info = rig.serve(rig.zip("a.zip", [](auto& zip) { addGoodBundle(zip, "1.0.1"); }));
             // One flipped bit in the announced hash, with the archive and its signature
             // untouched.
             info.sha256[0] = char(info.sha256[0] ^ 1);
             return info;
         },
         "Pacchetto non valido (SHA-256 diverso da quello annunciato)"},
        {"unsigned offer",
         [](UpdateRig& rig) {
             UpdateInfo info = rig.serve(rig.zip("a.zip", [](auto& zip) { addGoodBundle(zip, "1.0.1"); }));
             // An offer without a signature could not be accepted whatever the archive held, so it
             // is turned down before the download.
             info.signature.clear();
             return info;
         },
         "Pacchetto non firmato", false},
        {"plain HTTP to another computer",
         [](UpdateRig& rig) {
             UpdateInfo info = rig.serve(rig.zip("a.zip", [](auto& zip) { addGoodBundle(zip, "1.0.1"); }));
             // Plain HTTP is accepted from the test server on the loopback address, but not from
             // another host. The refusal comes before any request is sent.
             info.url = "http://updates.example.com/Corvane-1.0.1.zip";
             return info;
         },
         "Download rifiutato: l'indirizzo del pacchetto deve usare HTTPS (http://updates.example.com/Corvane-1.0.1.zip)",
         false},
        {"redirect to another origin",
         [](UpdateRig& rig) {
             UpdateInfo info = signedInfo(rig.zip("a.zip", [](auto& zip) { addGoodBundle(zip, "1.0.1"); }),
                                          rig.key.pair.secretKey, "1.0.1", rig.archiveUrl());
             rig.server.enqueue(FakeResponse::withHeader(
                 302, "", "Location", QStringLiteral("http://localhost:%1/elsewhere.zip").arg(rig.server.port()).toUtf8()));
             return info;
         },
         "Download fallito (302)"},
        // No downgrade, and no older archive under a newer name.
        {"same version as installed",
         [](UpdateRig& rig) { return rig.serve(rig.zip("a.zip", [](auto& zip) { addGoodBundle(zip, "1.0.0"); }), "1.0.0"); },
         "La versione 1.0.0 non è più recente di quella installata (1.0.0)", false},
        {"older version",
         [](UpdateRig& rig) { return rig.serve(rig.zip("a.zip", [](auto& zip) { addGoodBundle(zip, "0.9.0"); }), "0.9.0"); },
         "La versione 0.9.0 non è più recente di quella installata (1.0.0)", false},
        {"signed older archive announced as newer",
         [](UpdateRig& rig) { return rig.serve(rig.zip("a.zip", [](auto& zip) { addGoodBundle(zip, "0.9.0"); }), "1.0.1"); },
         "Versione del pacchetto diversa da quella annunciata (0.9.0 invece di 1.0.1)"},
        // Sizes from outside are bounded.
        {"archive past the download limit",
         [](UpdateRig& rig) {
             UpdateInfo info = rig.serve(rig.zip("a.zip", [](auto& zip) {
                 addGoodBundle(zip, "1.0.1");
                 // These 500000 bytes, added to the good bundle, take the archive past 600000.
                 zip.addFile("Corvane/lib/big", noise(500000));
             }));
             // With no announced size the general limit applies, 600000 bytes in the message. The
             // next case announces 120000 and is stopped at that figure instead.
             info.sizeBytes = 0;
             return info;
         },
         "Pacchetto troppo grande (oltre 600000 byte)"},
        {"archive past its announced size",
         [](UpdateRig& rig) {
             UpdateInfo info = rig.serve(rig.zip("a.zip", [](auto& zip) { addGoodBundle(zip, "1.0.1"); }));
             info.sizeBytes = 120000;
             return info;
         },
         "Pacchetto troppo grande (oltre 120000 byte)"},
        // Hostile archives, signed: the signature proves who made it, not that it is harmless.
        {"zip slip",
         [](UpdateRig& rig) {
             return rig.serve(rig.zip("a.zip", [&](auto& zip) {
                 addGoodBundle(zip, "1.0.1");
                 // Corvane and the first ".." cancel out, and the second ".." leaves the
                 // extraction folder. The test later searches the rig's folder for the name "evil"
                 // to make sure that nothing was written.
                 zip.addFile("Corvane/../../evil.txt", "x");
             }));
         },
         "Estrazione fallita: percorso non ammesso nell'archivio: Corvane/../../evil.txt"},
        {"link out of the bundle",
         [](UpdateRig& rig) {
             return rig.serve(rig.zip("a.zip", [&](auto& zip) {
                 addGoodBundle(zip, "1.0.1");
                 // From Corvane/lib, two steps up reach the extraction folder and the other two
                 // leave it, so the link is refused during unpacking.
                 zip.addSymlink("Corvane/lib/home", "../../../../home");
             }));
         },
         "Estrazione fallita: collegamento che punta fuori dalla cartella: Corvane/lib/home -> ../../../../home"},
        {"link to a sibling of the bundle",
         [](UpdateRig& rig) {
             return rig.serve(rig.zip("a.zip", [&](auto& zip) {
                 addGoodBundle(zip, "1.0.1");
                 zip.addFile("Other/x", "not part of the installed bundle");
                 // Two steps up from Corvane/lib is the extraction folder, so this link stays
                 // inside it and unpacking accepts it. The bundle check refuses it: Other is not
                 // installed with the bundle, so the link would lead outside it.
                 zip.addSymlink("Corvane/lib/x", "../../Other/x");
             }));
         },
         "Bundle non valido: collegamento che punta fuori dal bundle: lib/x -> ../../Other/x"},
        {"link chain leaving the bundle",
         [](UpdateRig& rig) {
             return rig.serve(rig.zip("a.zip", [&](auto& zip) {
                 addGoodBundle(zip, "1.0.1");
                 zip.addDirectory("Other/");
                 zip.addSymlink("Other/y", "../Corvane/lib/libcorvane-app.so");
                 // The chain ends inside the bundle again: lib/y leads to Other/y, which leads to
                 // Corvane/lib/libcorvane-app.so. It is refused because it passes through Other,
                 // so looking at the final target alone would not be enough.
                 zip.addSymlink("Corvane/lib/y", "../../Other/y");
             }));
         },
         "Bundle non valido: collegamento che punta fuori dal bundle: lib/y -> ../../Other/y"},
        {"zip bomb",
         [](UpdateRig& rig) {
             return rig.serve(rig.zip("a.zip", [&](auto& zip) {
                 addGoodBundle(zip, "1.0.1");
                 // 2 << 20 is 2097152 bytes, twice the 1048576 allowed after unpacking. Zeros
                 // compress to almost nothing, so the archive itself passes the download limits.
                 zip.addFile("Corvane/lib/zeros", std::string(2 << 20, '\0'));
             }));
         },
         "Estrazione fallita: contenuto troppo grande una volta estratto (oltre 1048576 byte)"},
    };
    return cases;
}

// With a trailing "…" the rest is a prefix: "Download incompleto (…" accepts whatever counts
// follow the bracket. Without it the message must match to the last character.
bool matches(const QString& message, const QString& expected)
{
    return expected.endsWith(u'…') ? message.startsWith(expected.chopped(1)) : message == expected;
}

// Turns the outcome of a task into one string to compare. An UpdateError gives its message
// unchanged; another exception gets a prefix, so it cannot pass for an expected refusal, and
// success has a text of its own.
QString failureOf(Task<> task)
{
    try {
        runUntilDone(std::move(task));
    } catch (const update::UpdateError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QStringLiteral("other error: ") + QString::fromUtf8(e.what());
    }
    return QStringLiteral("(no failure)");
}

// Gives relative paths, sorted, because the file system returns them in no fixed order. Hidden and
// System bring in dot files and broken links as well; folders are not listed, so an empty one does
// not show.
QStringList filesUnder(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

// Holds an installation lock from another process until it goes out of scope.
class LockHolder {
public:
    explicit LockHolder(const QString& lockPath)
    {
        // With -n, flock takes the lock or gives up at once. Its shell then prints "held" and
        // becomes cat, which waits on standard input, so the lock lasts as long as that pipe stays
        // open.
        m_process.start(QStringLiteral("flock"),
                        {QStringLiteral("-n"), lockPath, QStringLiteral("-c"), QStringLiteral("echo held; exec cat")});
        // The line arrives only after the lock has been taken. Without waiting for it, a test
        // could go on before flock had run; if the lock was not available, no line comes and
        // holding() is false.
        m_holding = m_process.waitForStarted() && m_process.waitForReadyRead() && m_process.readLine() == "held\n";
    }
    ~LockHolder()
    {
        // Closing the pipe ends cat, and with it flock, which releases the lock. Waiting for the
        // exit makes sure it is free when the next statement runs.
        m_process.closeWriteChannel();
        m_process.waitForFinished();
    }
    bool holding() const { return m_holding; }

private:
    QProcess m_process;
    bool m_holding = false;
};

}  // namespace

class TestUpdateInstall : public QObject {
    Q_OBJECT

    static FakeResponse manifest(const QByteArray& body) { return FakeResponse::json(200, body); }

    // A manifest offering `version` of a real signed archive on the rig's server.
    static QByteArray offer(UpdateRig& rig, const QString& version, const QString& url = {})
    {
        // The archive is real, so the manifest's hash, size and signatures are true for it. A test
        // that wants a faulty manifest changes one thing and leaves the rest valid.
        const QString zip = rig.zip("offer.zip", [&](auto& z) { addGoodBundle(z, version); });
        const auto seal = release::sealArchive(zip.toStdString(), rig.key.pair.secretKey);
        // An empty url stands for the rig's own archive address. The signature covers the address
        // given here, so a manifest with a foreign address is still correctly signed and is
        // refused for the address alone.
        return manifestJson(version, url.isEmpty() ? rig.archiveUrl() : url, seal, rig.key.pair.secretKey, false,
                            "Correzioni");
    }

private slots:
    void checkAsksForTheManifestWithATimestamp()
    {
        UpdateRig rig;
        rig.server.enqueue(manifest(offer(rig, "1.0.1")));
        // Taken before the check, so the time sent in the query cannot be earlier than this.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const auto info = runUntilDone(rig.service->checkForUpdate());
        QVERIFY(info);
        QCOMPARE(info->version, QStringLiteral("1.0.1"));
        QCOMPARE(info->notes, QStringLiteral("Correzioni"));
        QCOMPARE(rig.server.requests().size(), 1);
        const RecordedRequest& request = rig.server.requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, QByteArray("/app/linux/latest.json"));
        QVERIFY(request.query.startsWith("t="));
        // mid(2) drops "t=", leaving the milliseconds. Text that is not a number would give 0 and
        // fail the comparison.
        QVERIFY(request.query.mid(2).toLongLong() >= before);
    }

    void checkOffersOnlyWhatItWouldInstall_data()
    {
        QTest::addColumn<QString>("situation");
        // The situation is either the name of a branch in the test or simply the version to offer,
        // which the last branch handles. A new row with a name needs a branch of its own.
        QTest::addColumn<bool>("offered");
        QTest::newRow("newer than the bundle") << "1.0.1" << true;
        QTest::newRow("two parts, newer") << "1.1" << true;
        QTest::newRow("same as the bundle") << "1.0.0" << false;
        QTest::newRow("older than the bundle") << "0.9.9" << false;
        QTest::newRow("not in a bundle: the built-in version counts") << "outside 0.2.0" << true;
        QTest::newRow("not in a bundle, not newer than built in") << "outside 0.1.0" << false;
        QTest::newRow("status 404") << "404" << false;
        QTest::newRow("not a JSON object") << "list" << false;
        QTest::newRow("unsigned manifest") << "unsigned" << false;
        QTest::newRow("archive over plain HTTP to another computer") << "http archive" << false;
        QTest::newRow("manifest past its size limit") << "huge" << false;
        QTest::newRow("redirect within the origin") << "same-origin redirect" << true;
        QTest::newRow("redirect to another origin") << "cross-origin redirect" << false;
        QTest::newRow("no answer in time") << "slow" << false;
        QTest::newRow("connection reset") << "reset" << false;
    }
    void checkOffersOnlyWhatItWouldInstall()
    {
        QFETCH(QString, situation);
        QFETCH(bool, offered);
        UpdateRig rig;
        // A second origin for the redirect case. It is created for each row, and the last line
        // requires that it was never contacted.
        FakeHttpServer elsewhere;
        if (situation.startsWith(u"outside ")) {
            // Outside a bundle there is no description to read a version from. The two rows place
            // the built-in version at 0.1.0 or above and below 0.2.0, so they have to move when it
            // does.
            rig.reconfigure([&](UpdateSettings& s) { s.executablePath = rig.dir.filePath("usr/bin/corvane"); });
            // "outside " has eight characters, so mid(8) turns "outside 0.2.0" into "0.2.0".
            rig.server.enqueue(manifest(offer(rig, situation.mid(8))));
        } else if (situation == u"404") {
            // The body is a valid offer, so the status alone has to rule it out.
            rig.server.enqueue(FakeResponse::json(404, offer(rig, "1.0.1")));
        } else if (situation == u"list") {
            // The same valid offer wrapped in an array: it still parses as JSON, but its top level
            // is a list.
            rig.server.enqueue(manifest("[" + offer(rig, "1.0.1") + "]"));
        } else if (situation == u"unsigned") {
            rig.server.enqueue(manifest(QByteArray(R"({"version": "1.0.1", "url": ")") + rig.archiveUrl().toUtf8() + "\"}"));
        } else if (situation == u"http archive") {
            rig.server.enqueue(manifest(offer(rig, "1.0.1", "http://updates.example.com/Corvane-1.0.1.zip")));
        } else if (situation == u"huge") {
            rig.reconfigure([](UpdateSettings& s) { s.maxManifestBytes = 4096; });
            QByteArray body = offer(rig, "1.0.1");
            // Position 1 is just after the opening brace, so the text remains valid JSON. The 5000
            // added characters alone exceed the limit of 4096.
            body.insert(1, "\"padding\": \"" + QByteArray(5000, 'x') + "\", ");
            rig.server.enqueue(manifest(body));
        } else if (situation == u"same-origin redirect") {
            // A Location without a host stays on the same server. Replies are used in the order
            // queued, so the manifest must come second.
            rig.server.enqueue(FakeResponse::withHeader(302, "", "Location", "/app/linux/moved.json"));
            rig.server.enqueue(manifest(offer(rig, "1.0.1")));
        } else if (situation == u"cross-origin redirect") {
            rig.server.enqueue(FakeResponse::withHeader(302, "", "Location", elsewhere.baseUrl().toUtf8() + "/latest.json"));
            // A good manifest is ready at the other origin, so following the redirect would
            // produce an offer and fail the test.
            elsewhere.enqueue(manifest(offer(rig, "1.0.1")));
        } else if (situation == u"slow") {
            rig.reconfigure([](UpdateSettings& s) { s.manifestTimeout = std::chrono::milliseconds(200); });
            FakeResponse late = manifest(offer(rig, "1.0.1"));
            // Far longer than the 200 ms allowed, so a slow machine cannot make the reply arrive
            // in time.
            late.delayMs = 30000;
            rig.server.enqueue(late);
        } else if (situation == u"reset") {
            rig.server.enqueue(FakeResponse::reset());
        } else {
            rig.server.enqueue(manifest(offer(rig, situation)));
        }
        // A refused or failed check does not throw. It ends with an empty result, so the rows can
        // be told apart only by whether there is a value.
        QCOMPARE(runUntilDone(rig.service->checkForUpdate()).has_value(), offered);
        QVERIFY(elsewhere.requests().isEmpty());
    }

    // The manifest's fields are signed: whoever serves it cannot change what the banner says or
    // where the archive comes from.
    void checkRefusesAManifestNotSignedAsServed_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reason");  // logged; empty when offered
        const QString tampered = QStringLiteral("Manifest non valido (firma non valida)");
        QTest::newRow("as signed") << "" << "";
        QTest::newRow("version changed") << "version" << tampered;
        QTest::newRow("url changed") << "url" << tampered;
        QTest::newRow("sha256 changed") << "sha256" << tampered;
        QTest::newRow("sizeBytes changed") << "sizeBytes" << tampered;
        QTest::newRow("mandatory set") << "mandatory" << tampered;
        QTest::newRow("notes changed") << "notes" << tampered;
        QTest::newRow("signed by another key") << "other key" << tampered;
        // This signature comes from the right key but covers the archive, not the manifest's
        // fields, so it does not serve as a manifest signature.
        QTest::newRow("signature of the archive in its place") << "archive signature" << tampered;
        QTest::newRow("signature missing") << "no signature" << "Manifest non firmato";
        // A signature that cannot be decoded is treated like a missing one, hence the same reason
        // as the row above.
        QTest::newRow("signature not base64") << "garbled" << "Manifest non firmato";
    }
    void checkRefusesAManifestNotSignedAsServed()
    {
        QFETCH(QString, change);
        QFETCH(QString, reason);
        UpdateRig rig;
        const QString zip = rig.zip("offer.zip", [&](auto& z) { addGoodBundle(z, "1.0.1"); });
        const auto seal = release::sealArchive(zip.toStdString(), rig.key.pair.secretKey);
        // Signed first and altered afterwards, so in the rows that change a field the signature
        // still belongs to the old values.
        QJsonObject json = manifestObject("1.0.1", rig.archiveUrl(), seal, rig.key.pair.secretKey, false, "Correzioni");
        if (change == u"version")
            json["version"] = "1.0.2";
        else if (change == u"url")
            json["url"] = rig.server.baseUrl() + "/elsewhere/Corvane-1.0.1.zip";
        else if (change == u"sha256")
            json["sha256"] = QString(64, u'a');
        else if (change == u"sizeBytes")
            json["sizeBytes"] = json["sizeBytes"].toInteger() + 1;
        else if (change == u"mandatory")
            json["mandatory"] = true;
        else if (change == u"notes")
            json["notes"] = "Aggiornamento obbligatorio: scaricalo da un altro sito";
        else if (change == u"other key")
            json = manifestObject("1.0.1", rig.archiveUrl(), seal, TestKey().pair.secretKey, false, "Correzioni");
        else if (change == u"archive signature")
            json["manifestSignature"] = json["signature"];
        else if (change == u"no signature")
            json.remove("manifestSignature");
        else if (change == u"garbled")
            json["manifestSignature"] = "not a signature";
        rig.server.enqueue(manifest(QJsonDocument(json).toJson()));
        // This is also an expectation: Qt Test fails the test if the announced warning does not
        // appear. It must be registered before the check runs, and it is what verifies the reason,
        // since the result is merely empty.
        if (!reason.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable("update check: no update offered: " + reason));
        const auto info = runUntilDone(rig.service->checkForUpdate());
        QCOMPARE(info.has_value(), reason.isEmpty());
        if (info)
            QCOMPARE(info->notes, QStringLiteral("Correzioni"));
    }

    void checkNeverSendsToAnUnsafeManifestAddress()
    {
        UpdateRig rig;
        rig.reconfigure([&](UpdateSettings& s) { s.manifestUrl = "http://updates.example.com/app/linux/latest.json"; });
        QVERIFY(!runUntilDone(rig.service->checkForUpdate()));
    }

    void installationRefusals_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < refusals().size(); ++i)
            QTest::newRow(refusals()[i].name) << i;
    }
    void installationRefusals()
    {
        QFETCH(int, index);
        const Refusal& refusal = refusals()[index];
        UpdateRig rig;
        // Taken before the setup. The comparison further down is by file name, so the case that
        // rewrites the installed description during its setup still passes.
        const QStringList installedBefore = filesUnder(rig.installed);
        const UpdateInfo info = refusal.setup(rig);

        const QString message = failureOf(rig.service->downloadAndInstall(info));
        QString expected = refusal.message;
        // The full message includes the path of the installed bundle, which differs for each rig,
        // so the expectation is completed here. Symbolic links are resolved, as in the path the
        // message shows.
        if (expected == u"Bundle non valido: …")
            expected = QStringLiteral("Bundle non valido: ") + QFileInfo(rig.installed).canonicalFilePath();
        QVERIFY2(matches(message, expected), qPrintable(message));

        // (The network layer may ask again after a connection that closed early.)
        QCOMPARE(!rig.server.requests().isEmpty(), refusal.fetchesArchive);
        // The application must be asked to end only after the script has started. Quitting on a
        // refusal would close it with nothing to bring it back.
        QCOMPARE(rig.quits, 0);
        // The installed application is untouched and no script was prepared.
        QCOMPARE(filesUnder(rig.installed), installedBefore);
        QVERIFY(!QFileInfo::exists(rig.installed + ".bak") && !QFileInfo::exists(rig.installed + ".new"));
        for (const QString& file : filesUnder(rig.dir.path()))
            QVERIFY2(!file.contains(u"evil"), qPrintable(file + " was written"));
        for (const QString& work : rig.workFolders()) {
            // A work folder may remain after a refusal, so its contents are examined and not its
            // existence. No refusal may leave a script in it.
            const QStringList left = filesUnder(QDir(rig.tempRoot).filePath(work));
            QVERIFY2(!left.contains("install.sh"), qPrintable(left.join(", ")));
            // A download or check that failed leaves no archive; a refused extraction no folder.
            if (message.startsWith(u"Download") || message.startsWith(u"Pacchetto"))
                QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
            if (message.startsWith(u"Estrazione fallita"))
                QVERIFY(!QFileInfo::exists(QDir(rig.tempRoot).filePath(work + "/extracted")));
        }
    }

    // Everything up to the script: the work folder holds the checked bundle and the script,
    // private to this user, and the application is asked to end. (The script itself runs in the
    // end-to-end test; here a shell that does nothing stands in for bash.)
    void aGoodArchiveEndsInTheScriptAndTheQuit()
    {
        UpdateRig rig;
        rig.reconfigure([](UpdateSettings& s) { s.scriptShell = QStringLiteral("/bin/true"); });
        const UpdateInfo info = rig.serve(rig.zip("a.zip", [](auto& zip) { addGoodBundle(zip, "1.0.1"); }));
        QCOMPARE(failureOf(rig.service->downloadAndInstall(info)), QStringLiteral("(no failure)"));
        // The quit is requested exactly once, because the script waits for the application to end
        // before it swaps the bundles.
        QCOMPARE(rig.quits, 1);
        QCOMPARE(rig.workFolders().size(), 1);
        const QString work = QDir(rig.tempRoot).filePath(rig.workFolders().first());
        // The unpacked bundle must still be there after the task ends, since the script takes it
        // from this folder.
        QCOMPARE(readAll(work + "/extracted/Corvane/corvane-bundle.json"), descriptionJson("1.0.1"));
        QVERIFY(QFileInfo(work + "/install.sh").isExecutable());
        // Keeps the read and write bits of group and others, and expects none of them to be set.
        QCOMPARE(QFileInfo(work).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup
                                                  | QFileDevice::WriteGroup),
                 QFileDevice::Permissions());
        // Nothing has been swapped at this point: the service prepares the new bundle, and
        // replacing the installed one is left to the script.
        QVERIFY(rig.installedVersion().contains("1.0.0"));
    }

    // "corvane --update" and the banner's button, or two processes: one installation at a time,
    // held from the download until this process ends and the script takes over.
    void aSecondInstallationIsRefusedWhileOneHoldsTheLock()
    {
        UpdateRig rig;
        rig.reconfigure([](UpdateSettings& s) { s.scriptShell = QStringLiteral("/bin/true"); });
        // The lock's path is derived from the bundle's path. Links are resolved so that the test
        // and the service arrive at the same lock file.
        const QString installed = QFileInfo(rig.installed).canonicalFilePath();
        const QStringList installedBefore = filesUnder(installed);
        const QString zip = rig.zip("a.zip", [](auto& zip) { addGoodBundle(zip, "1.0.1"); });
        {
            // Held until the end of this block. The destructor waits for the other process, so the
            // lock is free when the next installation starts.
            LockHolder other(update::InstallLock::pathFor(installed));
            QVERIFY(other.holding());
            QCOMPARE(failureOf(rig.service->downloadAndInstall(rig.serve(zip))),
                     QStringLiteral("Un altro aggiornamento è già in corso"));
            // The lock is taken before anything else happens: no request, no work folder and no
            // quit.
            QVERIFY(rig.server.requests().isEmpty());
            QCOMPARE(rig.quits, 0);
            QCOMPARE(filesUnder(installed), installedBefore);
            QVERIFY(!QFileInfo::exists(installed + ".bak") && !QFileInfo::exists(installed + ".new"));
            QVERIFY(rig.workFolders().isEmpty());
        }
        // Released, the same offer goes through; and that installation keeps the lock.
        QCOMPARE(failureOf(rig.service->downloadAndInstall(rig.serve(zip))), QStringLiteral("(no failure)"));
        QCOMPARE(rig.quits, 1);
        // The task has returned, but the lock is not released with it, so a second attempt is
        // refused even within the same process. Otherwise it could begin between the quit request
        // and the script.
        QCOMPARE(failureOf(rig.service->downloadAndInstall(rig.serve(zip))),
                 QStringLiteral("Un altro aggiornamento è già in corso"));
        QCOMPARE(rig.quits, 1);
        // The refused attempt created no work folder, so the one left belongs to the installation
        // that went through.
        QCOMPARE(rig.workFolders().size(), 1);
    }

    // The swap script itself, with a stand-in program: it takes the lock before touching
    // anything, refuses a parent folder others can write to, and cleans up its work folder.
    void theScriptSwapsOnlyUnderItsLockInAPrivateFolder_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("installedVersion");
        QTest::addColumn<QString>("logged");
        QTest::newRow("lock free") << "free" << 0 << "1.0.1" << "the new version is running; backup removed";
        QTest::newRow("lock held by another update") << "held" << 1 << "1.0.0" << "refused: another update holds";
        QTest::newRow("parent writable by others") << "open parent" << 1 << "1.0.0" << "is not a folder of this user's alone";
    }
    void theScriptSwapsOnlyUnderItsLockInAPrivateFolder()
    {
        QFETCH(QString, situation);
        QFETCH(int, exitCode);
        QFETCH(QString, installedVersion);
        QFETCH(QString, logged);
        UpdateRig rig;
        const QString installed = QFileInfo(rig.installed).canonicalFilePath();
        const QString parent = QFileInfo(installed).absolutePath();
        // Laid out as the service leaves it, with the new bundle under extracted and the script
        // beside it, because the script is later expected to remove this folder.
        const QString work = QDir(rig.tempRoot).filePath("corvane_update1");
        const QString newApp = work + "/extracted/Corvane";
        QVERIFY(writeFile(newApp + "/corvane-bundle.json", descriptionJson("1.0.1")));
        // Reports at once, as the real program does once its window is up, and keeps running.
        QVERIFY(writeFile(newApp + "/bin/corvane",
                          "#!/bin/sh\nprintf '1.0.1\\n%s\\n' $$ >\"$CORVANE_UPDATE_STARTED_MARKER\"\nexec sleep 600\n",
                          kExecutable));
        update::writeInstallScript(work + "/install.sh");

        std::optional<LockHolder> other;
        if (situation == u"held") {
            // Kept in a variable of the whole test, so the lock is still held while the script
            // runs.
            other.emplace(update::InstallLock::pathFor(installed));
            QVERIFY(other->holding());
        }
        // In Qt's flags this grants read, write and execute to the user, the group and everyone
        // else. 0x7700 further down takes the last two away again.
        if (situation == u"open parent")
            QVERIFY(QFile::setPermissions(parent, QFileDevice::Permissions(0x7777)));

        QProcess script;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CORVANE_UPDATE_EXIT_POLLS", "0");
        env.insert("CORVANE_UPDATE_LOCK_TIMEOUT", "0");
        env.insert("CORVANE_UPDATE_START_TIMEOUT", "60");
        script.setProcessEnvironment(env);
        // The program started by the script runs on after the script ends, and an inherited pipe
        // would stay open with it. The test reads the log file instead.
        script.setStandardOutputFile(QProcess::nullDevice());
        script.setStandardErrorFile(QProcess::nullDevice());
        // The application's process id: one that cannot exist.
        script.start("/bin/bash", {work + "/install.sh", "999999999", installed, newApp});
        QVERIFY(script.waitForFinished(120000));
        QCOMPARE(script.exitCode(), exitCode);

        // The quotes make the version match as a whole: "1.0.1" does not match a description that
        // says "1.0.10".
        QVERIFY(rig.installedVersion().contains("\"" + installedVersion + "\""));
        QVERIFY(!QFileInfo::exists(installed + ".bak") && !QFileInfo::exists(installed + ".new")
                && !QFileInfo::exists(installed + ".failed"));
        // Refused for its folder, it writes nothing there and keeps its log in the work folder.
        const QString log = situation == u"open parent" ? work + "/install.log" : parent + "/.Corvane.update.log";
        QVERIFY2(QString::fromUtf8(readAll(log)).contains(logged), readAll(log).constData());
        // The work folder is removed after a success and also after a refusal for the lock. It
        // stays only in the "open parent" row, where it holds the log.
        QCOMPARE(QFileInfo::exists(work), situation == u"open parent");
        QFile::setPermissions(parent, QFileDevice::Permissions(0x7700));
        if (situation == u"free") {
            // The process id in the log is the one way to reach the program the script started,
            // which would otherwise keep sleeping after the test.
            const QRegularExpression running(QStringLiteral("running: version 1.0.1 \\(pid (\\d+)\\)"));
            const auto match = running.match(QString::fromUtf8(readAll(log)));
            QVERIFY(match.hasMatch());
            // The version it started must not have inherited the lock: the next update needs it.
            const bool free = LockHolder(update::InstallLock::pathFor(installed)).holding();
            ::kill(pid_t(match.captured(1).toLongLong()), SIGTERM);
            // Checked only after the program has been told to end, because a failing QVERIFY
            // returns at once and would leave it running.
            QVERIFY(free);
        }
    }

    void aShellThatCannotStartIsAFailure()
    {
        UpdateRig rig;
        rig.reconfigure([&](UpdateSettings& s) { s.scriptShell = rig.dir.filePath("no-such-shell"); });
        const UpdateInfo info = rig.serve(rig.zip("a.zip", [](auto& zip) { addGoodBundle(zip, "1.0.1"); }));
        // The offer and the archive are good, so everything up to starting the shell succeeds.
        // Only the start of the message is compared.
        QVERIFY(failureOf(rig.service->downloadAndInstall(info)).startsWith("Impossibile avviare l'installazione: "));
        // The application stays open, since no script is there to swap the bundles and start it
        // again.
        QCOMPARE(rig.quits, 0);
    }
};

// No windows are needed here, so a core application is enough; it still provides the event loop
// for the network and the processes.
QTEST_GUILESS_MAIN(TestUpdateInstall)
#include "test_update_install.moc"
