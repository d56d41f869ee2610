import QtQuick
import Corvane.Core
import Corvane.Controls

// A ticket priority: its icon and label in the priority colour.
Row {
    property string priority
    readonly property color tone: AppColors.priorityColor(priority)

    spacing: 4
    AppIcon {
        glyph: Icons[AppColors.priorityIcon(parent.priority)]
        size: 13
        color: parent.tone
        anchors.verticalCenter: parent.verticalCenter
    }
    AppText {
        text: parent.priority
        color: parent.tone
        font.pixelSize: 11
        font.weight: Font.Medium
        anchors.verticalCenter: parent.verticalCenter
    }
}
