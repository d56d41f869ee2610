import QtQuick
import Corvane.Core
import Corvane.Controls

// A button outlined in the border colour, white text; faded while disabled.
Item {
    id: button
    property string label
    signal pressed()

    // Reached with Tab; Space and Return press it.
    activeFocusOnTab: true
    Keys.onSpacePressed: button.pressed()
    Keys.onReturnPressed: button.pressed()
    Keys.onEnterPressed: button.pressed()

    opacity: enabled ? 1 : 0.45
    implicitHeight: 40
    implicitWidth: caption.implicitWidth + 36

    Rectangle {
        anchors.fill: parent
        color: mouse.containsMouse ? AppColors.surfaceHover : "transparent"
        border.width: 1
        border.color: AppColors.border
    }
    AppText {
        id: caption
        anchors.centerIn: parent
        text: button.label
        color: AppColors.text
        font.pixelSize: 13
        font.weight: Font.Medium
    }
    FocusRing {}
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.pressed()
    }
}
