import QtQuick
import Corvane.Core
import Corvane.Controls
import Corvane.Shell

// A navigation entry: accent tint when active, hover surface, a slight press, tooltip when
// only the icon shows. Releasing navigates to the route.
Item {
    id: item
    property string glyph
    property string label
    property string route
    property bool active: false
    property bool collapsed: false
    signal activated()

    objectName: "nav:" + label
    implicitHeight: 40
    scale: mouse.pressed ? 0.97 : 1
    Behavior on scale { NumberAnimation { duration: 80 } }

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 2
        anchors.bottomMargin: 2
        color: item.active ? AppColors.alpha(AppColors.primary, 0.08)
                           : mouse.containsMouse ? AppColors.surfaceHover : "transparent"
    }
    AppIcon {
        id: icon
        glyph: item.glyph
        size: 20
        color: item.active ? AppColors.primaryLight : AppColors.textSecondary
        x: item.collapsed ? (item.width - width) / 2 : 20
        anchors.verticalCenter: parent.verticalCenter
    }
    AppText {
        visible: !item.collapsed
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: item.label
        elide: Text.ElideRight
        color: item.active ? AppColors.primaryLight : AppColors.textSecondary
        font.pixelSize: 13
        font.weight: item.active ? Font.DemiBold : Font.Normal
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            item.activated();
            AppRoot.router.go(item.route);
        }
    }
    AppToolTip {
        visible: item.collapsed && mouse.containsMouse
        text: item.label
        y: -height - 4
    }
}
