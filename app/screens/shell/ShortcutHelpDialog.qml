pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls
import Corvane.Shell

// The shortcuts that work on the page on top, keys beside what they do.
AppDialog {
    id: dialog
    objectName: "shortcutHelp"
    required property ShortcutGuide guide

    title: "Keyboard shortcuts"
    fitWidth: 420
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    contentItem: Column {
        spacing: 8
        Repeater {
            model: dialog.guide.rows
            Item {
                id: row
                required property string keys
                required property string action
                width: parent ? parent.width : 0
                height: 30
                // The keys in a column of their own, so the actions line up.
                Item {
                    id: keyColumn
                    width: 128
                    height: parent.height
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(keysText.implicitWidth + 16, 48)
                    height: 26
                    color: AppColors.surfaceAlt
                    border.color: AppColors.border
                    AppText {
                        id: keysText
                        anchors.centerIn: parent
                        text: row.keys
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                    }
                }
                AppText {
                    anchors.left: keyColumn.right
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.action
                    color: AppColors.textSecondary
                    font.pixelSize: 13
                    elide: Text.ElideRight
                }
            }
        }
    }
    footer: DialogFooter {
        AppTextButton {
            objectName: "shortcutHelpClose"
            label: "Close"
            onPressed: dialog.close()
        }
    }
}
