pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Shell

// Narrow windows: app bar with the page title, the page, and the bottom bar.
Item {
    id: layout
    property alias contentArea: content

    Rectangle {
        id: appBar
        width: parent.width
        height: 56
        color: AppColors.surfaceAlt
        Item {
            id: menuButton
            objectName: "drawerButton"
            width: 48
            height: 48
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            AppIcon {
                anchors.centerIn: parent
                glyph: Icons.menu
                size: 24
            }
            MouseArea {
                anchors.fill: parent
                onClicked: drawer.open()
            }
        }
        AppText {
            objectName: "pageTitle"
            anchors.left: menuButton.right
            anchors.leftMargin: 8
            anchors.right: avatar.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: AppRoot.shell.pageTitle
            font.pixelSize: 17
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        UserAvatar {
            id: avatar
            visible: AppRoot.shell.hasUser
            diameter: 32
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            MouseArea {
                anchors.fill: parent
                onClicked: drawer.open()
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: AppColors.border
        }
    }
    Item {
        id: content
        anchors.top: appBar.bottom
        anchors.bottom: bottomBar.top
        width: parent.width
        clip: true
    }
    Rectangle {
        id: bottomBar
        objectName: "bottomBar"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 56
        color: AppColors.surfaceAlt
        Rectangle {
            width: parent.width
            height: 1
            color: AppColors.border
        }
        Row {
            anchors.fill: parent
            Repeater {
                id: bottomEntries
                model: AppRoot.shell.bottomEntries
                delegate: BottomNavItem {
                    id: bottomEntry
                    width: bottomBar.width / Math.max(1, bottomEntries.count)
                    height: bottomBar.height
                    onActivated: {
                        if (bottomEntry.kind === "more")
                            drawer.open();
                        else
                            AppRoot.router.go(bottomEntry.route);
                    }
                }
            }
        }
    }
    MobileDrawer {
        id: drawer
        height: layout.height
        // The drawer belongs to the phone layout: it cannot be dragged out over the sidebar one.
        interactive: layout.visible
    }
    onVisibleChanged: if (!visible) drawer.close()
}
