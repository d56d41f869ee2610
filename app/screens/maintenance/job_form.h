#pragma once

#include "models/maintenance.h"
#include "screens/records/record_form.h"
#include "state/provider.h"

namespace corvane {

// The job form: picking an asset also sets the tenant to that asset's.
class JobForm : public RecordForm {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The jobs tab's form")
public:
    // `assets`: the asset list the pickers show.
    JobForm(const AppServices& services, Provider<QList<MaintenanceAsset>>& assets, QObject* parent = nullptr);

protected:
    void userChanged(const QString& key) override;

private:
    Provider<QList<MaintenanceAsset>>& m_assets;
};

}  // namespace corvane
