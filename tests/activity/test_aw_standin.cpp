// The ActivityWatch stand-in answers as ActivityWatch does: the bucket list keyed by id, events
// newest first with "start", "end" and "limit" applied, its own insert endpoints, and a generated
// working day that looks like a real one.

#include "aw_standin.h"
#include "support/json.h"
#include "support/timestamp.h"

#include <QtTest>

using Json = nlohmann::ordered_json;
using corvane::Timestamp;

namespace {

QString text(const Json& value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
}

Timestamp timeOf(const Json& event)
{
    return Timestamp::parse(text(event.at("timestamp"))).value_or(Timestamp());
}

}  // namespace

class TestAwStandin : public QObject {
    Q_OBJECT
private slots:
    void generatedWorkingDay()
    {
        AwStandin standin(std::nullopt, {"--day", "2024-03-07", "--hostname", "ws-01", "--seed", "7"});
        QVERIFY(standin.ok());
        const auto [status, buckets] = standin.get("/api/0/buckets/");
        QCOMPARE(status, 200);
        QCOMPARE(buckets.size(), std::size_t(2));
        const Json& window = buckets.at("aw-watcher-window_ws-01");
        QCOMPARE(text(window.at("id")), "aw-watcher-window_ws-01");
        QCOMPARE(text(window.at("type")), "currentwindow");
        QCOMPARE(text(window.at("client")), "aw-watcher-window");
        QCOMPARE(text(window.at("hostname")), "ws-01");
        QVERIFY(Timestamp::parse(text(window.at("created"))));
        QCOMPARE(text(buckets.at("aw-watcher-afk_ws-01").at("type")), "afkstatus");

        const QDateTime dayStart(QDate(2024, 3, 7), QTime(8, 30), Qt::LocalTime);
        const Timestamp from = Timestamp::fromDateTime(dayStart), to = Timestamp::fromDateTime(dayStart.addSecs(9 * 3600 + 1800));
        const auto [windowStatus, windows] = standin.get("/api/0/buckets/aw-watcher-window_ws-01/events");
        QCOMPARE(windowStatus, 200);
        QVERIFY2(windows.size() > 40, qPrintable(QString::number(windows.size())));
        QSet<QString> apps;
        for (std::size_t i = 0; i < windows.size(); ++i) {
            const Json& e = windows[i];
            QVERIFY(e.at("id").is_number_integer());
            QVERIFY(e.at("duration").get<double>() > 0);
            QVERIFY(timeOf(e) >= from && timeOf(e) < to);
            QVERIFY(text(e.at("timestamp")).endsWith("+00:00"));
            if (i > 0)
                QVERIFY(timeOf(e) < timeOf(windows[i - 1]));  // newest first
            apps.insert(text(e.at("data").at("app")));
            QVERIFY(!text(e.at("data").at("title")).isEmpty());
        }
        QVERIFY(apps.size() >= 5);

        const auto [afkStatus, afk] = standin.get("/api/0/buckets/aw-watcher-afk_ws-01/events");
        QCOMPARE(afkStatus, 200);
        double longestBreak = 0;
        for (const Json& e : afk) {
            const QString state = text(e.at("data").at("status"));
            QVERIFY(state == u"afk" || state == u"not-afk");
            if (state == u"afk")
                longestBreak = std::max(longestBreak, e.at("duration").get<double>());
        }
        QVERIFY(longestBreak >= 50 * 60);  // lunch

        // The same seed gives the same day.
        AwStandin again(std::nullopt, {"--day", "2024-03-07", "--hostname", "ws-01", "--seed", "7"});
        QVERIFY(again.ok());
        QCOMPARE(text(again.get("/api/0/buckets/aw-watcher-window_ws-01/events").second), text(windows));
    }

