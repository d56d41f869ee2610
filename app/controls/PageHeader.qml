import QtQuick
import Corvane.Core
import Corvane.Controls

// The bar at the top of a page: the title in capitals and the page's actions at the right.
Rectangle {
    id: header
    property string title
    default property alias actions: actionRow.data

    implicitHeight: 54
    color: AppColors.surfaceAlt

    AppText {
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        text: header.title.toUpperCase()
        color: AppColors.text
        font.pixelSize: 12
        font.weight: Font.DemiBold
        font.letterSpacing: 1.6
    }
    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: AppColors.border
    }
}
