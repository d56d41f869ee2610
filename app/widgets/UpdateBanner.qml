import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Widgets

// A strip above the page when a newer version is available: its line (version and notes), "Più
// tardi" unless the update is mandatory, and "Aggiorna ora"; while installing, the progress line
// and a spinner. No space at all otherwise.
Rectangle {
    id: banner
    objectName: "updateBanner"
    required property UpdateBannerViewModel vm

    visible: vm.shown
    implicitHeight: vm.shown ? 44 : 0
    color: Qt.rgba(AppColors.primary.r, AppColors.primary.g, AppColors.primary.b, 0.12)
    Component.onCompleted: vm.appear()

    Connections {
        target: banner.vm
        function onFailed(message) { Messages.showColored(message, "#EF4444") }
    }

    AppIcon {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        glyph: Icons.systemUpdate
        size: 18
        color: AppColors.primary
    }
    AppText {
        id: line
        objectName: "updateBannerText"
        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.right: actions.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: banner.vm.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: 13
    }
    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Spinner {
            objectName: "updateBannerSpinner"
            visible: banner.vm.installing
            width: 16
            height: 16
            anchors.verticalCenter: parent.verticalCenter
        }
        AppTextButton {
            objectName: "updateLaterButton"
            visible: banner.vm.canDismiss
            label: "Più tardi"
            tone: AppColors.textSecondary
            anchors.verticalCenter: parent.verticalCenter
            onPressed: banner.vm.dismiss()
        }
        AppPrimaryButton {
            objectName: "updateNowButton"
            visible: banner.vm.canInstall
            label: "Aggiorna ora"
            height: 30
            anchors.verticalCenter: parent.verticalCenter
            onPressed: banner.vm.install()
        }
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: AppColors.border
    }
}
