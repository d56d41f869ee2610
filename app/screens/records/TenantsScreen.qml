import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Records

// Tenants: one list of cards with the slug, the record counts and the brand colour.
RecordScreen {
    id: screen
    objectName: "tenantsScreen"
    vm: TenantsViewModel {
        objectName: "tenantsViewModel"
    }
    searchable: false
    title: "Tenants"
    addLabel: "New Tenant"
    emptyText: "No tenants"
    formName: "tenantForm"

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
        onEdit: screen.vm.edit(key)
        onRemove: screen.vm.requestDelete(key)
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
