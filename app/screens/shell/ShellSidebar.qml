pragma ComponentBehavior: Bound

import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Shell

// The collapsible navigation column: header, entries, user footer.
Rectangle {
    id: sidebar
    objectName: "sidebar"
    readonly property bool collapsed: AppRoot.shell.collapsed

    width: collapsed ? 64 : 240
    Behavior on width { NumberAnimation { duration: 240; easing.type: Easing.OutCubic } }
    color: AppColors.surfaceAlt
    clip: true

    Item {
        id: header
        y: 28
        width: parent.width
        height: 60
        Row {
            visible: !sidebar.collapsed
            anchors.left: parent.left
            anchors.leftMargin: 18
            anchors.right: toggle.left
            anchors.verticalCenter: parent.verticalCenter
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
                width: parent.width - 36
                text: AppRoot.shell.companyName
                font.pixelSize: 15
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        ShellCollapseToggle {
            id: toggle
            anchors.verticalCenter: parent.verticalCenter
            x: sidebar.collapsed ? (parent.width - width) / 2 : parent.width - width - 12
        }
    }
    Rectangle {
        id: topLine
        anchors.top: header.bottom
        width: parent.width
        height: 1
        color: AppColors.border
    }
    Flickable {
        id: list
        anchors.top: topLine.bottom
        anchors.bottom: bottomLine.top
        width: parent.width
        contentHeight: entries.height + 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        AppScrollBar.vertical: AppScrollBar {}
        Column {
            id: entries
            y: 8
            width: list.width
            Repeater {
                model: AppRoot.shell.sidebarEntries
                delegate: ShellNavEntry {
                    collapsed: sidebar.collapsed
                    showHeadings: !sidebar.collapsed
                    width: entries.width
                }
            }
        }
    }
    Rectangle {
        id: bottomLine
        anchors.bottom: footer.top
        width: parent.width
        height: 1
        color: AppColors.border
    }
    ShellUserFooter {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        collapsed: sidebar.collapsed
    }
}
