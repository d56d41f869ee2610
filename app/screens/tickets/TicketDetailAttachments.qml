pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Tickets

// Thumbnails open the image viewer (a long press copies the link); other files are chips that
// copy their link.
Flow {
    id: flow
    required property TicketDetailViewModel vm
    required property KeyedRowsModel media
    spacing: 8

    Repeater {
        model: flow.media
        delegate: Item {
            id: entry
            required property string name
            required property string url
            required property bool isImage
            required property int imageIndex
            required property var images  // every image's url, for the viewer
            width: isImage ? 72 : chip.width
            height: isImage ? 72 : 32

            Rectangle {
                visible: entry.isImage
                anchors.fill: parent
                color: AppColors.surface
                border.width: 1
                border.color: AppColors.border
                clip: true
                Image {
                    id: thumb
                    anchors.fill: parent
                    source: entry.isImage ? entry.url : ""
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    sourceSize.width: 144
                }
                Spinner {
                    visible: thumb.status === Image.Loading
                    anchors.centerIn: parent
                    width: 16
                    height: 16
                }
                AppIcon {
                    visible: thumb.status === Image.Error
                    anchors.centerIn: parent
                    glyph: Icons.brokenImage
                    color: AppColors.textSecondary
                }
                MouseArea {
                    objectName: "thumbnail:" + entry.imageIndex
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: flow.vm.showImages(entry.images, entry.imageIndex)
                    onPressAndHold: flow.vm.copyLink(entry.url)
                }
            }
            Rectangle {
                id: chip
                visible: !entry.isImage
                width: chipRow.width + 20
                height: 32
                color: area.containsMouse ? AppColors.surfaceHover : AppColors.surface
                border.width: 1
                border.color: AppColors.border
                Row {
                    id: chipRow
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    AppIcon { glyph: Icons.attachFile; size: 16; color: AppColors.textSecondary }
                    AppText {
                        width: Math.min(160, implicitWidth)
                        text: entry.name
                        elide: Text.ElideRight
                        color: AppColors.text
                        font.pixelSize: 13
                    }
                    AppIcon { glyph: Icons.contentCopy; size: 14; color: AppColors.textSecondary }
                }
                MouseArea {
                    id: area
                    objectName: "fileChip:" + entry.name
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: flow.vm.copyLink(entry.url)
                }
            }
        }
    }
}
