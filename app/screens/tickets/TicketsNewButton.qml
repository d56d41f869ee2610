import QtQuick
import Corvane.Core
import Corvane.Controls

// "New ticket": a filled accent button with an add icon; raised when floating.
Item {
    id: button
    property bool floating: false
    signal pressed()

    implicitHeight: floating ? 48 : 36
    implicitWidth: content.implicitWidth + (floating ? 40 : 28)
    scale: mouse.pressed ? 0.96 : 1
    Behavior on scale { NumberAnimation { duration: 100; easing.type: Easing.OutCubic } }

    AppShadow {
        visible: button.floating
        anchors.fill: parent
        elevation: AppTheme.menuElevation
    }
    Rectangle {
        anchors.fill: parent
        color: AppColors.primary
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6
        AppIcon {
            glyph: Icons.add
            size: 18
            color: AppColors.onPrimary
            anchors.verticalCenter: parent.verticalCenter
        }
        AppText {
            text: "New ticket"
            color: AppColors.onPrimary
            font.pixelSize: 13
            font.weight: Font.DemiBold
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.pressed()
    }
}
