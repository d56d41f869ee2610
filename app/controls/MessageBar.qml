import QtQuick
import Corvane.Core
import Corvane.Controls

// The transient message bar, floating above the content near the bottom of the window.
Rectangle {
    id: bar
    property string text
    // A coloured bar (failures in red) with white text; transparent: the usual surface.
    property color tint: "transparent"
    function show(message, background) {
        bar.text = message;
        bar.tint = background === undefined ? "transparent" : background;
        bar.opacity = 1;
        hideTimer.restart();
    }

    visible: opacity > 0
    opacity: 0
    width: Math.min(parent ? parent.width - 32 : 400, Math.max(240, label.implicitWidth + 32))
    height: label.implicitHeight + 28
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: 24
    color: tint.a > 0 ? tint : AppColors.surface
    border.width: 1
    border.color: tint.a > 0 ? tint : AppColors.border
    Behavior on opacity { NumberAnimation { duration: 150 } }

    AppText {
        id: label
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        anchors.verticalCenter: parent.verticalCenter
        text: bar.text
        textFormat: Text.PlainText
        color: bar.tint.a > 0 ? "white" : AppColors.text
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }
    Timer {
        id: hideTimer
        interval: 4000
        onTriggered: bar.opacity = 0
    }
}
