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
    RecordFormDialog {
        id: dialog
        objectName: "customerForm"
        vm: vm
        kind: "Customer"

        RecordField { form: dialog.form; field: "name"; label: "Name *" }
        RecordField { form: dialog.form; field: "location"; label: "Location" }
        RecordField { form: dialog.form; field: "email"; label: "Email"; inputHints: Qt.ImhEmailCharactersOnly }
        RecordField { form: dialog.form; field: "phone"; label: "Phone"; inputHints: Qt.ImhDialableCharactersOnly }
        RecordField { form: dialog.form; field: "website"; label: "Website" }
        RecordField { form: dialog.form; field: "vat"; label: "VAT" }
        RecordField { form: dialog.form; field: "description"; label: "Description"; lines: 4 }
        TenantDropDown { form: dialog.form; placeholders: false }
        ContactsEditor { form: dialog.form }
    }
    RecordQuestions {
        bridge: vm.questions
    }
}
