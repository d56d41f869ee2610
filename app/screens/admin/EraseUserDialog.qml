import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls

// "Erase user data": whom, a red warning that it cannot be undone, "Cancel" and a red
// "Erase permanently"; dismissing answers no.
AppDialog {
    id: dialog
    property string email
    property bool reply: false
    signal answered(bool yes)

    objectName: "eraseDialog"
    title: "Erase user data"
    fitWidth: 440
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: reply = false
    onClosed: answered(reply)

    contentItem: Column {
        spacing: 12
        AppText {
            text: "You are about to permanently erase:"
            color: AppColors.textSecondary
            font.pixelSize: 14
        }
        AppText {
            objectName: "eraseEmail"
            width: parent.width
            text: dialog.email
            font.pixelSize: 14
            font.weight: Font.Bold
            wrapMode: Text.WrapAnywhere
        }
        Rectangle {
            width: parent.width
            height: warning.implicitHeight + 20
            color: AppColors.alpha(AppColors.redAccent, 0.08)
            border.width: 1
            border.color: AppColors.redAccent
            AppText {
                id: warning
                x: 10
                y: 10
                width: parent.width - 20
                text: "This action is irreversible. The account will be anonymised and all comments deleted."
                color: AppColors.redAccent
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }
        }
    }
    footer: DialogFooter {
        AppTextButton {
            objectName: "cancelErase"
            label: "Cancel"
            tone: AppColors.textSecondary
            onPressed: dialog.close()
        }
        AppTextButton {
            objectName: "confirmErase"
            label: "Erase permanently"
            tone: "#F44336"
            onPressed: { dialog.reply = true; dialog.close(); }
        }
    }
}
