#include "net/sse_reader.h"

#include <QtTest>

using namespace corvane;

using Events = std::vector<SseEvent>;
Q_DECLARE_METATYPE(Events)

namespace {

// Feeds `bytes` in pieces cut at `cuts` (ascending offsets) and collects the events.
Events feedInPieces(const QByteArray& bytes, const std::vector<qsizetype>& cuts)
{
    SseReader reader;
    Events all;
    qsizetype from = 0;
    for (qsizetype cut : cuts) {
        for (auto& e : reader.feed(bytes.mid(from, cut - from)))
            all.push_back(e);
        from = cut;
    }
    for (auto& e : reader.feed(bytes.mid(from)))
        all.push_back(e);
    return all;
}

QString describe(const Events& events)
{
    QStringList out;
    for (const auto& e : events)
        out << e.name + "=" + e.data;
    return out.join(" | ");
}

}  // namespace

class TestSseReader : public QObject {
    Q_OBJECT
private slots:
    void streams_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Events>("events");
        QTest::addColumn<bool>("malformed");
        const QByteArray euro = "\xe2\x82\xac";  // one character, three bytes

        QTest::newRow("lf") << QByteArray("event: ready\ndata: {\"now\":\"t1\"}\n\n")
                            << Events{{"ready", "{\"now\":\"t1\"}"}} << false;
        QTest::newRow("crlf") << QByteArray("event: ready\r\ndata: x\r\n\r\n") << Events{{"ready", "x"}} << false;
        QTest::newRow("cr") << QByteArray("event: ready\rdata: x\r\r") << Events{{"ready", "x"}} << false;
        QTest::newRow("no name is message") << QByteArray("data: hello\n\n") << Events{{"message", "hello"}} << false;
        QTest::newRow("two events in one piece")
            << QByteArray("data: a\n\nevent: cursor\ndata: b\n\n") << Events{{"message", "a"}, {"cursor", "b"}} << false;
        QTest::newRow("two data lines joined") << QByteArray("data: {\ndata: }\n\n") << Events{{"message", "{\n}"}} << false;
        QTest::newRow("one leading space removed")
            << QByteArray("data:  two\ndata:none\n\n") << Events{{"message", "two\nnone"}} << false;
        QTest::newRow("comments ignored") << QByteArray(": keep-alive\n:\ndata: x\n\n") << Events{{"message", "x"}} << false;
        QTest::newRow("unknown fields ignored")
            << QByteArray("id: 7\nretry: 100\nfoo\ndata: x\n\n") << Events{{"message", "x"}} << false;
        QTest::newRow("event without data not dispatched")
            << QByteArray("event: ready\n\ndata: y\n\n") << Events{{"message", "y"}} << false;
        QTest::newRow("blank data not dispatched") << QByteArray("data:   \n\n") << Events{} << false;
        QTest::newRow("name resets after dispatch")
            << QByteArray("event: cursor\ndata: a\n\ndata: b\n\n") << Events{{"cursor", "a"}, {"message", "b"}} << false;
        QTest::newRow("name trimmed") << QByteArray("event:   ready  \ndata: x\n\n") << Events{{"ready", "x"}} << false;
        QTest::newRow("pending data at end dropped") << QByteArray("data: a\n\ndata: b\n") << Events{{"message", "a"}} << false;
        QTest::newRow("unterminated line dropped") << QByteArray("data: a\n\ndata: b") << Events{{"message", "a"}} << false;
        QTest::newRow("multibyte text")
            << QByteArray("data: costo " + euro + " 5\n\n") << Events{{"message", QString::fromUtf8("costo € 5")}} << false;
        QTest::newRow("malformed utf8") << QByteArray("data: \xff\xfe\n\n") << Events{} << true;
        QTest::newRow("overlong encoding") << QByteArray("data: \xc0\xaf\n\n") << Events{} << true;
        QTest::newRow("truncated multibyte") << QByteArray("data: \xe2\x82\n\n") << Events{} << true;
        QTest::newRow("empty stream") << QByteArray() << Events{} << false;
    }

    void streams()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Events, events);
        QFETCH(bool, malformed);
        // Whole, then cut once at every offset, then cut at every pair of offsets.
        std::vector<std::vector<qsizetype>> cutSets{{}};
        for (qsizetype i = 1; i < bytes.size(); ++i) {
            cutSets.push_back({i});
            for (qsizetype j = i + 1; j < bytes.size(); ++j)
                cutSets.push_back({i, j});
        }
        for (const auto& cuts : cutSets) {
            QString where;
            for (auto c : cuts)
                where += QString::number(c) + " ";
            try {
                const Events got = feedInPieces(bytes, cuts);
                QVERIFY2(!malformed, qPrintable("no error with cuts " + where));
                QVERIFY2(got == events, qPrintable("cuts " + where + ": " + describe(got) + " != " + describe(events)));
            } catch (const SseDecodeError&) {
                QVERIFY2(malformed, qPrintable("unexpected error with cuts " + where));
            }
        }
    }

    void limitsBoundWhatIsHeld_data()
    {
        QTest::addColumn<QByteArray>("start");  // sent once
        QTest::addColumn<QByteArray>("piece");  // then repeated until the reader refuses
        QTest::addColumn<QString>("error");
        QTest::newRow("line without end") << QByteArray("data: ") << QByteArray(4096, 'x') << "line longer than";
        QTest::newRow("event without blank line")
            << QByteArray("event: comment\n") << QByteArray("data: " + QByteArray(4000, 'y') + "\n") << "event larger than";
        QTest::newRow("one big piece") << QByteArray() << QByteArray(1024 * 1024, 'z') << "line longer than";
    }
    void limitsBoundWhatIsHeld()
    {
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, piece);
        QFETCH(QString, error);
        const SseReader::Limits limits;
        SseReader reader;
        QVERIFY(reader.feed(start).empty());
        for (int i = 0; i < 1000; ++i) {
            try {
                QVERIFY(reader.feed(piece).empty());
            } catch (const SseLimitError& e) {
                QVERIFY2(QString::fromUtf8(e.what()).contains(error), e.what());
                QVERIFY(reader.bufferedBytes() <= limits.maxEventBytes);
                return;
            }
            QVERIFY(reader.bufferedBytes() <= limits.maxLineBytes + limits.maxEventBytes);
        }
        QFAIL("the reader kept accepting");
    }

    void eventsUpToTheLimitsPass()
    {
        const SseReader::Limits limits;
        SseReader reader;
        const QByteArray line = "data: " + QByteArray(limits.maxLineBytes - 7, 'a') + "\n";  // 7: "data: " and "\n"
        QByteArray event;
        while (event.size() + line.size() <= limits.maxEventBytes)
            event += line;
        const auto events = reader.feed(event + "\n");
        QCOMPARE(events.size(), std::size_t(1));
        QCOMPARE(reader.bufferedBytes(), qsizetype(0));
    }

    void crlfSplitAcrossPiecesIsOneLineEnd()
    {
        SseReader reader;
        QVERIFY(reader.feed("data: a\r").empty());
        QVERIFY(reader.feed("\n").empty());  // the "\n" belongs to the "\r": no empty line yet
        QCOMPARE(reader.feed("\r\n").size(), std::size_t(1));
    }

    void eventsArriveAsSoonAsTheirBlankLineDoes()
    {
        SseReader reader;
        QVERIFY(reader.feed("event: ready\ndata: {}\n").empty());
        QCOMPARE(reader.feed("\n"), (Events{{"ready", "{}"}}));
    }
};

QTEST_GUILESS_MAIN(TestSseReader)
#include "test_sse_reader.moc"
