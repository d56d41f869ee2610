import QtQuick
import Corvane.Tickets
import Corvane.Controls

// The narrow layout's top strip: status and priority, assignee, agent switch; no opener or dates.
Column {
    id: row
    required property TicketDetailViewModel vm
    readonly property bool admin: row.vm.can.editStatus

    objectName: "mobileInfoRow"
    padding: 12
    spacing: 10

    Row {
        spacing: 10
        InfoPanelColorDropdown {
            visible: row.admin
            width: 150
            options: row.vm.statusOptions
            current: row.vm.ticket.status
            onChosen: value => row.vm.setStatus(value)
        }
        InfoPanelColorDropdown {
            visible: row.admin
            width: 120
            options: row.vm.priorityOptions
            current: row.vm.ticket.priority
            onChosen: value => row.vm.setPriority(value)
        }
        AppStatusBadge { visible: !row.admin; status: row.vm.ticket.status }
        AppPriorityBadge { visible: !row.admin; priority: row.vm.ticket.priority }
    }
    InfoPanelAssigneePicker { vm: row.vm; width: row.width - 24 }
    InfoPanelAgentToggle { visible: row.vm.can.toggleAgent; vm: row.vm }
}
