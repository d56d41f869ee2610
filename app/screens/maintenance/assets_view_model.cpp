#include "assets_view_model.h"

#include "maintenance_fields.h"

namespace corvane {

AssetsViewModel::AssetsViewModel(QObject* parent)
    : AssetsViewModel(AppServices::current(), parent)
{
}

AssetsViewModel::AssetsViewModel(const AppServices& services, QObject* parent)
    : RecordListViewModel(services, parent)
{
    ListSetup setup;
    setup.key = [](const ListFilters&) { return Query(); };
    setup.rowFields = {"name", "type", "url", "counts", "tenant"};
    setup.deleteTitle = QStringLiteral("Delete Asset");
    setup.deleteQuestion = deleteQuestion(QStringLiteral("\"?"));
    setUpFamily<MaintenanceAsset>(assetFields(), std::move(setup), &AssetsViewModel::rowOf);
}

QVariantMap AssetsViewModel::rowOf(const MaintenanceAsset& a)
{
    return {{"name", a.name},
            {"type", choiceLabel(assetTypes(), a.type)},
            {"url", a.url.value_or(QString())},
            {"counts", QStringLiteral("%1 jobs • %2 plans").arg(a.jobs).arg(a.plans)},
            {"tenant", a.tenant ? QStringLiteral("Tenant: ") + a.tenant->name : QString()}};
}

}  // namespace corvane
