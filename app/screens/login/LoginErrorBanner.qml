import QtQuick
import Corvane.Core
import Corvane.Controls

// The sign-in error: a red box with an error icon.
Rectangle {
    id: banner
    property string text

    objectName: "errorBanner"
    implicitHeight: message.implicitHeight + 24
    color: AppColors.alpha(AppColors.error, 0.12)
    border.width: 1
    border.color: AppColors.alpha(AppColors.error, 0.5)

    AppIcon {
        id: icon
        x: 12
        y: 12
        glyph: Icons.errorOutline
        size: 18
        color: AppColors.error
    }
    AppText {
        id: message
        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 12
        text: banner.text
        color: AppColors.error
        font.pixelSize: 13
        wrapMode: Text.Wrap
    }
}
