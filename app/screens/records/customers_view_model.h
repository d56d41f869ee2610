#pragma once

#include "models/customer.h"
#include "record_list_view_model.h"

namespace corvane {

// The customer family: its form, body and card, field by field.
const RecordFields<Customer>& customerFields();

// The customers screen: search, tenant filter, cards with the e-mail and the location.
class CustomersViewModel : public RecordListViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit CustomersViewModel(QObject* parent = nullptr);
    CustomersViewModel(const AppServices& services, QObject* parent = nullptr);
};

}  // namespace corvane
