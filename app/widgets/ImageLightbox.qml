pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Corvane.Controls
import Corvane.Widgets

// The full-screen image viewer: one swipeable page per image, each zoomable and pannable, a
// counter when there are several. Arrows move, Escape or a tap on the image closes.
Popup {
    id: box
    objectName: "imageLightbox"
    property alias model: state

    // Does nothing when the list is empty or the index lies outside it.
    function show(urls, index) {
        if (state.open(urls, index ?? 0))
            open();
    }

    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    background: Rectangle { color: "black" }

    ImageLightboxModel { id: state }

    contentItem: Item {
        focus: true
        Keys.onLeftPressed: state.previous()
        Keys.onRightPressed: state.next()

        ListView {
            id: pages
            objectName: "lightboxPages"
            anchors.fill: parent
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 200
            boundsBehavior: Flickable.StopAtBounds
            model: state.urls
            currentIndex: state.index
            onCurrentIndexChanged: state.index = currentIndex
            interactive: !zoomed
            // A page pans (is interactive) exactly while it is zoomed.
            property bool zoomed: (currentItem as Flickable)?.interactive ?? false

            delegate: Flickable {
                id: page
                required property string modelData
                readonly property bool zoomed: image.scale > 1.01
                width: pages.width
                height: pages.height
                contentWidth: Math.max(width, image.width * image.scale)
                contentHeight: Math.max(height, image.height * image.scale)
                clip: true
                interactive: zoomed
                boundsBehavior: Flickable.StopAtBounds

                Image {
                    id: image
                    objectName: "lightboxImage"
                    width: page.width
                    height: page.height
                    x: (page.contentWidth - width) / 2
                    y: (page.contentHeight - height) / 2
                    source: page.modelData
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    transformOrigin: Item.Center
                    scale: 1
                    Behavior on scale { NumberAnimation { duration: 120 } }
                }
                PinchHandler {
                    target: image
                    minimumScale: 1
                    maximumScale: 5
                    minimumRotation: 0
                    maximumRotation: 0
                }
                WheelHandler {
                    target: null
                    onWheel: event => image.scale = Math.max(1, Math.min(5, image.scale * (event.angleDelta.y > 0 ? 1.2 : 1 / 1.2)))
                }
                TapHandler {
                    onTapped: box.close()
                    onDoubleTapped: image.scale = image.scale > 1 ? 1 : 2.5
                }
                Spinner {
                    visible: image.status === Image.Loading
                    anchors.centerIn: parent
                    color: "white"
                }
                AppIcon {
                    visible: image.status === Image.Error
                    anchors.centerIn: parent
                    glyph: Icons.brokenImage
                    size: 56
                    color: "#88FFFFFF"
                }
            }
        }
        Rectangle {
            objectName: "lightboxClose"
            x: 16
            y: 16
            width: 40
            height: 40
            radius: 20
            color: "#66000000"
            AppIcon { anchors.centerIn: parent; glyph: Icons.close; color: "white" }
            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: box.close() }
        }
        AppText {
            objectName: "lightboxCounter"
            visible: state.showCounter
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 24
            text: state.counter
            color: "white"
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
    }
}
