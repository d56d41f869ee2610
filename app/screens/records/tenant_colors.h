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

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The colour rules for QML: what a colour field's swatch shows, and the text a picked colour
// writes into the field.
class ColorTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // "#rrggbb" of what the text reads as; empty when it does not read.
    Q_INVOKABLE QString swatchOf(const QString& text) const;
    Q_INVOKABLE QString hexOf(const QColor& colour) const;
};

}  // namespace corvane
