import QtQuick
import Corvane.Core
import Corvane.Controls

// A failed load: an error icon over the error's text.
Item {
    id: view
    property string text

    Column {
        anchors.centerIn: parent
        width: Math.min(view.width - 48, 520)
        spacing: 12
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            glyph: Icons.errorOutline
            size: 40
            color: AppColors.error
        }
        AppText {
            objectName: "errorText"
            width: parent.width
            text: view.text
            color: AppColors.textSecondary
            font.pixelSize: 13
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
