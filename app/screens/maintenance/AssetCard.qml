import QtQuick
import Corvane.Core
import Corvane.Controls

// One asset: a chip badge, the name with its type in a tag, the address, the counts, the tenant,
// then edit and a red delete.
Rectangle {
    id: card
    required property var key
    required property string name
    required property string type
    required property string url
    required property string counts
    required property string tenant
    signal edit()
    signal remove()

    objectName: "assetCard:" + key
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
            glyph: Icons.memory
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
        spacing: 3
        Row {
            width: parent.width
            spacing: 8
            AppText {
                id: title
                width: Math.min(implicitWidth, parent.width - tag.width - 8)
                text: card.name
                font.pixelSize: 15
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Rectangle {
                id: tag
                anchors.verticalCenter: title.verticalCenter
                width: typeText.implicitWidth + 12
                height: 20
                color: AppColors.alpha(AppColors.primary, 0.08)
                AppText {
                    id: typeText
                    anchors.centerIn: parent
                    text: card.type
                    color: AppColors.primaryLight
                    font.pixelSize: 11
                }
            }
        }
        AppText {
            visible: card.url.length > 0
            width: parent.width
            text: card.url
            color: AppColors.textSecondary
            font.pixelSize: 13
            elide: Text.ElideRight
        }
        AppText {
            width: parent.width
            text: card.counts
            color: AppColors.textSecondary
            font.pixelSize: 13
        }
        AppText {
            visible: card.tenant.length > 0
            width: parent.width
            text: card.tenant
            color: AppColors.textSecondary
            font.pixelSize: 13
            elide: Text.ElideRight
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
