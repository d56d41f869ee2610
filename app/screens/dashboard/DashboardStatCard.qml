import QtQuick
import Corvane.Core
import Corvane.Controls

// One counter (a row of a cards model): the icon on a tint of its colour, the value in the colour,
// the label below.
Rectangle {
    id: card
    required property string label
    required property string value
    required property string icon  // a key of the Icons registry
    required property color colour
    readonly property color tone: colour
    // When the label cannot stand beside the badge (four to a row beside the sidebar, or a long
    // label two to a row on a phone) the value goes under the badge and the label gets the card's
    // width, over two lines. A row of cards shares the choice, so its cards stay level.
    readonly property bool crowded: width < 170 || roomy.advanceWidth(card.label) > width - 16 - 36 - 14 - 12
    property bool compact: crowded

    // As tall as its content, with the badge's margin below the label too. A compact label gets
    // two lines' room whether it uses them or not, so the cards of a row stay level.
    implicitHeight: Math.max(badge.y + badge.height, labelText.y + (compact ? 2 * metrics.height : labelText.height)) + 16
    color: AppColors.surface
    border.color: AppColors.borderSubtle
    border.width: 1

    Rectangle {
        id: badge
        x: card.compact ? 12 : 16
        y: 16
        width: 36
        height: 36
        color: Qt.rgba(card.tone.r, card.tone.g, card.tone.b, 0.12)
        AppIcon {
            anchors.centerIn: parent
            glyph: card.icon ? Icons[card.icon] : ""
            color: card.tone
        }
    }
    AppText {
        id: valueText
        objectName: "statValue"
        anchors.left: card.compact ? badge.left : badge.right
        anchors.leftMargin: card.compact ? 0 : 14
        anchors.top: card.compact ? badge.bottom : badge.top
        anchors.topMargin: card.compact ? 4 : -4
        text: card.value || "0"
        color: card.tone
        font.pixelSize: 28
        font.bold: true
    }
    AppText {
        id: labelText
        objectName: "statLabel"
        anchors.left: valueText.left
        anchors.top: valueText.bottom
        anchors.right: parent.right
        anchors.rightMargin: card.compact ? 8 : 12
        text: card.label
        color: AppColors.textSecondary
        font.pixelSize: card.compact ? 12 : 13
        wrapMode: card.compact ? Text.WordWrap : Text.NoWrap
        maximumLineCount: card.compact ? 2 : 1
        elide: Text.ElideRight
    }
    FontMetrics {
        id: metrics
        font: labelText.font
    }
    FontMetrics {
        id: roomy
        font.family: labelText.font.family
        font.pixelSize: 13
    }
}
