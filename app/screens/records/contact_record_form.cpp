#include "contact_record_form.h"

#include "providers/ticket_providers.h"
#include "state/option_list_model.h"

namespace corvane {

ContactRecordForm::ContactRecordForm(const AppServices& services, RecordCollection collection, QStringList fields,
                                     const QString& noTenantLabel, QObject* parent)
    : RecordFormViewModel(services, std::move(collection), std::move(fields), {QStringLiteral("name")}, parent)
    , m_contacts(new ContactsModel(this))
{
    if (services.tickets) {
        m_tenantOptions = new TenantOptionsModel(services.tickets->tenants, noTenantLabel, this);
        connect(m_tenantOptions, &QAbstractItemModel::modelReset, this, &ContactRecordForm::tenantChanged);
        connect(m_tenantOptions, &OptionListModel::stateChanged, this, &ContactRecordForm::tenantChanged);
    }
}

void ContactRecordForm::begin(std::optional<qint64> id, const QVariantMap& texts, std::optional<qint64> tenantId,
                              const QList<RecordContact>& contacts)
{
    m_tenantId = tenantId;
    m_contacts->load(contacts);
    RecordFormViewModel::begin(id, texts);
    emit tenantChanged();
}

QAbstractItemModel* ContactRecordForm::tenantOptions() const
{
    return m_tenantOptions;
}

int ContactRecordForm::tenantIndex() const
{
    if (!m_tenantOptions)
        return 0;
    return std::max(0, m_tenantOptions->indexOf(m_tenantId));
}

bool ContactRecordForm::tenantsLoading() const
{
    return m_tenantOptions && m_tenantOptions->loading();
}

bool ContactRecordForm::tenantsFailed() const
{
    return !m_tenantOptions || m_tenantOptions->failed();
}

void ContactRecordForm::chooseTenant(int entry)
{
    if (!m_tenantOptions)
        return;
    m_tenantId = m_tenantOptions->idAt(entry);
    emit tenantChanged();
}

Json ContactRecordForm::body() const
{
    Json out = RecordFormViewModel::body();
    out["tenantId"] = m_tenantId ? Json(*m_tenantId) : Json(nullptr);
    out["contacts"] = m_contacts->toJson();
    return out;
}

}  // namespace corvane
