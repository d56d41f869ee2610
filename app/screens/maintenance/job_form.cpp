#include "job_form.h"

#include "maintenance_fields.h"
#include "state/option_list_model.h"

namespace corvane {

JobForm::JobForm(const AppServices& services, Provider<QList<MaintenanceAsset>>& assets, QObject* parent)
    : RecordForm(services, jobFields().form(), RecordCollection(*services.api, MaintenanceJob::endpoint()), parent)
    , m_assets(assets)
{
    setOptions(QStringLiteral("assetId"), new ProviderOptionsModel(
                                              assets,
                                              [&assets] {
                                                  QList<OptionListModel::Option> out;
                                                  for (const MaintenanceAsset& a : assets.value().value())
                                                      out.append({a.id, a.name});
                                                  return out;
                                              },
                                              QStringLiteral("Select asset")));
}

void JobForm::userChanged(const QString& key)
{
    if (key != u"assetId" || !m_assets.value().hasValue())
        return;
    const auto chosen = id(key);
    for (const MaintenanceAsset& a : m_assets.value().value())
        if (chosen && a.id == *chosen)
            setValue(QStringLiteral("tenantId"), a.tenantId);
}

}  // namespace corvane
