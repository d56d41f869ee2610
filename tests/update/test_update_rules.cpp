// The updater's pure rules and bundle steps: version numbers, reading the manifest, where the
// installed bundle is, which folder of an archive is the new bundle and whether it is complete.

#include "bundle_fixture.h"
#include "update/bundle_layout.h"
#include "update/update_info.h"
#include "update/version_rules.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;
using namespace corvane::testing;

namespace {

// 64 hex digits, so 32 bytes. They must stay lowercase: the read digest is compared through
// toHex(), which writes lowercase.
constexpr char kSha[] = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
// 64 equal bytes in base64. They have the length of a signature but sign nothing, which is enough
// here because reading a manifest only checks the form.
const QString kSignature = QString::fromLatin1(QByteArray(64, '\x07').toBase64());

// Puts the members into a JSON object as plain text, so a row can give a member the wrong type or
// leave it out.
QByteArray manifest(const QString& members)
{
    return QStringLiteral("{%1}").arg(members).toUtf8();
}

// Adds a well-formed digest and signature in front of the given members. The text passed in must
// not be empty or start with a comma, or the result is not JSON.
QString signedMembers(const QString& more)
{
    // One arg() call with three values fills all places in a single pass, so a percent sign and
    // digit inside a value would not be replaced again.
    return QStringLiteral("\"sha256\": \"%1\", \"signature\": \"%2\", %3").arg(QLatin1String(kSha), kSignature, more);
}

}  // namespace

