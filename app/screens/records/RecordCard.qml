import QtQuick
import Corvane.Core
import Corvane.Controls

// One record of a list (a delegate over a record list's rows): the initial badge, the name, one muted line per value it has, any
// trailing marks, then edit and a red delete button.
Rectangle {
    id: card
    required property var key
    required property string name
    required property string initial
    property var lines: []
    property int badgeSize: 40
    property color badgeColor: AppColors.primary
    property color badgeTint: badgeColor
    // Marks between the text and the buttons (a tenant's colour swatch).
    default property alias trailing: trailingRow.data
    signal edit()
    signal remove()

    implicitHeight: Math.max(badge.height, texts.implicitHeight) + 28
    color: AppColors.surface
    border.width: 1
    border.color: AppColors.border

    Rectangle {
        id: badge
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: card.badgeSize
        height: card.badgeSize
        color: Qt.rgba(card.badgeTint.r, card.badgeTint.g, card.badgeTint.b, 0.12 * card.badgeTint.a)
        AppText {
            anchors.centerIn: parent
            text: card.initial
            color: card.badgeColor
            font.pixelSize: 16
            font.weight: Font.Bold
        }
    }
    Column {
        id: texts
        anchors.left: badge.right
        anchors.leftMargin: 14
        anchors.right: actions.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        AppText {
            width: parent.width
            text: card.name
            font.pixelSize: 15
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        Repeater {
            model: card.lines
            AppText {
                required property string modelData
                width: texts.width
                text: modelData
                color: AppColors.textSecondary
                font.pixelSize: 13
                elide: Text.ElideRight
            }
        }
    }
    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Row {
            id: trailingRow
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
        }
        IconButton {
            objectName: "editRecord"
            glyph: Icons.edit
            tooltip: "Edit"
            onClicked: card.edit()
        }
        IconButton {
            objectName: "deleteRecord"
            glyph: Icons.deleteForever
            tooltip: "Delete"
            color: AppColors.redAccent
            onClicked: card.remove()
        }
    }
}
