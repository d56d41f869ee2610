import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls
import Corvane.Notifications

// "Select recipients": the saved people filtered by a search, each with a tick box; "Add (n)"
// hands the ticked ones back.
AppDialog {
    id: dialog
    required property RecipientPicker picker
    signal confirmed()

    objectName: "recipientPicker"
    title: "Select recipients"
    fitWidth: 460
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: search.forceActiveFocus()

    // Its height: the search field, the gap and the list below add up to 460.
    contentItem: Column {
        spacing: 10
        AppTextField {
            id: search
            objectName: "pickerSearch"
            width: parent.width
            hint: "Search users & customers…"
            prefixGlyph: Icons.search
            text: dialog.picker.query
            onTextEdited: dialog.picker.query = text
        }
        Item {
            width: parent.width
            height: 460 - search.height - 10
            AppText {
                anchors.centerIn: parent
                visible: dialog.picker.matches.count === 0
                text: "No matches"
                color: AppColors.textSecondary
            }
            ListView {
                anchors.fill: parent
                clip: true
                model: dialog.picker.matches
                AppScrollBar.vertical: AppScrollBar {}
                delegate: Rectangle {
                    id: row
                    required property var key
                    required property string name
                    required property string subtitle
                    required property bool picked
                    objectName: "pick:" + key
                    width: ListView.view.width
                    height: 52
                    color: mouse.containsMouse ? AppColors.surfaceHover : "transparent"
                    AppIcon {
                        id: box
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: row.picked ? Icons.checkBox : Icons.checkBoxOutlineBlank
                        size: 22
                        color: row.picked ? AppColors.primary : AppColors.textSecondary
                    }
                    Column {
                        anchors.left: box.right
                        anchors.leftMargin: 12
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        AppText {
                            width: parent.width
                            text: row.name
                            font.pixelSize: 14
                            elide: Text.ElideRight
                        }
                        AppText {
                            width: parent.width
                            text: row.subtitle
                            color: AppColors.textSecondary
                            font.pixelSize: 12
                            elide: Text.ElideRight
                        }
                    }
                    MouseArea {
                        id: mouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: dialog.picker.toggle(row.key)
                    }
                }
            }
        }
    }
    footer: DialogFooter {
        AppTextButton {
            objectName: "pickerCancel"
            label: "Cancel"
            tone: AppColors.textSecondary
            onPressed: dialog.close()
        }
        AppPrimaryButton {
            objectName: "pickerAdd"
            label: "Add (" + dialog.picker.pickedCount + ")"
            onPressed: { dialog.confirmed(); dialog.close(); }
        }
    }
}
