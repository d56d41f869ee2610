import QtQuick
import QtQuick.Controls.Basic
import Corvane

// The ticket agent switch: on while the agent is not skipped.
Row {
    id: toggle
    property TicketDetailViewModel vm: TicketDetailViewModel {}
    readonly property bool on: toggle.vm.ticket.agentSkip !== true
    spacing: 8

    AppIcon {
        anchors.verticalCenter: parent.verticalCenter
        glyph: TicketDetailIcons.robot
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
        objectName: "agentSwitch"
        anchors.verticalCenter: parent.verticalCenter
        checked: toggle.on
        onToggled: toggle.vm.toggleAgent(checked)
    }
}
