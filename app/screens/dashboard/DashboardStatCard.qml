import QtQuick
import Corvane

// One counter: the icon on a tint of its colour, the value in the colour, the label below.
Rectangle {
    id: card
    property var model: ({})
    readonly property color tone: model.colour !== undefined ? model.colour : AppColors.text

    // As tall as its content, with the badge's margin below the label too.
    implicitHeight: Math.max(badge.y + badge.height, label.y + label.height) + 16
    color: AppColors.surface
    border.color: AppColors.borderSubtle
    border.width: 1

    Rectangle {
        id: badge
        x: 16
        y: 16
        width: 36
        height: 36
        color: Qt.rgba(card.tone.r, card.tone.g, card.tone.b, 0.12)
        AppIcon {
            anchors.centerIn: parent
            glyph: card.model.glyph || ""
            color: card.tone
        }
    }
    AppText {
        id: value
        objectName: "statValue"
        anchors.left: badge.right
        anchors.leftMargin: 14
        anchors.top: badge.top
        anchors.topMargin: -4
        text: card.model.value || "0"
        color: card.tone
        font.pixelSize: 28
        font.bold: true
    }
    AppText {
        id: label
        objectName: "statLabel"
        anchors.left: value.left
        anchors.top: value.bottom
        anchors.right: parent.right
        anchors.rightMargin: 12
        text: card.model.label || ""
        color: AppColors.textSecondary
        font.pixelSize: 13
        elide: Text.ElideRight
    }
}
