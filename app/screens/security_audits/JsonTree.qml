import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.SecurityAudits

// A JSON document as a readable tree: members as key and value in two columns, nested objects
// and arrays under their key, indented with a thin line at their left, array elements numbered,
// elements that hold more inside shaded boxes. Every text can be selected and copied.
Column {
    id: tree
    required property JsonTreeModel model

    spacing: 4

    Repeater {
        model: tree.model
        delegate: Rectangle {
            id: row
            required property string kind
            required property int depth
            required property string key
            required property string value
            required property int position
            required property int shade
            readonly property real indent: depth * 18

            width: tree.width
            height: Math.max(content.implicitHeight, 22) + 4
            color: shade > 0 ? Qt.rgba(1, 1, 1, 0.035 * shade) : "transparent"

            // The thin line that marks nested content.
            Rectangle {
                visible: row.depth > 0
                x: row.indent - 10
                width: 1
                height: parent.height
                color: AppColors.border
            }
            Item {
                id: content
                x: row.indent
                y: 2
                width: parent.width - row.indent
                implicitHeight: Math.max(keyText.implicitHeight, valueText.implicitHeight, badge.height)

                Rectangle {
                    id: badge
                    visible: row.kind === "item" || row.kind === "box"
                    width: visible ? Math.max(20, badgeText.implicitWidth + 8) : 0
                    height: 20
                    color: AppColors.alpha(AppColors.primary, 0.14)
                    AppText {
                        id: badgeText
                        anchors.centerIn: parent
                        text: row.position
                        color: AppColors.primaryLight
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                    }
                }
                TextEdit {
                    id: keyText
                    visible: row.kind === "field" || row.kind === "heading"
                    width: row.kind === "heading" ? parent.width : parent.width * 2 / 5 - 8
                    readOnly: true
                    selectByMouse: true
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    text: row.key
                    color: row.kind === "heading" ? AppColors.primaryLight : AppColors.textSecondary
                    font.family: AppTheme.family
                    font.pixelSize: 13
                    font.weight: row.kind === "heading" ? Font.Bold : Font.Normal
                }
                TextEdit {
                    id: valueText
                    visible: row.kind === "field" || row.kind === "item" || row.kind === "empty"
                    x: row.kind === "field" ? parent.width * 2 / 5 : badge.width + (badge.visible ? 8 : 0)
                    width: parent.width - x
                    readOnly: true
                    selectByMouse: true
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    text: row.value
                    color: row.kind === "empty" ? AppColors.textSecondary : AppColors.text
                    font.family: AppTheme.family
                    font.pixelSize: 13
                }
            }
        }
    }
}
