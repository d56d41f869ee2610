import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// Tenants: one list of cards with the slug, the record counts and the brand colour.
Rectangle {
    id: screen
    objectName: "tenantsScreen"
    property var params: ({})
    property string location

    color: AppColors.background

    TenantsViewModel {
        id: vm
        objectName: "tenantsViewModel"
    }

    RecordHeader {
        id: header
        vm: vm
        width: parent.width
        searchable: false
        title: "Tenants"
        addLabel: "New Tenant"
        onAdd: vm.add()
    }
    RecordListBody {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        vm: vm
        emptyText: "No tenants"
        delegate: RecordCard {
            id: card
            required property string slug
            required property string counts
            required property string brand
            required property bool swatch
            readonly property color tint: brand.length > 0 ? brand : AppColors.primary
            objectName: "tenantCard:" + key
            width: ListView.view.width - 32
            lines: counts.length > 0 ? [slug, counts] : [slug]
            badgeSize: 44
            badgeColor: tint
            onEdit: vm.edit(key)
            onRemove: vm.requestDelete(key)
            Rectangle {
                visible: card.swatch
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                radius: 7
                color: card.tint
            }
        }
    }
    RecordFormDialog {
        id: dialog
        objectName: "tenantForm"
        vm: vm
        kind: "Tenant"
        formWidth: 420

        RecordField { form: dialog.form; field: "name"; label: "Name *" }
        RecordField { form: dialog.form; field: "url"; label: "URL slug *"; hint: "e.g. acme" }
        RecordField { form: dialog.form; field: "logoUrl"; label: "Logo URL"; hint: "https://..." }
        AppText {
            text: "Brand palette"
            font.pixelSize: 14
            font.weight: Font.Bold
        }
        Repeater {
            model: dialog.form.colorFields
            TenantColorRow {
                required property var modelData
                form: dialog.form
                field: modelData.key
                label: modelData.label
                hint: modelData.hint
                picker: colourPicker
            }
        }
        ColorPickerDialog {
            id: colourPicker
        }
    }
    RecordQuestions {
        bridge: vm.questions
    }
}
