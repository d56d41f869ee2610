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
    required property var lines
    // Opened by a tap anywhere (cards of records with a page of their own): no edit or delete.
    property bool openable: false
    property int badgeSize: 40
    property color badgeColor: AppColors.primary
    property color badgeTint: badgeColor
    // Marks between the text and the buttons (a tenant's colour swatch).
    default property alias trailing: trailingRow.data
    signal edit()
    signal remove()
    signal open()

    implicitHeight: Math.max(badge.height, texts.implicitHeight) + 28
    color: card.openable && cardMouse.containsMouse ? AppColors.surfaceHover : AppColors.surface
    border.width: 1
    border.color: AppColors.border

    MouseArea {
        id: cardMouse
        objectName: "openRecord"
        anchors.fill: parent
        enabled: card.openable
        hoverEnabled: card.openable
        cursorShape: card.openable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: card.open()
    }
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
        AppIcon {
            visible: card.openable
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.chevronRight
            size: 22
            color: AppColors.textSecondary
        }
        IconButton {
            objectName: "editRecord"
            visible: !card.openable
            glyph: Icons.edit
            tooltip: "Edit"
            onClicked: card.edit()
        }
        IconButton {
            objectName: "deleteRecord"
            visible: !card.openable
            glyph: Icons.deleteForever
            tooltip: "Delete"
            color: AppColors.redAccent
            onClicked: card.remove()
        }
    }
}
