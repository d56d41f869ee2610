import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.FeatureRequests

// One feature request: the title and its status chip, the description, what it belongs to and
// who filed it when, then the status drop-down and "Copy title".
Rectangle {
    id: card
    required property var key
    required property string name
    required property string status
    required property string statusLabel
    required property string statusColor
    required property string description
    required property string project
    required property string tenant
    required property string creator
    required property string created
    required property FeatureStatusModel statuses
    readonly property color tone: statusColor
    signal statusChosen(string value)
    signal copyTitle()

    objectName: "featureRequestCard:" + key
    implicitHeight: column.implicitHeight + 28
    color: AppColors.surface
    border.width: 1
    border.color: AppColors.border

    component Meta: Row {
        id: meta
        property string glyph
        property string text
        visible: text.length > 0
        spacing: 4
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            glyph: meta.glyph
            size: 14
            color: AppColors.textSecondary
        }
        AppText {
            text: meta.text
            color: AppColors.textSecondary
            font.pixelSize: 12
        }
    }

    Column {
        id: column
        x: 16
        y: 14
        width: parent.width - 32
        spacing: 8
        Item {
            width: parent.width
            height: Math.max(title.implicitHeight, chip.height)
            AppText {
                id: title
                anchors.left: parent.left
                anchors.right: chip.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: card.name
                font.pixelSize: 15
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Rectangle {
                id: chip
                objectName: "statusChip"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: chipText.implicitWidth + 16
                height: 22
                radius: 11
                color: Qt.rgba(card.tone.r, card.tone.g, card.tone.b, 0.14)
                border.width: 1
                border.color: Qt.rgba(card.tone.r, card.tone.g, card.tone.b, 0.4)
                AppText {
                    id: chipText
                    anchors.centerIn: parent
                    text: card.statusLabel
                    color: card.tone
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
            }
        }
        AppText {
            visible: card.description.length > 0
            width: parent.width
            text: card.description
            color: AppColors.textSecondary
            font.pixelSize: 13
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Flow {
            width: parent.width
            spacing: 14
            Meta { glyph: Icons.folder; text: card.project }
            Meta { glyph: Icons.business; text: card.tenant }
            Meta { glyph: Icons.person; text: card.creator }
            Meta { glyph: Icons.event; text: card.created }
        }
        Item {
            width: parent.width
            height: 36
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Status"
                    color: AppColors.textSecondary
                    font.pixelSize: 13
                }
                StatusDropdown {
                    status: card.status
                    label: card.statusLabel
                    colour: card.statusColor
                    statuses: card.statuses
                    onChosen: value => card.statusChosen(value)
                }
            }
            IconButton {
                objectName: "copyTitle"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                glyph: Icons.contentCopy
                tooltip: "Copy title"
                onClicked: card.copyTitle()
            }
        }
    }
}
