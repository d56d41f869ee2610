import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Shell

// The accent circle with the user's initial.
Rectangle {
    property int diameter: 30
    width: diameter
    height: diameter
    radius: diameter / 2
    color: AppColors.primary

    AppText {
        anchors.centerIn: parent
        text: AppRoot.shell.userInitial
        color: AppColors.onPrimary
        font.pixelSize: parent.diameter * 0.45
        font.weight: Font.DemiBold
    }
}
