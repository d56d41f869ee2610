import QtQuick
import Corvane.Core
import Corvane.Controls

// No ticket matches the filter.
Item {
    Column {
        anchors.centerIn: parent
        spacing: 8
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            glyph: Icons.inbox
            size: 44
            color: AppColors.textHint
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "No tickets found"
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Create a new ticket to get started"
            color: AppColors.textSecondary
            font.pixelSize: 13
        }
    }
}
