import QtQuick
import Corvane.Core
import Corvane.Controls

// One file of the library: a preview of an image (a spinner while it loads, a broken image when
// it fails; a tap opens the viewer) or a file icon, then the name, the category, the size and
// the copy button.
Rectangle {
    id: card
    required property var key
    required property string name
    required property string url
    required property bool isImage
    required property string sizeLabel
    required property string category
    signal view()
    signal copy()

    objectName: "mediaCard:" + key
    color: AppColors.surface
    border.width: 1
    border.color: AppColors.border
    clip: true

    Rectangle {
        id: preview
        x: 1
        y: 1
        width: parent.width - 2
        height: parent.height - footer.height - 2
        color: AppColors.surfaceAlt
        Image {
            id: image
            anchors.fill: parent
            visible: card.isImage
            source: card.isImage ? card.url : ""
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            sourceSize.width: 440
        }
        Spinner {
            anchors.centerIn: parent
            visible: card.isImage && image.status === Image.Loading
            width: 20
            height: 20
            color: AppColors.primary
        }
        AppIcon {
            anchors.centerIn: parent
            visible: !card.isImage || image.status === Image.Error
            glyph: card.isImage ? Icons.brokenImage : Icons.description
            size: 40
            color: AppColors.textSecondary
        }
        MouseArea {
            anchors.fill: parent
            enabled: card.isImage
            cursorShape: card.isImage ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: card.view()
        }
    }
    Column {
        id: footer
        anchors.bottom: parent.bottom
        x: 10
        width: parent.width - 20
        bottomPadding: 8
        spacing: 4
        AppText {
            width: parent.width
            text: card.name
            font.pixelSize: 13
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        Item {
            width: parent.width
            height: 28
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Rectangle {
                    visible: card.category.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: categoryText.implicitWidth + 10
                    height: 18
                    color: AppColors.alpha(AppColors.primary, 0.10)
                    AppText {
                        id: categoryText
                        anchors.centerIn: parent
                        text: card.category
                        color: AppColors.primaryLight
                        font.pixelSize: 10
                    }
                }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.sizeLabel
                    color: AppColors.textSecondary
                    font.pixelSize: 11
                }
            }
            IconButton {
                objectName: "copyUrl"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 28
                size: 16
                glyph: Icons.contentCopy
                tooltip: "Copy URL"
                onClicked: card.copy()
            }
        }
    }
}
