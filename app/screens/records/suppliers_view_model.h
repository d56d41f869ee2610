#pragma once

#include "contact_record_form.h"
#include "models/supplier.h"
#include "record_list_view_model.h"

namespace corvane {

class SupplierForm : public ContactRecordForm {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The suppliers screen's form")
public:
    SupplierForm(const AppServices& services, QObject* parent);
    void open(const Supplier* supplier);
};

// The suppliers screen: as customers, with the category on the cards.
class SuppliersViewModel : public RecordListViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit SuppliersViewModel(QObject* parent = nullptr);
    SuppliersViewModel(const AppServices& services, QObject* parent = nullptr);

protected:
    void prepareForm(std::optional<qint64> id) override;
    QString deleteTitle() const override { return QStringLiteral("Delete Supplier"); }
    QString deleteQuestion(const QString& name) const override { return "Delete \"" + name + "\"?"; }

private:
    SupplierForm* m_supplierForm;
};

}  // namespace corvane
