pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls

// A drop-down in the input style, of texts, of objects or of a list model (with `textRole`);
// `highlighted`
// outlines it in the accent.
ComboBox {
    id: box
    property bool highlighted: false
    property color textColor: AppColors.text

    font.family: AppTheme.family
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
        glyph: Icons.expandMore
        size: 18
        color: AppColors.textSecondary
    }
    delegate: ItemDelegate {
        id: entry
        required property int index
        required property var model
        width: box.width
        highlighted: box.highlightedIndex === index
        contentItem: AppText {
            // A list model has a role per field; a JS array hands its element over as modelData.
            text: !box.textRole ? entry.model.modelData
                  : entry.model[box.textRole] !== undefined ? entry.model[box.textRole]
                  : entry.model.modelData[box.textRole]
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
