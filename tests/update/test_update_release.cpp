// The release side: the signing tool run as a process, its manifests read and checked by the
// client's own code, and the development key kept out of releases by the tool and ./dev.

#include "bundle_fixture.h"
#include "update/package_verifier.h"
#include "update/update_info.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;
using namespace corvane::testing;

namespace {

// The defaults stand for a process that did not end normally: -1 passes neither a check for 0 nor
// one for 2, and the empty text fails the tests that look for a message.
struct Run {
    int exitCode = -1;
    QString errors;
};

// Blocks until the program ends and keeps its exit code and error output; standard output is not
// looked at.
Run run(const QString& program, const QStringList& arguments, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    // A program that asks for input gets end of file at once instead of waiting for the time
    // limit.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // waitForFinished also returns false when the program could not be started or ran past two
    // minutes; a crash shows only in exitStatus.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

Run tool(const QStringList& arguments)
{
    return run(QStringLiteral(CORVANE_UPDATE_TOOL), arguments);
}

// Derives the public key from the secret key file, so the tests need no second file and always
// check against the key the tool really used.
QByteArray publicKeyOf(const QString& keyFile)
{
    return bytesOf(release::publicKeyOf(release::readSecretKey(keyFile.toStdString())));
}

}  // namespace

class TestUpdateRelease : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Written once by initTestCase and then only read, so the manifestSigning rows can share it.
    QString archive;

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        archive = dir.filePath("Corvane-1.0.1.zip");
        release::ZipWriter zip(archive.toStdString());
        addGoodBundle(zip, "1.0.1");
        zip.close();
    }

    // What the tool signs with which key, and whether the client takes the manifest it wrote.
    void manifestSigning_data()
    {
        QTest::addColumn<bool>("developmentKey");
        QTest::addColumn<bool>("developmentFlag");
        QTest::addColumn<bool>("written");
        QTest::newRow("release key") << false << false << true;
        QTest::newRow("development key without --development") << true << false << false;
        QTest::newRow("development key for a test") << true << true << true;
    }
    void manifestSigning()
    {
        QFETCH(bool, developmentKey);
        QFETCH(bool, developmentFlag);
        QFETCH(bool, written);
        // One folder per row, named after its tag, so no row meets another's key. The dev test
        // below repeats the path of the "release key" row, so renaming that tag means changing it
        // there too.
        const QString key = dir.filePath(QStringLiteral("keys-%1/update.key").arg(QTest::currentDataTag()));
        QStringList keygen{"keygen", "--key", key};
        if (developmentKey)
            keygen << "--development";
        QCOMPARE(tool(keygen).exitCode, 0);

        const QString out = dir.filePath(QStringLiteral("latest-%1.json").arg(QTest::currentDataTag()));
        // The accent and the line break in the notes must survive the command line, the JSON and
        // the signed text.
        QStringList arguments{"manifest", "--key", key, "--archive", archive, "--version", "1.0.1", "--url",
                              "https://updates.example.com/Corvane-1.0.1.zip", "--notes", "Novità\nseconda riga",
                              "--mandatory", "--out", out};
        if (developmentFlag)
            arguments << "--development";
        const Run signing = tool(arguments);
        QCOMPARE(signing.exitCode == 0, written);
        // A refusal must leave no manifest behind, not just return an error code.
        QCOMPARE(QFileInfo::exists(out), written);
        if (!written) {
            QVERIFY2(signing.errors.contains("throw-away development key"), qPrintable(signing.errors));
            return;
        }
        const auto info = readManifest(readAll(out));
        QVERIFY(info);
        QCOMPARE(info->notes, QStringLiteral("Novità\nseconda riga"));
        QVERIFY(info->mandatory);
        QCOMPARE(failureOf([&] { update::verifyManifest(*info, publicKeyOf(key)); }), QStringLiteral("(no failure)"));
        QCOMPARE(failureOf([&] { update::verifyPackage(archive, info->sha256, info->signature, publicKeyOf(key)); }),
                 QStringLiteral("(no failure)"));
        // The same manifest under a key that did not sign it must fail; otherwise the two checks
        // above would also pass if nothing were verified.
        QCOMPARE(failureOf([&] { update::verifyManifest(*info, TestKey().publicKey()); }),
                 QStringLiteral("Manifest non valido (firma non valida)"));
    }

    // A build folder's key from before keys were marked becomes a marked one, and stays the same key.
    void keygenMarksAnExistingDevelopmentKey()
    {
        const QString key = dir.filePath("old/update.key");
        // The key is written here directly and not by keygen, so its folder has to exist first.
        QDir().mkpath(dir.filePath("old"));
        release::writeSecretKey(key.toStdString(), release::generateKeyPair().secretKey);
        // Taken before keygen runs; the comparison at the end shows that the key was marked in
        // place and not generated anew.
        const QByteArray before = publicKeyOf(key);
        QVERIFY(!release::isDevelopmentKey(key.toStdString()));
        QCOMPARE(tool({"keygen", "--development", "--key", key}).exitCode, 0);
        QVERIFY(release::isDevelopmentKey(key.toStdString()));
        QCOMPARE(publicKeyOf(key), before);
    }

    // ./dev makes neither a bundle nor a release for a build that trusts its development key:
    // it stops before building anything.
    void devRefusesToReleaseWithoutAReleaseKey_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("bundle") << QStringList{"bundle", "1.0.1"};
        // This row names a key file on the command line and must be refused all the same.
        QTest::newRow("release") << QStringList{"release", "1.0.1", "--key", dir.filePath("keys-release key/update.key"),
                                                "--base-url", "https://updates.example.com"};
    }
    void devRefusesToReleaseWithoutAReleaseKey()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir checkout;
        QVERIFY(QFile::copy(QStringLiteral(CORVANE_SOURCE_DIR "/dev"), checkout.filePath("dev")));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A key set in the environment of whoever runs the tests would otherwise reach the script
        // and change the outcome.
        env.remove("CORVANE_UPDATE_PUBLIC_KEY");
        const Run dev = run("/bin/bash", QStringList{checkout.filePath("dev")} + arguments, env);
        QCOMPARE(dev.exitCode, 2);
        // The text ties exit code 2 to the absent release key, not to some other error of the
        // script.
        QVERIFY2(dev.errors.contains("no release key"), qPrintable(dev.errors));
        // The folder started with nothing but the script, so any further entry, hidden ones
        // included, would mean that work began before the refusal.
        QCOMPARE(QDir(checkout.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"dev"});
    }
};

QTEST_GUILESS_MAIN(TestUpdateRelease)
#include "test_update_release.moc"
