import QtQuick
import Corvane.Core
import Corvane.Controls

// A status label on a 12 % tint of its colour (muted white when it has none).
Rectangle {
    id: badge
    required property string label
    required property string tone
    readonly property color colour: tone.length > 0 ? tone : Qt.rgba(1, 1, 1, 0.54)
    signal tapped()

    implicitWidth: text.implicitWidth + 16
    implicitHeight: 22
    color: Qt.rgba(colour.r, colour.g, colour.b, 0.12)
    AppText {
        id: text
        anchors.centerIn: parent
        text: badge.label
        color: badge.colour
        font.pixelSize: 12
        font.weight: Font.DemiBold
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: badge.tapped()
    }
}
