import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// Suppliers: as customers, with the tenant drop-down on a row of its own (empty until the
// directory is in).
RecordScreen {
    objectName: "suppliersScreen"
    vm: SuppliersViewModel {
        objectName: "suppliersViewModel"
    }
    hint: "Search suppliers…"
    emptyText: "No suppliers found"
    cardName: "supplierCard"
    formName: "supplierForm"
    badgeTint: AppColors.primaryLight

    secondRow: OptionDropDown {
        objectName: "tenantFilter"
        readonly property FilterChoice filter: vm.tenantFilter
        visible: filter.ready
        width: 200
        model: filter.options
        textRole: "label"
        currentIndex: filter.index
        displayText: filter.label
        highlighted: filter.chosen
        onActivated: index => filter.choose(index)
    }
}
