import QtQuick
import Corvane.Records

// Customers: search, tenant filter, cards with the e-mail and the location.
RecordScreen {
    objectName: "customersScreen"
    vm: CustomersViewModel {
        objectName: "customersViewModel"
    }
    hint: "Search customers…"
    emptyText: "No customers found"
    cardName: "customerCard"
    formName: "customerForm"

    TenantFilter {
        filter: vm.tenantFilter
    }
}
