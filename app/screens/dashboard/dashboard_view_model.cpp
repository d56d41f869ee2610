#include "dashboard_view_model.h"

#include "net/api_client.h"
#include "theme/app_colors.h"
#include "dashboard_rules.h"

namespace corvane {

Task<DashboardData> loadDashboard(ApiClient* api)
{
    co_return DashboardData::fromJson(co_await api->getDashboard());
}

Provider<DashboardData>& dashboardProvider()
{
    static auto* provider = new Provider<DashboardData>([] { return loadDashboard(&ApiClient::instance()); });
    return *provider;
}

DashboardViewModel::DashboardViewModel(QObject* parent)
    : DashboardViewModel(dashboardProvider(), parent)
{
}

DashboardViewModel::DashboardViewModel(Provider<DashboardData>& provider, QObject* parent)
    : QObject(parent)
    , m_provider(provider)
    , m_watch(provider.watch([this] { emit changed(); }))
{
    connect(&AppColors::instance(), &AppColors::changed, this, &DashboardViewModel::changed);
}

QString DashboardViewModel::view() const
{
    const auto& value = m_provider.value();
    if (value.hasValue())
        return QStringLiteral("data");
    if (value.isLoading())
        return QStringLiteral("loading");
    return QStringLiteral("error");
}

void DashboardViewModel::setWidth(qreal width)
{
    if (qFuzzyCompare(width, m_width))
        return;
    const bool wasWide = wide();
    m_width = width;
    emit widthChanged();
    if (wasWide != wide())
        emit changed();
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
