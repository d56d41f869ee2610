/*
 * Checks parsing, writing, zone conversion, formatting and relative wording of Timestamp. Most
 * tests parse a text and compare what the value writes back, so parse and toIso are checked
 * against each other as well as against fixed texts. A value remembers whether it shows UTC or
 * local fields, while equality looks only at the instant. Tests that cross between local time and
 * UTC take their expectation from QDateTime, and the fixed texts elsewhere don't depend on the
 * machine's zone.
 */
#include "support/timestamp.h"

#include <QtTest>

using namespace corvane;

// Runs under several TZ settings (see CMakeLists): expectations about local time are computed
// through QDateTime, never hard-coded to one zone.
class TestTimestamp : public QObject {
    Q_OBJECT
private slots:
    // `written` is the one form toIso produces: three fraction digits, or six when the
    // microseconds below the millisecond aren't zero. `utc` is true for a text with Z or an offset
    // and false for one without.
    void roundTrips_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("utc");
        QTest::newRow("local midnight") << "2024-03-07T00:00:00.000" << "2024-03-07T00:00:00.000" << false;
        QTest::newRow("utc micros") << "2024-03-07T10:15:30.123456Z" << "2024-03-07T10:15:30.123456Z" << true;
        QTest::newRow("utc millis") << "2024-03-07T10:15:30.123Z" << "2024-03-07T10:15:30.123Z" << true;
        QTest::newRow("zero micros dropped") << "2024-03-07T10:15:30.123000Z" << "2024-03-07T10:15:30.123Z" << true;
        QTest::newRow("no fraction") << "2024-03-07T10:15:30Z" << "2024-03-07T10:15:30.000Z" << true;
        QTest::newRow("short fraction") << "2024-03-07T10:15:30.1Z" << "2024-03-07T10:15:30.100Z" << true;
        // Digits past the sixth are cut, not rounded: .1234567 becomes .123456, where rounding
        // would give .123457.
        QTest::newRow("long fraction cut") << "2024-03-07T10:15:30.1234567Z" << "2024-03-07T10:15:30.123456Z" << true;
        QTest::newRow("lower z") << "2024-03-07T10:15:30.5z" << "2024-03-07T10:15:30.500Z" << true;
        // The offset is applied and then forgotten: 10:15 at +02:00 is kept as 08:15 UTC, and the
        // original +02:00 isn't written back.
        QTest::newRow("plus offset") << "2024-03-07T10:15:30.123+02:00" << "2024-03-07T08:15:30.123Z" << true;
        QTest::newRow("minus offset compact") << "2024-03-07T10:15:30-0500" << "2024-03-07T15:15:30.000Z" << true;
        QTest::newRow("hour offset") << "2024-03-07T10:15:30+01" << "2024-03-07T09:15:30.000Z" << true;
        QTest::newRow("offset crosses day") << "2024-03-07T23:30:00-01:00" << "2024-03-08T00:30:00.000Z" << true;
        QTest::newRow("offset crosses year") << "2024-01-01T00:30:00+01:00" << "2023-12-31T23:30:00.000Z" << true;
        // A date alone means midnight on the local clock, not midnight UTC.
        QTest::newRow("date only is local") << "2024-03-07" << "2024-03-07T00:00:00.000" << false;
        QTest::newRow("space separator") << "2024-03-07 10:15:30" << "2024-03-07T10:15:30.000" << false;
        QTest::newRow("minutes only") << "2024-03-07T10:15" << "2024-03-07T10:15:00.000" << false;
        QTest::newRow("local micros") << "2024-03-07T10:15:30.000001" << "2024-03-07T10:15:30.000001" << false;
        // One microsecond before the epoch, so a count from 1970 is -1 here. Division that rounds
        // towards zero would turn it into a time in 1970; the fields need rounding down.
        QTest::newRow("before epoch") << "1969-12-31T23:59:59.999999Z" << "1969-12-31T23:59:59.999999Z" << true;
        QTest::newRow("leap day") << "2024-02-29T12:00:00Z" << "2024-02-29T12:00:00.000Z" << true;
        QTest::newRow("surrounding spaces") << " 2024-03-07T10:15:30Z " << "2024-03-07T10:15:30.000Z" << true;
    }
    void roundTrips()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QFETCH(bool, utc);
        const auto t = Timestamp::parse(text);
        QVERIFY2(t, qPrintable(text));
        QCOMPARE(t->isUtc(), utc);
        QCOMPARE(t->toIso(), written);
        // Parsing the written form must give the same instant again, which guards the microseconds
        // that a millisecond form would lose.
        QCOMPARE(Timestamp::parse(t->toIso()), t);
    }

    void rejects_data()
    {
        QTest::addColumn<QString>("text");
        // Out-of-range fields aren't carried over into the next unit: 30 February and 29 February
        // 2023 fail, and so does 24:00:00. A zone needs a time before it, a dot needs a digit
        // after it, and a space before Z fails although spaces around the whole text are accepted.
        // Each text doubles as its row name.
        for (const char* bad : {"", "yesterday", "2024-13-01", "2024-00-10", "2024-02-30T00:00:00Z", "2023-02-29",
                                "2024-03-07T25:00:00", "2024-03-07T24:00:00", "2024-03-07T10:60", "2024-03-07T10:15:61",
                                "2024-03-07T10:15:30+25:00", "2024-03-07T10:15:30+02:61", "07/03/2024", "2024-03-07Z",
                                "2024-3-7", "2024-03-07T10:15:30.Z", "2024-03-07T10:15:30 Z"})
            QTest::newRow(bad) << QString::fromLatin1(bad);
    }
    void rejects()
    {
        QFETCH(QString, text);
        QVERIFY(!Timestamp::parse(text));
    }

    void localTextsMeanLocalWallClock()
    {
        const auto t = Timestamp::parse(u"2024-07-01T09:30:00.250");
        QVERIFY(t);
        // A July date, so zones with summer time use their summer offset here, while the March
        // texts may fall under the winter one.
        const QDateTime expected(QDate(2024, 7, 1), QTime(9, 30, 0, 250), Qt::LocalTime);
        QCOMPARE(t->millis(), expected.toMSecsSinceEpoch());
        // The same instant written as UTC, and back.
        const Timestamp utc = t->toUtc();
        // Qt's ISODateWithMs writes three digits and a Z for a UTC value. That matches toIso
        // because 250 ms leaves no microseconds to write.
        QCOMPARE(utc.toIso(), expected.toUTC().toString(Qt::ISODateWithMs));
        QCOMPARE(utc.toLocal().toIso(), QString("2024-07-01T09:30:00.250"));
    }

    void utcToLocalFollowsTheZone()
    {
        const auto t = Timestamp::parse(u"2024-03-07T23:30:00Z");
        // At 23:30 UTC a zone one hour ahead already shows 00:30 on 8 March, so the date has to
        // move along with the hour. The C locale keeps the expected month name in English.
        const QDateTime local = QDateTime(QDate(2024, 3, 7), QTime(23, 30), Qt::UTC).toLocalTime();
        QCOMPARE(t->toLocal().format(u"dd MMM yyyy, HH:mm"), QLocale::c().toString(local, "dd MMM yyyy, HH:mm"));
    }

    void equalityIsTheInstant()
    {
        QCOMPARE(Timestamp::parse(u"2024-03-07T10:00:00+02:00"), Timestamp::parse(u"2024-03-07T08:00:00Z"));
        // The two differ by a single microsecond, so an ordering by milliseconds would call them
        // equal.
        QVERIFY(*Timestamp::parse(u"2024-03-07T08:00:00Z") < *Timestamp::parse(u"2024-03-07T08:00:00.000001Z"));
    }

    // A doubled letter pads to two digits and a single one doesn't. Quoted text is copied as it
    // stands, and two quotes in a row give one quote, inside a quoted part or outside it.
    void formats_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("long") << "dd MMM yyyy, HH:mm" << "07 Mar 2024, 09:05";
        QTest::newRow("short") << "dd MMM, HH:mm" << "07 Mar, 09:05";
        QTest::newRow("unpadded") << "d/M/yyyy" << "7/3/2024";
        QTest::newRow("two-digit year") << "dd.MM.yy" << "07.03.24";
        QTest::newRow("seconds") << "H:mm:ss" << "9:05:04";
        QTest::newRow("quoted literal") << "'at' HH:mm 'o''clock'" << "at 09:05 o'clock";
        QTest::newRow("escaped quote") << "HH''mm" << "09'05";
    }
    void formats()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        // The value is UTC and is formatted without toLocal, so 09:05:04 is expected under every
        // TZ setting.
        QCOMPARE(Timestamp::parse(u"2024-03-07T09:05:04Z")->format(pattern), expected);
    }

    void dateHelpers()
    {
        const Timestamp t = *Timestamp::parse(u"2024-05-01T00:00:00Z");
        // The flag pads day and month: 1/5/2024 without it, 01/05/2024 with it.
        QCOMPARE(t.dayMonthYear(false), QString("1/5/2024"));
        QCOMPARE(t.dayMonthYear(true), QString("01/05/2024"));
        QCOMPARE(t.dayMonthNameYear(), QString("1 May 2024"));
        QCOMPARE(t.yearMonthDay(), QString("2024-05-01"));
        // A text with a zone shows its UTC fields, one without its local fields.
        QCOMPARE(Timestamp::parse(u"2024-05-01T23:30:00")->dayMonthYear(false), QString("1/5/2024"));
    }

    void monthsAreEnglish()
    {
        QStringList names;
        for (int m = 1; m <= 12; ++m)
            names << Timestamp::fromUtcFields({2024, m, 1, 12, 0, 0, 0}).format(u"MMM");
        QCOMPARE(names.join(' '), QString("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec"));
    }

    // The rows sit on both sides of the limits: 44 s is still a moment and 45 s a minute, 44 min
    // still counts minutes and 45 min is about an hour. Larger units are cut down: 1000 days are
    // about 2.7 years and read "2 years ago".
    void relative_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("words");
        // Being qint64, these make products such as 5 * min match the column's type; QtTest
        // doesn't convert an int for a qint64 column.
        const qint64 min = 60, hour = 3600, day = 86400;
        QTest::newRow("future") << qint64(-30) << "a moment ago";
        QTest::newRow("now") << qint64(0) << "a moment ago";
        QTest::newRow("44 s") << qint64(44) << "a moment ago";
        QTest::newRow("45 s") << qint64(45) << "a minute ago";
        QTest::newRow("89 s") << qint64(89) << "a minute ago";
        QTest::newRow("5 min") << 5 * min << "5 minutes ago";
        QTest::newRow("44 min") << 44 * min << "44 minutes ago";
        QTest::newRow("45 min") << 45 * min << "about an hour ago";
        QTest::newRow("3 h") << 3 * hour << "3 hours ago";
        QTest::newRow("30 h") << 30 * hour << "a day ago";
        QTest::newRow("5 d") << 5 * day << "5 days ago";
        QTest::newRow("40 d") << 40 * day << "about a month ago";
        QTest::newRow("100 d") << 100 * day << "3 months ago";
        QTest::newRow("400 d") << 400 * day << "about a year ago";
        QTest::newRow("1000 d") << 1000 * day << "2 years ago";
    }
    void relative()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, words);
        const Timestamp now = *Timestamp::parse(u"2024-03-07T12:00:00Z");
        // A fixed `now` keeps the limits exact however slowly the test runs. For the future row,
        // -30 becomes +30 seconds, a time after `now`.
        QCOMPARE(relativeTime(now.addMicros(-secondsAgo * 1'000'000), now), words);
    }
};

QTEST_GUILESS_MAIN(TestTimestamp)
#include "test_timestamp.moc"
