import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Shell

// Flips the sidebar between full width and icons only.
Item {
    id: toggle
    readonly property bool collapsed: AppRoot.shell.collapsed

    objectName: "collapseToggle"
    width: 32
    height: 32

    Rectangle {
        anchors.fill: parent
        color: mouse.containsMouse ? AppColors.surfaceHover : "transparent"
    }
    AppIcon {
        anchors.centerIn: parent
        glyph: Icons.doubleArrowLeft
        size: 18
        color: AppColors.textSecondary
        rotation: toggle.collapsed ? 180 : 0
        Behavior on rotation { NumberAnimation { duration: 240 } }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: AppRoot.shell.toggleCollapsed()
    }
    AppToolTip {
        visible: mouse.containsMouse
        text: toggle.collapsed ? "Expand sidebar" : "Collapse sidebar"
    }
}
