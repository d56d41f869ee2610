#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>

namespace corvane {

// One instant, to the microsecond, plus whether it is read and written as UTC or as local time.
// Texts that carry "Z" or an offset parse as UTC (offsets are folded in); texts without a zone
// designator are local time.
class Timestamp {
public:
    struct Fields {
        int year, month, day, hour, minute, second, microsecond;
    };

    Timestamp() = default;
    static Timestamp fromMicros(qint64 microsSinceEpoch, bool utc);
    static Timestamp fromDateTime(const QDateTime& dt);  // keeps whether `dt` is UTC or local
    static Timestamp now(bool utc = false);
    // Local wall-clock fields; a time that falls in a daylight-saving gap moves forward.
    static Timestamp fromLocalFields(const Fields& f);
    static Timestamp fromUtcFields(const Fields& f);

    // ISO-8601: "2024-03-07", "2024-03-07T10:15", "2024-03-07T10:15:30.123456Z",
    // "2024-03-07 10:15:30+02:00", "...+0200", "...+02". Fractions beyond microseconds are cut.
    static std::optional<Timestamp> parse(QStringView text);

    qint64 micros() const { return m_micros; }
    qint64 millis() const;  // floor
    bool isUtc() const { return m_utc; }

    Timestamp toUtc() const { return fromMicros(m_micros, true); }
    Timestamp toLocal() const { return fromMicros(m_micros, false); }
    Timestamp addMicros(qint64 us) const { return fromMicros(m_micros + us, m_utc); }
    Timestamp addMillis(qint64 ms) const { return addMicros(ms * 1000); }

    // Calendar fields in this timestamp's own zone (UTC fields for UTC, local ones otherwise).
    Fields fields() const;
    QDateTime toDateTime() const;  // millisecond precision

    // "2024-03-07T10:15:30.123Z" for UTC, "2024-03-07T10:15:30.123" for local; three more digits
    // only when the microseconds are not zero. Written in the zone it was read in.
    QString toIso() const;
    QString toUtcIso() const { return toUtc().toIso(); }

    // Patterns with d, dd, M, MM, MMM, yy, yyyy, H, HH, m, mm, s, ss and 'quoted' literals,
    // English month abbreviations: format("dd MMM yyyy, HH:mm") -> "07 Mar 2024, 10:15".
    QString format(QStringView pattern) const;
    QString dayMonthYear(bool padded) const;  // "7/3/2024" or "07/03/2024"
    QString dayMonthNameYear() const;  // "7 Mar 2024"
    QString yearMonthDay() const;  // "2024-03-07"

    // Equality and order compare the instant only.
    friend bool operator==(const Timestamp& a, const Timestamp& b) { return a.m_micros == b.m_micros; }
    friend std::strong_ordering operator<=>(const Timestamp& a, const Timestamp& b)
    {
        return a.m_micros <=> b.m_micros;
    }

private:
    qint64 m_micros = 0;
    bool m_utc = true;
};

// "a moment ago", "5 minutes ago", "about an hour ago", "3 days ago", "2 years ago".
QString relativeTime(const Timestamp& then, const Timestamp& now);
QString relativeTime(const Timestamp& then);

}  // namespace corvane

Q_DECLARE_METATYPE(corvane::Timestamp)
