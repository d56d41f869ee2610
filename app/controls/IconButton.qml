import QtQuick
import Corvane.Core
import Corvane.Controls

// An icon that acts as a button: a hover surface, a pointing hand and, when given, a tooltip.
Item {
    id: button
    property string glyph
    property string tooltip
    property color color: AppColors.textSecondary
    property int size: 20
    readonly property bool hovered: mouse.containsMouse
    signal clicked()

    // Reached with Tab; Space and Return press it.
    activeFocusOnTab: true
    Keys.onSpacePressed: button.clicked()
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()

    implicitWidth: 36
    implicitHeight: 36

    Rectangle {
        anchors.fill: parent
        color: mouse.containsMouse ? AppColors.surfaceHover : "transparent"
    }
    AppIcon {
        anchors.centerIn: parent
        glyph: button.glyph
        size: button.size
        color: button.color
        opacity: button.enabled ? 1 : 0.4
    }
    FocusRing {}
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
    AppToolTip {
        visible: mouse.containsMouse && button.tooltip.length > 0
        text: button.tooltip
    }
}
