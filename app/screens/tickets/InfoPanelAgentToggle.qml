import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Tickets
import Corvane.Controls

// The ticket agent switch: on while the agent is not skipped.
Row {
    id: toggle
    required property TicketDetailViewModel vm
    readonly property bool on: !toggle.vm.ticket.agentSkip
    spacing: 8

    AppIcon {
        anchors.verticalCenter: parent.verticalCenter
        glyph: Icons.smartToy
        size: 18
        color: AppColors.textSecondary
    }
    AppText {
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        text: toggle.on ? "On" : "Off"
        color: AppColors.text
        font.pixelSize: 13
    }
    Switch {
        id: control
        objectName: "agentSwitch"
        anchors.verticalCenter: parent.verticalCenter
        // Bound to the ticket itself: a refused change re-reads it and the switch snaps back.
        checked: !toggle.vm.ticket.agentSkip
        onToggled: toggle.vm.toggleAgent(checked)
        // In the accent when on: the basic style draws both states in the window's dark colours.
        indicator: Rectangle {
            x: control.leftPadding
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 40
            implicitHeight: 22
            radius: 11
            color: control.checked ? AppColors.primary : AppColors.surfaceHover
            border.width: 1
            border.color: control.checked ? AppColors.primary : AppColors.border
            Rectangle {
                x: control.checked ? parent.width - width - 3 : 3
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                radius: 8
                color: control.checked ? AppColors.onPrimary : AppColors.textSecondary
                Behavior on x { NumberAnimation { duration: 120 } }
            }
        }
    }
}
