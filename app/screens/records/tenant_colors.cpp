/*
 * Turns colour text into colours and back under two sets of rules: a strict one for form swatches
 * and a looser one for cards. ColorTexts passes the form rules on to QML.
 */
#include "tenant_colors.h"

namespace corvane::tenant_colors {

namespace {
QString withoutHashes(QString text)
{
    return text.remove(u'#');
}
}  // namespace

std::optional<QColor> tryHex(const QString& text)
{
    const QString digits = withoutHashes(text.trimmed());
    bool ok = false;
    const uint rgb = digits.toUInt(&ok, 16);
    // toUInt accepts a leading plus, so without the sign tests "+12345" would pass as six digits.
    if (digits.size() != 6 || !ok || digits.startsWith(u'+') || digits.startsWith(u'-'))
        return std::nullopt;
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

QString toHex(const QColor& colour)
{
    return QStringLiteral("#%1%2%3")
        .arg(colour.red(), 2, 16, QChar(u'0'))
        .arg(colour.green(), 2, 16, QChar(u'0'))
        .arg(colour.blue(), 2, 16, QChar(u'0'));
}

std::optional<QColor> cardColor(const QString& text)
{
    // "#80112233" becomes FF80112233 and the mask leaves alpha 80, while "112233" becomes
    // FF112233, which is opaque. The ten-digit form needs the 64-bit parse.
    const QString digits = QStringLiteral("FF") + withoutHashes(text);
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, 16);
    if (!ok || digits.contains(u' ') || digits.contains(u'+') || digits.contains(u'-'))
        return std::nullopt;
    return QColor::fromRgba(QRgb(value & 0xFFFFFFFFu));
}

std::optional<QString> bodyValue(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed.startsWith(u'#') ? trimmed : u'#' + trimmed;
}

}  // namespace corvane::tenant_colors

namespace corvane {

QString ColorTexts::swatchOf(const QString& text) const
{
    const auto colour = tenant_colors::tryHex(text);
    return colour ? colour->name() : QString();
}

QString ColorTexts::hexOf(const QColor& colour) const
{
    return tenant_colors::toHex(colour);
}

}  // namespace corvane
