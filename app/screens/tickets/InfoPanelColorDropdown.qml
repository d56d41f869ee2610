pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls

// A status or priority select drawn in the value's colour; choosing calls `chosen`.
ComboBox {
    id: box
    property var options: []  // [{value, label, color}]
    property string current
    signal chosen(string value)

    readonly property var selected: {
        for (let i = 0; i < options.length; ++i)
            if (options[i].value === current)
                return options[i];
        return { value: current, label: current, color: AppColors.textSecondary };
    }
    model: options
    textRole: "label"
    currentIndex: options.findIndex(o => o.value === current)
    implicitHeight: 36
    implicitWidth: 160
    // Choosing the shown value still sends it.
    onActivated: index => chosen(options[index].value)

    background: Rectangle {
        color: AppColors.alpha(box.selected.color, 0.10)
        border.width: 1
        border.color: AppColors.alpha(box.selected.color, 0.30)
    }
    contentItem: AppText {
        leftPadding: 10
        text: box.selected.label
        color: box.selected.color
        font.pixelSize: 12
        font.weight: Font.DemiBold
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    indicator: AppIcon {
        x: box.width - width - 8
        anchors.verticalCenter: parent.verticalCenter
        glyph: Icons.arrowDropDown
        size: 18
        color: box.selected.color
    }
    delegate: ItemDelegate {
        id: entry
        required property var modelData
        required property int index
        width: box.width
        contentItem: AppText {
            text: entry.modelData.label
            color: entry.modelData.color
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
        background: Rectangle { color: entry.highlighted ? AppColors.surfaceHover : AppColors.surface }
        highlighted: box.highlightedIndex === index
    }
    popup.background: Rectangle {
        color: AppColors.surface
        border.width: 1
        border.color: AppColors.border
    }
}
