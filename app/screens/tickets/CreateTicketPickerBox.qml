import QtQuick
import Corvane.Core
import Corvane.Controls

// A field that opens a picker: its label (grey for the placeholder) and an expand arrow.
Rectangle {
    id: box
    property string label
    property bool chosen: false
    signal pressed()

    implicitHeight: 44
    color: AppColors.inputFill
    border.width: 1
    border.color: AppColors.border
    opacity: enabled ? 1 : 0.5

    AppText {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: arrow.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: box.label
        color: box.chosen ? AppColors.text : AppColors.textSecondary
        font.pixelSize: 14
        elide: Text.ElideRight
    }
    AppIcon {
        id: arrow
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        glyph: Icons.expandMore
        size: 20
        color: AppColors.textSecondary
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: box.pressed()
    }
}
