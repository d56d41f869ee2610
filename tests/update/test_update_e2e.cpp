// The whole self-update with real processes: bundle 1.0.0, made from this build's own program and
// App library, is installed in a temporary home; a local server offers 1.0.1, signed with the
// build's development key. `corvane --update` checks, downloads, checks the archive, starts the
// install script and exits; the script swaps the bundles and starts 1.0.1, which reports its
// version once its window is up, and the backup goes. A 1.0.1 that exits at once, or never
// reports, is replaced by the backup and 1.0.0 runs again.

#include "bundle_fixture.h"
#include "fake_http_server.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace corvane::testing;

namespace {

constexpr int kStartDeadlineMs = 150000;  // a bound for hangs on a busy machine, not a timing check

// Runs a helper program to its end; its output goes to the test's log on failure.
bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s %s failed:\n%s", qPrintable(program), qPrintable(arguments.join(' ')),
                 process.readAll().constData());
        return false;
    }
    return true;
}

bool copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    return run("cp", {"-a", from, to});
}

QString description(const QString& bundle)
{
    return QString::fromUtf8(readAll(bundle + "/corvane-bundle.json"));
}

}  // namespace

class TestUpdateEndToEnd : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString installedSource;  // bundle 1.0.0
    QMap<QString, QString> archives;  // 1.0.1 variant -> zip
    QList<qint64> started;  // applications left running by a test, ended in cleanup

    QString tool() const { return QStringLiteral(CORVANE_UPDATE_TOOL); }

    // 1.0.1 with its program replaced by `program` (empty: the real one), zipped.
    bool makeVariant(const QString& name, const QByteArray& program)
    {
        const QString folder = dir.filePath("v101-" + name);
        if (!copyTree(dir.filePath("v101/Corvane"), folder + "/Corvane"))
            return false;
        // The real program stays beside the stand-in, so the archive keeps a bundle's size (the
        // updater refuses one too small to be a bundle) and only the start fails.
        if (!program.isEmpty() && (!QFile::rename(folder + "/Corvane/bin/corvane", folder + "/Corvane/bin/corvane-real") ||
                                   !writeFile(folder + "/Corvane/bin/corvane", program, kExecutable)))
            return false;
        archives[name] = folder + "/Corvane-1.0.1.zip";
        return run(tool(), {"pack", "--from", folder + "/Corvane", "--out", archives[name]});
    }

    QByteArray manifestFor(const QString& zip, const QString& url)
    {
        const QString out = dir.filePath("latest.json");
        QFile::remove(out);
        if (!run(tool(), {"manifest", "--development", "--key", QStringLiteral(CORVANE_DEV_KEY), "--archive", zip, "--version", "1.0.1",
                          "--url", url, "--notes", "Correzioni", "--out", out}))
            return {};
        return readAll(out);
    }

    // The log the install script keeps beside the bundle once it has finished.
    static QString installLog(const QString& installed)
    {
        return QString::fromUtf8(readAll(QFileInfo(installed).absolutePath() + "/.Corvane.update.log"));
    }

    // The version the install script saw report last, and its process id.
    static std::optional<std::pair<QString, qint64>> reported(const QString& log)
    {
        static const QRegularExpression running(QStringLiteral("running: version (\\S+) \\(pid (\\d+)\\)"));
        std::optional<std::pair<QString, qint64>> last;
        for (auto it = running.globalMatch(log); it.hasNext();) {
            const auto match = it.next();
            last = std::make_pair(match.captured(1), match.captured(2).toLongLong());
        }
        return last;
    }

