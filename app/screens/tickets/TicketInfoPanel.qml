import QtQuick
import Corvane.Core
import Corvane.Tickets
import Corvane.Controls

// The wide layout's left column: status, priority, people, agent switch and dates.
Rectangle {
    id: panel
    required property TicketDetailViewModel vm
    readonly property bool admin: panel.vm.can.editStatus

    objectName: "infoPanel"
    width: 260
    color: AppColors.surfaceAlt

    component Label: AppText {
        color: AppColors.textLabel
        font.pixelSize: 11
        font.weight: Font.Medium
        font.letterSpacing: 0.3
        topPadding: 10
    }
    component Value: AppText {
        width: parent.width
        color: AppColors.text
        font.pixelSize: 13
        wrapMode: Text.Wrap
    }

    Flickable {
        anchors.fill: parent
        anchors.margins: 16
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            width: parent.width
            spacing: 6
            Label { text: "Status" }
            InfoPanelColorDropdown {
                objectName: "statusDropdown"
                visible: panel.admin
                width: parent.width
                options: panel.vm.statusOptions
                current: panel.vm.ticket.status
                onChosen: value => panel.vm.setStatus(value)
            }
            AppStatusBadge { visible: !panel.admin; status: panel.vm.ticket.status }
            Label { text: "Priority" }
            InfoPanelColorDropdown {
                objectName: "priorityDropdown"
                visible: panel.admin
                width: parent.width
                options: panel.vm.priorityOptions
                current: panel.vm.ticket.priority
                onChosen: value => panel.vm.setPriority(value)
            }
            AppPriorityBadge { visible: !panel.admin; priority: panel.vm.ticket.priority }
            Label { text: "Opened by" }
            Value { text: panel.vm.ticket.openedBy }
            Label { text: "Assignee" }
            InfoPanelAssigneePicker { vm: panel.vm; width: parent.width }
            Label { visible: panel.vm.can.toggleAgent; text: "Ticket Agent" }
            InfoPanelAgentToggle { visible: panel.vm.can.toggleAgent; vm: panel.vm }
            Label { text: "Created" }
            Value { text: panel.vm.ticket.created }
            Label { text: "Updated" }
            Value { text: panel.vm.ticket.updated }
        }
    }
}
