import QtQuick
import Corvane.Core
import Corvane.Controls

// A font choice.
Rectangle {
    id: chip
    property string label
    property bool selected: false
    signal chosen()

    implicitWidth: caption.implicitWidth + 28
    implicitHeight: 34
    color: selected ? AppColors.alpha(AppColors.primary, 0.12)
                    : mouse.containsMouse ? AppColors.surfaceHover : "transparent"
    border.width: 1
    border.color: selected ? AppColors.alpha(AppColors.primary, 0.4) : AppColors.border

    AppText {
        id: caption
        anchors.centerIn: parent
        text: chip.label
        color: chip.selected ? AppColors.primaryLight : AppColors.textSecondary
        font.pixelSize: 13
        font.weight: chip.selected ? Font.DemiBold : Font.Normal
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.chosen()
    }
}
