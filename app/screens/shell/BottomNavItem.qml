import QtQuick
import Corvane.Core
import Corvane.Controls

// A bottom-bar entry (a delegate of the shell's entries): icon over label, the accent when active.
Item {
    id: entry
    required property string kind
    required property string label
    required property string route
    required property string icon
    required property bool active
    signal activated()

    objectName: "bottom:" + label

    Column {
        anchors.centerIn: parent
        spacing: 2
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            glyph: Icons[entry.icon] || ""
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
