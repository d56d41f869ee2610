#pragma once

#include "models/supplier.h"
#include "record_list_view_model.h"

namespace corvane {

// The supplier family: its form, body and card, field by field.
const RecordFields<Supplier>& supplierFields();

// The suppliers screen: as customers, with the category on the cards and the tenant filter as a
// drop-down of its own.
class SuppliersViewModel : public RecordListViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit SuppliersViewModel(QObject* parent = nullptr);
    SuppliersViewModel(const AppServices& services, QObject* parent = nullptr);
};

}  // namespace corvane
