import QtQuick
import Corvane.Core
import Corvane.Controls

// An address no page answers to, or a ticket or project address whose id is not a number.
Rectangle {
    id: page
    property var params: ({})
    property string location

    color: AppColors.background
    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 12
        AppIcon {
            glyph: Icons.searchOff
            size: 40
            color: AppColors.textSecondary
            anchors.horizontalCenter: parent.horizontalCenter
        }
        AppText {
            text: "Page not found"
            color: AppColors.text
            font.pixelSize: 18
            font.weight: Font.DemiBold
            anchors.horizontalCenter: parent.horizontalCenter
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: page.params.message || ""
            color: AppColors.textSecondary
            font.pixelSize: 13
        }
    }
}
