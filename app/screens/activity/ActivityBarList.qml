pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core
import Corvane.Controls

// One grouping of the summary: a label, the duration and a bar per entry, or a line saying the
// period has nothing.
Rectangle {
    id: section
    objectName: "bars:" + title
    required property string title
    required property color tone
    required property KeyedRowsModel bars

    height: column.implicitHeight + 32
    color: AppColors.surface
    border.color: AppColors.borderSubtle

    Column {
        id: column
        x: 16
        y: 16
        width: section.width - 32
        spacing: 10
        AppText {
            text: section.title
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
        AppText {
            visible: section.bars.count === 0
            text: "Nessun dato nel periodo"
            color: AppColors.textSecondary
            font.pixelSize: 12
        }
        Repeater {
            model: section.bars
            Column {
                id: entry
                required property string label
                required property string duration
                required property real fraction
                width: column.width
                spacing: 4
                Item {
                    width: entry.width
                    height: name.implicitHeight
                    AppText {
                        id: name
                        anchors.left: parent.left
                        anchors.right: time.left
                        anchors.rightMargin: 8
                        text: entry.label
                        font.pixelSize: 13
                        elide: Text.ElideRight
                    }
                    AppText {
                        id: time
                        anchors.right: parent.right
                        text: entry.duration
                        color: AppColors.textSecondary
                        font.pixelSize: 12
                    }
                }
                Rectangle {
                    width: entry.width
                    height: 6
                    radius: 3
                    color: AppColors.alpha(section.tone, 0.14)
                    Rectangle {
                        width: parent.width * entry.fraction
                        height: parent.height
                        radius: 3
                        color: section.tone
                    }
                }
            }
        }
    }
}
