import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Tickets
import Corvane.Controls
import Corvane.Widgets
import Corvane.Shell

// "Unassigned" and every admin of the user directory.
Item {
    id: picker
    required property TicketDetailViewModel vm
    implicitHeight: 36
    implicitWidth: 200

    ProgressBar {
        visible: picker.vm.usersLoading
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 2
        indeterminate: true
    }
    AppText {
        visible: picker.vm.usersFailed
        anchors.verticalCenter: parent.verticalCenter
        text: "Failed to load users"
        color: AppColors.error
        font.pixelSize: 13
    }
    OptionDropDown {
        objectName: "assigneePicker"
        visible: !picker.vm.usersLoading && !picker.vm.usersFailed
        anchors.fill: parent
        model: picker.vm.assigneeOptions
        textRole: "label"
        currentIndex: picker.vm.assigneeIndex
        onActivated: index => picker.vm.chooseAssignee(index)
    }
}
