import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls

// A yes/no question: "Cancel" or a red confirming button; dismissing answers no.
AppDialog {
    id: dialog
    property string message
    property string confirmLabel: "Delete"
    property color confirmTone: AppColors.error
    property bool reply: false
    signal answered(bool yes)

    objectName: "confirmDialog"
    fitWidth: 420
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: reply = false
    onClosed: answered(reply)

    contentItem: AppText {
        text: dialog.message
        color: AppColors.textSecondary
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }
    footer: DialogFooter {
        AppTextButton {
            objectName: "confirmCancel"
            label: "Cancel"
            tone: AppColors.textSecondary
            onPressed: dialog.close()
        }
        AppTextButton {
            objectName: "confirmDelete"
            label: dialog.confirmLabel
            tone: dialog.confirmTone
            onPressed: { dialog.reply = true; dialog.close(); }
        }
    }
}
