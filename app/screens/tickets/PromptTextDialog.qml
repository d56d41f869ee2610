import QtQuick
import QtQuick.Controls.Basic
import Corvane

// Asks for a text: pre-filled, growing to `maxLines` lines, optionally limited in length.
// "Save" answers the text as typed; "Cancel" and dismissing answer nothing.
AppDialog {
    id: dialog
    property TicketDetailViewModel vm: TicketDetailViewModel {}
    property int maxLines: 1
    property int maxLength: 0
    property var reply: null

    objectName: "promptDialog"
    width: Math.min(480, parent ? parent.width - 32 : 480)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: reply = null
    onOpened: field.forceActiveFocus()
    onClosed: vm.answer(reply)

    function ask(title, text, lines, length) {
        dialog.title = title;
        dialog.maxLines = lines;
        dialog.maxLength = length;
        field.text = text;
        open();
    }

    contentItem: TextArea {
        id: field
        objectName: "promptField"
        implicitHeight: Math.min(contentHeight, dialog.maxLines * font.pixelSize * 1.4) + topPadding + bottomPadding
        wrapMode: dialog.maxLines > 1 ? TextEdit.Wrap : TextEdit.NoWrap
        color: AppColors.text
        font.pixelSize: 14
        font.family: AppRoot.family
        selectByMouse: true
        padding: 12
        background: Rectangle {
            color: AppColors.inputFill
            border.width: field.activeFocus ? 1.5 : 1
            border.color: field.activeFocus ? AppColors.borderFocus : AppColors.border
        }
        // One line: Return saves. A length limit cuts what is typed or pasted beyond it.
        Keys.onReturnPressed: event => {
            if (dialog.maxLines === 1) {
                dialog.reply = field.text;
                dialog.close();
            } else {
                event.accepted = false;
            }
        }
        onTextChanged: if (dialog.maxLength > 0 && length > dialog.maxLength) remove(dialog.maxLength, length)
    }
    footer: Row {
        layoutDirection: Qt.RightToLeft
        padding: 16
        spacing: 8
        AppTextButton {
            objectName: "promptSave"
            label: "Save"
            onPressed: { dialog.reply = field.text; dialog.close(); }
        }
        AppTextButton {
            label: "Cancel"
            tone: AppColors.textSecondary
            onPressed: dialog.close()
        }
    }
}
