import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Corvane.Core
import Corvane.Controls

// A modal dialog: a bordered surface over a dimmed window, title at the top.
Dialog {
    id: dialog
    modal: true
    anchors.centerIn: T.Overlay.overlay
    padding: 20
    topPadding: 8

    background: Item {
        AppShadow {
            anchors.fill: parent
            elevation: AppTheme.dialogElevation
        }
        Rectangle {
            anchors.fill: parent
            color: AppColors.surface
            border.width: 1
            border.color: AppColors.border
        }
    }
    header: AppText {
        text: dialog.title
        visible: dialog.title.length > 0
        color: AppColors.text
        font.pixelSize: 16
        font.weight: Font.DemiBold
        padding: 20
        bottomPadding: 8
    }
    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.6)
    }
}
