/*
 * Shows a quote's summary and keeps the whole quote open as a form on the same page. The summary
 * getters read the current record, while the form is filled once per load, guarded by m_filled.
 * refresh clears that flag and updateRecord sets it, so what the user is typing is not overwritten
 * by later updates of the record.
 */
#include "quote_detail_view_model.h"

#include "quote_fields.h"

namespace corvane {

QuoteDetailViewModel::QuoteDetailViewModel(QObject* parent)
    : QuoteDetailViewModel(AppServices::current(), parent)
{
}

QuoteDetailViewModel::QuoteDetailViewModel(const AppServices& services, QObject* parent)
    : RecordDetailViewModel(services, parent)
{
    DetailSetup setup;
    setup.placeholderTitle = QStringLiteral("Quote");
    setup.title = [](ProviderEntryBase*) { return QStringLiteral("Quote"); };
    setup.freshOnOpen = true;
    setUpFamily<Quote>(&quoteFields(), std::move(setup));
    form()->setStaysOpen(true, QStringLiteral("Quote saved"));
}

void QuoteDetailViewModel::refresh()
{
    // Cleared before the base class starts loading, so that an update arriving during that call
    // already finds the form due for filling.
    m_filled = false;
    RecordDetailViewModel::refresh();
}

// While loading, the record may still be the previous value. Filling from it would use up the one
// fill of this load, and the fresh quote would then never reach the form.
void QuoteDetailViewModel::updateRecord()
{
    // The fields take the quote once per load; later changes of the value leave the input alone.
    if (quote() && !state()->loading() && !m_filled) {
        m_filled = true;
        edit();
    }
}

QString QuoteDetailViewModel::quoteTitle() const
{
    return quote() ? quote()->title : QString();
}

QString QuoteDetailViewModel::statusLabel() const
{
    return quote() ? choiceLabel(quoteStatuses(), quote()->status) : QString();
}

QString QuoteDetailViewModel::statusColor() const
{
    return quote() ? quoteStatusColor(quote()->status) : QString();
}

QStringList QuoteDetailViewModel::tags() const
{
    return quote() ? quoteTags(*quote()) : QStringList();
}

// A first version shows nothing; version 3 shows "v3".
QString QuoteDetailViewModel::version() const
{
    return quote() && quote()->version > 1 ? u'v' + QString::number(quote()->version) : QString();
}

// Each step tests whether the value is present, not whether it has text, so a company name that is
// set but empty still wins over the client's name.
QString QuoteDetailViewModel::customer() const
{
    if (!quote())
        return {};
    const Quote& q = *quote();
    if (q.customer)
        return q.customer->name;
    if (q.clientCompany)
        return *q.clientCompany;
    if (q.clientName)
        return *q.clientName;
    return QStringLiteral("—");
}

// The dash also stands in while no quote is loaded, unlike most getters here, which are empty
// then.
QString QuoteDetailViewModel::createdBy() const
{
    return quote() && quote()->createdBy ? quote()->createdBy->displayName() : QStringLiteral("—");
}

QString QuoteDetailViewModel::oneShotTotal() const
{
    if (!quote())
        return {};
    const auto total = quote()->oneShotTotal();
    return total ? total->fixed(2) + u' ' + quote()->currency : QStringLiteral("—");
}

QString QuoteDetailViewModel::deposit() const
{
    return quote() && quote()->depositAmount ? quote()->depositAmount->fixed(2) + u' ' + quote()->currency : QString();
}

QString QuoteDetailViewModel::items() const
{
    return quote() ? QString::number(quote()->items.size()) : QString();
}

QString QuoteDetailViewModel::created() const
{
    return quote() ? quote()->createdAt.dayMonthYear(false) : QString();
}

QString QuoteDetailViewModel::updated() const
{
    return quote() && quote()->updatedAt ? quote()->updatedAt->dayMonthYear(false) : QString();
}

QString QuoteDetailViewModel::validUntil() const
{
    return quote() && quote()->validUntil ? quote()->validUntil->dayMonthYear(false) : QString();
}

}  // namespace corvane
