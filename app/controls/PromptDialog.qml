import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls

// Asks for a text: pre-filled, growing to `maxLines` lines, optionally limited in length.
// "Save" answers the text as typed; "Cancel" and dismissing answer null. A one-line prompt never
// takes a line break, typed (Return or the keypad's Enter) or pasted.
AppDialog {
    id: dialog
    property string text
    property int maxLines: 1
    property int maxLength: 0
    property var reply: null
    signal answered(var text)

    objectName: "promptDialog"
    fitWidth: 480
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: { reply = null; field.text = dialog.text; }
    onOpened: field.forceActiveFocus()
    onClosed: answered(reply)

    function save() {
        dialog.reply = field.text;
        dialog.close();
    }

    contentItem: TextArea {
        id: field
        // Tab moves on to the next control, as from any other field.
        Keys.onTabPressed: field.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
        Keys.onBacktabPressed: field.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
        objectName: "promptField"
        implicitHeight: Math.min(contentHeight, dialog.maxLines * font.pixelSize * 1.4) + topPadding + bottomPadding
        wrapMode: dialog.maxLines > 1 ? TextEdit.Wrap : TextEdit.NoWrap
        textFormat: TextEdit.PlainText
        color: AppColors.text
        font.pixelSize: 14
        font.family: AppTheme.family
        selectByMouse: true
        padding: 12
        background: Rectangle {
            color: AppColors.inputFill
            border.width: field.activeFocus ? 1.5 : 1
            border.color: field.activeFocus ? AppColors.borderFocus : AppColors.border
        }
        Keys.onReturnPressed: event => dialog.maxLines === 1 ? dialog.save() : (event.accepted = false)
        Keys.onEnterPressed: event => dialog.maxLines === 1 ? dialog.save() : (event.accepted = false)
        onTextChanged: {
            if (dialog.maxLines === 1 && /[\r\n]/.test(text)) {
                const at = cursorPosition;
                text = text.replace(/[\r\n]+/g, " ");
                cursorPosition = Math.min(at, length);
            }
            if (dialog.maxLength > 0 && length > dialog.maxLength)
                remove(dialog.maxLength, length);
        }
    }
    footer: DialogFooter {
        AppTextButton {
            label: "Cancel"
            tone: AppColors.textSecondary
            onPressed: dialog.close()
        }
        AppTextButton {
            objectName: "promptSave"
            label: "Save"
            onPressed: dialog.save()
        }
    }
}
