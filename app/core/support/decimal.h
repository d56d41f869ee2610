#pragma once

#include "support/json.h"

#include <QString>

#include <compare>
#include <optional>

namespace corvane {

// GCC's 128-bit integer: room for money to 18 decimals without overflow in practice.
__extension__ using Int128 = __int128;

// An exact decimal number (money, quantities, percentages): an integer count of units of
// 10^-scale, so 0.1 + 0.2 is exactly 0.3 and a total is rounded once, where it is shown.
// Arithmetic that would leave the range throws std::overflow_error.
class Decimal {
public:
    Decimal() = default;
    static Decimal fromInt(qint64 value) { return Decimal(value, 0); }

    // "12.5", "-3", "0.125", "1e3"; none for anything else, the empty text included.
    static std::optional<Decimal> parse(QStringView text);
    // A JSON number (through the shortest text that reads back as it) or numeric text.
    static std::optional<Decimal> fromJson(const Json& value);

    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    Decimal operator*(const Decimal& other) const;
    // Divided by 100 (a percentage as a fraction): exact.
    Decimal percent() const;

    // Rounded half away from zero to `places` decimals (2.005 → 2.01, -2.005 → -2.01).
    Decimal rounded(int places) const;
    // With exactly `places` decimals, rounded as above: "184.00".
    QString fixed(int places) const;
    // The shortest text: "10", "12.5", "-0.25".
    QString toText() const;
    double toDouble() const;
    bool isZero() const { return m_units == 0; }

    friend bool operator==(const Decimal& a, const Decimal& b) { return a.compare(b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return a.compare(b) <=> 0; }

private:
    Decimal(Int128 units, int scale)
        : m_units(units)
        , m_scale(scale)
    {
    }
    int compare(const Decimal& other) const;
    Decimal normalized() const;

    Int128 m_units = 0;
    int m_scale = 0;  // 0 to 18
};

}  // namespace corvane
