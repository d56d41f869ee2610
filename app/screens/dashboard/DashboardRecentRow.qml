import QtQuick
import Corvane.Core
import Corvane.Controls

// A recent ticket (a row of the recent model): a dot and the status in the status colour, the
// title, a chevron that opens it.
Item {
    id: row
    required property double key
    required property string title
    required property string status
    required property color colour
    signal open(var id)

    implicitHeight: 48

    Rectangle {
        id: dot
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 8
        height: 8
        radius: 4
        color: row.colour
    }
    AppText {
        anchors.left: dot.right
        anchors.leftMargin: 12
        anchors.right: statusText.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: row.title
        elide: Text.ElideRight
    }
    AppText {
        id: statusText
        anchors.right: chevron.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: row.status
        color: row.colour
        font.pixelSize: 12
        font.bold: true
    }
    AppIcon {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        glyph: Icons.chevronRight
        color: AppColors.textSecondary
        MouseArea {
            anchors.fill: parent
            anchors.margins: -8
            cursorShape: Qt.PointingHandCursor
            onClicked: row.open(row.key)
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppColors.borderSubtle
    }
}
