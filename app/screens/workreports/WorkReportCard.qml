import QtQuick
import Corvane.Core
import Corvane.Controls

// One work report: a clipboard badge, the title, the client, the date and the hours, then edit
// and a red delete.
Rectangle {
    id: card
    required property var key
    required property string name
    required property string client
    required property string date
    required property string hours
    signal edit()
    signal remove()

    objectName: "workReportCard:" + key
    implicitHeight: Math.max(badge.height, texts.implicitHeight) + 28
    color: AppColors.surface
    border.width: 1
    border.color: AppColors.border

    Rectangle {
        id: badge
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        color: AppColors.alpha(AppColors.primary, 0.12)
        AppIcon {
            anchors.centerIn: parent
            glyph: Icons.assignment
            size: 20
            color: AppColors.primary
        }
    }
    Column {
        id: texts
        anchors.left: badge.right
        anchors.leftMargin: 14
        anchors.right: actions.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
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
        Row {
            spacing: 14
            Row {
                spacing: 4
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: Icons.event
                    size: 14
                    color: AppColors.textSecondary
                }
                AppText {
                    text: card.date
                    color: AppColors.textSecondary
                    font.pixelSize: 13
                }
            }
            Row {
                spacing: 4
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: Icons.schedule
                    size: 14
                    color: AppColors.textSecondary
                }
                AppText {
                    text: card.hours
                    color: AppColors.textSecondary
                    font.pixelSize: 13
                }
            }
        }
    }
    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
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
