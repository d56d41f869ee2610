import QtQuick
import Corvane.Core
import Corvane.Controls

// A ticket status: its icon and label in the status colour.
Row {
    property string status
    readonly property color tone: AppColors.statusColor(status)

    spacing: 4
    AppIcon {
        glyph: Icons[AppColors.statusIcon(parent.status)]
        size: 13
        color: parent.tone
        anchors.verticalCenter: parent.verticalCenter
    }
    AppText {
        text: AppColors.statusLabel(parent.status)
        color: parent.tone
        font.pixelSize: 11
        font.weight: Font.DemiBold
        anchors.verticalCenter: parent.verticalCenter
    }
}
