// /api/quotes: commercial offers with their priced items. The server numbers
// each new quote ("Q-2025-0007": year, then a count within it), a new quote is
// a DRAFT, and money is kept in exact units, never as a binary fraction.
#include "clock.h"
#include "db.h"
#include "families.h"

namespace corvane {

namespace {

// At two decimals the limit is 1e12 stored units, far inside a 64-bit integer and still exact as a
// double.
constexpr double kMaxMoney = 1e10;

std::string yearOf(std::int64_t ms)
{
    // ISO-8601 text starts with the four-digit year, so the year follows the zone formatIso()
    // writes in.
    return formatIso(ms).substr(0, 4);
}

// The next free number of this year; run inside the write's transaction, so
// two quotes created at once cannot draw the same one.
void assignNumber(Connection& conn, std::int64_t id)
{
    const std::string prefix = "Q-" + yearOf(nowMs()) + "-";
    // The cast compares serials as numbers; as text, "9999" would rank above "10000" and the same
    // number would be drawn again. The pattern asks for a digit right after the prefix, which
    // keeps out numbers of other years and free-form ones.
    Statement last(conn, "SELECT MAX(CAST(substr(quote_number, ?) AS INTEGER)) FROM quotes "
                         "WHERE quote_number GLOB ? AND id <> ?");
    // SQL's substr counts from 1: "Q-2025-" has 7 characters, so the serial starts at 8. The new
    // quote's own row is excluded from the search.
    last.bind(1, static_cast<std::int64_t>(prefix.size() + 1)).bind(2, prefix + "[0-9]*").bind(3, id);
    last.step();
    // MAX without GROUP BY returns one row even when nothing matches, and its value is then null:
    // the first quote of a year gets 1. A number edited by hand counts too, so after "Q-2025-0100"
    // comes 101.
    const std::int64_t next = (last.isNull(0) ? 0 : last.getInt(0)) + 1;
    std::string serial = std::to_string(next);
    // Pads to four digits, 7 becoming "0007"; longer serials such as 12345 are left whole.
    if (serial.size() < 4)
        serial.insert(0, 4 - serial.size(), '0');
    Statement set(conn, "UPDATE quotes SET quote_number = ? WHERE id = ?");
    set.bind(1, prefix + serial).bind(2, id).run();
}

// Only a quote that went out can be accepted or rejected; taking one back to
// DRAFT starts its next version.
void checkQuote(const WriteEvent& event)
{
    // No earlier record means a create. The status then starts as DRAFT whatever the body says, so
    // there is no transition to check and the quote just gets its number.
    if (!event.before) {
        assignNumber(event.conn, event.id);
        return;
    }
    // The hook runs after the row was stored, so this reads the new status, while event.before
    // holds the old one.
    Statement st(event.conn, "SELECT status FROM quotes WHERE id = ?");
    st.bind(1, event.id);
    st.step();
    const std::string status = st.getText(0);
    const std::string before = (*event.before)["status"].get<std::string>();
    // Edits that leave the status alone stop here, so saving a draft again does not raise its
    // version.
    if (status == before)
        return;
    // The new status is already in the table at this point; throwing undoes the whole write, other
    // changed fields included. DRAFT to SENT and SENT to ACCEPTED both pass.
    if ((status == "ACCEPTED" || status == "REJECTED") && before == "DRAFT")
        throw badRequest("Only a sent quote can be accepted or rejected");
    // Reached only when the old status was something else: a SENT quote at version 1 returns to
    // DRAFT as version 2. Clients cannot set the version, as its field is read-only.
    if (status == "DRAFT") {
        Statement bump(event.conn, "UPDATE quotes SET version = version + 1 WHERE id = ?");
        bump.bind(1, event.id).run();
    }
}

Field money(const char* json, const char* column, const char* label)
{
    // Amounts are optional and may not be negative; 1250.50 is stored as 125050. Item prices do
    // not use this helper because they are required and may fall below zero.
    return {.json = json, .column = column, .label = label, .type = FieldType::Exact, .min = 0.0, .max = kMaxMoney,
            .scale = 2};
}

ChildList items()
{
    ChildList list{.json = "items", .table = "quote_items", .parentColumn = "quote_id", .label = "Items"};
    // Quantities keep three decimals and prices two, so 1.5 is stored as 1500 but a price of 1.5
    // as 150. Any calculation on the raw columns has to account for both scales.
    list.fields = {
        {.json = "title", .column = "title", .label = "Item title", .required = true, .maxChars = 300},
        {.json = "description", .column = "description", .label = "Item description", .maxChars = 5000},
        {.json = "quantity", .column = "quantity", .label = "Quantity", .type = FieldType::Exact, .required = true,
         .min = 0.0, .max = 1e9, .scale = 3},
        // A negative price is a credit line.
        {.json = "unitPrice", .column = "unit_price", .label = "Unit price", .type = FieldType::Exact,
         .required = true, .min = -kMaxMoney, .max = kMaxMoney, .scale = 2},
        {.json = "discountPct", .column = "discount_pct", .label = "Item discount", .type = FieldType::Exact,
         .min = 0.0, .max = 100.0, .scale = 2, .defaultValue = std::int64_t{0}},
        {.json = "kind", .column = "kind", .label = "Item kind", .type = FieldType::Enum, .required = true,
         .values = {"ONE_SHOT", "RECURRING_MONTHLY", "RECURRING_YEARLY"}, .defaultValue = std::string("ONE_SHOT")},
        {.json = "unit", .column = "unit", .label = "Unit", .maxChars = 50},
        {.json = "priceTbdText", .column = "price_tbd_text", .label = "Price to be determined", .maxChars = 300},
        {.json = "sortOrder", .column = "sort_order", .label = "Sort order", .type = FieldType::Integer,
         .min = -1000000.0, .max = 1000000.0},
    };
    // Raises the default limit of 100. The mode is left at ReplacedWhole, so a body that carries
    // "items" replaces the whole list, and one without the key leaves the items as they are.
    list.maxItems = 200;
    list.inList = false;
    // The first term is 0 for items with a sort order and 1 for those without, so unordered items
    // go last; position and then id settle ties.
    list.orderBy = "c.sort_order IS NULL, c.sort_order, c.position, c.id";
    return list;
}

}  // namespace

RecordFamily quoteFamily()
{
    RecordFamily family{.path = "/api/quotes", .table = "quotes", .noun = "Quote", .listKey = "quotes"};
    // quoteNumber has startsAsDefault but no default value, so a number in a create body is
    // ignored and assignNumber() fills it in. An update may change it, and a clash with another
    // quote is a 409.
    family.fields = {
        {.json = "title", .column = "title", .label = "Title", .required = true, .maxChars = 200},
        {.json = "quoteNumber", .column = "quote_number", .label = "Quote number", .maxChars = 50,
         .uniqueMessage = "A quote with this number already exists", .startsAsDefault = true},
        {.json = "clientName", .column = "client_name", .label = "Client name", .maxChars = 200},
        {.json = "clientCompany", .column = "client_company", .label = "Company", .maxChars = 200},
        {.json = "clientAddress", .column = "client_address", .label = "Address", .maxChars = 1000},
        {.json = "introText", .column = "intro_text", .label = "Intro text", .maxChars = 20000},
        {.json = "technicalProposal", .column = "technical_proposal", .label = "Technical proposal",
         .maxChars = 50000},
        {.json = "economicNotes", .column = "economic_notes", .label = "Economic notes", .maxChars = 20000},
        {.json = "hostingDetails", .column = "hosting_details", .label = "Hosting details", .maxChars = 20000},
        {.json = "status", .column = "status", .label = "Status", .type = FieldType::Enum, .required = true,
         .values = {"DRAFT", "SENT", "ACCEPTED", "REJECTED"}, .defaultValue = std::string("DRAFT"),
         .startsAsDefault = true},
        {.json = "quoteType", .column = "quote_type", .label = "Type", .type = FieldType::Enum, .required = true,
         .values = {"WEB_DEVELOPMENT", "SYSTEM_ADMINISTRATION", "MIXED"},
         .defaultValue = std::string("WEB_DEVELOPMENT")},
        {.json = "language", .column = "language", .label = "Language", .type = FieldType::Enum, .required = true,
         .values = {"IT", "EN"}, .defaultValue = std::string("IT")},
        {.json = "version", .column = "version", .label = "Version", .type = FieldType::Integer, .required = true,
         .defaultValue = std::int64_t{1}, .readOnly = true},
        {.json = "currency", .column = "currency", .label = "Currency", .type = FieldType::Enum, .required = true,
         .values = {"EUR", "USD", "GBP", "CHF"}, .defaultValue = std::string("EUR")},
        {.json = "globalDiscountPct", .column = "global_discount_pct", .label = "Global discount",
         .type = FieldType::Exact, .min = 0.0, .max = 100.0, .scale = 2},
        money("depositAmount", "deposit_amount", "Deposit"),
        money("totalOneShotOverride", "total_one_shot_override", "One-shot total"),
        money("totalRecurringOverride", "total_recurring_override", "Recurring total"),
        {.json = "validUntil", .column = "valid_until", .label = "Valid until", .type = FieldType::DateText,
         .maxChars = 40},
        {.json = "createdAt", .column = "created_at", .label = "Created", .type = FieldType::Timestamp,
         .stampOnCreate = true},
        {.json = "updatedAt", .column = "updated_at", .label = "Updated", .type = FieldType::Timestamp,
         .stampOnWrite = true},
        {.json = "customerId", .column = "customer_id", .label = "Customer", .type = FieldType::Reference,
         .references = "customers", .onDelete = OnDelete::SetNull,
         .embed = Embed{.key = "customer", .columns = {{"name", "name"}}, .keepId = true}},
        {.json = "createdById", .column = "created_by_id", .label = "Author", .type = FieldType::Reference,
         .references = "users", .onDelete = OnDelete::SetNull, .embed = personEmbed("createdBy"),
         .callerOnCreate = true},
    };
    family.children = {items()};
    family.counts = {{"items", "quote_items", "quote_id"}};
    // These are column names, whereas filters below takes JSON keys; the two differ for fields
    // such as quoteNumber.
    family.searchColumns = {"title", "quote_number", "client_name", "client_company"};
    family.filters = {"status"};
    family.orderBy = "r.created_at DESC, r.id DESC";
    family.defaultLimit = 20;
    // Numbering and the status rules run in the transaction that stores the quote, so a refused
    // transition leaves neither a changed row nor a raised version.
    family.afterWrite = checkQuote;
    return family;
}

}  // namespace corvane
