import QtQuick
import Corvane.Core
import Corvane.Controls

// One quote: the title, its status badge (a tap changes it) and a red delete; the tags; the
// client; the validity. A tap anywhere else opens the quote.
Rectangle {
    id: card
    required property var key
    required property string name
    required property string statusLabel
    required property string statusColor
    required property var tags
    required property string version
    required property string client
    required property string valid
    signal opened()
    signal statusTapped()
    signal remove()

    objectName: "quoteCard:" + key
    implicitHeight: column.implicitHeight + 28
    color: mouse.containsMouse ? AppColors.surfaceHover : AppColors.surface
    border.width: 1
    border.color: AppColors.border

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: card.opened()
    }
    Column {
        id: column
        x: 16
        y: 14
        width: parent.width - 32
        spacing: 8
        Item {
            width: parent.width
            height: Math.max(title.implicitHeight, 36)
            AppText {
                id: title
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - badge.width - remove.width - 24)
                text: card.name
                font.pixelSize: 15
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            StatusBadge {
                id: badge
                objectName: "statusBadge"
                anchors.left: title.right
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                label: card.statusLabel
                tone: card.statusColor
                onTapped: card.statusTapped()
            }
            IconButton {
                id: remove
                objectName: "deleteRecord"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                glyph: Icons.deleteForever
                tooltip: "Delete"
                color: AppColors.redAccent
                onClicked: card.remove()
            }
        }
        QuoteTags {
            width: parent.width
            tags: card.tags
            version: card.version
        }
        AppText {
            visible: card.client.length > 0
            width: parent.width
            text: card.client
            color: AppColors.textSecondary
            font.pixelSize: 13
            elide: Text.ElideRight
        }
        AppText {
            visible: card.valid.length > 0
            text: card.valid
            color: AppColors.textSecondary
            font.pixelSize: 13
        }
    }
}
