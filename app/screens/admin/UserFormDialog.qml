import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls
import Corvane.Admin

// The user dialog: e-mail, name, password, role, tenant, and what went wrong in red.
FormDialog {
    id: dialog
    required property UserForm form

    objectName: "userForm"
    title: form.title
    submitLabel: form.submitLabel
    saving: form.busy
    formWidth: 420
    onSubmitted: form.submit()
    onClosed: form.dismiss()

    component Labelled: Column {
        id: labelled
        property string label
        default property alias content: slot.data
        width: parent ? parent.width : 380
        spacing: 4
        AppLabel { text: labelled.label }
        Item {
            id: slot
            width: parent.width
            height: childrenRect.height
        }
    }

    Labelled {
        label: "Email *"
        AppTextField {
            objectName: "userEmail"
            width: parent.width
            hint: "mario.rossi@example.com"
            inputMethodHints: Qt.ImhEmailCharactersOnly
            text: dialog.form.email
            onTextEdited: dialog.form.email = text
        }
    }
    Labelled {
        label: "Name"
        AppTextField {
            objectName: "userName"
            width: parent.width
            hint: "Full name"
            text: dialog.form.name
            onTextEdited: dialog.form.name = text
        }
    }
    Labelled {
        label: dialog.form.passwordLabel
        AppTextField {
            objectName: "userPassword"
            width: parent.width
            hint: "••••••••"
            obscureText: true
            text: dialog.form.password
            onTextEdited: dialog.form.password = text
        }
    }
    Labelled {
        label: "Role"
        Row {
            spacing: 0
            Repeater {
                model: [{ value: "CUSTOMER", label: "Customer" }, { value: "ADMIN", label: "Admin" }]
                delegate: Rectangle {
                    id: segment
                    required property var modelData
                    readonly property bool lit: dialog.form.role === modelData.value
                    objectName: "role:" + modelData.value
                    width: 120
                    height: 40
                    color: lit ? AppColors.alpha(AppColors.primary, 0.2) : AppColors.inputFill
                    border.width: 1
                    border.color: lit ? AppColors.primary : AppColors.border
                    AppText {
                        anchors.centerIn: parent
                        text: segment.modelData.label
                        color: segment.lit ? AppColors.primary : AppColors.textSecondary
                        font.weight: segment.lit ? Font.DemiBold : Font.Normal
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: dialog.form.role = segment.modelData.value
                    }
                }
            }
        }
    }
    Labelled {
        label: "Tenant"
        OptionDropDown {
            objectName: "userTenant"
            width: parent.width
            visible: !dialog.form.tenants.loading && !dialog.form.tenants.failed
            model: dialog.form.tenants
            textRole: "label"
            currentIndex: dialog.form.tenantIndex
            onActivated: index => dialog.form.chooseTenant(index)
        }
        ThinProgressBar {
            width: parent.width
            visible: dialog.form.tenants.loading
        }
        AppText {
            visible: dialog.form.tenants.failed && !dialog.form.tenants.loading
            text: "Failed to load tenants"
            color: AppColors.redAccent
            font.pixelSize: 13
        }
    }
    AppText {
        objectName: "userFormError"
        visible: dialog.form.error.length > 0
        width: parent ? parent.width : 380
        text: dialog.form.error
        color: AppColors.redAccent
        font.pixelSize: 13
        wrapMode: Text.Wrap
    }

    Connections {
        target: dialog.form
        function onFinished(result) { dialog.close() }
    }
}
