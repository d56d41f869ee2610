#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace corvane::tenant_colors {

// A colour field's swatch: the text without blanks and "#" must be exactly six hex digits.
std::optional<QColor> tryHex(const QString& text);
// "#" and six lower-case hex digits of the colour's red, green and blue.
QString toHex(const QColor& colour);
// A card's colour: "FF" before the digits, the low 32 bits as alpha, red, green, blue (so eight
// digits carry their own alpha); none when the text is not hex.
std::optional<QColor> cardColor(const QString& text);
// What a colour field sends: trimmed, with "#" in front, or null (none) when empty.
std::optional<QString> bodyValue(const QString& text);

}  // namespace corvane::tenant_colors
