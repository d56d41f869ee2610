import QtQuick
import Corvane.Core

// A thin bar in the accent that runs while something loads (no known progress).
Item {
    id: bar
    implicitHeight: 4
    clip: true

    Rectangle {
        anchors.fill: parent
        color: AppColors.alpha(AppColors.primary, 0.2)
    }
    Rectangle {
        id: runner
        width: bar.width * 0.3
        height: parent.height
        color: AppColors.primary
        NumberAnimation on x {
            running: bar.visible
            from: -runner.width
            to: bar.width
            duration: 1100
            loops: Animation.Infinite
        }
    }
}
