import QtQuick
import Corvane.Core

// A pulsing placeholder while content loads.
Rectangle {
    id: box
    color: AppColors.surface

    SequentialAnimation on color {
        loops: Animation.Infinite
        running: box.visible
        ColorAnimation { from: AppColors.surface; to: AppColors.surfaceHover; duration: 1100; easing.type: Easing.InOutQuad }
        ColorAnimation { from: AppColors.surfaceHover; to: AppColors.surface; duration: 1100; easing.type: Easing.InOutQuad }
    }
}