    void queries_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("status");
        QTest::newRow("all, newest first") << "" << QStringList{"d", "c", "b", "a"} << 200;
        // "a" ended exactly there: a zero-length copy (see startCutsEvents).
        QTest::newRow("start is inclusive") << "?start=2024-03-07T09:00:10Z" << QStringList{"d", "c", "b", "a"} << 200;
        QTest::newRow("start with an offset") << "?start=2024-03-07T10:00:30%2B01:00" << QStringList{"d"} << 200;
        QTest::newRow("end by the event's end") << "?end=2024-03-07T09:00:30Z" << QStringList{"c", "b", "a"} << 200;
        QTest::newRow("limit keeps the newest") << "?limit=3&start=2024-03-07T09:00:00Z" << QStringList{"d", "c", "b"} << 200;
        QTest::newRow("limit 0") << "?limit=0" << QStringList{} << 200;
        QTest::newRow("bad start") << "?start=soon" << QStringList{} << 400;
        QTest::newRow("unknown bucket") << "@missing" << QStringList{} << 404;
    }
    void queries()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, titles);
        QFETCH(int, status);
        AwStandin standin;
        QVERIFY(standin.ok());
        QVERIFY(standin.createBucket("w", "currentwindow"));
        QVERIFY(!standin.createBucket("w", "currentwindow"));  // 304: exists
        // Inserted out of order, one of them with an offset.
        QCOMPARE(standin.insert("w", Json::array({
                     Json{{"timestamp", "2024-03-07T09:00:10Z"}, {"duration", 10}, {"data", {{"title", "b"}}}},
                     Json{{"timestamp", "2024-03-07T10:00:30+01:00"}, {"duration", 10}, {"data", {{"title", "d"}}}},
                     Json{{"timestamp", "2024-03-07T09:00:00Z"}, {"duration", 10}, {"data", {{"title", "a"}}}},
                 })),
                 200);
        QCOMPARE(standin.insert("w", Json{{"timestamp", "2024-03-07T09:00:20.5Z"}, {"duration", 5.25}, {"data", {{"title", "c"}}}}), 200);

        const QString path = query.startsWith(u'@') ? "/api/0/buckets/" + query.mid(1) + "/events" : "/api/0/buckets/w/events" + query;
        const auto [got, events] = standin.get(path);
        QCOMPARE(got, status);
        if (status != 200)
            return;
        QStringList seen;
        for (const Json& e : events)
            seen << text(e.at("data").at("title"));
        QCOMPARE(seen, titles);
        if (!events.empty() && titles.front() == u"d")
            QCOMPARE(text(events[0].at("timestamp")), "2024-03-07T09:00:30.000000+00:00");
    }

    // Asked from an instant, ActivityWatch answers with every event still running then: one that
    // began earlier comes back with the same id, starting at the instant and shortened; on a whole
    // second the one that ended exactly there comes back with zero length.
    void startCutsEvents_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("events");  // title, start and duration, newest first
        QTest::newRow("inside an event") << "2024-03-07T09:00:22Z"
                                         << QStringList{"d 09:00:30.000000 10", "c 09:00:22.000000 3.75"};
        QTest::newRow("inside, off a whole second") << "2024-03-07T09:00:15.5Z"
                                                    << QStringList{"d 09:00:30.000000 10", "c 09:00:20.500000 5.25",
                                                                   "b 09:00:15.500000 4.5"};
        QTest::newRow("whole second, one ended there") << "2024-03-07T09:00:20Z"
                                                       << QStringList{"d 09:00:30.000000 10", "c 09:00:20.500000 5.25",
                                                                      "b 09:00:20.000000 0"};
        QTest::newRow("off a whole second, one ended there") << "2024-03-07T09:00:25.75Z"
                                                             << QStringList{"d 09:00:30.000000 10"};
        QTest::newRow("in a gap") << "2024-03-07T09:00:27Z" << QStringList{"d 09:00:30.000000 10"};
        QTest::newRow("on the end of the last") << "2024-03-07T09:00:40Z" << QStringList{"d 09:00:40.000000 0"};
        QTest::newRow("after everything") << "2024-03-07T09:00:41Z" << QStringList{};
    }
    void startCutsEvents()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, events);
        AwStandin standin;
        QVERIFY(standin.ok());
        QVERIFY(standin.createBucket("w", "currentwindow"));
        const auto [inserted, stored] = standin.post("/api/0/buckets/w/events", Json::array({
            Json{{"timestamp", "2024-03-07T09:00:00Z"}, {"duration", 10}, {"data", {{"title", "a"}}}},
            Json{{"timestamp", "2024-03-07T09:00:10Z"}, {"duration", 10}, {"data", {{"title", "b"}}}},
            Json{{"timestamp", "2024-03-07T09:00:20.5Z"}, {"duration", 5.25}, {"data", {{"title", "c"}}}},
            Json{{"timestamp", "2024-03-07T09:00:30Z"}, {"duration", 10}, {"data", {{"title", "d"}}}},
        }));
        QCOMPARE(inserted, 200);
        QMap<QString, qint64> ids;
        for (const Json& e : stored)
            ids[text(e.at("data").at("title"))] = e.at("id").get<qint64>();

        const auto [status, got] = standin.get("/api/0/buckets/w/events?start=" + start);
        QCOMPARE(status, 200);
        QStringList seen;
        for (const Json& e : got) {
            const QString title = text(e.at("data").at("title"));
            QCOMPARE(e.at("id").get<qint64>(), ids.value(title));  // a cut event keeps its id
            seen << QStringLiteral("%1 %2 %3").arg(title, text(e.at("timestamp")).mid(11, 15)).arg(e.at("duration").get<double>());
        }
        QCOMPARE(seen, events);
    }

    void refusesWhatActivityWatchRefuses_data()
    {
        QTest::addColumn<QString>("bucket");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("unknown bucket") << "nope" << QByteArray(R"({"timestamp":"2024-03-07T09:00:00Z"})") << 404;
        QTest::newRow("bad timestamp") << "w" << QByteArray(R"({"timestamp":"yesterday"})") << 400;
        QTest::newRow("text duration") << "w" << QByteArray(R"({"timestamp":"2024-03-07T09:00:00Z","duration":"5"})") << 400;
        QTest::newRow("data not an object") << "w" << QByteArray(R"({"timestamp":"2024-03-07T09:00:00Z","data":[]})") << 400;
        QTest::newRow("one bad in a list") << "w" << QByteArray(R"([{"timestamp":"2024-03-07T09:00:00Z"},{"timestamp":"x"}])") << 400;
        QTest::newRow("not an object") << "w" << QByteArray(R"("event")") << 400;
    }
    void refusesWhatActivityWatchRefuses()
    {
        QFETCH(QString, bucket);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        AwStandin standin;
        QVERIFY(standin.ok());
        QVERIFY(standin.createBucket("w", "currentwindow"));
        QCOMPARE(standin.insert(bucket, Json::parse(body.toStdString())), status);
        QCOMPARE(standin.get("/api/0/buckets/w/events").second.size(), std::size_t(0));  // nothing half-stored
    }
};

QTEST_MAIN(TestAwStandin)
#include "test_aw_standin.moc"
