import QtQuick
import Corvane.Core
import Corvane.Controls

// Stands for a screen that this build does not include yet.
Rectangle {
    property var params: ({})
    property string location

    color: AppColors.background
    Column {
        anchors.centerIn: parent
        spacing: 12
        AppIcon {
            glyph: Icons.construction
            size: 40
            color: AppColors.textSecondary
            anchors.horizontalCenter: parent.horizontalCenter
        }
        AppText {
            text: "Page not available"
            color: AppColors.text
            font.pixelSize: 18
            font.weight: Font.DemiBold
            anchors.horizontalCenter: parent.horizontalCenter
        }
        AppText {
            text: "This page is not part of this version of Corvane."
            color: AppColors.textSecondary
            font.pixelSize: 13
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }
}
