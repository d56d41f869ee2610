import QtQuick
import Corvane.Core
import Corvane.Controls

// A row of tabs on `surfaceAlt`: the current one in the accent with a line under it. Left and
// Right move between tabs when the strip has focus.
Rectangle {
    id: strip
    required property var labels
    property int current: 0

    implicitHeight: 44
    color: AppColors.surfaceAlt
    activeFocusOnTab: true
    Keys.onLeftPressed: current = Math.max(0, current - 1)
    Keys.onRightPressed: current = Math.min(labels.length - 1, current + 1)

    Row {
        height: parent.height
        Repeater {
            model: strip.labels
            delegate: Item {
                id: tab
                required property int index
                required property string modelData
                readonly property bool selected: index === strip.current
                objectName: "tab:" + modelData
                width: Math.max(120, label.implicitWidth + 40)
                height: strip.height
                Rectangle {
                    anchors.fill: parent
                    color: mouse.containsMouse && !tab.selected ? AppColors.surfaceHover : "transparent"
                }
                AppText {
                    id: label
                    anchors.centerIn: parent
                    text: tab.modelData
                    color: tab.selected ? AppColors.primaryLight : AppColors.textSecondary
                    font.pixelSize: 14
                    font.weight: tab.selected ? Font.DemiBold : Font.Normal
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 2
                    color: AppColors.primary
                    visible: tab.selected || (strip.activeFocus && mouse.containsMouse)
                }
                MouseArea {
                    id: mouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: strip.current = tab.index
                }
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppColors.border
    }
}
