import QtQuick
import Corvane.Core
import Corvane.Controls

// One user: the initial in a circle, the name with the e-mail below, the role, edit and a red
// delete. Administrators are drawn in the accent.
Rectangle {
    id: row
    required property var key
    required property string initial
    required property string name
    required property string email
    required property string role
    required property bool admin
    readonly property color tone: admin ? AppColors.primary : AppColors.textSecondary
    signal edit()
    signal remove()

    objectName: "userRow:" + key
    implicitHeight: 64
    color: AppColors.surface
    border.width: 1
    border.color: AppColors.border

    Rectangle {
        id: circle
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        radius: 18
        color: AppColors.alpha(row.tone, 0.2)
        AppText {
            anchors.centerIn: parent
            text: row.initial
            color: row.admin ? AppColors.primary : AppColors.text
            font.weight: Font.Bold
        }
    }
    Column {
        anchors.left: circle.right
        anchors.leftMargin: 12
        anchors.right: actions.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        AppText {
            width: parent.width
            text: row.name
            font.pixelSize: 14
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        AppText {
            width: parent.width
            text: row.email
            color: AppColors.textSecondary
            font.pixelSize: 12
            elide: Text.ElideRight
        }
    }
    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: roleText.implicitWidth + 14
            height: 22
            radius: 11
            color: AppColors.alpha(row.tone, 0.15)
            AppText {
                id: roleText
                anchors.centerIn: parent
                text: row.role
                color: row.admin ? AppColors.primary : AppColors.textSecondary
                font.pixelSize: 11
                font.weight: Font.DemiBold
            }
        }
        IconButton {
            objectName: "editUser"
            glyph: Icons.edit
            tooltip: "Edit"
            onClicked: row.edit()
        }
        IconButton {
            objectName: "deleteUser"
            glyph: Icons.deleteForever
            tooltip: "Delete"
            color: AppColors.redAccent
            onClicked: row.remove()
        }
    }
}
