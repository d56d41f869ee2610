import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Tickets
import Corvane.Controls

// Commenting on a finished ticket: cancel, post only, or reopen and post. Not dismissable by
// tapping outside.
AppDialog {
    id: dialog
    required property TicketDetailViewModel vm
    property var reply: null
    property int question: 0

    function ask(id) {
        question = id;
        open();
    }

    objectName: "reopenDialog"
    title: "This ticket is closed"
    width: Math.min(520, parent ? parent.width - 32 : 520)
    closePolicy: Popup.NoAutoClose
    onAboutToShow: reply = null
    onClosed: vm.questions.answer(question, reply)

    contentItem: AppText {
        text: "Do you want to reopen this ticket and bring it back to our attention?"
        color: AppColors.textSecondary
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }
    footer: Flow {
        padding: 16
        spacing: 8
        AppTextButton {
            objectName: "reopenCancel"
            label: "Cancel"
            tone: AppColors.textSecondary
            onPressed: dialog.close()
        }
        AppTextButton {
            objectName: "reopenPostOnly"
            label: "Post without reopening"
            tone: AppColors.text
            onPressed: { dialog.reply = "post"; dialog.close(); }
        }
        AppTextButton {
            objectName: "reopenAndPost"
            label: "Reopen & post"
            onPressed: { dialog.reply = "reopen"; dialog.close(); }
        }
    }
}
