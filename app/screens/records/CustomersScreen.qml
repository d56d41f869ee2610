import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// Customers: search, tenant filter, cards with the e-mail and the location.
Rectangle {
    id: screen
    objectName: "customersScreen"
    property var params: ({})
    property string location

    color: AppColors.background

    CustomersViewModel {
        id: vm
        objectName: "customersViewModel"
    }

    RecordHeader {
        id: header
        vm: vm
        width: parent.width
        hint: "Search customers…"
        onAdd: vm.add()
        TenantFilter { vm: vm }
    }
    RecordListBody {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        vm: vm
        emptyText: "No customers found"
        delegate: RecordCard {
            required property var model
            lines: model.lines
            objectName: "customerCard:" + key
            width: ListView.view.width - 32
            onEdit: vm.edit(key)
            onRemove: vm.requestDelete(key)
        }
    }
    CustomerFormDialog {
        objectName: "customerForm"
        vm: vm
    }
    RecordQuestions {
        bridge: vm.questions
    }
}
