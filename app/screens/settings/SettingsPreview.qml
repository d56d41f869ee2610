import QtQuick
import Corvane.Core

// A miniature of the application in the edited colours, font and name.
Rectangle {
    id: preview
    property color primary
    property color background
    property color sidebar
    property color line
    property color textOnPrimary
    property string family
    property string company

    implicitHeight: 120
    color: background
    clip: true

    Rectangle {
        id: side
        width: 140
        height: parent.height
        color: preview.sidebar
        Rectangle {
            anchors.right: parent.right
            width: 1
            height: parent.height
            color: preview.line
        }
        Column {
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 6
            Row {
                spacing: 6
                Image {
                    width: 16
                    height: 16
                    source: "qrc:/qt/qml/Corvane/resources/logos/logo-no-text.svg"
                    sourceSize.width: 32
                    sourceSize.height: 32
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    textFormat: Text.PlainText
                    width: 98
                    text: preview.company
                    color: "white"
                    font.family: preview.family
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Item { width: 1; height: 4 }
            Rectangle {
                width: parent.width
                height: 22
                color: Qt.rgba(preview.primary.r, preview.primary.g, preview.primary.b, 0.15)
                Text {
                    textFormat: Text.PlainText
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: "My Tickets"
                    color: preview.primary
                    font.family: preview.family
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                }
            }
            Item {
                width: parent.width
                height: 22
                Text {
                    textFormat: Text.PlainText
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: "All Tickets"
                    color: AppColors.textSecondary
                    font.family: preview.family
                    font.pixelSize: 10
                }
            }
        }
    }
    Item {
        anchors.left: side.right
        anchors.right: parent.right
        height: parent.height
        Rectangle {
            x: 14
            y: 14
            width: parent.width * 0.4
            height: 8
            color: preview.line
        }
        Rectangle {
            x: 14
            y: 34
            width: parent.width - 28
            height: 30
            color: preview.sidebar
            Rectangle {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 12
                height: 12
                radius: 6
                color: "transparent"
                border.width: 1.5
                border.color: preview.primary
            }
        }
        Rectangle {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            width: 50
            height: 22
            color: preview.primary
            Text {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: "+ New"
                color: preview.textOnPrimary
                font.family: preview.family
                font.pixelSize: 10
                font.weight: Font.DemiBold
            }
        }
    }
}
