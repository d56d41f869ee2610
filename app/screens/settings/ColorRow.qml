import QtQuick
import Corvane.Core
import Corvane.Controls

// "Custom": the current colour, its hex code and a pipette; opens the colour picker.
Rectangle {
    id: row
    property color swatch
    property string hex
    signal open()

    implicitHeight: 44
    color: mouse.containsMouse ? AppColors.surfaceHover : "transparent"
    border.width: 1
    border.color: AppColors.borderSubtle

    Row {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Rectangle {
            width: 22
            height: 22
            radius: 11
            color: row.swatch
            border.width: 1
            border.color: AppColors.border
            anchors.verticalCenter: parent.verticalCenter
        }
        AppText {
            text: "Custom"
            font.pixelSize: 13
            anchors.verticalCenter: parent.verticalCenter
        }
        AppText {
            text: row.hex
            color: AppColors.textSecondary
            font.pixelSize: 13
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    AppIcon {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        glyph: Icons.colorize
        size: 18
        color: AppColors.textSecondary
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: row.open()
    }
}
