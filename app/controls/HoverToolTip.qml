import QtQuick
import Corvane.Controls

// The application's tooltip for repeated items (rows, comments): built only while it shows,
// since a hidden tooltip is still a popup with its own items. Fills its parent.
Loader {
    id: hoverTip
    property string text
    property bool shown: false

    anchors.fill: parent
    active: shown
    // A Loader cannot build a bound component on this Qt: the tooltip reaches the text unbound.
    sourceComponent: Item {
        AppToolTip {
            visible: true
            text: hoverTip.text  // qmllint disable unqualified
        }
    }
}
