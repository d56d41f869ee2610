import QtQuick
import Corvane.Core
import Corvane.Controls

// A flat button of accent text, optionally with a leading icon.
Item {
    id: button
    property string label
    property string glyph
    property color tone: AppColors.primary
    signal pressed()

    // Reached with Tab; Space and Return press it.
    activeFocusOnTab: true
    Keys.onSpacePressed: button.pressed()
    Keys.onReturnPressed: button.pressed()
    Keys.onEnterPressed: button.pressed()

    implicitHeight: 36
    implicitWidth: content.implicitWidth + 20

    Rectangle {
        anchors.fill: parent
        color: mouse.containsMouse ? AppColors.surfaceHover : "transparent"
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6
        AppIcon {
            visible: button.glyph.length > 0
            glyph: button.glyph
            size: 16
            color: button.tone
            anchors.verticalCenter: parent.verticalCenter
        }
        AppText {
            text: button.label
            color: button.tone
            font.pixelSize: 13
            font.weight: Font.Medium
            anchors.verticalCenter: parent.verticalCenter
        }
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
