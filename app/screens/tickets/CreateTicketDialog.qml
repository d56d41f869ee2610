pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Tickets
import Corvane.Controls

// "New Ticket": title, description and priority; admins also choose tenant, opener and assignee.
// Closing keeps what was typed for the next time; "Discard" drops it.
AppDialog {
    id: dialog
    signal finished(bool created)
    property bool closedWith: false

    function openFor(admin) {
        vm.open(admin);
        closedWith = false;
        open();
    }
    function finish(created) {
        closedWith = created;
        close();
    }

    title: "New Ticket"
    width: Math.min(520, parent ? parent.width - 32 : 520)
    height: Math.min(implicitHeight, parent ? parent.height * 0.9 : implicitHeight)
    closePolicy: vm.submitting ? Popup.NoAutoClose : Popup.CloseOnEscape
    onClosed: finished(closedWith)

    CreateTicketViewModel {
        id: vm
        objectName: "createTicketViewModel"
        onCreated: dialog.finish(true)
    }

    component Progress: Rectangle {
        id: track
        height: 2
        clip: true
        color: AppColors.border
        Rectangle {
            width: parent.width / 3
            height: parent.height
            color: AppColors.primary
            NumberAnimation on x {
                from: -track.parent.width / 3
                to: track.parent.width
                duration: 1200
                loops: Animation.Infinite
                running: track.parent.visible
            }
        }
    }
    component Failure: AppText {
        color: AppColors.error
        font.pixelSize: 13
    }

    contentItem: Flickable {
        id: formScroll
        readonly property bool overflows: contentHeight > height
        implicitHeight: form.implicitHeight
        contentHeight: form.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // Drawn while the form is taller than the dialog: the fields below the cut are otherwise
        // easy to miss.
        AppScrollBar.vertical: AppScrollBar {
            policy: formScroll.overflows ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }

        Column {
            id: form
            width: formScroll.width - (formScroll.overflows ? AppTheme.scrollbarThickness + 6 : 0)
            spacing: 8

            Column {
                visible: vm.isAdmin
                width: parent.width
                spacing: 8
                AppLabel { text: "Tenant *" }
                Progress { visible: vm.tenantsState.status === AsyncState.Loading; width: parent.width }
                Failure { visible: vm.tenantsState.status === AsyncState.Error; text: "Failed to load tenants" }
                OptionDropDown {
                    objectName: "tenantDropdown"
                    visible: vm.tenantsState.hasValue
                    width: parent.width
                    model: vm.tenantOptions
                    textRole: "label"
                    currentIndex: vm.tenantIndex
                    onActivated: index => vm.chooseTenant(index)
                }
                Item { width: 1; height: 4 }
            }

            AppLabel { text: "Title *" }
            AppTextField {
                id: titleField
                objectName: "titleField"
                width: parent.width
                hint: "Describe the issue briefly"
                text: vm.title
                onTextChanged: if (text !== vm.title) vm.title = text
            }
            Item { width: 1; height: 4 }
            AppLabel { text: "Description" }
            ScrollView {
                width: parent.width
                height: 4 * 20 + 24
                TextArea {
                    id: descriptionField
                    // Tab moves on to the next control, as from any other field.
                    Keys.onTabPressed: descriptionField.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                    Keys.onBacktabPressed: descriptionField.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                    objectName: "descriptionField"
                    wrapMode: TextEdit.Wrap
                    color: AppColors.text
                    font.pixelSize: 14
                    font.family: AppTheme.family
                    padding: 12
                    selectByMouse: true
                    text: vm.description
                    onTextChanged: if (text !== vm.description) vm.description = text
                    background: AppInputDecoration {
                        focused: descriptionField.activeFocus
                        hint: "More details (optional)"
                        multiLine: true
                        showHint: descriptionField.length === 0
                    }
                }
            }
            Item { width: 1; height: 4 }

            Column {
                visible: !vm.isAdmin
                width: parent.width
                spacing: 8
                AppLabel { text: "Priority" }
                CreateTicketPrioritySegment {
                    width: parent.width
                    value: vm.priority
                    onChosen: value => vm.priority = value
                }
            }

            Column {
                visible: vm.isAdmin
                width: parent.width
                spacing: 8
                Progress { visible: vm.usersState.status === AsyncState.Loading; width: parent.width }
                Failure { visible: vm.usersState.status === AsyncState.Error; text: "Failed to load users" }
                Column {
                    visible: vm.usersState.hasValue
                    width: parent.width
                    spacing: 8
                    AppLabel { text: "Opened By *" }
                    CreateTicketPickerBox {
                        objectName: "openedByPicker"
                        width: parent.width
                        label: vm.openedByLabel
                        chosen: vm.openedByChosen
                        enabled: vm.pickersEnabled
                        onPressed: search.pick("openedBy", "Opened by")
                    }
                    Item { width: 1; height: 4 }
                    AppLabel { text: "Priority" }
                    CreateTicketPrioritySegment {
                        width: parent.width
                        value: vm.priority
                        onChosen: value => vm.priority = value
                    }
                    Row {
                        objectName: "assignToMe"
                        spacing: 8
                        height: 36
                        AppIcon {
                            glyph: vm.assignToMe ? Icons.checkBox : Icons.checkBoxOutlineBlank
                            size: 20
                            color: vm.assignToMe ? AppColors.primary : AppColors.textSecondary
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        AppText {
                            text: "Assign directly to me"
                            font.pixelSize: 13
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        TapHandler { onTapped: vm.assignToMe = !vm.assignToMe }
                    }
                    AppLabel { text: "Assignee *" }
                    CreateTicketPickerBox {
                        objectName: "assigneePicker"
                        width: parent.width
                        label: vm.assigneeLabel
                        chosen: vm.assigneeChosen
                        enabled: vm.assigneeEnabled
                        onPressed: search.pick("assignee", "Assignee")
                    }
                }
            }

            AppText {
                objectName: "createError"
                visible: vm.errorText.length > 0
                width: parent.width
                text: vm.errorText
                color: AppColors.error
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }
        }
    }

    footer: Item {
        implicitHeight: 72
        AppTextButton {
            objectName: "createDiscard"
            visible: vm.hasDraft
            label: "Discard"
            tone: AppColors.error
            enabled: !vm.submitting
            opacity: enabled ? 1 : 0.5
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            onPressed: {
                vm.discard();
                dialog.finish(false);
            }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            AppTextButton {
                objectName: "createCancel"
                label: "Cancel"
                tone: AppColors.textSecondary
                enabled: !vm.submitting
                opacity: enabled ? 1 : 0.5
                anchors.verticalCenter: parent.verticalCenter
                onPressed: dialog.finish(false)
            }
            AppPrimaryButton {
                objectName: "createSubmit"
                label: "Create ticket"
                loading: vm.submitting
                onPressed: vm.submit()
            }
        }
    }

    CreateTicketUserSearchDialog {
        id: search
        objectName: "userSearchDialog"
        vm: vm
    }
}
