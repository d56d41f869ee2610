/*
 * Does decimal arithmetic on a whole number of units and a scale: 1.25 is 125 units at scale 2.
 * Sums bring both operands to the larger scale, and results lose their trailing zeros after the
 * point. A checked step that does not fit throws std::overflow_error, which parse turns into no
 * value.
 */
#include "support/decimal.h"

#include <QLocale>

#include <cmath>
#include <stdexcept>

namespace corvane {

namespace {

constexpr int kMaxScale = 18;

// Unchecked: 10^38 is the largest power a signed 128-bit integer holds.
Int128 pow10(int n)
{
    Int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

Int128 checkedMul(Int128 a, Int128 b)
{
    Int128 out = 0;
    if (__builtin_mul_overflow(a, b, &out))
        throw std::overflow_error("decimal out of range");
    return out;
}

Int128 checkedAdd(Int128 a, Int128 b)
{
    Int128 out = 0;
    if (__builtin_add_overflow(a, b, &out))
        throw std::overflow_error("decimal out of range");
    return out;
}

// Needs a value of zero or more; fixed takes the sign off first.
QString digits(Int128 value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString out;
    while (value > 0) {
        out.prepend(QChar(u'0' + int(value % 10)));
        value /= 10;
    }
    return out;
}

}  // namespace

std::optional<Decimal> Decimal::parse(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    qsizetype i = 0;
    if (text.at(0) == u'-' || text.at(0) == u'+') {
        negative = text.at(0) == u'-';
        ++i;
    }
    Int128 units = 0;
    int scale = 0;
    bool point = false;
    bool anyDigit = false;
    int exponent = 0;
    try {
        for (; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c >= u'0' && c <= u'9') {
                anyDigit = true;
                if (point && scale >= kMaxScale)
                    continue;  // beyond what is kept: cut
                units = checkedAdd(checkedMul(units, 10), c.unicode() - u'0');
                if (point)
                    ++scale;
            } else if (c == u'.' && !point) {
                point = true;
            } else if ((c == u'e' || c == u'E') && anyDigit) {
                bool ok = false;
                exponent = text.mid(i + 1).toInt(&ok);
                if (!ok || exponent < -kMaxScale || exponent > kMaxScale)
                    return std::nullopt;
                break;
            } else {
                return std::nullopt;
            }
        }
        if (!anyDigit)
            return std::nullopt;
        // 1.5e3 gives 15 units at scale 1 - 3 = -2, which becomes 1500 at scale 0.
        scale -= exponent;
        if (scale < 0) {
            units = checkedMul(units, pow10(-scale));
            scale = 0;
        }
        // A negative exponent can push the scale past the bound, as 0.5e-18 does with scale 19;
        // that is refused, not cut.
        if (scale > kMaxScale)
            return std::nullopt;
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
    return Decimal(negative ? -units : units, scale).normalized();
}

std::optional<Decimal> Decimal::fromJson(const Json& value)
{
    if (value.is_number_integer())
        return Decimal(value.get<qint64>(), 0);
    if (value.is_number()) {
        const double d = value.get<double>();
        if (!std::isfinite(d))
            return std::nullopt;
        // The shortest text that reads back as the same double, so 0.1 stays 0.1 without its
        // binary tail.
        return parse(QString::number(d, 'g', QLocale::FloatingPointShortest));
    }
    if (value.is_string())
        return parse(toQString(value.get_ref<const std::string&>()));
    return std::nullopt;
}

Decimal Decimal::normalized() const
{
    Int128 units = m_units;
    int scale = m_scale;
    // 1.500 (1500 at scale 3) becomes 15 at scale 1; whole numbers such as 100 keep their zeros,
    // and zero ends at scale 0.
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    return Decimal(units, scale);
}

Decimal Decimal::operator+(const Decimal& other) const
{
    const int scale = std::max(m_scale, other.m_scale);
    const Int128 a = checkedMul(m_units, pow10(scale - m_scale));
    const Int128 b = checkedMul(other.m_units, pow10(scale - other.m_scale));
    return Decimal(checkedAdd(a, b), scale).normalized();
}

Decimal Decimal::operator-(const Decimal& other) const
{
    return *this + Decimal(-other.m_units, other.m_scale);
}

Decimal Decimal::operator*(const Decimal& other) const
{
    Decimal product(checkedMul(m_units, other.m_units), m_scale + other.m_scale);
    product = product.normalized();
    // Keep within the scale's bound; only the far digits go.
    if (product.m_scale > kMaxScale)
        product = product.rounded(kMaxScale);
    return product;
}

// Divides by 100 by moving the point: 12.5 becomes 0.125. Above scale 16 it rounds to 16 places
// first, and the second call then fits.
Decimal Decimal::percent() const
{
    if (m_scale + 2 > kMaxScale)
        return Decimal(m_units, m_scale).rounded(kMaxScale - 2).percent();
    return Decimal(m_units, m_scale + 2).normalized();
}

Decimal Decimal::rounded(int places) const
{
    if (m_scale <= places)
        return *this;
    // For 2.345 at 2 places the divisor is 10, whole 234 and rest 5, so the result is 2.35. The
    // rest takes the sign of the units, so -2.345 gives -2.35.
    const Int128 divisor = pow10(m_scale - places);
    Int128 whole = m_units / divisor;
    const Int128 rest = m_units % divisor;
    // Half away from zero: compare twice the remainder with the divisor.
    if (rest >= 0 ? 2 * rest >= divisor : -2 * rest >= divisor)
        whole += rest >= 0 ? 1 : -1;
    return Decimal(whole, places).normalized();
}

QString Decimal::fixed(int places) const
{
    const Decimal r = rounded(places);
    const Int128 units = checkedMul(r.m_units, pow10(places - r.m_scale));
    // Taken after rounding, so -0.001 at 2 places is 0.00 with no minus.
    const bool negative = units < 0;
    QString text = digits(negative ? -units : units);
    if (places > 0) {
        // For 0.05 at 2 places the digits are just 5; two zeros in front make 005, and the point
        // then gives 0.05.
        if (text.size() <= places)
            text = QString(places - text.size() + 1, u'0') + text;
        text.insert(text.size() - places, u'.');
    }
    return negative ? u'-' + text : text;
}

QString Decimal::toText() const
{
    return fixed(m_scale);
}

double Decimal::toDouble() const
{
    // Reading the text gives the nearest double, where dividing the units by a power of ten could
    // round twice.
    return toText().toDouble();
}

int Decimal::compare(const Decimal& other) const
{
    // Subtracting aligns the scales, so this too throws when the aligned units overflow.
    const Decimal diff = *this - other;
    return diff.m_units < 0 ? -1 : diff.m_units > 0 ? 1 : 0;
}

}  // namespace corvane