class TestUpdateRules : public QObject {
    Q_OBJECT

private slots:
    void versionParts_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QList<qint64>>("parts");
        QTest::newRow("plain") << "1.10.0" << QList<qint64>{1, 10, 0};
        QTest::newRow("suffix cut") << "1.2.3-beta" << QList<qint64>{1, 2, 3};
        // Digits are read from the start of each piece: "rc1" starts with a letter and gives 0,
        // while "3-beta" in the row above gives 3.
        QTest::newRow("leading letters read as 0") << "rc1.2.3" << QList<qint64>{0, 2, 3};
        QTest::newRow("empty pieces") << "1..3" << QList<qint64>{1, 0, 3};
        // Empty text still gives one part, not an empty list.
        QTest::newRow("empty text") << "" << QList<qint64>{0};
        // A plain integer conversion would accept both signs and give 5 and -1.
        QTest::newRow("sign is not a digit") << "+5.-1" << QList<qint64>{0, 0};
        // The first piece has 20 digits and the largest signed 64-bit number has 19; it becomes 0
        // and the parts after it are still read.
        QTest::newRow("too large for 64 bits") << "99999999999999999999.1" << QList<qint64>{0, 1};
        // The fourth part is kept here; it is compareVersions that leaves it out, as its own row
        // shows.
        QTest::newRow("four parts") << "1.2.3.9" << QList<qint64>{1, 2, 3, 9};
    }
    void versionParts()
    {
        QFETCH(QString, version);
        QFETCH(QList<qint64>, parts);
        QCOMPARE(update::versionParts(version), parts);
    }

    void compareVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        // Parts compare as numbers: 10 is more than 9, while as text "1.10.0" would sort before
        // "1.9.7".
        QTest::newRow("1.10.0 newer than 1.9.7") << "1.10.0" << "1.9.7" << 1;
        // A part that one side lacks counts as 0, so 2.0 is compared as 2.0.0.
        QTest::newRow("2.0 equals 2.0.0") << "2.0" << "2.0.0" << 0;
        QTest::newRow("1.2.3-beta equals 1.2.3") << "1.2.3-beta" << "1.2.3" << 0;
        QTest::newRow("fourth part ignored") << "1.2.3.9" << "1.2.3" << 0;
        QTest::newRow("rc1.2.3 reads as 0.2.3") << "rc1.2.3" << "0.2.3" << 0;
        QTest::newRow("same version") << "1.4.0" << "1.4.0" << 0;
        QTest::newRow("patch newer") << "1.4.1" << "1.4.0" << 1;
        QTest::newRow("minor newer, shorter") << "1.5" << "1.4.0" << 1;
        QTest::newRow("older") << "1.3.9" << "1.4.0" << -1;
        QTest::newRow("major decides first") << "2.0.0" << "1.99.99" << 1;
    }
    void compareVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        const qint64 result = update::compareVersions(a, b);
        // Only the sign counts, so compareVersions may return any positive or negative number,
        // such as a difference of two parts.
        QCOMPARE(result > 0 ? 1 : result < 0 ? -1 : 0, sign);
    }

    // Where offered is false the test stops after checking that, so the last three columns of such
    // a row are only placeholders.
    void readManifest_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("mandatory");
        QTest::addColumn<qint64>("sizeBytes");
        QTest::addColumn<QString>("notes");
        // Holds neither digest nor signature, so the rows further down can leave out or spoil just
        // one of them. The test expects exactly this version and url from each accepted row.
        const QString base = QStringLiteral("\"version\": \"1.4.1\", \"url\": \"https://h/a.zip\"");
        QTest::newRow("complete") << manifest(signedMembers(base + ", \"notes\": \"Fix\", \"mandatory\": true, \"sizeBytes\": 1234"))
                                  << true << true << qint64(1234) << "Fix";
        // Only the JSON value true makes an update mandatory; text or a number counts as false
        // without rejecting the manifest.
        QTest::newRow("mandatory as text is not mandatory")
            << manifest(signedMembers(base + ", \"mandatory\": \"true\"")) << true << false << qint64(0) << "";
        QTest::newRow("mandatory 1 is not mandatory")
            << manifest(signedMembers(base + ", \"mandatory\": 1")) << true << false << qint64(0) << "";
        // A size that is absent, null or 0 reads as 0 and the update is still offered.
        QTest::newRow("sizeBytes missing") << manifest(signedMembers(base)) << true << false << qint64(0) << "";
        QTest::newRow("sizeBytes null") << manifest(signedMembers(base + ", \"sizeBytes\": null")) << true << false
                                        << qint64(0) << "";
        QTest::newRow("sizeBytes 0") << manifest(signedMembers(base + ", \"sizeBytes\": 0")) << true << false << qint64(0)
                                     << "";
        QTest::newRow("sizeBytes cut to an integer")
            << manifest(signedMembers(base + ", \"sizeBytes\": 1500.9")) << true << false << qint64(1500) << "";
        // A size of the wrong type rejects the whole manifest, unlike mandatory, where a wrong
        // type only reads as false.
        QTest::newRow("sizeBytes as text: nothing")
            << manifest(signedMembers(base + ", \"sizeBytes\": \"12\"")) << false << false << qint64(0) << "";
        // 1e300 is a valid JSON number but far above the 64-bit limit of about 9.2e18, so it has
        // to be caught before the conversion to an integer.
        QTest::newRow("sizeBytes past 64 bits: nothing")
            << manifest(signedMembers(base + ", \"sizeBytes\": 1e300")) << false << false << qint64(0) << "";
        QTest::newRow("notes null are empty") << manifest(signedMembers(base + ", \"notes\": null")) << true << false
                                              << qint64(0) << "";
        QTest::newRow("version missing") << manifest(signedMembers("\"url\": \"https://h/a.zip\"")) << false << false
                                         << qint64(0) << "";
        QTest::newRow("version empty") << manifest(signedMembers("\"version\": \"\", \"url\": \"https://h/a.zip\""))
                                       << false << false << qint64(0) << "";
        QTest::newRow("version a number") << manifest(signedMembers("\"version\": 2, \"url\": \"https://h/a.zip\""))
                                          << false << false << qint64(0) << "";
        QTest::newRow("url missing") << manifest(signedMembers("\"version\": \"1.4.1\"")) << false << false << qint64(0)
                                     << "";
        // Built without signedMembers, which would add the member this row leaves out.
        QTest::newRow("no signature") << manifest(base + QStringLiteral(", \"sha256\": \"%1\"").arg(QLatin1String(kSha)))
                                      << false << false << qint64(0) << "";
        QTest::newRow("no sha256") << manifest(base + QStringLiteral(", \"signature\": \"%1\"").arg(kSignature)) << false
                                   << false << qint64(0) << "";
        // 64 characters, the right length for a digest, so only the check for hex digits can
        // reject it.
        QTest::newRow("sha256 not hex")
            << manifest(base + QStringLiteral(", \"sha256\": \"%1\", \"signature\": \"%2\"").arg(QString(64, u'z'), kSignature))
            << false << false << qint64(0) << "";
        // "AAAA" is valid base64 but decodes to 3 bytes instead of 64.
        QTest::newRow("signature of the wrong length")
            << manifest(base + QStringLiteral(", \"sha256\": \"%1\", \"signature\": \"AAAA\"").arg(QLatin1String(kSha)))
            << false << false << qint64(0) << "";
        // Valid JSON whose top level is not an object.
        QTest::newRow("a list") << QByteArray("[1, 2]") << false << false << qint64(0) << "";
        QTest::newRow("not JSON") << QByteArray("<html>") << false << false << qint64(0) << "";
        QTest::newRow("empty body") << QByteArray() << false << false << qint64(0) << "";
    }
    void readManifest()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, offered);
        QFETCH(bool, mandatory);
        QFETCH(qint64, sizeBytes);
        QFETCH(QString, notes);
        // The namespace is needed because inside the class the plain name means this test method.
        const std::optional<UpdateInfo> info = corvane::readManifest(body);
        QCOMPARE(info.has_value(), offered);
        if (!info)
            return;
        QCOMPARE(info->version, QStringLiteral("1.4.1"));
        QCOMPARE(info->url, QStringLiteral("https://h/a.zip"));
        QCOMPARE(info->mandatory, mandatory);
        QCOMPARE(info->sizeBytes, sizeBytes);
        QCOMPARE(info->notes, notes);
        // The manifest carries the digest as hex and UpdateInfo as raw bytes, so it is turned back
        // into hex for the comparison.
        QCOMPARE(info->sha256.toHex(), QByteArray(kSha));
        QCOMPARE(info->signature, QByteArray(64, '\x07'));
    }

    // The client rebuilds the text the release tool signed; any difference is a manifest no
    // client accepts. Values that could run into the next field must not.
    void manifestSignedTextMatchesTheReleaseTool_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<bool>("mandatory");
        QTest::addColumn<qint64>("sizeBytes");
        QTest::newRow("plain") << "Correzioni" << false << qint64(123456);
        QTest::newRow("mandatory, no size") << "" << true << qint64(0);
        // 22 characters but 28 bytes in UTF-8, so the two sides would differ if one counted
        // characters and the other bytes.
        QTest::newRow("accents and symbols") << QStringLiteral("Novità: più veloce € ✓") << false << qint64(1);
        // The notes contain line breaks and text shaped like other fields; both sides must still
        // produce the same bytes.
        QTest::newRow("notes that look like fields") << "x\nmandatory=4:true\nnotes=0:" << false << qint64(9);
    }
    // Fills both structures with the same values and compares the two texts byte for byte. A field
    // added to the signed text has to be added on both sides and here.
    void manifestSignedTextMatchesTheReleaseTool()
    {
        QFETCH(QString, notes);
        QFETCH(bool, mandatory);
        QFETCH(qint64, sizeBytes);
        UpdateInfo info;
        info.version = QStringLiteral("1.4.1");
        info.url = QStringLiteral("https://h/a.zip");
        // The client holds the digest as raw bytes and the tool as hex text; the signed text must
        // come out the same from both.
        info.sha256 = QByteArray::fromHex(kSha);
        info.sizeBytes = sizeBytes;
        info.mandatory = mandatory;
        info.notes = notes;
        // The values are matched by position, so their order must follow the declaration of
        // ManifestFields.
        const release::ManifestFields fields{"1.4.1", "https://h/a.zip", kSha, sizeBytes, mandatory, notes.toStdString()};
        QCOMPARE(manifestSignedText(info), QByteArray::fromStdString(release::manifestSignedText(fields)));
    }

    void readManifestKeepsTheManifestSignature()
    {
        // Bytes of 5 instead of the 7 used for the archive's signature, so mixing up the two
        // members would show.
        const QString good = QString::fromLatin1(QByteArray(64, '\x05').toBase64());
        const auto info = corvane::readManifest(manifest(signedMembers(
            QStringLiteral("\"version\": \"1.4.1\", \"url\": \"https://h/a.zip\", \"manifestSignature\": \"%1\"").arg(good))));
        QVERIFY(info);
        QCOMPARE(info->manifestSignature, QByteArray(64, '\x05'));
        // Unsigned manifests still read, so the check can log why it offers nothing.
        const auto unsignedInfo = corvane::readManifest(
            manifest(signedMembers("\"version\": \"1.4.1\", \"url\": \"https://h/a.zip\", \"manifestSignature\": \"AAAA\"")));
        QVERIFY(unsignedInfo);
        // The 3 bytes of "AAAA" are dropped and the field stays empty, whereas the same text as
        // "signature" rejects the whole manifest.
        QVERIFY(unsignedInfo->manifestSignature.isEmpty());
    }

    // Where the running program's bundle is, as the installation sees it.
    void installedAppPath_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("outcome");  // "bundle", or the start of the failure
        QTest::newRow("inside a bundle") << "bundle" << "bundle";
        QTest::newRow("started through a link to the bundle") << "linked" << "bundle";
        QTest::newRow("a build folder") << "build" << "Percorso installazione non riconosciuto";
        QTest::newRow("a package's bin without description") << "package" << "Percorso installazione non riconosciuto";
        QTest::newRow("description of another program") << "foreign" << "Bundle non valido: ";
        QTest::newRow("unreadable description") << "broken" << "Bundle non valido: ";
    }
    // Each row starts from a good installed bundle under opt. The rows then start the program from
    // elsewhere or overwrite the bundle's description.
    void installedAppPath()
    {
        QFETCH(QString, layout);
        QFETCH(QString, outcome);
        QTemporaryDir dir;
        // The temporary folder may itself be reached through a link. With the resolved path the
        // expected bundle can be compared as text with what installedAppPath returns.
        const QString root = QFileInfo(dir.path()).canonicalFilePath();
        QString executable = makeInstalledBundle(root + "/opt", "1.0.0");
        const QString bundle = root + "/opt/Corvane";
        if (layout == u"linked") {
            QVERIFY(QFile::link(bundle, root + "/Corvane-link"));
            // The expected result stays the real folder under opt, so the link has to be resolved
            // and not returned.
            executable = root + "/Corvane-link/bin/corvane";
        } else if (layout == u"build") {
            // The good bundle under opt still exists in this row and the next, but the program
            // lies outside it and so must not be matched to it.
            executable = root + "/build/host/corvane";
            writeFile(executable, "x", kExecutable);
        } else if (layout == u"package") {
            executable = root + "/usr/bin/corvane";
            writeFile(executable, "x", kExecutable);
        } else if (layout == u"foreign") {
            writeFile(bundle + "/corvane-bundle.json", descriptionJson("1.0.0", "Other"));
        } else if (layout == u"broken") {
            // JSON cut off after the key, so it cannot be parsed.
            writeFile(bundle + "/corvane-bundle.json", "{\"name\": ");
        }
        // If the call throws, the comparison inside is never reached and failureOf returns the
        // message; otherwise the path is checked here and the text is "(no failure)".
        const QString failure = failureOf([&] { QCOMPARE(update::installedAppPath(executable), bundle); });
        if (outcome == u"bundle")
            QCOMPARE(failure, QStringLiteral("(no failure)"));
        else
            QVERIFY2(failure.startsWith(outcome), qPrintable(failure));
        // This message ends with the bundle's path, so here the whole text is compared and not
        // only its start.
        if (outcome == u"Bundle non valido: ")
            QCOMPARE(failure, outcome + bundle);
    }

    void suspiciousBundlePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("suspicious");
        // A bundle needs a parent folder other than the root: /Corvane has none, /opt/Corvane has
        // /opt.
        QTest::newRow("directly under the root") << "/Corvane" << true;
        QTest::newRow("the root") << "/" << true;
        QTest::newRow("two levels") << "/opt/Corvane" << false;
        QTest::newRow("in a home") << "/home/anna/.local/opt/Corvane" << false;
    }
    void suspiciousBundlePath()
    {
        QFETCH(QString, path);
        QFETCH(bool, suspicious);
        QCOMPARE(update::isSuspiciousBundlePath(path), suspicious);
    }

    void runningVersionComesFromTheBundle()
    {
        QTemporaryDir dir;
        // The version in the bundle's description wins over the fallback passed as second
        // argument.
        QCOMPARE(update::runningVersion(makeInstalledBundle(dir.path(), "1.4.2"), "0.1.0"), QStringLiteral("1.4.2"));
        // This path lies in no bundle, and no file exists there either; the fallback comes back
        // instead of a failure.
        QCOMPARE(update::runningVersion(dir.path() + "/build/host/corvane", "0.1.0"), QStringLiteral("0.1.0"));
    }

    // Which top-level folder of an unpacked archive is the new bundle.
    void findApp_data()
    {
        QTest::addColumn<QStringList>("entries");  // folders ending in "/", files otherwise
        QTest::addColumn<QString>("found");  // the folder's name, or empty for the failure
        QTest::newRow("the bundle") << QStringList{"Corvane/bin/", "Corvane/corvane-bundle.json"} << "Corvane";
        // The folder's name does not matter, and a bin folder alone is enough to recognise it.
        QTest::newRow("another name") << QStringList{"Corvane-1.0.1/bin/"} << "Corvane-1.0.1";
        // B is created first but A is taken, so the order is by name and not by creation. A has
        // only the description, which is enough as well.
        QTest::newRow("first by name") << QStringList{"B/bin/", "A/corvane-bundle.json"} << "A";
        QTest::newRow("a plain folder is not a bundle") << QStringList{"docs/readme.txt", "Corvane/bin/"} << "Corvane";
        // Skipped by name although it has both marks of a bundle.
        QTest::newRow("__MACOSX is never taken") << QStringList{"__MACOSX/bin/", "__MACOSX/corvane-bundle.json"} << "";
        // Only the top level is searched; the bundle one level further down is not found.
        QTest::newRow("only inside a subfolder") << QStringList{"release/Corvane/bin/", "release/Corvane/corvane-bundle.json"}
                                                 << "";
        // The right names, but as files at the top level; the marks only count inside a folder.
        QTest::newRow("files only") << QStringList{"corvane-bundle.json", "bin"} << "";
        QTest::newRow("empty") << QStringList{} << "";
    }
    void findApp()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, found);
        QTemporaryDir dir;
        for (const QString& entry : entries) {
            if (entry.endsWith(u'/'))
                QDir().mkpath(dir.filePath(entry));
            else
                writeFile(dir.filePath(entry), "x");
        }
        // In a failure row findApp should throw before the comparison. If it returned a folder
        // after all, the comparison and the check below would both fail.
        const QString failure = failureOf([&] { QCOMPARE(update::findApp(dir.path()), dir.filePath(found)); });
        QCOMPARE(failure, found.isEmpty() ? QStringLiteral("App non trovata nel pacchetto") : QStringLiteral("(no failure)"));
    }

    void validateBundle_data()
    {
        // Three forms of entry: a "/" at the end makes a folder, " x" an executable file, anything
        // else a plain file.
        QTest::addColumn<QStringList>("entries");  // "x" suffix: executable file
        QTest::addColumn<QString>("failure");
        const QString ok = QStringLiteral("(no failure)");
        // The message speaks of Info.plist, but what the rows expecting it lack is
        // corvane-bundle.json as a file. The texts are compared in full, so they must match the
        // updater's letter for letter.
        const QString noDescription = QStringLiteral("Bundle incompleto (manca Info.plist)");
        const QString noProgram = QStringLiteral("Bundle incompleto (manca l'eseguibile)");
        QTest::newRow("complete") << QStringList{"corvane-bundle.json", "bin/corvane x"} << ok;
        QTest::newRow("no description") << QStringList{"bin/corvane x"} << noDescription;
        // The name exists but is a folder, so a check for mere existence would not be enough.
        QTest::newRow("description is a folder") << QStringList{"corvane-bundle.json/", "bin/corvane x"} << noDescription;
        QTest::newRow("no bin folder") << QStringList{"corvane-bundle.json"} << noProgram;
        QTest::newRow("empty bin folder") << QStringList{"corvane-bundle.json", "bin/"} << noProgram;
        QTest::newRow("bin without the program") << QStringList{"corvane-bundle.json", "bin/other x"} << noProgram;
        // The program is there without permission to run and gives the same message as an absent
        // one.
        QTest::newRow("program not executable") << QStringList{"corvane-bundle.json", "bin/corvane"} << noProgram;
    }
    void validateBundle()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, failure);
        QTemporaryDir dir;
        for (const QString& entry : entries) {
            // The branches go from the special endings to the plain case; " x" is cut off before
            // writing, so "bin/corvane x" becomes the file bin/corvane.
            if (entry.endsWith(u'/'))
                QDir().mkpath(dir.filePath(entry));
            else if (entry.endsWith(QLatin1String(" x")))
                writeFile(dir.filePath(entry.chopped(2)), "#!/bin/sh\n", kExecutable);
            else
                writeFile(dir.filePath(entry), descriptionJson("1.0.1"));
        }
        // Only the message is compared: validateBundle reports a problem by throwing and a
        // complete bundle by returning.
        QCOMPARE(failureOf([&] { update::validateBundle(dir.path()); }), failure);
    }
};

// Runs the tests with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestUpdateRules)
#include "test_update_rules.moc"
