import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls

// The application's tooltip: a bordered surface box with small white text, after 500 ms.
ToolTip {
    id: tip
    delay: AppTheme.tooltipDelay
    padding: 8
    contentItem: AppText {
        text: tip.text
        color: AppColors.text
        font.pixelSize: 12
    }
    background: Rectangle {
        color: AppColors.surface
        border.width: 1
        border.color: AppColors.border
    }
}
