import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// Suppliers: as customers, with the tenant drop-down on a row of its own.
Rectangle {
    id: screen
    objectName: "suppliersScreen"
    property var params: ({})
    property string location

    color: AppColors.background

    SuppliersViewModel {
        id: vm
        objectName: "suppliersViewModel"
    }

    RecordHeader {
        id: header
        vm: vm
        width: parent.width
        hint: "Search suppliers…"
        onAdd: vm.add()
        secondRow: OptionDropDown {
            objectName: "tenantFilter"
            visible: vm.tenantsReady
            width: 200
            model: vm.tenantOptions
            textRole: "label"
            currentIndex: vm.tenantIndex
            displayText: vm.tenantLabel
            highlighted: vm.tenantChosen
            onActivated: index => vm.chooseTenant(index)
        }
    }
    RecordListBody {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        vm: vm
        emptyText: "No suppliers found"
        delegate: RecordCard {
            required property var model
            lines: model.lines
            objectName: "supplierCard:" + key
            width: ListView.view.width - 32
            badgeTint: AppColors.primaryLight
            onEdit: vm.edit(key)
            onRemove: vm.requestDelete(key)
        }
    }
    RecordFormDialog {
        id: form
        objectName: "supplierForm"
        vm: vm
        kind: "Supplier"
        RecordField { form: form.form; field: "name"; label: "Name *" }
        RecordField { form: form.form; field: "category"; label: "Category" }
        RecordField { form: form.form; field: "email"; label: "Email"; inputHints: Qt.ImhEmailCharactersOnly }
        RecordField { form: form.form; field: "phone"; label: "Phone"; inputHints: Qt.ImhDialableCharactersOnly }
        RecordField { form: form.form; field: "website"; label: "Website" }
        RecordField { form: form.form; field: "vat"; label: "VAT" }
        TenantDropDown { form: form.form }
        ContactsEditor { form: form.form; emptyText: "No contacts yet"; removeTooltip: ""; notesLines: 1 }
    }
    RecordQuestions {
        bridge: vm.questions
    }
}
