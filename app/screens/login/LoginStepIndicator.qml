import QtQuick
import Corvane.Core
import Corvane.Controls

// Two numbered dots joined by a line; a finished step shows a check mark.
Row {
    id: indicator
    property bool codeStep: false
    spacing: 8

    component Dot: Rectangle {
        id: dot
        property int number
        property bool current
        property bool done
        width: 26
        height: 26
        radius: 13
        color: current || done ? AppColors.primary : "transparent"
        border.width: current || done ? 0 : 1
        border.color: AppColors.border
        AppText {
            visible: !dot.done
            anchors.centerIn: parent
            text: dot.number
            color: dot.current ? AppColors.onPrimary : AppColors.textSecondary
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
        AppIcon {
            visible: dot.done
            anchors.centerIn: parent
            glyph: Icons.check
            size: 16
            color: AppColors.onPrimary
        }
    }

    Dot {
        number: 1
        current: !indicator.codeStep
        done: indicator.codeStep
    }
    Rectangle {
        width: 40
        height: 2
        anchors.verticalCenter: parent.verticalCenter
        color: indicator.codeStep ? AppColors.primary : AppColors.border
    }
    Dot {
        number: 2
        current: indicator.codeStep
        done: false
    }
}
