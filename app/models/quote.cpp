/*
 * Reads quotes with their priced items and works out the one-time total. Amounts go from JSON into
 * Decimal through optExactDecimal and requireExactDecimal, never through a double, so the
 * arithmetic in oneShotTotal stays exact. Quote::fromJson builds the items first, and the total is
 * computed from them on each call rather than stored.
 */
#include "quote.h"

#include "net/record_collection.h"

#include <stdexcept>

namespace corvane {

// Three outcomes are kept apart: no value gives nullopt, a readable number or numeric text gives a
// Decimal, and anything else fails. `fail` does not return, which is why the function can end on
// it.
std::optional<Decimal> optExactDecimal(const JsonObject& json, const std::string& key)
{
    const Json* v = json.find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_number() && !v->is_string())
        json.fail(key, "a number", *v);
    if (auto d = Decimal::fromJson(*v))
        return d;
    json.fail(key, "a number", *v);
}

// Bad content already fails inside optExactDecimal, so an empty result here can only mean that the
// value is absent.
Decimal requireExactDecimal(const JsonObject& json, const std::string& key)
{
    if (auto d = optExactDecimal(json, key))
        return *d;
    json.failMissing(key, "a number");
}

QuoteItem QuoteItem::fromJson(const JsonObject& json)
{
    QuoteItem item;
    item.id = json.requireInt("id");
    item.title = json.requireString("title");
    item.description = json.optString("description");
    item.quantity = requireExactDecimal(json, "quantity");
    item.unitPrice = requireExactDecimal(json, "unitPrice");
    // A missing discount becomes 0, which lets oneShotTotal use one formula for discounted and
    // full-price items.
    item.discountPct = optExactDecimal(json, "discountPct").value_or(Decimal());
    item.kind = json.requireString("kind");
    item.unit = json.optString("unit");
    item.priceTbdText = json.optString("priceTbdText");
    item.sortOrder = json.optInt("sortOrder");
    return item;
}

QString QuoteUserRef::displayName() const
{
    return name && !name->isEmpty() ? *name : email;
}

// Two units at 50 with a 10 percent discount give 2 * 50 * 0.90 = 90, and a global discount of 5
// percent makes that 85.5. Without items that count, the total is 0, not none.
std::optional<Decimal> Quote::oneShotTotal() const
{
    // The override is returned as it is, with no global discount applied, and an override of 0
    // still counts as set.
    if (totalOneShotOverride)
        return totalOneShotOverride;
    try {
        const Decimal hundred = Decimal::fromInt(100);
        Decimal sum;
        for (const QuoteItem& item : items) {
            // The presence of priceTbdText alone leaves an item out, even if its text is empty or
            // its unit price is not 0.
            if (item.kind != u"ONE_SHOT" || item.priceTbdText)
                continue;
            sum = sum + item.quantity * item.unitPrice * (hundred - item.discountPct).percent();
        }
        // The global discount applies once to the sum, after the item discounts, so the two
        // multiply rather than add.
        return sum * (hundred - globalDiscountPct.value_or(Decimal())).percent();
    } catch (const std::overflow_error&) {
        // Decimal arithmetic reports a result out of range by throwing. Callers get no total
        // instead of a wrong one, and must handle that case.
        return std::nullopt;
    }
}

Quote Quote::fromJson(const JsonObject& json)
{
    Quote q;
    q.id = json.requireInt("id");
    q.title = json.requireString("title");
    q.quoteNumber = json.optString("quoteNumber");
    q.clientName = json.optString("clientName");
    q.clientCompany = json.optString("clientCompany");
    q.clientAddress = json.optString("clientAddress");
    q.introText = json.optString("introText");
    q.technicalProposal = json.optString("technicalProposal");
    q.economicNotes = json.optString("economicNotes");
    q.hostingDetails = json.optString("hostingDetails");
    q.status = json.requireString("status");
    q.quoteType = json.requireString("quoteType");
    q.language = json.requireString("language");
    // The defaults here repeat the member defaults in the struct, so the two places must change
    // together.
    q.version = json.optInt("version").value_or(1);
    q.currency = json.stringOr("currency", QStringLiteral("EUR"));
    q.globalDiscountPct = optExactDecimal(json, "globalDiscountPct");
    q.depositAmount = optExactDecimal(json, "depositAmount");
    q.totalOneShotOverride = optExactDecimal(json, "totalOneShotOverride");
    q.totalRecurringOverride = optExactDecimal(json, "totalRecurringOverride");
    q.validUntil = json.optTimestamp("validUntil");
    q.createdAt = json.requireTimestamp("createdAt");
    q.updatedAt = json.optTimestamp("updatedAt");
    // A quote may have no customer or author, but one that is present must be complete: id and
    // name for a customer, id and e-mail address for an author.
    if (const auto customer = json.optObject("customer"))
        q.customer = QuoteRef{customer->requireInt("id"), customer->requireString("name")};
    if (const auto author = json.optObject("createdBy"))
        q.createdBy = QuoteUserRef{author->requireInt("id"), author->optString("name"), author->requireString("email")};
    for (auto& item : json.listOf<QuoteItem>("items", &QuoteItem::fromJson))
        q.items.append(std::move(item));
    if (const auto counts = json.optObject("_count"))
        (void)counts->optInt("items");
    return q;
}

const RecordEndpoint& Quote::endpoint()
{
    return endpoints::quotes();
}

}  // namespace corvane
