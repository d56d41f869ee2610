// The privacy list: how its file is read, and what a pass uploads with it in place.

#include "activity/privacy_filter.h"
#include "aw_standin.h"
#include "sync_rig.h"

#include <QDir>
#include <QtTest>

using namespace corvane;
using namespace activity_test;

namespace {

const QString kWindow = QStringLiteral("aw-watcher-window_test-host");

// A window bucket whose newest event is KeePassXC's.
Json dayWithSecrets()
{
    const Json events = Json::array({
        awEvent("2024-03-07T09:00:00.000000+00:00", 60, windowData("Code", "api_client.cpp - corvane")),
        awEvent("2024-03-07T09:01:00.000000+00:00", 30, windowData("thunderbird", "Re: Offerta riservata")),
        awEvent("2024-03-07T09:01:30.000000+00:00", 20, windowData("firefox", "Ticket #142")),
        awEvent("2024-03-07T09:02:00.000000+00:00", 10, windowData("KeePassXC", "Corvane.kdbx")),
    });
    return Json{{"buckets", {{toStd(kWindow), {{"type", "currentwindow"}, {"client", "aw"}, {"hostname", "h"}, {"events", events}}}}}};
}

}  // namespace

class TestPrivacyFilter : public QObject {
    Q_OBJECT
private slots:
    void fileText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");  // "" when it reads
        QTest::addColumn<QStringList>("excluded");  // checked when it reads
        QTest::addColumn<QStringList>("redacted");
        QTest::newRow("both lists") << QByteArray(R"({"excludedApps":["KeePassXC"],"redactTitleApps":["Thunderbird","Signal"]})")
                                    << "" << QStringList{"keepassxc", "KEEPASSXC", " KeePassXC "} << QStringList{"thunderbird", "signal"};
        QTest::newRow("one list") << QByteArray(R"({"redactTitleApps":["Slack"]})") << "" << QStringList{} << QStringList{"slack"};
        QTest::newRow("empty object") << QByteArray("{}") << "" << QStringList{} << QStringList{};
        QTest::newRow("empty file") << QByteArray(" \n") << "" << QStringList{} << QStringList{};
        QTest::newRow("accents fold") << QByteArray(R"({"excludedApps":["Äpfel"]})") << "" << QStringList{"äpfel"} << QStringList{};
        QTest::newRow("misspelt key") << QByteArray(R"({"excludeApps":["KeePassXC"]})")
                                      << R"(unknown key "excludeApps" (expected excludedApps, redactTitleApps))" << QStringList{} << QStringList{};
        QTest::newRow("not a list") << QByteArray(R"({"excludedApps":"KeePassXC"})")
                                    << "excludedApps: expected a list of application names, got a string" << QStringList{} << QStringList{};
        QTest::newRow("not texts") << QByteArray(R"({"redactTitleApps":["a",3]})")
                                   << "redactTitleApps: expected application names as texts, got an integer" << QStringList{} << QStringList{};
        QTest::newRow("a list") << QByteArray(R"(["KeePassXC"])") << "expected an object, got a list" << QStringList{} << QStringList{};
        QTest::newRow("not JSON") << QByteArray("excludedApps = KeePassXC") << "*" << QStringList{} << QStringList{};
    }
    void fileText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        QFETCH(QStringList, excluded);
        QFETCH(QStringList, redacted);
        try {
            const PrivacyFilter filter = PrivacyFilter::fromJson(text);
            QVERIFY2(error.isEmpty(), "should have been refused");
            for (const QString& app : excluded)
                QVERIFY2(filter.excludes(app), qPrintable(app));
            for (const QString& app : redacted)
                QVERIFY2(filter.redactsTitle(app) && !filter.excludes(app), qPrintable(app));
            QVERIFY(!filter.excludes(QStringLiteral("Code")) && !filter.redactsTitle(QStringLiteral("Code")));
        } catch (const std::runtime_error& e) {
            QVERIFY2(!error.isEmpty(), e.what());
            if (error != u"*")
                QCOMPARE(QString::fromUtf8(e.what()), error);
        }
    }

    // Excluded applications never leave the machine, redacted ones go without their title, and
    // the mark still moves past them.
    void passUploadsWhatTheListAllows()
    {
        AwStandin standin(dayWithSecrets());
        QVERIFY(standin.ok());
        SyncRig rig(standin.baseUrl());
        QVERIFY(rig.writePrivacyList(R"({"excludedApps":["keepassxc"],"redactTitleApps":["THUNDERBIRD"]})"));

        QCOMPARE(rig.pass(), (ActivitySyncResult{true, 3, std::nullopt}));
        const std::vector<Json> records = rig.uploadedRecords();
        QCOMPARE(records.size(), std::size_t(3));
        QCOMPARE(str(records[0].at("app")), "firefox");
        QCOMPARE(str(records[0].at("title")), "Ticket #142");
        QCOMPARE(str(records[1]), str(Json::parse(R"({"bucket":"window","app":"thunderbird","title":null,
            "startedAt":"2024-03-07T09:01:00.000Z","endedAt":"2024-03-07T09:01:30.000Z","durationSec":30})")));
        QCOMPARE(str(records[2].at("title")), "api_client.cpp - corvane");
        for (const RecordedRequest& r : rig.api.server.requests())
            QVERIFY(!r.body.contains("KeePassXC") && !r.body.contains("Corvane.kdbx") && !r.body.contains("riservata"));
        QCOMPARE(*rig.mark(kWindow), QString("2024-03-07T09:02:00.000Z"));
    }

    void onlyExcludedEventsSendNothingButMoveTheMark()
    {
        AwStandin standin(dayWithSecrets());
        QVERIFY(standin.ok());
        SyncRig rig(standin.baseUrl());
        QVERIFY(rig.writePrivacyList(R"({"excludedApps":["Code","thunderbird","firefox","KeePassXC"]})"));
        QCOMPARE(rig.pass(), (ActivitySyncResult{true, 0, std::nullopt}));
        QCOMPARE(rig.api.server.requests().size(), 0);
        QCOMPARE(*rig.mark(kWindow), QString("2024-03-07T09:02:00.000Z"));
    }

    // A list that cannot be read fails the pass before anything goes up: better nothing than all.
    void unusableListUploadsNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("malformed") << "malformed" << "unknown key \"apps\" (expected excludedApps, redactTitleApps)";
        QTest::newRow("a folder") << "folder" << "*";
        QTest::newRow("too large") << "large" << "larger than 1048576 bytes";
        // A link whose target is gone is a list the user meant to have, not an absent one.
        QTest::newRow("dangling link") << "dangling" << "*";
        QTest::newRow("link to itself") << "loop" << "*";
        QTest::newRow("under a file, not a folder") << "under-file" << "*";
    }
    void unusableListUploadsNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        AwStandin standin(dayWithSecrets());
        QVERIFY(standin.ok());
        SyncRig rig(standin.baseUrl());
        if (kind == u"malformed")
            QVERIFY(rig.writePrivacyList(R"({"apps":["KeePassXC"]})"));
        else if (kind == u"folder")
            QVERIFY(QDir().mkpath(rig.privacyPath));
        else if (kind == u"dangling")
            QVERIFY(QFile::link(rig.privacyPath + QStringLiteral(".gone"), rig.privacyPath));
        else if (kind == u"loop")
            QVERIFY(QFile::link(rig.privacyPath, rig.privacyPath));
        else if (kind == u"under-file") {
            QVERIFY(rig.writePrivacyList("{}"));
            rig.privacyPath += QStringLiteral("/activity-privacy.json");
        } else
            QVERIFY(rig.writePrivacyList("{\"excludedApps\":[]}" + QByteArray(PrivacyFilter::kMaxFileBytes, ' ')));

        const ActivitySyncResult result = rig.pass();
        QVERIFY(result.available);
        QCOMPARE(result.uploaded, 0);
        const QString prefix = QStringLiteral("Privacy list %1 not usable: ").arg(rig.privacyPath);
        QVERIFY2(result.error && result.error->startsWith(prefix), qPrintable(result.error.value_or("none")));
        if (reason != u"*")
            QCOMPARE(result.error->mid(prefix.size()), reason);
        QCOMPARE(rig.api.server.requests().size(), 0);
        QVERIFY(!rig.mark(kWindow));
    }

    // Only nothing at all at the path means "no list"; a link to a real list is followed.
    void absentAndLinkedLists()
    {
        SyncRig rig;
        QVERIFY(PrivacyFilter::load(rig.privacyPath).isEmpty());
        const QString target = rig.api.dir.filePath(QStringLiteral("shared-privacy.json"));
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(R"({"excludedApps":["Signal"]})") > 0);
        file.close();
        QVERIFY(QFile::link(target, rig.privacyPath));
        QVERIFY(PrivacyFilter::load(rig.privacyPath).excludes(QStringLiteral("signal")));
    }

    void listSurvivesSignOut()
    {
        SyncRig rig;
        QVERIFY(rig.writePrivacyList(R"({"excludedApps":["KeePassXC"]})"));
        runUntilDone(rig.api.storage.clear());
        QVERIFY(PrivacyFilter::load(rig.privacyPath).excludes(QStringLiteral("KeePassXC")));
    }
};

QTEST_MAIN(TestPrivacyFilter)
#include "test_privacy_filter.moc"
