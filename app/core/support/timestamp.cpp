/*
 * Converts instants between a count of microseconds since 1970, calendar fields, ISO-8601 text and
 * display text. The state is that count plus a flag that picks UTC or local time for reading and
 * writing. parse splits text into fields, validates them and hands them to fromUtcFields or
 * fromLocalFields. In the other direction toIso and format both start from fields(), which applies
 * the flag. relativeTime works on the difference of two counts, so the flags play no part in it.
 */
#include "timestamp.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <array>

namespace corvane {

namespace {

constexpr qint64 kMicrosPerSecond = 1'000'000;
// The qint64 factor makes this a 64-bit product; 86,400,000,000 would not fit in 32 bits.
constexpr qint64 kMicrosPerDay = 86'400 * kMicrosPerSecond;

// Rounds towards negative infinity, while C++ division truncates towards zero. For -1500 and 1000,
// q starts at -1, the remainder is -500 and the signs differ, so the result is -2. Instants before
// 1970 rely on this to get remainders that are not negative.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Fixed English names, so format gives the same text whatever the system locale is.
const std::array<const char*, 12> kMonthAbbrev = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The date check knows month lengths and leap years, so 30 February fails. Hour 24 and second 60
// are refused as well.
bool validFields(const Timestamp::Fields& f)
{
    return QDate::isValid(f.year, f.month, f.day) && f.hour >= 0 && f.hour < 24 && f.minute >= 0
        && f.minute < 60 && f.second >= 0 && f.second < 60 && f.microsecond >= 0
        && f.microsecond < kMicrosPerSecond;
}

// The width is a minimum: pad(7, 2) gives "07", but pad(2024, 1) still gives "2024".
QString pad(int value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

}  // namespace

Timestamp Timestamp::fromMicros(qint64 microsSinceEpoch, bool utc)
{
    Timestamp t;
    t.m_micros = microsSinceEpoch;
    t.m_utc = utc;
    return t;
}

Timestamp Timestamp::fromDateTime(const QDateTime& dt)
{
    // Any time spec other than local, such as a fixed offset or a named zone, is flagged as UTC.
    // The instant itself does not change.
    return fromMicros(dt.toMSecsSinceEpoch() * 1000, dt.timeSpec() != Qt::LocalTime);
}

Timestamp Timestamp::now(bool utc)
{
    return fromMicros(QDateTime::currentMSecsSinceEpoch() * 1000, utc);
}

// Plain arithmetic with no validation, so callers must pass fields that form a real date.
// 1970-01-02 00:00:01 is one day plus one second, or 86,401,000,000 microseconds.
Timestamp Timestamp::fromUtcFields(const Fields& f)
{
    const qint64 days = QDate(1970, 1, 1).daysTo(QDate(f.year, f.month, f.day));
    const qint64 secs = qint64(f.hour) * 3600 + qint64(f.minute) * 60 + f.second;
    return fromMicros(days * kMicrosPerDay + secs * kMicrosPerSecond + f.microsecond, true);
}

Timestamp Timestamp::fromLocalFields(const Fields& f)
{
    const QDateTime local(QDate(f.year, f.month, f.day), QTime(f.hour, f.minute, f.second), Qt::LocalTime);
    // QTime resolves no finer than milliseconds, so the microseconds are added after Qt has worked
    // out the local offset.
    return fromMicros(local.toSecsSinceEpoch() * kMicrosPerSecond + f.microsecond, false);
}

std::optional<Timestamp> Timestamp::parse(QStringView text)
{
    // Groups 1 to 3 are the date, 4 to 7 the time and its fraction, 8 is "Z", and 9 to 11 are the
    // offset's sign, hours and minutes. The time groups are nested, so each part needs the one
    // before it: "2024-03-07T10" matches with minutes and seconds left at zero.
    static const QRegularExpression re(QStringLiteral(
        R"(^(\d{4})-(\d\d)-(\d\d)(?:[T ](\d\d)(?::(\d\d)(?::(\d\d)(?:[.,](\d+))?)?)?)?)"
        R"((?:([zZ])|([+-])(\d\d)(?::?(\d\d))?)?$)"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const auto num = [&](int group) { return m.capturedView(group).isEmpty() ? 0 : m.capturedView(group).toInt(); };
    const bool hasTime = m.hasCaptured(4);
    const bool hasZone = m.hasCaptured(8) || m.hasCaptured(9);
    // A bare date with a zone, such as "2024-03-07Z", is refused.
    if (hasZone && !hasTime)
        return std::nullopt;

    Fields f{num(1), num(2), num(3), num(4), num(5), num(6), 0};
    const QStringView fraction = m.capturedView(7);
    // Six rounds scale any fraction to microseconds, filling with zeros and ignoring later digits:
    // ".5" becomes 500000 and ".1234567" becomes 123456.
    for (int i = 0; i < 6; ++i)
        f.microsecond = f.microsecond * 10 + (i < fraction.size() ? fraction[i].digitValue() : 0);
    if (!validFields(f))
        return std::nullopt;
    if (!hasZone)
        return fromLocalFields(f);

    Timestamp t = fromUtcFields(f);
    if (m.hasCaptured(9)) {
        const int hours = num(10);
        const int minutes = num(11);
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        const qint64 offset = (qint64(hours) * 3600 + minutes * 60) * kMicrosPerSecond;
        // A zone ahead of UTC shows a later clock time, so a plus offset is subtracted:
        // 10:15:30+02:00 becomes 08:15:30 UTC. Shifting the count also carries over midnight, so
        // 00:30+02:00 lands on 22:30 of the previous day.
        t.m_micros += (m.capturedView(9) == u"+") ? -offset : offset;
    }
    return t;
}

qint64 Timestamp::millis() const
{
    return floorDiv(m_micros, 1000);
}

Timestamp::Fields Timestamp::fields() const
{
    // Flooring keeps micro within 0 to 999999. For a count of -1, secs is -1 and micro is 999999,
    // which reads as 1969-12-31 23:59:59.999999.
    const qint64 secs = floorDiv(m_micros, kMicrosPerSecond);
    const int micro = int(m_micros - secs * kMicrosPerSecond);
    if (m_utc) {
        const qint64 days = floorDiv(secs, 86'400);
        const qint64 rest = secs - days * 86'400;
        const QDate date = QDate(1970, 1, 1).addDays(days);
        return {date.year(), date.month(), date.day(), int(rest / 3600), int(rest % 3600 / 60), int(rest % 60), micro};
    }
    const QDateTime local = QDateTime::fromSecsSinceEpoch(secs, Qt::LocalTime);
    const QDate d = local.date();
    const QTime t = local.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), micro};
}

QDateTime Timestamp::toDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(millis(), m_utc ? Qt::UTC : Qt::LocalTime);
}

// 123456 microseconds are written as "123" and then "456"; 123000 stops after "123". Without a "Z"
// the text parses back as local time, so the flag survives a round trip.
QString Timestamp::toIso() const
{
    const Fields f = fields();
    QString out = pad(f.year, 4) + u'-' + pad(f.month, 2) + u'-' + pad(f.day, 2) + u'T' + pad(f.hour, 2) + u':'
        + pad(f.minute, 2) + u':' + pad(f.second, 2) + u'.' + pad(f.microsecond / 1000, 3);
    if (f.microsecond % 1000 != 0)
        out += pad(f.microsecond % 1000, 3);
    if (m_utc)
        out += u'Z';
    return out;
}

QString Timestamp::format(QStringView pattern) const
{
    const Fields f = fields();
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == u'\'') {  // quoted literal; '' is a single quote, inside quotes too
            qsizetype j = i + 1;
            if (j < pattern.size() && pattern[j] == u'\'') {
                out += u'\'';
                i += 2;
                continue;
            }
            while (j < pattern.size()) {
                if (pattern[j] == u'\'') {
                    if (j + 1 < pattern.size() && pattern[j + 1] == u'\'') {
                        out += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                out += pattern[j++];
            }
            // j is on the closing quote, or at the end of the pattern if the literal was not
            // closed, in which case everything after the opening quote was copied.
            i = j + 1;
            continue;
        }
        // A run of one repeated character is handled as a single token, and its length sets the
        // minimum width of a number.
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        switch (c.unicode()) {
        case 'd': out += pad(f.day, int(run)); break;
        case 'M':
            out += run >= 3 ? QString::fromLatin1(kMonthAbbrev[std::size_t(f.month - 1)]) : pad(f.month, int(run));
            break;
        case 'y': out += run == 2 ? pad(f.year % 100, 2) : pad(f.year, int(run)); break;
        case 'H': out += pad(f.hour, int(run)); break;
        case 'm': out += pad(f.minute, int(run)); break;
        case 's': out += pad(f.second, int(run)); break;
        // Other characters are copied unchanged. Words containing pattern letters need quotes, or
        // those letters would be replaced by fields.
        default: out += QString(run, c); break;
        }
        i += run;
    }
    return out;
}

QString Timestamp::dayMonthYear(bool padded) const
{
    return format(padded ? u"dd/MM/yyyy" : u"d/M/yyyy");
}

QString Timestamp::dayMonthNameYear() const
{
    return format(u"d MMM yyyy");
}

QString Timestamp::yearMonthDay() const
{
    return format(u"yyyy-MM-dd");
}

QString relativeTime(const Timestamp& then, const Timestamp& now)
{
    // The tests below run from shortest to longest, and each relies on the earlier ones having
    // failed. Divisions drop the remainder: 100 days gives 100 / 30, "3 months ago", and 800 days
    // gives "2 years ago". If then lies after now, seconds is negative and the answer is "a moment
    // ago".
    const qint64 seconds = floorDiv(now.micros() - then.micros(), kMicrosPerSecond);
    const qint64 minutes = seconds / 60;
    const qint64 hours = minutes / 60;
    const qint64 days = hours / 24;
    const auto n = [](qint64 count, const char* unit) { return QStringLiteral("%1 %2 ago").arg(count).arg(QLatin1String(unit)); };
    if (seconds < 45)
        return QStringLiteral("a moment ago");
    if (seconds < 90)
        return QStringLiteral("a minute ago");
    if (minutes < 45)
        return n(minutes, "minutes");
    if (minutes < 90)
        return QStringLiteral("about an hour ago");
    if (hours < 24)
        return n(hours, "hours");
    if (hours < 48)
        return QStringLiteral("a day ago");
    if (days < 30)
        return n(days, "days");
    if (days < 60)
        return QStringLiteral("about a month ago");
    if (days < 365)
        return n(days / 30, "months");
    if (days < 730)
        return QStringLiteral("about a year ago");
    return n(days / 365, "years");
}

QString relativeTime(const Timestamp& then)
{
    return relativeTime(then, Timestamp::now());
}

}  // namespace corvane
