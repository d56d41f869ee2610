#pragma once

#include "models/quote.h"
#include "screens/records/record_fields.h"

namespace corvane {

// The value sets of quotes, in the order they are offered.
const QList<Choice>& quoteStatuses();
const QList<Choice>& quoteTypes();
const QList<Choice>& quoteLanguages();
const QList<Choice>& quoteCurrencies();

// The short create form: title, client, type and language.
const RecordFields<Quote>& newQuoteFields();
// The page's full form, in its sections; its body carries every key.
const RecordFields<Quote>& quoteFields();

// The status's colour: "#10B981" accepted, "#F59E0B" sent, "#EF4444" rejected, empty (muted)
// otherwise.
QString quoteStatusColor(const QString& status);
// A number as the page's fields show it: 10 for ten, 12.5 for twelve and a half.
QString amountText(const std::optional<Decimal>& amount);
// The tags of a quote: "#Q-2024-001", the type's label, the language; the version separately.
QStringList quoteTags(const Quote& quote);

}  // namespace corvane
