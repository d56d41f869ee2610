import QtQuick
import QtQuick.Controls.Basic
import Corvane.Core
import Corvane.Controls
import Corvane.FeatureRequests

// A request's status: a coloured dot and its label; the menu lists the four statuses with their
// dots, the current one highlighted.
Item {
    id: control
    required property string status
    required property string label
    required property string colour
    required property FeatureStatusModel statuses
    signal chosen(string value)

    objectName: "statusDropdown"
    implicitWidth: row.implicitWidth + 24
    implicitHeight: 32

    Rectangle {
        anchors.fill: parent
        color: mouse.containsMouse ? AppColors.surfaceHover : AppColors.inputFill
        border.width: 1
        border.color: AppColors.border
    }
    Row {
        id: row
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: 8
            radius: 4
            color: control.colour
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: control.label
            font.pixelSize: 13
        }
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.arrowDropDown
            size: 18
            color: AppColors.textSecondary
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: menu.popup(0, control.height + 2)
    }
    AppToolTip {
        visible: mouse.containsMouse && !menu.visible
        text: "Change status"
    }
    AppMenu {
        id: menu
        Instantiator {
            model: control.statuses
            delegate: MenuItem {
                id: entry
                required property string value
                required property string label
                required property string color
                objectName: "status:" + value
                contentItem: Row {
                    leftPadding: 8
                    spacing: 8
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 8
                        height: 8
                        radius: 4
                        color: entry.color
                    }
                    AppText {
                        text: entry.label
                        color: entry.value === control.status ? AppColors.primaryLight : AppColors.text
                        font.pixelSize: 13
                        font.weight: entry.value === control.status ? Font.DemiBold : Font.Normal
                    }
                }
                background: Rectangle {
                    color: entry.highlighted ? AppColors.surfaceHover : "transparent"
                }
                onTriggered: control.chosen(entry.value)
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
