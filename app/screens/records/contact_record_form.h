#pragma once

#include "contacts_model.h"
#include "record_form_view_model.h"

#include <QAbstractItemModel>

namespace corvane {

class TenantOptionsModel;

// A form for records with an owning tenant and contact persons (customers, suppliers): the text
// fields, then "tenantId" and "contacts" in the body. The tenant drop-down shows the record's
// tenant only when the directory has it ("none" otherwise), but the record's id is what is sent
// until another entry is picked.
class ContactRecordForm : public RecordFormViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A record screen's form")
    Q_PROPERTY(QAbstractItemModel* tenantOptions READ tenantOptions CONSTANT)
    Q_PROPERTY(int tenantIndex READ tenantIndex NOTIFY tenantChanged)
    Q_PROPERTY(bool tenantsLoading READ tenantsLoading NOTIFY tenantChanged)
    Q_PROPERTY(bool tenantsFailed READ tenantsFailed NOTIFY tenantChanged)
    Q_PROPERTY(ContactsModel* contacts READ contacts CONSTANT)
public:
    QAbstractItemModel* tenantOptions() const;
    int tenantIndex() const;
    bool tenantsLoading() const;
    bool tenantsFailed() const;
    // 0 is the "none" entry; n the n-th tenant of the directory.
    Q_INVOKABLE void chooseTenant(int entry);
    std::optional<qint64> tenantId() const { return m_tenantId; }

    ContactsModel* contacts() const { return m_contacts; }

    Json body() const override;

signals:
    void tenantChanged();

protected:
    ContactRecordForm(const AppServices& services, RecordCollection collection, QStringList fields,
                      const QString& noTenantLabel, QObject* parent);
    void begin(std::optional<qint64> id, const QVariantMap& texts, std::optional<qint64> tenantId,
               const QList<RecordContact>& contacts);

private:
    ContactsModel* m_contacts;
    TenantOptionsModel* m_tenantOptions = nullptr;
    std::optional<qint64> m_tenantId;
};

}  // namespace corvane
