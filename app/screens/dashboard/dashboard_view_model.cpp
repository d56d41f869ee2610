#include "screens/dashboard/dashboard_view_model.h"

#include "routing/router.h"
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

DashboardViewModel::DashboardViewModel(const AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_provider(services.providers->get<DashboardProviders>().dashboard)
    , m_state(new AsyncState(this))
    , m_watch(m_provider.watch([this] { emit contentChanged(); }))
{
    m_state->setKeepsErrorWhileReloading(false);
    m_state->bind(&m_provider);
    connect(&AppColors::instance(), &AppColors::changed, this, &DashboardViewModel::contentChanged);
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
        emit contentChanged();  // the business cards depend on the layout
    }
}

bool DashboardViewModel::wide() const
{
    return dashboard::isWide(m_width);
}

QVariantList DashboardViewModel::ticketCards() const
{
    return data() ? dashboard::ticketCards(*data()) : QVariantList();
}

QVariantList DashboardViewModel::businessCards() const
{
    const AppColors& colours = AppColors::instance();
    return data() ? dashboard::businessCards(*data(), wide(), colours.primary(), colours.primaryLight()) : QVariantList();
}

QVariantList DashboardViewModel::dayCards() const
{
    return data() ? dashboard::dayCards(*data()) : QVariantList();
}

QVariantList DashboardViewModel::attention() const
{
    return data() ? dashboard::attentionRows(*data()) : QVariantList();
}

QVariantList DashboardViewModel::recent() const
{
    return data() ? dashboard::recentRows(*data()) : QVariantList();
}

}  // namespace corvane
