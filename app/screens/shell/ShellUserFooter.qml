import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Shell

// Who is signed in, quit and sign-out (expanded only).
Item {
    id: footer
    property bool collapsed: false
    signal signingOut()

    implicitHeight: 64

    UserAvatar {
        id: avatar
        x: footer.collapsed ? (footer.width - width) / 2 : 16
        anchors.verticalCenter: parent.verticalCenter
        MouseArea {
            id: avatarMouse
            anchors.fill: parent
            hoverEnabled: true
        }
        AppToolTip {
            visible: footer.collapsed && avatarMouse.containsMouse
            text: AppRoot.shell.userName
        }
    }
    Column {
        visible: !footer.collapsed
        anchors.left: avatar.right
        anchors.leftMargin: 10
        anchors.right: quit.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        AppText {
            width: parent.width
            text: AppRoot.shell.userName
            font.pixelSize: 13
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        AppText {
            width: parent.width
            text: AppRoot.shell.userRole
            color: AppColors.textSecondary
            font.pixelSize: 11
            elide: Text.ElideRight
        }
    }
    Item {
        id: quit
        objectName: "quitApp"
        visible: !footer.collapsed
        width: 32
        height: 32
        anchors.right: signOut.left
        anchors.verticalCenter: parent.verticalCenter
        Rectangle {
            anchors.fill: parent
            color: quitMouse.containsMouse ? AppColors.surfaceHover : "transparent"
        }
        AppIcon {
            anchors.centerIn: parent
            glyph: Icons.powerSettings
            size: 18
            color: AppColors.textSecondary
        }
        MouseArea {
            id: quitMouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: AppRoot.quit()
        }
        AppToolTip {
            visible: quitMouse.containsMouse
            text: "Quit (Ctrl+Q)"
        }
    }
    Item {
        id: signOut
        objectName: "signOut"
        visible: !footer.collapsed
        width: 32
        height: 32
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        Rectangle {
            anchors.fill: parent
            color: signOutMouse.containsMouse ? AppColors.surfaceHover : "transparent"
        }
        AppIcon {
            anchors.centerIn: parent
            glyph: Icons.logout
            size: 18
            color: AppColors.textSecondary
        }
        MouseArea {
            id: signOutMouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                footer.signingOut();
                AppRoot.signOut();
            }
        }
        AppToolTip {
            visible: signOutMouse.containsMouse
            text: "Sign out"
        }
    }
}
