pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core
import Corvane.Controls

// "Low", "Medium", "High": the selected part is tinted with the accent, without a check mark.
Row {
    id: segment
    property string value: "MEDIUM"
    signal chosen(string value)

    height: 40
    Repeater {
        model: [{ label: "Low", value: "LOW" }, { label: "Medium", value: "MEDIUM" }, { label: "High", value: "HIGH" }]
        Rectangle {
            id: part
            required property var modelData
            readonly property bool selected: segment.value === modelData.value
            objectName: "priority:" + modelData.value
            width: segment.width / 3
            height: segment.height
            color: selected ? AppColors.alpha(AppColors.primary, 0.16) : "transparent"
            border.width: 1
            border.color: selected ? AppColors.primary : AppColors.border
            AppText {
                anchors.centerIn: parent
                text: part.modelData.label
                color: part.selected ? AppColors.primaryLight : AppColors.textSecondary
                font.pixelSize: 13
                font.weight: part.selected ? Font.DemiBold : Font.Medium
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: segment.chosen(part.modelData.value)
            }
        }
    }
}
