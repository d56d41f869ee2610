import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core

// A thin scrollbar with its thumb in the border colour.
ScrollBar {
    id: bar
    padding: 0
    contentItem: Rectangle {
        implicitWidth: AppTheme.scrollbarThickness
        implicitHeight: AppTheme.scrollbarThickness
        color: AppColors.border
        opacity: bar.policy === ScrollBar.AlwaysOn || (bar.active && bar.size < 1) ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }
    background: Item {}
}
