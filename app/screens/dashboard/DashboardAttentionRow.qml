pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core
import Corvane.Controls

// A ticket that needs attention (a row of the attention model): "#id  title", its reason chips, and
// a chevron that opens it.
Item {
    id: row
    required property double key
    required property string title
    required property var chips  // [{text, colour}]
    signal open(var id)

    implicitHeight: 64

    AppText {
        id: heading
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: chevron.left
        anchors.rightMargin: 8
        y: 12
        text: "#" + row.key + "  " + row.title
        elide: Text.ElideRight
        font.pixelSize: 14
    }
    Row {
        anchors.left: heading.left
        anchors.top: heading.bottom
        anchors.topMargin: 6
        spacing: 6
        Repeater {
            model: row.chips
            Rectangle {
                id: chip
                required property var modelData
                width: chipText.implicitWidth + 12
                height: 18
                color: Qt.rgba(modelData.colour.r, modelData.colour.g, modelData.colour.b, 0.14)
                AppText {
                    id: chipText
                    anchors.centerIn: parent
                    text: chip.modelData.text
                    color: chip.modelData.colour
                    font.pixelSize: 10
                    font.bold: true
                }
            }
        }
    }
    AppIcon {
        id: chevron
        objectName: "attentionChevron"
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
