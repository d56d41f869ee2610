#pragma once

#include "models/tenant.h"
#include "record_form_view_model.h"
#include "record_list_view_model.h"

#include <QColor>

namespace corvane {

// The tenant form: name, URL slug, logo address and the seven palette colours, each sent with a
// "#" in front (not otherwise checked) or as null when blank.
class TenantForm : public RecordFormViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tenants screen's form")
    Q_PROPERTY(QVariantList colorFields READ colorFields CONSTANT)
public:
    TenantForm(const AppServices& services, QObject* parent);
    void open(const Tenant* tenant);

    // {key, label, hint} of each palette entry, in order.
    static QVariantList colorFields();
    // The swatch of a colour field's text as "#rrggbb"; empty when it does not read.
    Q_INVOKABLE QString swatchOf(const QString& text) const;
    Q_INVOKABLE QString hexOf(const QColor& colour) const;

    Json body() const override;
};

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

protected:
    void prepareForm(std::optional<qint64> id) override;
    QString deleteTitle() const override { return QStringLiteral("Delete Tenant"); }
    QString deleteQuestion(const QString& name) const override;

private:
    TenantForm* m_tenantForm;
};

}  // namespace corvane
