import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls
import Corvane.Widgets
import Corvane.Shell
import Corvane.Tickets

// Thumbnails open the image viewer (a long press copies the link); other files are chips that
// copy their link.
Flow {
    id: flow
    required property TicketDetailViewModel vm
    property var media: []  // [{name, url, isImage, imageIndex, images}]
    spacing: 8

    Repeater {
        model: flow.media
        delegate: Item {
            id: entry
            required property var modelData
            width: modelData.isImage ? 72 : chip.width
            height: modelData.isImage ? 72 : 32

            Rectangle {
                visible: entry.modelData.isImage
                anchors.fill: parent
                color: AppColors.surface
                border.width: 1
                border.color: AppColors.border
                clip: true
                Image {
                    id: thumb
                    anchors.fill: parent
                    source: entry.modelData.isImage ? entry.modelData.url : ""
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
                    objectName: "thumbnail:" + entry.modelData.imageIndex
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: flow.vm.showImages(entry.modelData.images, entry.modelData.imageIndex)
                    onPressAndHold: flow.vm.copyLink(entry.modelData.url)
                }
            }
            Rectangle {
                id: chip
                visible: !entry.modelData.isImage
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
                        text: entry.modelData.name
                        elide: Text.ElideRight
                        color: AppColors.text
                        font.pixelSize: 13
                    }
                    AppIcon { glyph: Icons.contentCopy; size: 14; color: AppColors.textSecondary }
                }
                MouseArea {
                    id: area
                    objectName: "fileChip:" + entry.modelData.name
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: flow.vm.copyLink(entry.modelData.url)
                }
            }
        }
    }
}
