pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core
import Corvane.Controls

// "Per giorno": a column per day with its duration on top and the day of the month below. A long
// period scrolls sideways; only the columns in view are built.
Rectangle {
    id: section
    objectName: "dayBars"
    required property KeyedRowsModel days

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
            text: "Per giorno"
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
        AppText {
            visible: section.days.count === 0
            text: "Nessun dato nel periodo"
            color: AppColors.textSecondary
            font.pixelSize: 12
        }
        ListView {
            id: strip
            visible: section.days.count > 0
            width: column.width
            height: 78 + 40
            orientation: ListView.Horizontal
            interactive: contentWidth > width
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: section.days
            readonly property real columnWidth: Math.max(40, width / Math.max(1, count))
            delegate: Item {
                id: day
                required property string label
                required property string duration
                required property real barHeight
                width: strip.columnWidth
                height: strip.height
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: bar.top
                    anchors.bottomMargin: 4
                    text: day.duration
                    color: AppColors.textSecondary
                    font.pixelSize: 10
                }
                Rectangle {
                    id: bar
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: dayLabel.top
                    anchors.bottomMargin: 4
                    width: Math.min(24, day.width - 12)
                    height: day.barHeight
                    radius: 2
                    color: AppColors.primary
                }
                AppText {
                    id: dayLabel
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    text: day.label
                    color: AppColors.textSecondary
                    font.pixelSize: 11
                }
            }
        }
    }
}
