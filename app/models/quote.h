#pragma once

#include "support/decimal.h"
#include "support/json.h"
#include "support/timestamp.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane {

struct RecordEndpoint;

// A priced line of a quote, kept by the server; the client only adds them up.
struct QuoteItem {
    qint64 id = 0;
    QString title;
    std::optional<QString> description;
    Decimal quantity;
    Decimal unitPrice;
    Decimal discountPct;  // 0 when missing
    QString kind;         // "ONE_SHOT" is a one-time charge
    std::optional<QString> unit;
    std::optional<QString> priceTbdText;  // the price is still to be determined
    std::optional<qint64> sortOrder;

    static QuoteItem fromJson(const JsonObject& json);
};

struct QuoteRef {
    qint64 id = 0;
    QString name;
};

struct QuoteUserRef {
    qint64 id = 0;
    std::optional<QString> name;
    QString email;

    // The name when present and not empty, otherwise the whole e-mail address.
    QString displayName() const;
};

// A commercial offer. Every amount is exact (numbers or numeric text on the wire).
struct Quote {
    qint64 id = 0;
    QString title;
    std::optional<QString> quoteNumber;
    std::optional<QString> clientName;
    std::optional<QString> clientCompany;
    std::optional<QString> clientAddress;
    std::optional<QString> introText;
    std::optional<QString> technicalProposal;
    std::optional<QString> economicNotes;
    std::optional<QString> hostingDetails;
    QString status;
    QString quoteType;
    QString language;
    qint64 version = 1;
    QString currency = QStringLiteral("EUR");
    std::optional<Decimal> globalDiscountPct;
    std::optional<Decimal> depositAmount;
    std::optional<Decimal> totalOneShotOverride;
    std::optional<Decimal> totalRecurringOverride;
    std::optional<Timestamp> validUntil;
    Timestamp createdAt;
    std::optional<Timestamp> updatedAt;
    std::optional<QuoteRef> customer;
    std::optional<QuoteUserRef> createdBy;
    QList<QuoteItem> items;

    // The override when set; otherwise the one-time items whose price is known, each less its
    // discount, summed, less the global discount. Exact, not rounded; none when out of range.
    std::optional<Decimal> oneShotTotal() const;

    static Quote fromJson(const JsonObject& json);
    static Quote fromJson(const Json& json) { return fromJson(JsonObject(json, "quote")); }
    static const RecordEndpoint& endpoint();
};

// An exact decimal read from a JSON number or numeric text; other text fails with a message
// naming the field.
std::optional<Decimal> optExactDecimal(const JsonObject& json, const std::string& key);
Decimal requireExactDecimal(const JsonObject& json, const std::string& key);

}  // namespace corvane
