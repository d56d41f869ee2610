import QtQuick
import Corvane.Core
import Corvane.Controls

// The transient message bar, floating above the content near the bottom of the window.
Rectangle {
    id: bar
    property string text
    function show(message) {
        bar.text = message;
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
    color: AppColors.surface
    border.width: 1
    border.color: AppColors.border
    Behavior on opacity { NumberAnimation { duration: 150 } }

    AppText {
        id: label
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        anchors.verticalCenter: parent.verticalCenter
        text: bar.text
        color: AppColors.text
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }
    Timer {
        id: hideTimer
        interval: 4000
        onTriggered: bar.opacity = 0
    }
}
