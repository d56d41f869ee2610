#include "quotes_view_model.h"

#include "quote_fields.h"

namespace corvane {

QuotesViewModel::QuotesViewModel(QObject* parent)
    : QuotesViewModel(AppServices::current(), parent)
{
}

QuotesViewModel::QuotesViewModel(const AppServices& services, QObject* parent)
    : RecordListViewModel(services, parent)
{
    QList<std::pair<QString, QString>> chips{{QString(), QStringLiteral("All")}};
    for (const Choice& c : quoteStatuses())
        chips.append({c.value, c.label});
    addChips(new FilterChipsModel(QStringLiteral("status"), chips, this));

    ListSetup setup;
    setup.key = [](const ListFilters& filters) {
        Query query;
        query.addIfNotEmpty(QStringLiteral("status"), filters.text(QStringLiteral("status")));
        query.addIfNotEmpty(QStringLiteral("q"), filters.search);
        return query;
    };
    setup.rowFields = {"name", "status", "statusLabel", "statusColor", "tags", "version", "client", "valid"};
    setup.deleteTitle = QStringLiteral("Delete Quote");
    setup.deleteQuestion = deleteQuestion(QStringLiteral("\"?"));
    setup.detailPath = QStringLiteral("/quotes/");
    setup.reloadOnReturn = true;
    setUpFamily<Quote>(newQuoteFields(), std::move(setup), &QuotesViewModel::rowOf);
}

QVariantMap QuotesViewModel::rowOf(const Quote& q)
{
    const QString client = (q.clientCompany.value_or(QString()) + u' ' + q.clientName.value_or(QString())).trimmed();
    return {{"name", q.title},
            {"status", q.status},
            {"statusLabel", choiceLabel(quoteStatuses(), q.status)},
            {"statusColor", quoteStatusColor(q.status)},
            {"tags", quoteTags(q)},
            {"version", q.version > 1 ? u'v' + QString::number(q.version) : QString()},
            {"client", client},
            {"valid", q.validUntil ? QStringLiteral("Valid until: ") + q.validUntil->dayMonthYear(false) : QString()}};
}

void QuotesViewModel::pickStatus(qint64 id)
{
    changeStatus(id, quoteStatuses()).withOwner(this).start();
}

}  // namespace corvane
