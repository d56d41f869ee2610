import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Tickets
import Corvane.Controls

// One comment: avatar, author, time, actions menu for those who may edit it, body, attachments.
// A comment that just came in on the live feed is tinted for a moment.
Rectangle {
    id: tile
    required property TicketDetailViewModel vm
    // The comment's row.
    required property double key
    required property string body
    required property string authorName
    required property string initial
    required property string time
    required property bool canEdit
    required property KeyedRowsModel media
    required property bool fresh

    objectName: "commentTile"
    height: column.height + 24
    color: fresh ? AppColors.alpha(AppColors.primary, 0.12) : AppColors.surface
    border.width: 1
    border.color: fresh ? AppColors.primary : AppColors.borderSubtle
    Behavior on color { ColorAnimation { duration: 600 } }

    Column {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 8
        Item {
            width: parent.width
            height: 28
            Rectangle {
                id: avatar
                width: 26
                height: 26
                radius: 13
                anchors.verticalCenter: parent.verticalCenter
                color: AppColors.alpha(AppColors.primary, 0.2)
                AppText {
                    anchors.centerIn: parent
                    text: tile.initial
                    color: AppColors.text
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
            }
            AppText {
                anchors.left: avatar.right
                anchors.leftMargin: 8
                anchors.right: time.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: tile.authorName
                elide: Text.ElideRight
                color: AppColors.text
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            AppText {
                id: time
                anchors.right: actions.visible ? actions.left : parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                text: tile.time
                color: AppColors.textSecondary
                font.pixelSize: 11
            }
            Item {
                id: actions
                objectName: "commentActions"
                visible: tile.canEdit
                anchors.right: parent.right
                width: 28
                height: 28
                AppIcon {
                    anchors.centerIn: parent
                    glyph: Icons.moreVert
                    size: 18
                    color: AppColors.textSecondary
                }
                MouseArea {
                    id: actionsArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: menu.get().popup(actions, 0, actions.height)
                }
                HoverToolTip {
                    shown: actionsArea.containsMouse
                    text: "Comment actions"
                }
            }
        }
        AppText {
            width: parent.width
            text: tile.body
            color: AppColors.text
            font.pixelSize: 14
            lineHeight: 1.5
            wrapMode: Text.Wrap
        }
        // A Loader cannot build a bound component on this Qt, so what the Loaders here build
        // reaches the tile unbound.
        // qmllint disable unqualified
        Loader {
            // Most comments have no attachments: build the block only for those that do.
            active: tile.media.count > 0
            visible: active
            width: parent.width
            sourceComponent: TicketDetailAttachments {
                vm: tile.vm
                media: tile.media
            }
        }
    }
    // The actions menu, built on first use (a thread has many comments, few menus are opened).
    OnDemand {
        id: menu
        sourceComponent: AppMenu {
            MenuItem {
                id: editItem
                text: "Edit"
                onTriggered: tile.vm.edit(tile.key, tile.body)
                contentItem: AppText { text: editItem.text; color: AppColors.text; font.pixelSize: 13; leftPadding: 8 }
                background: Rectangle { color: editItem.highlighted ? AppColors.surfaceHover : "transparent" }
            }
            MenuItem {
                id: deleteItem
                text: "Delete"
                onTriggered: tile.vm.removeComment(tile.key)
                contentItem: AppText { text: deleteItem.text; color: AppColors.error; font.pixelSize: 13; leftPadding: 8 }
                background: Rectangle { color: deleteItem.highlighted ? AppColors.surfaceHover : "transparent" }
            }
        }
    }
    // qmllint enable unqualified
}
