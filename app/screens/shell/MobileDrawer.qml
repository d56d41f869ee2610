pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls
import Corvane.Shell

// The phone layout's navigation: every entry the role allows, and the user with sign-out.
Drawer {
    id: drawer
    objectName: "mobileDrawer"
    edge: Qt.LeftEdge
    width: Math.min(300, (parent ? parent.width : 300) * 0.85)

    background: Rectangle {
        color: AppColors.surfaceAlt
        Rectangle {
            anchors.right: parent.right
            width: 1
            height: parent.height
            color: AppColors.border
        }
    }

    Item {
        anchors.fill: parent

        Row {
            id: header
            x: 18
            height: 64
            spacing: 10
            Image {
                width: 26
                height: 26
                source: "qrc:/qt/qml/Corvane/resources/logos/logo-no-text.svg"
                sourceSize.width: 52
                sourceSize.height: 52
                anchors.verticalCenter: parent.verticalCenter
            }
            AppText {
                text: AppRoot.shell.companyName
                font.pixelSize: 15
                font.weight: Font.DemiBold
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Rectangle {
            id: headerLine
            anchors.top: header.bottom
            width: parent.width
            height: 1
            color: AppColors.border
        }
        Flickable {
            id: list
            anchors.top: headerLine.bottom
            anchors.bottom: footerLine.top
            width: parent.width
            contentHeight: entries.height + 16
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: entries
                y: 8
                width: list.width
                Repeater {
                    model: AppRoot.shell.drawerEntries
                    delegate: ShellNavEntry {
                        width: entries.width
                        onNavigated: drawer.close()
                    }
                }
            }
        }
        Rectangle {
            id: footerLine
            anchors.bottom: footer.top
            width: parent.width
            height: 1
            color: AppColors.border
        }
        ShellUserFooter {
            id: footer
            anchors.bottom: parent.bottom
            width: parent.width
            onSigningOut: drawer.close()
        }
    }
}
