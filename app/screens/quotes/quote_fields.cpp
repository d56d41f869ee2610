#include "quote_fields.h"

namespace corvane {

const QList<Choice>& quoteStatuses()
{
    static const QList<Choice> set = {{"DRAFT", "Draft"}, {"SENT", "Sent"}, {"ACCEPTED", "Accepted"}, {"REJECTED", "Rejected"}};
    return set;
}

const QList<Choice>& quoteTypes()
{
    static const QList<Choice> set = {{"WEB_DEVELOPMENT", "Web Dev"}, {"SYSTEM_ADMINISTRATION", "Sys Admin"}, {"MIXED", "Mixed"}};
    return set;
}

const QList<Choice>& quoteLanguages()
{
    static const QList<Choice> set = {{"IT", "IT"}, {"EN", "EN"}};
    return set;
}

const QList<Choice>& quoteCurrencies()
{
    static const QList<Choice> set = {{"EUR", "EUR"}, {"USD", "USD"}, {"GBP", "GBP"}, {"CHF", "CHF"}};
    return set;
}

const RecordFields<Quote>& newQuoteFields()
{
    static const RecordFields<Quote> fields{
        QStringLiteral("Quote"),
        {
            {text("title", "Title *").required(), &Quote::title},
            {text("clientName", "Client Name"), &Quote::clientName},
            {text("clientCompany", "Company"), &Quote::clientCompany},
            {choice("quoteType", "Type:", quoteTypes()).initial("WEB_DEVELOPMENT").half(), &Quote::quoteType},
            {choice("language", "Lang:", quoteLanguages()).initial("IT").half(), &Quote::language},
        }};
    return fields;
}

namespace {

QVariant amount(const std::optional<Decimal>& value)
{
    return value ? QVariant(amountText(value)) : QVariant();
}

RecordFields<Quote> buildQuoteFields()
{
    using Read = std::function<QVariant(const Quote&)>;
    RecordFields<Quote> fields{
        QStringLiteral("Quote"),
        {
            {text("title", "Title *").required("Title is required").section("Details"), &Quote::title},
            {text("quoteNumber", "Quote Number"), &Quote::quoteNumber},
            {choice("status", "Status", quoteStatuses()).initial("DRAFT").unlistedShowsFirst().half(), &Quote::status},
            {choice("quoteType", "Type", quoteTypes()).initial("WEB_DEVELOPMENT").unlistedShowsFirst().half(),
             &Quote::quoteType},
            {choice("language", "Language", quoteLanguages()).initial("IT").unlistedShowsFirst().half(), &Quote::language},
            {choice("currency", "Currency", quoteCurrencies()).initial("EUR").unlistedShowsFirst().half(), &Quote::currency},
            {text("clientName", "Client Name").section("Client"), &Quote::clientName},
            {text("clientCompany", "Company"), &Quote::clientCompany},
            {multiline("clientAddress", "Address", 2), &Quote::clientAddress},
            {decimal("globalDiscountPct", "Global Discount %").separator(DecimalSeparator::PointOrComma).half().section("Commercial"),
             Read([](const Quote& q) { return amount(q.globalDiscountPct); })},
            {decimal("depositAmount", "Deposit Amount").separator(DecimalSeparator::PointOrComma).half(),
             Read([](const Quote& q) { return amount(q.depositAmount); })},
            {date("validUntil", "Valid Until").hint("Not set").clearable().range([](QDate) {
                 return std::pair{QDate(2000, 1, 1), QDate(2100, 1, 1)};
             }),
             &Quote::validUntil},
            {multiline("introText", "Intro Text", 3).section("Content"), &Quote::introText},
            {multiline("technicalProposal", "Technical Proposal", 4), &Quote::technicalProposal},
            {multiline("economicNotes", "Economic Notes", 3), &Quote::economicNotes},
            {multiline("hostingDetails", "Hosting Details", 3), &Quote::hostingDetails},
        },
        720};
    fields.bodyOrder = {"title",         "quoteNumber",       "clientName",    "clientCompany",  "clientAddress",
                        "introText",     "technicalProposal", "economicNotes", "hostingDetails", "status",
                        "quoteType",     "language",          "currency",      "globalDiscountPct", "depositAmount",
                        "validUntil"};
    return fields;
}

}  // namespace

const RecordFields<Quote>& quoteFields()
{
    static const RecordFields<Quote> fields = buildQuoteFields();
    return fields;
}

QString quoteStatusColor(const QString& status)
{
    if (status == u"ACCEPTED")
        return QStringLiteral("#10B981");
    if (status == u"SENT")
        return QStringLiteral("#F59E0B");
    if (status == u"REJECTED")
        return QStringLiteral("#EF4444");
    return {};
}

QString amountText(const std::optional<Decimal>& amount)
{
    return amount ? amount->toText() : QString();
}

QStringList quoteTags(const Quote& q)
{
    QStringList tags;
    if (q.quoteNumber)
        tags << u'#' + *q.quoteNumber;
    tags << choiceLabel(quoteTypes(), q.quoteType) << q.language;
    return tags;
}

}  // namespace corvane
