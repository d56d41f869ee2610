import QtQuick
import QtQuick.Controls.Basic
import Corvane

// A drop-down in the input style, of texts or (with `textRole`) of objects; `highlighted`
// outlines it in the accent.
ComboBox {
    id: box
    property bool highlighted: false
    property color textColor: AppColors.text

    font.family: AppRoot.family
    font.pixelSize: 13

    background: Rectangle {
        implicitHeight: 44
        color: AppColors.inputFill
        border.width: box.highlighted || box.activeFocus ? 1.5 : 1
        border.color: box.highlighted || box.activeFocus ? AppColors.borderFocus : AppColors.border
    }
    contentItem: AppText {
        leftPadding: 12
        rightPadding: 28
        text: box.displayText
        color: box.textColor
        font.pixelSize: 13
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    indicator: AppIcon {
        x: box.width - width - 8
        y: (box.height - height) / 2
        glyph: "\ue5cf"
        size: 18
        color: AppColors.textSecondary
    }
    delegate: ItemDelegate {
        id: entry
        required property int index
        required property var modelData
        width: box.width
        highlighted: box.highlightedIndex === index
        contentItem: AppText {
            text: box.textRole ? entry.modelData[box.textRole] : entry.modelData
            color: AppColors.text
            font.pixelSize: 13
            elide: Text.ElideRight
        }
        background: Rectangle {
            color: entry.highlighted ? AppColors.surfaceHover : "transparent"
        }
    }
    popup: Popup {
        y: box.height + 2
        width: box.width
        padding: 4
        implicitHeight: Math.min(list.contentHeight + 8, 320)
        contentItem: ListView {
            id: list
            clip: true
            implicitHeight: contentHeight
            model: box.popup.visible ? box.delegateModel : null
            currentIndex: box.highlightedIndex
        }
        background: Rectangle {
            color: AppColors.surface
            border.width: 1
            border.color: AppColors.border
        }
    }
}
