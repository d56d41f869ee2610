import QtQuick
import Corvane.Core

// The keyboard's mark on the control that has the focus, drawn just outside it.
Rectangle {
    anchors.fill: parent
    anchors.margins: -2
    visible: !!parent && parent.activeFocus
    color: "transparent"
    border.width: 2
    border.color: AppColors.primary
}
