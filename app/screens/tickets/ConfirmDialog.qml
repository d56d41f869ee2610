import QtQuick
import QtQuick.Controls.Basic
import Corvane

// A yes/no question: "Cancel" or a red "Delete"; dismissing answers no.
AppDialog {
    id: dialog
    property TicketDetailViewModel vm: TicketDetailViewModel {}
    property string message
    property bool reply: false

    objectName: "confirmDialog"
    width: Math.min(420, parent ? parent.width - 32 : 420)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: reply = false
    onClosed: vm.answer(reply)

    function ask(title, text) {
        dialog.title = title;
        dialog.message = text;
        open();
    }

    contentItem: AppText {
        text: dialog.message
        color: AppColors.textSecondary
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }
    footer: Row {
        layoutDirection: Qt.RightToLeft
        padding: 16
        spacing: 8
        AppTextButton {
            objectName: "confirmDelete"
            label: "Delete"
            tone: AppColors.error
            onPressed: { dialog.reply = true; dialog.close(); }
        }
        AppTextButton {
            objectName: "confirmCancel"
            label: "Cancel"
            tone: AppColors.textSecondary
            onPressed: dialog.close()
        }
    }
}
