import QtQuick
import Corvane.Core
import Corvane.Dashboard
import Corvane.Controls
import Corvane.Shell

// A recent ticket: a dot and the status in the status colour, the title, a chevron that opens it.
Item {
    id: row
    property var model: ({})
    signal open(var id)

    implicitHeight: 48

    Rectangle {
        id: dot
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 8
        height: 8
        radius: 4
        color: row.model.colour || AppColors.textSecondary
    }
    AppText {
        anchors.left: dot.right
        anchors.leftMargin: 12
        anchors.right: status.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: row.model.title || ""
        elide: Text.ElideRight
    }
    AppText {
        id: status
        anchors.right: chevron.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: row.model.status || ""
        color: row.model.colour || AppColors.textSecondary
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
            onClicked: row.open(row.model.id)
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppColors.borderSubtle
    }
}
