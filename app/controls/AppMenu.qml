import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls

// A pop-up menu: a bordered surface with a shadow.
Menu {
    id: menu
    padding: 4
    background: Item {
        implicitWidth: 200
        AppShadow {
            anchors.fill: parent
            elevation: AppTheme.menuElevation
        }
        Rectangle {
            anchors.fill: parent
            color: AppColors.surface
            border.width: 1
            border.color: AppColors.border
        }
    }
    delegate: MenuItem {
        id: menuItem
        contentItem: AppText {
            text: menuItem.text
            color: AppColors.text
            font.pixelSize: 13
            leftPadding: 8
        }
        background: Rectangle {
            color: menuItem.highlighted ? AppColors.surfaceHover : "transparent"
        }
    }
}
