import QtQuick
import Corvane.Core
import Corvane.Controls

// One audit: a shield badge, the title, the client and the date, a chevron and a red delete; a
// tap anywhere else opens it.
Rectangle {
    id: card
    required property var key
    required property string name
    required property string client
    required property string date
    signal opened()
    signal remove()

    objectName: "auditCard:" + key
    implicitHeight: Math.max(badge.height, texts.implicitHeight) + 28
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
    Rectangle {
        id: badge
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        color: AppColors.alpha(AppColors.primary, 0.12)
        AppIcon {
            anchors.centerIn: parent
            glyph: Icons.security
            size: 20
            color: AppColors.primaryLight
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
        AppText {
            visible: card.client.length > 0
            width: parent.width
            text: card.client
            color: AppColors.textSecondary
            font.pixelSize: 13
            elide: Text.ElideRight
        }
        AppText {
            visible: card.date.length > 0
            text: card.date
            color: AppColors.textSecondary
            font.pixelSize: 13
        }
    }
    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.chevronRight
            size: 22
            color: AppColors.textSecondary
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
