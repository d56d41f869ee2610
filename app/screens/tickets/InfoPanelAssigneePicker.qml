import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Tickets
import Corvane.Controls

// "Unassigned" and every admin of the user directory.
Item {
    id: picker
    required property TicketDetailViewModel vm
    implicitHeight: 36
    implicitWidth: 200

    ProgressBar {
        visible: picker.vm.usersState.status === AsyncState.Loading
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 2
        indeterminate: true
    }
    AppText {
        visible: picker.vm.usersState.status === AsyncState.Error
        anchors.verticalCenter: parent.verticalCenter
        text: "Failed to load users"
        color: AppColors.error
        font.pixelSize: 13
    }
    OptionDropDown {
        objectName: "assigneePicker"
        visible: picker.vm.usersState.hasValue
        anchors.fill: parent
        model: picker.vm.assigneeOptions
        textRole: "label"
        currentIndex: picker.vm.assigneeIndex
        onActivated: index => picker.vm.chooseAssignee(index)
    }
}
