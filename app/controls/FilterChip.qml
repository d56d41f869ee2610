import QtQuick
import Corvane.Core
import Corvane.Controls

// A filter chip: the selected one is tinted and outlined in its tone; a disabled one is dimmed.
Rectangle {
    id: chip
    objectName: "chip:" + label
    property string label
    property bool selected: false
    property color tone: AppColors.primary
    signal pressed()

    implicitHeight: 32
    implicitWidth: caption.implicitWidth + 28
    color: selected ? AppColors.alpha(tone, 0.16) : (mouse.containsMouse ? AppColors.surfaceHover : "transparent")
    border.width: 1
    border.color: selected ? tone : AppColors.border
    radius: 16
    opacity: enabled ? 1 : 0.4

    AppText {
        id: caption
        anchors.centerIn: parent
        text: chip.label
        color: chip.selected ? chip.tone : AppColors.textSecondary
        font.pixelSize: 12
        font.weight: chip.selected ? Font.DemiBold : Font.Medium
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.pressed()
    }
}
