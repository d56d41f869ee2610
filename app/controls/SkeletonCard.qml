pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core

// A ticket-card-shaped placeholder. With a delay (ms) the pulse starts only after it.
Rectangle {
    id: card
    property int delay: 0
    property bool pulsing: delay <= 0
    property color pulse: AppColors.surface

    implicitHeight: bars.implicitHeight + 32
    color: AppColors.surface
    border.width: 1
    border.color: AppColors.borderSubtle

    Timer {
        interval: Math.max(card.delay, 1)
        running: card.delay > 0
        onTriggered: card.pulsing = true
    }
    SequentialAnimation on pulse {
        loops: Animation.Infinite
        running: card.pulsing && card.visible
        ColorAnimation { from: AppColors.surface; to: AppColors.surfaceHover; duration: 1200; easing.type: Easing.InOutQuad }
        ColorAnimation { from: AppColors.surfaceHover; to: AppColors.surface; duration: 1200; easing.type: Easing.InOutQuad }
    }

    component Bar: Rectangle {
        radius: 2
        color: card.pulse
    }

    Column {
        id: bars
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10
        Row {
            spacing: 8
            Bar { width: 70; height: 12 }
            Bar { width: 40; height: 12 }
        }
        Bar { width: parent.width; height: 13 }
        Bar { width: Math.min(200, parent.width); height: 13 }
        Item {
            width: parent.width
            height: 10
            Bar { width: 80; height: 10; anchors.left: parent.left }
            Bar { width: 50; height: 10; anchors.right: parent.right }
        }
    }
}
