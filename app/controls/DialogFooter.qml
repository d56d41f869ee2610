import QtQuick

// A dialog's buttons at its bottom right, declared in reading order so that Tab meets them as
// they are seen: the way out first, the action last.
Item {
    id: footer
    default property alias buttons: row.data

    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 32

    Row {
        id: row
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
    }
}