private slots:
    void initTestCase()
    {
        if (QByteArray(CORVANE_RELEASE_KEY).size() > 0)
            QSKIP("this build has a release key compiled in; its secret key is not here to sign with");
        QVERIFY(dir.isValid());
        const QString makeBundle = QStringLiteral(CORVANE_SOURCE_DIR "/tools/update/make-bundle.sh");
        const QString build = QStringLiteral(CORVANE_BUILD_DIR);
        QVERIFY(run(makeBundle, {"--build", build, "--version", "1.0.0", "--out", dir.filePath("v100")}));
        QVERIFY(run(makeBundle, {"--build", build, "--version", "1.0.1", "--out", dir.filePath("v101")}));
        installedSource = dir.filePath("v100/Corvane");
        QCOMPARE(description(installedSource), QStringLiteral("{\n  \"name\": \"Corvane\",\n  \"version\": \"1.0.0\"\n}\n"));
        QVERIFY(QFileInfo(installedSource + "/bin/corvane").isExecutable());
        QVERIFY(makeVariant("starts", {}));
        QVERIFY(makeVariant("exits at once", "#!/bin/sh\nexit 1\n"));
        QVERIFY(makeVariant("never reports", "#!/bin/sh\nexec sleep 600\n"));
    }

    void cleanup()
    {
        for (qint64 pid : std::as_const(started))
            ::kill(pid_t(pid), SIGTERM);
        started.clear();
    }

    void updateSwapsTheBundles_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("running");  // the version that runs in the end
        QTest::addColumn<QString>("startTimeout");  // seconds the script gives the new version
        QTest::newRow("1.0.1 starts") << "starts" << "1.0.1" << "120";
        QTest::newRow("1.0.1 exits at once: back to 1.0.0") << "exits at once" << "1.0.0" << "120";
        QTest::newRow("1.0.1 never reports: back to 1.0.0") << "never reports" << "1.0.0" << "3";
    }
    void updateSwapsTheBundles()
    {
        QFETCH(QString, variant);
        QFETCH(QString, running);
        QFETCH(QString, startTimeout);
        const QString root = dir.filePath("run-" + variant);
        const QString home = root + "/home";
        const QString tempRoot = root + "/tmp";
        const QString installed = home + "/.local/opt/Corvane";
        QVERIFY(copyTree(installedSource, installed));
        QDir().mkpath(tempRoot);
        QDir().mkpath(root + "/runtime");
        QFile::setPermissions(root + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        FakeHttpServer server;
        server.setDefault(FakeResponse::json(404, "{}"));
        const QString url = server.baseUrl() + "/app/linux/Corvane-1.0.1.zip";
        const QByteArray manifest = manifestFor(archives[variant], url);
        QVERIFY(!manifest.isEmpty());
        server.enqueue(FakeResponse::json(200, manifest));
        server.enqueue(FakeResponse::withHeader(200, readAll(archives[variant]), "Content-Type", "application/zip"));

        QProcess client;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("TMPDIR", tempRoot);
        env.insert("XDG_RUNTIME_DIR", root + "/runtime");
        env.insert("CORVANE_CONFIG_DIR", root + "/config");
        env.insert("CORVANE_API_BASE_URL", "http://127.0.0.1:9");
        env.insert("CORVANE_UPDATE_MANIFEST_URL", server.baseUrl() + "/app/linux/latest.json");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("CORVANE_UPDATE_START_TIMEOUT", startTimeout);
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        client.setProcessEnvironment(env);
        client.setProcessChannelMode(QProcess::ForwardedChannels);
        client.start(installed + "/bin/corvane", {"--update"});
        QVERIFY(client.waitForStarted());

        // The client fetches both files from this process's server, so the loop has to turn.
        QTRY_VERIFY_WITH_TIMEOUT(client.state() == QProcess::NotRunning, kStartDeadlineMs);
        QCOMPARE(client.exitStatus(), QProcess::NormalExit);
        QCOMPARE(client.exitCode(), 0);
        QCOMPARE(server.requests().size(), 2);
        QCOMPARE(server.requests().at(1).path, QByteArray("/app/linux/Corvane-1.0.1.zip"));

        // The script ends by dropping the backup (or putting it back), keeps its log beside the
        // bundle and removes its work folder.
        QTRY_VERIFY_WITH_TIMEOUT(installLog(installed).contains(running == u"1.0.1" ? "backup removed"
                                                                                    : "previous version restored"),
                                 kStartDeadlineMs);
        const QString log = installLog(installed);
        const auto marker = reported(log);
        QVERIFY2(marker, qPrintable(log));
        started << marker->second;
        QCOMPARE(marker->first, running);
        QVERIFY2(::kill(pid_t(marker->second), 0) == 0, "the reported version is running");
        QTRY_VERIFY2_WITH_TIMEOUT(QDir(tempRoot).entryList({"corvane_update*"}, QDir::Dirs).isEmpty(), qPrintable(log),
                                  kStartDeadlineMs);
        QVERIFY(description(installed).contains("\"version\": \"" + running + "\""));
        const QStringList beside =
            QDir(home + "/.local/opt").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        QCOMPARE(beside, (QStringList{".Corvane.update-lock", ".Corvane.update.log", "Corvane"}));
    }
};

QTEST_GUILESS_MAIN(TestUpdateEndToEnd)
#include "test_update_e2e.moc"
