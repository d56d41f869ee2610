import QtQuick
import Corvane.Core
import Corvane.Controls

// A round colour choice; the selected one has a white ring, a glow and a check mark.
Item {
    id: swatch
    property color swatch: "white"
    property bool selected: false
    property color checkColor: "black"
    signal chosen()

    width: 36
    height: 36

    Rectangle {
        visible: swatch.selected
        anchors.centerIn: parent
        width: 48
        height: 48
        radius: 24
        color: Qt.rgba(swatch.swatch.r, swatch.swatch.g, swatch.swatch.b, 0.25)
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: swatch.swatch
        border.width: swatch.selected ? 2.5 : 1.5
        border.color: swatch.selected ? "white" : mouse.containsMouse ? AppColors.textLabel : AppColors.border
    }
    AppIcon {
        visible: swatch.selected
        anchors.centerIn: parent
        glyph: Icons.check
        size: 18
        color: swatch.checkColor
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: swatch.chosen()
    }
}
