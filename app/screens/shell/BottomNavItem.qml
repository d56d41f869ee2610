import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Shell

// A bottom-bar entry: icon over label, the accent when active.
Item {
    id: entry
    property string glyph
    property string label
    property bool active: false
    signal activated()

    objectName: "bottom:" + label

    Column {
        anchors.centerIn: parent
        spacing: 2
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            glyph: entry.glyph
            size: 22
            color: entry.active ? AppColors.primary : AppColors.textSecondary
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: entry.label
            font.pixelSize: 11
            font.weight: entry.active ? Font.DemiBold : Font.Normal
            color: entry.active ? AppColors.primary : AppColors.textSecondary
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: entry.activated()
    }
}
