pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core
import Corvane.Controls

// A bordered box of eight placeholder rows shaped like ticket rows.
Item {
    Rectangle {
        x: 16
        y: 0
        width: parent.width - 32
        height: Math.min(parent.height - 16, rows.height)
        clip: true
        color: AppColors.surface
        border.width: 1
        border.color: AppColors.borderSubtle
        Column {
            id: rows
            width: parent.width
            Repeater {
                model: 8
                Item {
                    width: rows.width
                    height: 64
                    SkeletonBox { x: 16; y: 14; width: Math.min(320, parent.width * 0.4); height: 14 }
                    SkeletonBox { x: 16; y: 38; width: Math.min(220, parent.width * 0.3); height: 10 }
                    SkeletonBox { x: parent.width - 44 - 132 - 150 + 8; y: 24; width: 90; height: 14 }
                    SkeletonBox { x: parent.width - 44 - 132 + 8; y: 24; width: 70; height: 14 }
                    Rectangle { width: parent.width; height: 1; anchors.bottom: parent.bottom; color: AppColors.border }
                }
            }
        }
    }
}
