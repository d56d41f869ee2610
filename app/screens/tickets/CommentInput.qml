import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Tickets
import Corvane.Controls

// The composer across the bottom: a field of 1 to 4 lines and the send button. Ctrl+Return
// sends too; Return alone starts a new line.
Rectangle {
    id: bar
    required property TicketDetailViewModel vm

    objectName: "commentInput"
    height: Math.max(44, Math.min(field.implicitHeight, 4 * field.font.pixelSize * 1.4 + 24)) + 24
    color: AppColors.surfaceAlt
    Rectangle { width: parent.width; height: 1; color: AppColors.border }

    ScrollView {
        id: scroll
        x: 12
        y: 12
        width: parent.width - 24 - send.width - 8
        height: parent.height - 24
        TextArea {
            id: field
            // Tab moves on to the next control, as from any other field.
            Keys.onTabPressed: field.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
            Keys.onBacktabPressed: field.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
            objectName: "commentField"
            text: bar.vm.composerText
            onTextChanged: if (text !== bar.vm.composerText) bar.vm.composerText = text
            wrapMode: TextEdit.Wrap
            color: AppColors.text
            font.pixelSize: 14
            font.family: AppTheme.family
            selectByMouse: true
            placeholderText: "Write a comment…"
            placeholderTextColor: AppColors.textHint
            background: Rectangle {
                color: AppColors.inputFill
                border.width: field.activeFocus ? 1.5 : 1
                border.color: field.activeFocus ? AppColors.borderFocus : AppColors.border
            }
            Keys.onPressed: event => {
                if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && (event.modifiers & Qt.ControlModifier)) {
                    bar.vm.send();
                    event.accepted = true;
                }
            }
        }
    }
    Rectangle {
        id: send
        objectName: "sendButton"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        width: 44
        height: 44
        color: AppColors.primary
        opacity: bar.vm.posting ? 0.35 : 1
        AppIcon {
            visible: !bar.vm.posting
            anchors.centerIn: parent
            glyph: Icons.send
            color: AppColors.onPrimary
        }
        Spinner {
            visible: bar.vm.posting
            anchors.centerIn: parent
            width: 18
            height: 18
            color: AppColors.onPrimary
        }
        MouseArea {
            anchors.fill: parent
            enabled: !bar.vm.posting
            cursorShape: Qt.PointingHandCursor
            onClicked: bar.vm.send()
        }
    }
}
