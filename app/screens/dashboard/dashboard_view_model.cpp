#include "screens/dashboard/dashboard_view_model.h"

#include "routing/router.h"
#include "state/keyed_rows_model.h"
#include "state/provider_registry.h"

#include "net/api_client.h"
#include "theme/app_colors.h"
#include "screens/dashboard/dashboard_rules.h"

namespace corvane {

Task<DashboardData> loadDashboard(ApiClient* api)
{
    co_return DashboardData::fromJson(co_await api->getDashboard());
}

DashboardProviders::DashboardProviders(ApiClient& api)
    : dashboard([&api] { return loadDashboard(&api); })
{
}

DashboardViewModel::DashboardViewModel(QObject* parent)
    : DashboardViewModel(AppServices::current(), parent)
{
}

namespace {

const QByteArrayList kCardFields{"label", "value", "icon", "colour"};

// Cards have no ids: kept by position, so new counts change the values in place.
QList<KeyedRowsModel::Row> cardRows(const QVariantList& cards)
{
    QList<KeyedRowsModel::Row> rows;
    for (const QVariant& card : cards)
        rows.append({rows.size(), card.toMap()});
    return rows;
}

QList<KeyedRowsModel::Row> ticketRows(const QVariantList& tickets)
{
    QList<KeyedRowsModel::Row> rows;
    for (const QVariant& ticket : tickets) {
        QVariantMap values = ticket.toMap();
        rows.append({values.take(QStringLiteral("id")).toLongLong(), values});
    }
    return rows;
}

}  // namespace

DashboardViewModel::DashboardViewModel(const AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_provider(services.providers->get<DashboardProviders>().dashboard)
    , m_state(new AsyncState(this))
    , m_ticketCards(new KeyedRowsModel(kCardFields, this))
    , m_businessCards(new KeyedRowsModel(kCardFields, this))
    , m_dayCards(new KeyedRowsModel(kCardFields, this))
    , m_attention(new KeyedRowsModel({"title", "chips"}, this))
    , m_recent(new KeyedRowsModel({"title", "status", "colour"}, this))
    , m_watch(m_provider.watch([this] { show(); }))
{
    m_state->setKeepsErrorWhileReloading(false);
    m_state->bind(&m_provider);
    connect(&AppColors::instance(), &AppColors::changed, this, &DashboardViewModel::show);
    show();
}

void DashboardViewModel::openTicket(qint64 id)
{
    if (m_services.router)
        m_services.router->push(QStringLiteral("/tickets/") + QString::number(id));
}

void DashboardViewModel::setWidth(qreal width)
{
    if (qFuzzyCompare(width, m_width))
        return;
    const bool wasWide = wide();
    m_width = width;
    emit widthChanged();
    if (wasWide != wide()) {
        emit layoutChanged();
        show();  // the business cards depend on the layout
    }
}

bool DashboardViewModel::wide() const
{
    return dashboard::isWide(m_width);
}

void DashboardViewModel::show()
{
    const DashboardData* d = data();
    const AppColors& colours = AppColors::instance();
    m_ticketCards->sync(cardRows(d ? dashboard::ticketCards(*d) : QVariantList()));
    m_businessCards->sync(
        cardRows(d ? dashboard::businessCards(*d, wide(), colours.primary(), colours.primaryLight()) : QVariantList()));
    m_dayCards->sync(cardRows(d ? dashboard::dayCards(*d) : QVariantList()));
    m_attention->sync(ticketRows(d ? dashboard::attentionRows(*d) : QVariantList()));
    m_recent->sync(ticketRows(d ? dashboard::recentRows(*d) : QVariantList()));
}

}  // namespace corvane
