import QtQuick
import Corvane.Core
import Corvane.Controls

// A form's tenant drop-down: the "none" entry, then the directory. It shows the record's tenant
// only when the directory has it; a small spinner stands in while the directory loads, and a
// muted line when it failed (the tenant the form holds is still sent).
Column {
    id: root
    required property var form
    property bool placeholders: true

    width: parent ? parent.width : 300
    spacing: 4

    AppLabel {
        text: "Tenant"
    }
    OptionDropDown {
        objectName: "tenantDropDown"
        width: parent.width
        visible: !root.placeholders || (!root.form.tenantsLoading && !root.form.tenantsFailed)
        model: root.form.tenantOptions
        textRole: "label"
        currentIndex: root.form.tenantIndex
        onActivated: index => root.form.chooseTenant(index)
    }
    Item {
        visible: root.placeholders && root.form.tenantsLoading
        width: parent.width
        height: 44
        Spinner {
            anchors.centerIn: parent
            width: 18
            height: 18
            color: AppColors.primary
        }
    }
    AppText {
        visible: root.placeholders && root.form.tenantsFailed && !root.form.tenantsLoading
        text: "Failed to load tenants"
        color: AppColors.textSecondary
        font.pixelSize: 13
    }
}
