#pragma once

#include "models/tenant.h"
#include "record_list_view_model.h"

namespace corvane {

// The tenant family: name, URL slug, logo address and the seven palette colours, each sent with
// a "#" in front (not otherwise checked) or as null when blank.
const RecordFields<Tenant>& tenantFields();

// The tenants screen: one list, not keyed, of cards with the slug, the counts and the colour.
class TenantsViewModel : public RecordListViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit TenantsViewModel(QObject* parent = nullptr);
    TenantsViewModel(const AppServices& services, QObject* parent = nullptr);

    // A card: name, initial, slug, counts (empty without "_count"), brand ("" when the tenant has
    // none or it is not hex: the application's primary), swatch (whether one is drawn).
    static QVariantMap rowOf(const Tenant& tenant);
};

}  // namespace corvane
