import QtQuick
import Corvane.Core
import Corvane.Controls

// The filled primary button with a plus icon that opens a record screen's create form.
Item {
    id: button
    property string label: "Add"
    signal pressed()

    implicitHeight: 44
    implicitWidth: content.implicitWidth + 32
    scale: mouse.pressed ? 0.96 : 1
    Behavior on scale { NumberAnimation { duration: 100; easing.type: Easing.OutCubic } }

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
            text: button.label
            color: AppColors.onPrimary
            font.pixelSize: 14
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
