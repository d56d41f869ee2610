import QtQuick
import Corvane.Core
import Corvane.Controls

// One job: the title with its status badge (a tap changes the status), the priority, asset and
// assignee, the scheduled date, then "Edit" and a red "Delete".
Rectangle {
    id: card
    required property var key
    required property string name
    required property string statusLabel
    required property string priorityLabel
    required property string priorityColor
    required property string asset
    required property string assignee
    required property string scheduled
    readonly property color tone: priorityColor.length > 0 ? priorityColor : AppColors.textSecondary
    signal statusTapped()
    signal edit()
    signal remove()

    objectName: "jobCard:" + key
    implicitHeight: column.implicitHeight + 28
    color: AppColors.surface
    border.width: 1
    border.color: AppColors.border

    Column {
        id: column
        x: 16
        y: 14
        width: parent.width - 32
        spacing: 8
        Row {
            width: parent.width
            spacing: 10
            AppText {
                id: title
                width: Math.min(implicitWidth, parent.width - badge.width - 10)
                text: card.name
                font.pixelSize: 15
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Rectangle {
                id: badge
                objectName: "statusBadge"
                anchors.verticalCenter: title.verticalCenter
                width: badgeText.implicitWidth + 16
                height: 22
                color: AppColors.alpha(AppColors.primary, 0.08)
                AppText {
                    id: badgeText
                    anchors.centerIn: parent
                    text: card.statusLabel
                    color: AppColors.primaryLight
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: card.statusTapped()
                }
            }
        }
        Flow {
            width: parent.width
            spacing: 14
            Row {
                spacing: 6
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 8
                    height: 8
                    radius: 4
                    color: card.tone
                }
                AppText {
                    text: card.priorityLabel
                    color: card.tone
                    font.pixelSize: 13
                }
            }
            Row {
                visible: card.asset.length > 0
                spacing: 4
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: Icons.memory
                    size: 14
                    color: AppColors.textSecondary
                }
                AppText {
                    text: card.asset
                    color: AppColors.textSecondary
                    font.pixelSize: 13
                }
            }
            Row {
                visible: card.assignee.length > 0
                spacing: 4
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: Icons.person
                    size: 14
                    color: AppColors.textSecondary
                }
                AppText {
                    width: Math.min(implicitWidth, 220)
                    text: card.assignee
                    color: AppColors.textSecondary
                    font.pixelSize: 13
                    elide: Text.ElideRight
                }
            }
        }
        AppText {
            visible: card.scheduled.length > 0
            text: card.scheduled
            color: AppColors.textSecondary
            font.pixelSize: 13
        }
        Row {
            anchors.right: parent.right
            spacing: 4
            AppTextButton {
                objectName: "editRecord"
                glyph: Icons.edit
                label: "Edit"
                onPressed: card.edit()
            }
            AppTextButton {
                objectName: "deleteRecord"
                glyph: Icons.deleteForever
                label: "Delete"
                tone: AppColors.redAccent
                onPressed: card.remove()
            }
        }
    }
}
