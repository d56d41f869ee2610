#pragma once

#include "models/maintenance.h"
#include "screens/records/record_list_view_model.h"

namespace corvane {

// The maintenance assets tab: one list, not keyed and not paged, of cards with the type, the
// address, the counts and the tenant.
class AssetsViewModel : public RecordListViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit AssetsViewModel(QObject* parent = nullptr);
    AssetsViewModel(const AppServices& services, QObject* parent = nullptr);

    // A card: name, type (its label, or the value itself), url, counts ("2 jobs • 1 plans"),
    // tenant ("Tenant: …", or empty).
    static QVariantMap rowOf(const MaintenanceAsset& asset);
};

}  // namespace corvane
